// zolcat unpack: unpacks a ZIP or RAR archive with the installer's extractor and progress.
#include "tools/Commands.h"

#include "install/ArchiveKind.h"
#include "install/Extractor.h"
#include "install/Progress.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zolix::zolcat {

namespace {

using namespace zolix::install;

// Prints the percentage of the extractor's progress on stderr whenever it changes, as the
// shell's dialog shows it.
class PercentPrinter : public ExtractObserver
{
public:
    // A line is printed only when the rounded percentage changes, so a large archive gives at most
    // one line per value. Each line ends with `endl`, which flushes it at once; there is no
    // rewritten line as in `mkiso`.
    void progress(qint64 done, qint64 total) override
    {
        const int percent = percentFor(done, total);
        if (percent == m_shown)
            return;
        m_shown = percent;
        err() << percent << '%' << Qt::endl;
    }

private:
    // This starts at 0, so 0% is never printed. The first line appears at the first percentage
    // above zero.
    int m_shown = 0;
};

void declareUnpack(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Unpacks a ZIP or RAR archive into a folder as the menu's Install does, printing the progress "
                       "in percent and every refused entry on standard error."));
    parser.addPositionalArgument(QStringLiteral("ARCHIVE"), QStringLiteral("The ZIP or RAR archive."));
    parser.addPositionalArgument(QStringLiteral("DEST"), QStringLiteral("The folder to unpack into."));
}

int cmdUnpack(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return Usage;
    const QString &archive = args.at(0);
    const QString &dest = args.at(1);
    // The kind is settled before the file is checked to exist. A missing file whose path gives no
    // kind is therefore reported as "not a ZIP or RAR archive".
    const std::optional<ArchiveKind> kind = kindForPath(archive);
    if (!kind)
        return fail(QCoreApplication::translate("zolix::zolcat", "%1: not a ZIP or RAR archive").arg(archive));
    if (!QFileInfo(archive).isFile())
        return fail(QCoreApplication::translate("zolix::zolcat", "%1: no such file").arg(archive));

    Extractor extractor;
    PercentPrinter progress;
    const ExtractResult result = extractor.extract(archive, *kind, dest, &progress);
    // Refused and unwritten entries are listed even when the status below reports a failure, so
    // the script sees them before the final error line.
    for (const QString &refused : result.refused)
        err() << "zolcat: refused " << refused << Qt::endl;
    for (const QString &failed : result.failed)
        err() << "zolcat: not written " << failed << Qt::endl;
    // A failure that carries no message of its own still gets one line naming the archive.
    if (const zolix::Status status = result.status; !status.ok())
        return fail(status.message().isEmpty()
                        ? QCoreApplication::translate("zolix::zolcat", "%1: unpacking failed").arg(archive)
                        : status.message());
    // A script must not take an archive whose entries were left out for one unpacked whole.
    if (!result.refused.isEmpty()) {
        err() << "zolcat: "
              << QCoreApplication::translate("zolix::zolcat", "%1: %2 of its entries were refused")
                     .arg(archive)
                     .arg(result.refused.size())
              << Qt::endl;
        // Only refused entries lead to exit code 3. Entries that were merely not written, with an
        // ok status, still end in `Ok`.
        return EntriesRefused;
    }
    return Ok;
}

} // namespace

ZOLCAT_COMMAND("unpack", "unpacks a ZIP or RAR archive as the menu's Install does", declareUnpack, cmdUnpack);

} // namespace zolix::zolcat
