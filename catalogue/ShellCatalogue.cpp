/*
 * Reads a catalogue file at start-up into compact per-table byte blocks, then serves its rows and,
 * on demand, its pictures. ShellReader::read drives a ScanReader that deciphers the device in
 * chunks with the single-byte key and finds each record by its marker letter. It copies the
 * record's six terminated cells into a ShellTable and keeps only the offset and size of its
 * picture, after checking the BMP header. The parsed catalogue replaces the caller's only once the
 * whole file has been read. Pictures are fetched later through an attached ShellPictureSource,
 * which seeks to the stored offset, deciphers, decodes and caches by offset.
 */
#include "catalogue/ShellCatalogue.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/FileCrypt.h"
#include "catalogue/PreviewImage.h"
#include "catalogue/Secrets.h"
#include "catalogue/TextCodec.h"

#include <QFile>
#include <QStorageInfo>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace zolix {

namespace {

constexpr char Terminator = char(TextCodec::FieldTerminator);
constexpr int StoredCells = 6;

} // namespace

// ---- ShellTable ----

QByteArrayView ShellTable::cellBytes(int row, CatalogueColumn column) const
{
    // Finds the column's position among the stored cells; Image is not stored, so it stays -1 and
    // an empty view comes back.
    int index = -1;
    for (int i = 0; i < StoredCells; ++i)
        if (StoredColumns[size_t(i)] == column)
            index = i;
    if (index < 0 || !isValidRow(row))
        return {};
    // Rows count from 1, so row 3 starts at m_rows[2].start.
    const char *p = m_text.constData() + m_rows[size_t(row - 1)].start;
    const char *end = m_text.constData() + m_text.size();
    // Steps over index terminators: for Category (stored index 3) three are passed, landing on the
    // fourth cell's first byte.
    for (int i = 0; i < index; ++i)
        p = static_cast<const char *>(memchr(p, Terminator, size_t(end - p))) + 1;
    const char *stop = static_cast<const char *>(memchr(p, Terminator, size_t(end - p)));
    // The view leaves out the terminator and points into m_text, so it lasts only while the table
    // is unchanged.
    return QByteArrayView(p, stop - p);
}

QString ShellTable::cell(int row, CatalogueColumn column) const
{
    if (column == Image)
        return slot(row) >= 0 ? QStringLiteral("X") : QString();
    return TextCodec::fromCp1252(cellBytes(row, column));
}

ProgramEntry ShellTable::entry(int row) const
{
    ProgramEntry e;
    // Image is not in StoredColumns, so the entry never gets an Image cell here.
    for (CatalogueColumn col : StoredColumns)
        e.setCell(col, cell(row, col));
    return e;
}

void ShellTable::appendRow(QByteArrayView cells, int slot)
{
    // The row starts where the block ends before the append; cells must carry all six terminators,
    // since cellBytes finds cells only by counting them.
    m_rows.push_back(Row{m_text.size(), qint32(slot)});
    m_text.append(cells);
}

void ShellTable::appendBlankRow()
{
    // Six bare terminators make six empty cells, and slot -1 means no picture.
    appendRow(QByteArray(StoredCells, Terminator), -1);
}

void ShellTable::squeeze()
{
    m_text.squeeze();
    m_rows.shrink_to_fit();
}

qint64 ShellTable::bytesHeld() const
{
    // Counts capacity, not size, so space reserved by growth shows until squeeze() runs.
    return m_text.capacity() + qint64(m_rows.capacity() * sizeof(Row));
}

// ---- ShellPictureSource ----

ShellPictureSource::ShellPictureSource(std::unique_ptr<QIODevice> device, quint8 key, qsizetype budgetBytes)
    : m_device(std::move(device))
    , m_key(key)
{
    // Cost is in KiB, so the default 8 MiB budget allows 8192 units; the floor of 1 stops a budget
    // under 1024 bytes from becoming a limit of 0.
    m_cache.setMaxCost(qMax<qsizetype>(1, budgetBytes / 1024));
}

