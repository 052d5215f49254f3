// zolcat check: what the editor's Check step says about a medium folder, one line per finding.
#include "Commands.h"

#include "MediumCheck.h"
#include "MediumLayout.h"

#include <QDir>
#include <QFileInfo>

namespace {

int cmdCheck(const QStringList &args)
{
    if (args.size() != 1)
        return zolix::zolcat::Usage;
    const QString medium = args.first();
    if (!QFileInfo(medium).isDir())
        return zolix::zolcat::fail(QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(medium)));

    const zolix::medium::CheckReport report = zolix::medium::MediumCheck::check(medium);
    for (const zolix::medium::Finding &finding : report.findings)
        zolix::zolcat::out() << zolix::medium::MediumCheck::line(finding) << '\n';
    zolix::zolcat::out().flush();
    // The figures go to stderr, so that stdout holds the findings alone.
    zolix::zolcat::err() << "zolcat: " << report.rowsChecked << " rows, " << report.archivesListed
                         << " archives listed, " << (report.mediumBytes + zolix::MediumLayout::Megabyte / 2) / zolix::MediumLayout::Megabyte
                         << " MB on the disc; " << zolix::medium::MediumCheck::summary(report) << Qt::endl;
    return report.hasErrors() ? zolix::zolcat::BadInput : zolix::zolcat::Ok;
}

} // namespace

ZOLCAT_COMMAND("check", "check MEDIUM_DIR", cmdCheck);
