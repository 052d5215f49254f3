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

// Counts progress the way the shell's dialog does and prints the percentage on
// stderr whenever it changes.
class PercentPrinter : public ExtractObserver
{
public:
    explicit PercentPrinter(qint64 zipTotal)
        : m_maximum(zipTotal)
    {}

    void zipBlock() override
    {
        m_position += ZipBlockBytes;
        show(m_position);
    }
    void rarListed(qint64 size) override { m_maximum += size; }
    void rarData(qint64 bytesInEntry) override { show(m_done + bytesInEntry); }
    void rarEntryExtracted(qint64 size) override
    {
        m_done += size;
        show(m_done);
    }

private:
    void show(qint64 position)
    {
        const int percent = percentFor(position, m_maximum);
        if (percent == m_shown)
            return;
        m_shown = percent;
        err() << percent << '%' << Qt::endl;
    }

    qint64 m_maximum = 0;
    qint64 m_position = 0;
    qint64 m_done = 0;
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
    const std::optional<ArchiveKind> kind = kindForPath(archive);
    if (!kind)
        return fail(QCoreApplication::translate("zolix::zolcat", "%1: not a ZIP or RAR archive").arg(archive));
    if (!QFileInfo(archive).isFile())
        return fail(QCoreApplication::translate("zolix::zolcat", "%1: no such file").arg(archive));

    Extractor extractor;
    qint64 zipTotal = 0;
    if (*kind == ArchiveKind::Zip) {
        // The central directory gives the total in one read; without one, the listing pass
        // does (one that fails part-way still gives the sizes it read, and the extraction
        // then reports the damage itself).
        if (const std::optional<qint64> total = Extractor::zipTotalSize(archive)) {
            zipTotal = *total;
        } else {
            QList<EntryInfo> entries;
            extractor.list(archive, *kind, &entries, nullptr);
            zipTotal = totalSize(entries);
        }
    }
    PercentPrinter progress(zipTotal);
    const ExtractResult result = extractor.extract(archive, *kind, dest, &progress);
    for (const QString &refused : result.refused)
        err() << "zolcat: refused " << refused << Qt::endl;
    for (const QString &failed : result.failed)
        err() << "zolcat: not written " << failed << Qt::endl;
    if (!result.ok)
        return fail(result.error.isEmpty()
                        ? QCoreApplication::translate("zolix::zolcat", "%1: unpacking failed").arg(archive)
                        : result.error);
    // A script must not take an archive whose entries were left out for one unpacked whole.
    if (!result.refused.isEmpty()) {
        err() << "zolcat: "
              << QCoreApplication::translate("zolix::zolcat", "%1: %2 of its entries were refused")
                     .arg(archive)
                     .arg(result.refused.size())
              << Qt::endl;
        return EntriesRefused;
    }
    return Ok;
}

} // namespace

ZOLCAT_COMMAND("unpack", "unpacks a ZIP or RAR archive as the menu's Install does", declareUnpack, cmdUnpack);

} // namespace zolix::zolcat
