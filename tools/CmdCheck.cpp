// zolcat check: what the editor's Check step says about a medium folder, one line per finding.
#include "tools/Commands.h"

#include "medium/MediumCheck.h"
#include "catalogue/MediumLayout.h"

#include <QDir>
#include <QFileInfo>

namespace {

void declareCheck(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Checks a medium folder before it is burnt, as the editor's Check does: reads its catalogue "
                       "as the menu does and prints one line per error or warning on standard output (a missing or "
                       "unreadable archive or program, a run file not beside its archive, a size below the "
                       "unpacked size, missing start files, names a Joliet image cuts, names that differ only in "
                       "letter case, a medium larger than a CD or DVD). The figures go to standard error. Exit "
                       "status 1 when there is an error."));
    parser.addPositionalArgument(QStringLiteral("MEDIUM_DIR"), QStringLiteral("The medium folder."));
}

// Exactly one argument is needed; the findings go to stdout and are flushed before the figures go
// to stderr, so they are written out first.
int cmdCheck(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return zolix::zolcat::Usage;
    const QString medium = args.first();
    // A file or a missing path fails before any check runs, named with native separators.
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
    // Warnings alone still exit with Ok; only an error gives BadInput.
    return report.hasErrors() ? zolix::zolcat::BadInput : zolix::zolcat::Ok;
}

} // namespace

// Registers "check" with its summary and its two functions.
ZOLCAT_COMMAND("check", "checks a medium folder: one line per error or warning", declareCheck, cmdCheck);
