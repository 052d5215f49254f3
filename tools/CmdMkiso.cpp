// zolcat mkiso: the disc image of a medium folder (ISO 9660 with Rock Ridge and Joliet).
#include "Commands.h"

#include "IsoWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char MkisoUsage[] = "mkiso MEDIUM_DIR OUT.iso [--label LABEL]";

int cmdMkiso(const QStringList &args)
{
    QStringList positional;
    QString label;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--label")) {
            if (i + 1 >= args.size())
                return zolix::zolcat::Usage;
            label = args.at(++i);
        } else if (args.at(i).startsWith(QLatin1String("--label="))) {
            label = args.at(i).mid(8);
        } else if (args.at(i).startsWith(QLatin1String("--"))) {
            return zolix::zolcat::Usage;
        } else {
            positional << args.at(i);
        }
    }
    if (positional.size() != 2)
        return zolix::zolcat::Usage;
    const QString medium = positional.at(0);
    const QString output = positional.at(1);
    if (!QFileInfo(medium).isDir())
        return zolix::zolcat::fail(QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(medium)));
    if (!label.isEmpty() && zolix::medium::IsoWriter::fittedLabel(label) != label)
        zolix::zolcat::err() << "zolcat: the label is cut to " << zolix::medium::IsoWriter::LabelBytes
                             << " bytes: " << zolix::medium::IsoWriter::fittedLabel(label) << Qt::endl;

    const QString shown = QDir::toNativeSeparators(output);
    int lastPercent = -1;
    zolix::medium::IsoWriter writer;
    const bool ok = writer.write(medium, output, label, [&](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 0;
        if (percent != lastPercent) {
            lastPercent = percent;
            zolix::zolcat::err() << '\r' << shown << ": " << percent << '%' << Qt::flush;
        }
    });
    if (lastPercent >= 0)
        zolix::zolcat::err() << Qt::endl;
    if (!ok)
        return zolix::zolcat::fail(writer.errorString());
    zolix::zolcat::out() << shown << ": " << writer.imageBytes() << " bytes, label " << writer.label() << '\n';
    return zolix::zolcat::Ok;
}

} // namespace

ZOLCAT_COMMAND("mkiso", MkisoUsage, cmdMkiso);
