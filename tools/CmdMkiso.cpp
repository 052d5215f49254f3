// zolcat mkiso: the disc image of a medium folder (ISO 9660 with Rock Ridge and Joliet).
#include "tools/Commands.h"

#include "medium/IsoWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

using zolix::medium::IsoWriter;

const QCommandLineOption LabelOption(
    QStringLiteral("label"),
    QStringLiteral("The disc's label, at most 32 characters (default: the catalogue's name in capitals). Joliet "
                   "keeps its first 16 characters as they are; the plain ISO 9660 name keeps A-Z, 0-9 and _, "
                   "turns small letters into capitals and every other character into _."),
    QStringLiteral("LABEL"));
const QCommandLineOption QuietOption(QStringLiteral("quiet"),
                                     QStringLiteral("No progress on standard error (it is shown only on a "
                                                    "terminal anyway)."));

void declareMkiso(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Writes the disc image of a medium folder: ISO 9660 with Rock Ridge (names, execute bits and "
                       "links for Linux) and Joliet (names of up to 103 characters for Windows). A file of 4 GiB or "
                       "more makes the image ISO 9660 level 3. The image is written under a temporary name beside "
                       "OUT.iso and takes its name only when whole. Standard error says which Joliet names were "
                       "cut, if any, and shows the progress when it is a terminal."));
    parser.addPositionalArgument(QStringLiteral("MEDIUM_DIR"), QStringLiteral("The medium folder."));
    parser.addPositionalArgument(QStringLiteral("OUT.iso"), QStringLiteral("The image to write."));
    parser.addOptions({LabelOption, QuietOption});
}

int cmdMkiso(const QCommandLineParser &parser)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return zolix::zolcat::Usage;
    const QString medium = positional.at(0);
    const QString output = positional.at(1);
    const QString label = parser.value(LabelOption);
    // `isSet` tells `--label ""` apart from no `--label` at all. Both give an empty value, but
    // only the explicit empty label is refused.
    if (parser.isSet(LabelOption) && label.isEmpty())
        return zolix::zolcat::fail(QStringLiteral("the label is empty; leave --label out for the catalogue's name"));
    // This check also runs when `--label` was left out, with the empty value. An empty result from
    // `labelProblem` means the label may be used.
    if (const QString problem = IsoWriter::labelProblem(label); !problem.isEmpty())
        return zolix::zolcat::fail(problem);
    // All four checks run before `IsoWriter` is created, in this order: argument count, empty
    // label, label problem, folder. A bad argument therefore costs one line on stderr and exit
    // code 1, and nothing is written.
    if (!QFileInfo(medium).isDir())
        return zolix::zolcat::fail(QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(medium)));

    const QString shown = QDir::toNativeSeparators(output);
    // A script that stores standard error wants the outcome, not a line rewritten a hundred times.
    const bool showProgress = !parser.isSet(QuietOption) && zolix::zolcat::stderrIsTerminal();
    // -1 means no percentage has been printed yet. The newline after `write` depends on this, so a
    // run with no progress line adds no blank line.
    int lastPercent = -1;
    IsoWriter writer;
    // When progress is not wanted, this stays a default-constructed, empty `Progress` and is
    // passed to `write` as it is.
    IsoWriter::Progress progress;
    if (showProgress) {
        // The lambda holds `lastPercent` and `shown` by reference, so it must not be kept past the
        // end of `cmdMkiso`; here it is used only within the `write` call below.
        progress = [&](qint64 done, qint64 total) {
            // Example: done 512 and total 2048 give 512*100/2048 = 25. A total of 0 gives 0, so
            // there is no division by zero.
            const int percent = total > 0 ? int(done * 100 / total) : 0;
            if (percent != lastPercent) {
                lastPercent = percent;
                // The '\r' sends the cursor back to the start of the line, so each percentage
                // overwrites the one before. The flush makes it appear now, since no newline
                // follows.
                zolix::zolcat::err() << '\r' << shown << ": " << percent << '%' << Qt::flush;
            }
        };
    }
    const zolix::Status written = writer.write(medium, output, label, progress);
    // This ends the rewritten progress line, so the error or the notes that follow start on a line
    // of their own.
    if (lastPercent >= 0)
        zolix::zolcat::err() << Qt::endl;
    if (!written.ok())
        return zolix::zolcat::fail(written);
    // Notes are printed only when the image was written.
    for (const QString &note : writer.notes())
        zolix::zolcat::err() << "zolcat: " << note << '\n';
    // stderr is flushed before anything goes to stdout, so on a shared terminal the notes come
    // before the summary line.
    zolix::zolcat::err().flush();
    // The label is read back from the writer, not from the option, so the summary names a label
    // even when `--label` was left out.
    zolix::zolcat::out() << shown << ": " << writer.imageBytes() << " bytes, label " << writer.label() << '\n';
    return zolix::zolcat::Ok;
}

} // namespace

ZOLCAT_COMMAND("mkiso", "writes the disc image of a medium folder (ISO 9660)", declareMkiso, cmdMkiso);
