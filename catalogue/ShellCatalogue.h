// The shell's view of a catalogue: compact rows read at start-up, pictures read when shown.
#pragma once

#include "catalogue/ProgramEntry.h"
#include "catalogue/Status.h"
#include "catalogue/TableKind.h"

#include <QByteArray>
#include <QCache>
#include <QCoreApplication>
#include <QIODevice>
#include <QImage>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zolix {


// Where a record's picture lies in the catalogue file: its first byte and its size.
struct PictureRef {
    qint64 offset = 0;
    qint32 size = 0;
};

// One table's rows as the file stores them: every row's six cells, each followed by the field
// terminator, in one byte block, and per row only where it starts and its picture's index.
// A million rows take a few bytes each instead of seven strings.
class ShellTable
{
public:
    int rowCount() const { return int(m_rows.size()); }
    bool isValidRow(int row) const { return row >= 1 && row <= rowCount(); }

    // Image reads "X" exactly when the row has a picture.
    QString cell(int row, CatalogueColumn column) const;
    ProgramEntry entry(int row) const;
    // Index of the row's picture in the catalogue's picture list, or -1 (also past the end).
    int slot(int row) const { return isValidRow(row) ? m_rows[size_t(row - 1)].slot : -1; }

    // The reader's side. cells holds the six stored cells, each with its terminator.
    void appendRow(QByteArrayView cells, int slot);
    void appendBlankRow();
    // Gives back what growing left over.
    void squeeze();

    // Bytes held, for the tests and benchmarks that watch memory.
    qint64 bytesHeld() const;

private:
    struct Row {
        qint64 start; // of the row's first cell in m_text
        qint32 slot;
    };
    QByteArrayView cellBytes(int row, CatalogueColumn column) const;

    QByteArray m_text;
    std::vector<Row> m_rows;
};

// Reads and decodes pictures out of the catalogue file (kept open for as long as this lives),
// keeping the last few decoded within a fixed budget.
class ShellPictureSource
{
public:
    static constexpr qsizetype DefaultBudget = 8 * 1024 * 1024;

    ShellPictureSource(std::unique_ptr<QIODevice> device, quint8 key, qsizetype budgetBytes = DefaultBudget);

    // The picture, 200x140; a null image when its bytes cannot be read or decoded.
    QImage picture(const PictureRef &ref);
    // How many pictures were read from the device (a cached one is not read again).
    int reads() const { return m_reads; }

private:
    std::unique_ptr<QIODevice> m_device;
    quint8 m_key;
    QCache<qint64, QImage> m_cache; // by offset; the cost is in KiB
    int m_reads = 0;
};

class ShellCatalogue
{
public:
    ShellCatalogue();

    const ShellTable &table(TableKind kind) const { return m_tables[size_t(tableIndex(kind))]; }
    bool musicLoop() const { return m_musicLoop; }

    // A table whose flag is set received at least one record (HasGames, HasUtil, HasOther).
    std::array<bool, TableCount> has{};

    int pictureCount() const { return int(m_pictures.size()); }
    PictureRef pictureRef(int slot) const { return m_pictures.at(size_t(slot)); }
    // The row's picture, read and decoded now (or from the cache); null when the row has none,
    // when no source is attached, or when its bytes do not decode.
    QImage picture(TableKind kind, int row) const;
    void setPictureSource(std::shared_ptr<ShellPictureSource> source) { m_source = std::move(source); }
    ShellPictureSource *pictureSource() const { return m_source.get(); }

    qint64 bytesHeld() const;

private:
    friend class ShellReader;
    std::array<ShellTable, TableCount> m_tables;
    std::vector<PictureRef> m_pictures;
    std::shared_ptr<ShellPictureSource> m_source;
    bool m_musicLoop = true;
};

// How the start-up reads the file: jumping over picture bytes where seeking is cheap, or
// reading straight through where every seek costs (optical media).
enum class ShellReadMode { Skip, Sequential };

class ShellReader
{
    Q_DECLARE_TR_FUNCTIONS(zolix::ShellReader)

public:
    // Called as reading advances: the position reached in the device and the device's size.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // Reads the current layout with the four-byte signature rule, deciphering with key as it
    // goes. Every record's cells are kept and its picture's place and size checked against the
    // end of the device and its BMP header read; the rest of the picture's bytes are jumped over
    // (Skip, on a device that can seek) or read through (Sequential). Besides success:
    // WrongFormat (the signature is wrong), Empty (read whole, no row in any table: `out` then
    // holds the empty catalogue, and the message is empty), Damaged, and ReadFailed (the device
    // failed, or the file changed while it was read; never taken for the end of the catalogue).
    // All or nothing: on any failure but Empty `out` is left as it was.
    static Status read(QIODevice &in, quint8 key, ShellCatalogue &out, ShellReadMode mode = ShellReadMode::Skip,
                       const Progress &progress = {});

    // Sequential on iso9660 and udf, Skip elsewhere.
    static ShellReadMode modeFor(const QString &path);
    static ShellReadMode modeForFileSystem(const QByteArray &type);
};

} // namespace zolix