QImage ShellPictureSource::picture(const PictureRef &ref)
{
    if (ref.size <= 0 || !m_device)
        return {};
    if (const QImage *hit = m_cache.object(ref.offset))
        return *hit;
    // Counted before the read, so a failed seek or short read still counts.
    ++m_reads;
    QByteArray bytes(ref.size, Qt::Uninitialized);
    // A short read returns a null image and caches nothing, so the next request tries the device
    // again.
    if (!m_device->seek(ref.offset) || m_device->read(bytes.data(), ref.size) != ref.size)
        return {};
    xorBytes(bytes.data(), bytes.size(), m_key);
    const QImage image = PreviewImage::fromBmpBytes(bytes).valueOr(PreviewImage()).image();
    if (!image.isNull())
        m_cache.insert(ref.offset, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

// ---- ShellCatalogue ----

ShellCatalogue::ShellCatalogue()
{
    // Every table starts with one blank row, as read() leaves a table that got no records.
    for (ShellTable &t : m_tables)
        t.appendBlankRow();
}

QImage ShellCatalogue::picture(TableKind kind, int row) const
{
    const int slot = table(kind).slot(row);
    // The upper bound guards against a slot outside this catalogue's picture list.
    if (slot < 0 || slot >= pictureCount() || !m_source)
        return {};
    // The method is const, but the shared source's cache and read count change.
    return m_source->picture(m_pictures[size_t(slot)]);
}

qint64 ShellCatalogue::bytesHeld() const
{
    qint64 sum = qint64(m_pictures.capacity() * sizeof(PictureRef));
    for (const ShellTable &t : m_tables)
        sum += t.bytesHeld();
    return sum;
}

// ---- ShellReader ----

namespace {

// Reads a device through a small deciphering buffer; jumps over bytes with a seek where the
// mode allows it, otherwise reads through them.
class ScanReader
{
public:
    // Skip mode falls back to reading through when the device cannot seek; on a sequential device
    // the size is -1 and positions count from 0, otherwise from the device's current position.
    ScanReader(QIODevice &in, quint8 key, ShellReadMode mode, const ShellReader::Progress &progress)
        : m_in(in)
        , m_key(key)
        , m_seek(mode == ShellReadMode::Skip && !in.isSequential())
        , m_size(in.isSequential() ? -1 : in.size())
        , m_bufStart(in.isSequential() ? 0 : in.pos())
        , m_chunk(m_seek ? SkipChunk : SequentialChunk)
        , m_progress(progress)
    {}

    // Device position of the next byte handed out.
    qint64 offset() const { return m_bufStart + m_pos; }
    // Why the reading stopped short: a read error or a file that changed; empty when the end
    // was the file's own.
    const QString &error() const { return m_error; }
    // Bytes left after the current position; unknown (huge) on a sequential device.
    qint64 remaining() const { return m_size < 0 ? std::numeric_limits<qint64>::max() : m_size - offset(); }

    // Returns the next deciphered byte as 0..255, or -1 at the end or on failure; error() tells
    // which.
    int get()
    {
        if (m_pos >= m_buf.size() && !fill())
            return -1;
        return static_cast<unsigned char>(m_buf.at(m_pos++));
    }

    // Copies across buffer refills; false means fewer than n bytes were there, and dst then holds
    // a partial copy.
    bool read(char *dst, qint64 n)
    {
        while (n > 0) {
            if (m_pos >= m_buf.size() && !fill())
                return false;
            const qint64 take = qMin<qint64>(n, m_buf.size() - m_pos);
            memcpy(dst, m_buf.constData() + m_pos, size_t(take));
            m_pos += take;
            dst += take;
            n -= take;
        }
        return true;
    }

    // Appends the bytes up to and including the next field terminator; false at the end.
    bool appendCell(QByteArray &to)
    {
        // When the buffer holds no terminator, all of it is appended and the buffer refilled, so a
        // cell may span any number of chunks.
        for (;;) {
            if (m_pos >= m_buf.size() && !fill())
                return false;
            const char *start = m_buf.constData() + m_pos;
            const qsizetype avail = m_buf.size() - m_pos;
            const void *hit = memchr(start, Terminator, size_t(avail));
            if (hit) {
                const qsizetype len = static_cast<const char *>(hit) - start + 1;
                to.append(start, len);
                m_pos += len;
                return true;
            }
            to.append(start, avail);
            m_pos += avail;
        }
    }

    // Moves n bytes on without deciphering them.
    bool skip(qint64 n)
    {
        const qint64 inBuffer = m_buf.size() - m_pos;
        if (n <= inBuffer) {
            m_pos += n;
            return true;
        }
        n -= inBuffer;
        // Skipped bytes are never deciphered: the buffer is dropped, and the next fill starts
        // fresh at the new position.
        m_bufStart += m_buf.size();
        m_buf.clear();
        m_pos = 0;
        if (m_seek) {
            // A jump past the size known at open fails here instead of seeking beyond the end.
            if (n > m_size - m_bufStart || !m_in.seek(m_bufStart + n))
                return false;
            m_bufStart += n;
            report();
            return true;
        }
        m_scratch.resize(qMin<qint64>(n, SequentialChunk));
        while (n > 0) {
            const qint64 got = m_in.read(m_scratch.data(), qMin<qint64>(n, m_scratch.size()));
            // Zero means the end and a negative count a failure; both stop the skip.
            if (got <= 0) {
                if (got < 0)
                    readFailed();
                else
                    endReached();
                return false;
            }
            n -= got;
            m_bufStart += got;
            report();
        }
        return true;
    }

private:
    bool fill()
    {
        // Moves m_bufStart past the used buffer first, so offset() stays continuous across
        // refills; each chunk is deciphered whole when it arrives.
        m_bufStart += m_buf.size();
        m_buf.resize(m_chunk);
        const qint64 got = m_in.read(m_buf.data(), m_chunk);
        m_pos = 0;
        if (got <= 0) {
            m_buf.clear();
            if (got < 0)
                readFailed();
            else
                endReached();
            return false;
        }
        // Trims to the bytes actually read, so a short last chunk holds no stale bytes.
        m_buf.resize(got);
        xorBytes(m_buf.data(), got, m_key);
        report();
        return true;
    }

    void report()
    {
        if (m_progress)
            m_progress(m_bufStart + m_buf.size(), m_size);
    }

    // A device that fails is never taken as one that ends: a scratched disc or a failing stick
    // would otherwise give a shorter catalogue that looks whole.
    void readFailed()
    {
        if (m_error.isEmpty())
            m_error = ShellReader::tr("a read error at byte %1: %2").arg(m_bufStart).arg(m_in.errorString());
    }

    // The end of the device at m_bufStart: before (or after) the size it had when opened, the
    // file changed while it was read.
    void endReached()
    {
        // A device that ends exactly at its opened size leaves no error; one opened at 10000 bytes
        // that ends at 9000 gets this message.
        if (m_error.isEmpty() && m_size >= 0 && m_bufStart != m_size)
            m_error = ShellReader::tr("the file changed while it was read: it had %1 bytes, %2 could be read")
                          .arg(m_size)
                          .arg(m_bufStart);
    }

    // Where the reader jumps, one read takes the cells and the picture's header with little
    // else; where it reads through, big reads keep the calls few.
    static constexpr qint64 SkipChunk = 4 * 1024;
    static constexpr qint64 SequentialChunk = 256 * 1024;

    QIODevice &m_in;
    quint8 m_key;
    bool m_seek;
    qint64 m_size;
    qint64 m_bufStart; // device position of m_buf[0]
    qint64 m_chunk;
    // Held by reference: the Progress passed to read() outlives the reader, which lives inside
    // that call.
    const ShellReader::Progress &m_progress;
    QByteArray m_buf;
    QByteArray m_scratch;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace

// Parses into a local catalogue and moves it into out only after the loop, which is what leaves
// out untouched on failures.
Status ShellReader::read(QIODevice &in, quint8 key, ShellCatalogue &out, ShellReadMode mode, const Progress &progress)
{
    ScanReader r(in, key, mode, progress);
    ShellCatalogue result;
    // The record being read when the damage shows, so that the message can name its row.
    int table = -1;
    // A reader error wins and becomes ReadFailed, since a failing device also looks like a cut-off
    // record; otherwise the failure is Damaged and names the row, numbered as the table's count
    // plus one because the record is not yet appended.
    auto damaged = [&](const QString &why) {
        if (!r.error().isEmpty())
            return Status(ErrorKind::ReadFailed, r.error());
        return Status(ErrorKind::Damaged, table < 0 ? tr("%1 (at byte %2)").arg(why).arg(r.offset())
                                                    : CatalogueFile::tr("row %1 of the %2 table: %3 (at byte %4)")
                                                          .arg(result.m_tables[size_t(table)].rowCount() + 1)
                                                          .arg(CatalogueFile::tableName(AllTableKinds[size_t(table)]), why)
                                                          .arg(r.offset()));
    };
    const Status noSignature(ErrorKind::WrongFormat,
                             CatalogueFile::tr("the file does not begin with a catalogue's signature"));

    char sig[6];
    // Fewer than six bytes with a clean end means another kind of file; a read error is reported
    // as one.
    if (!r.read(sig, 6))
        return r.error().isEmpty() ? noSignature : damaged(QString());
    const QByteArray expected = secrets::shellSignatureBytes();
    bool accepted = false;
    for (int i = 0; i < 4 && !accepted; ++i)
        accepted = sig[i] == expected.at(i);
    if (!accepted)
        return noSignature;

    for (ShellTable &t : result.m_tables)
        t = ShellTable();
    // Any byte but 'Y' here, or no byte at all, turns looping off.
    result.m_musicLoop = r.get() == 'Y';
    const QByteArray markers = secrets::shellMarkers();
    QByteArray cells;
    for (;;) {
        const int c = r.get();
        if (c < 0) {
            if (!r.error().isEmpty())
                return damaged(QString());
            break;
        }
        // Folds ASCII a..z to upper case, so a marker matches in either case; its index in markers
        // is the table index.
        const char upper = char(c >= 'a' && c <= 'z' ? c - 32 : c);
        const int t = int(markers.indexOf(upper));
        if (t < 0)
            continue;
        table = t;
        cells.clear();
        for (int i = 0; i < StoredCells; ++i)
            if (!r.appendCell(cells))
                return damaged(tr("the file ends inside a record"));
        // The size field takes five bytes; only the first four are read, as a little-endian 32-bit
        // value.
        char head[5];
        if (!r.read(head, 5))
            return damaged(tr("the file ends inside a record's picture size"));
        const qint32 size = qFromLittleEndian<qint32>(head);
        int slot = -1;
        if (size > 0) {
            // On a sequential device remaining() is unbounded, so there the skip finds the end
            // instead.
            if (size > r.remaining())
                return damaged(tr("a picture size of %1 bytes runs past the end of the file").arg(size));
            // The offset is that of the picture's first byte, right after the size field, which is
            // where ShellPictureSource later seeks.
            const PictureRef ref{r.offset(), size};
            // The header is all start-up looks at: it tells a picture from stray bytes.
            const qint64 headSize = qMin<qint64>(size, 54);
            char bmpHead[54];
            if (!r.read(bmpHead, headSize) || !r.skip(size - headSize))
                return damaged(tr("the file ends inside a picture"));
            const Status header = PreviewImage::checkBmpHeader(QByteArrayView(bmpHead, headSize), size);
            if (!header.ok())
                return damaged(header.message());
            // Slots number pictures in file order across all three tables.
            slot = int(result.m_pictures.size());
            result.m_pictures.push_back(ref);
        }
        result.has[size_t(t)] = true;
        result.m_tables[size_t(t)].appendRow(cells, slot);
        // Reset, so a failure between records names no row.
        table = -1;
    }
    for (ShellTable &t : result.m_tables) {
        if (t.rowCount() == 0)
            t.appendBlankRow();
        t.squeeze();
    }
    result.m_pictures.shrink_to_fit();
    // Judged by the flags, not row counts, because every table now has at least a blank row.
    const bool any = result.has[0] || result.has[1] || result.has[2];
    out = std::move(result);
    // Unlike other failures, Empty still hands over the blank catalogue.
    if (!any)
        return {ErrorKind::Empty, QString()};
    return {};
}

ShellReadMode ShellReader::modeForFileSystem(const QByteArray &type)
{
    const QByteArray t = type.toLower();
    // Case is ignored, so "ISO9660" also selects Sequential.
    return t == "iso9660" || t == "udf" ? ShellReadMode::Sequential : ShellReadMode::Skip;
}

ShellReadMode ShellReader::modeFor(const QString &path)
{
    return modeForFileSystem(QStorageInfo(path).fileSystemType());
}

} // namespace zolix
