#include "catalogue/CatalogueFile.h"

#include "catalogue/FileCrypt.h"
#include "catalogue/Secrets.h"
#include "catalogue/TextCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace zolix {

namespace {

constexpr char Terminator = char(TextCodec::FieldTerminator);
// The signature bytes every catalogue shares, whatever its layout.
constexpr qsizetype SignatureCheckBytes = 4;

// Buffers output, XORs each chunk with the key and hands it to the device.
class CipherWriter
{
public:
    CipherWriter(QIODevice &out, quint8 key, const CatalogueFile::Progress &progress, qint64 total)
        : m_out(out)
        , m_key(key)
        , m_progress(progress)
        , m_total(total)
    {
        m_buf.reserve(ChunkSize);
    }

    void append(QByteArrayView bytes)
    {
        if (m_buf.size() + bytes.size() > ChunkSize) {
            flush();
            if (bytes.size() >= ChunkSize) {
                QByteArray big(bytes.data(), bytes.size());
                put(big);
                return;
            }
        }
        m_buf.append(bytes);
    }
    void append(char c) { append(QByteArrayView(&c, 1)); }

    bool flush()
    {
        if (!m_buf.isEmpty()) {
            put(m_buf);
            m_buf.clear();
        }
        return m_ok;
    }
    bool ok() const { return m_ok; }

private:
    static constexpr qsizetype ChunkSize = 1 << 20;

    void put(QByteArray &bytes)
    {
        if (!m_ok)
            return;
        xorBytes(bytes.data(), bytes.size(), m_key);
        if (m_out.write(bytes) != bytes.size())
            m_ok = false;
        m_written += bytes.size();
        if (m_progress)
            m_progress(m_written, m_total);
    }

    QIODevice &m_out;
    quint8 m_key;
    const CatalogueFile::Progress &m_progress;
    qint64 m_total;
    qint64 m_written = 0;
    QByteArray m_buf;
    bool m_ok = true;
};

// Reads a device in chunks, deciphering with the key, and knows how many bytes remain.
class CipherReader
{
public:
    CipherReader(QIODevice &in, quint8 key, const CatalogueFile::Progress &progress)
        : m_in(in)
        , m_key(key)
        , m_remainingInDevice(in.isSequential() ? -1 : in.size() - in.pos())
        , m_progress(progress)
        , m_total(in.isSequential() ? -1 : in.size())
    {}

    qint64 offset() const { return m_offset; }
    qint64 remaining() const
    {
        return m_remainingInDevice < 0 ? std::numeric_limits<qint64>::max()
                                       : m_remainingInDevice + (m_buf.size() - m_pos);
    }

    bool atEnd() { return m_pos >= m_buf.size() && !fill(); }
    // Why the reading stopped short: a read error or a file that changed; empty when the end
    // was the file's own.
    const QString &error() const { return m_error; }

    // -1 at the end.
    int get()
    {
        if (m_pos >= m_buf.size() && !fill())
            return -1;
        ++m_offset;
        return static_cast<unsigned char>(m_buf.at(m_pos++));
    }

    bool read(char *dst, qint64 n)
    {
        while (n > 0) {
            if (m_pos >= m_buf.size() && n >= DirectRead) {
                // Large pieces (pictures) go straight from the device to their place; a short
                // read is followed by another, which tells the end from a failure.
                qint64 got = 0;
                while (got < n) {
                    const qint64 more = m_in.read(dst + got, n - got);
                    if (more <= 0) {
                        if (more < 0)
                            readFailed();
                        else
                            endReached(got);
                        return false;
                    }
                    got += more;
                }
                xorBytes(dst, got, m_key);
                if (m_remainingInDevice >= 0)
                    m_remainingInDevice -= got;
                m_offset += got;
                report();
                return true;
            }
            if (m_pos >= m_buf.size() && !fill())
                return false;
            const qint64 take = qMin<qint64>(n, m_buf.size() - m_pos);
            memcpy(dst, m_buf.constData() + m_pos, size_t(take));
            m_pos += take;
            dst += take;
            n -= take;
            m_offset += take;
        }
        return true;
    }

    // Bytes up to (not including) the next field terminator; false at the end of the data.
    bool readCell(QByteArray &cell)
    {
        cell.clear();
        for (;;) {
            if (m_pos >= m_buf.size() && !fill())
                return false;
            const char *start = m_buf.constData() + m_pos;
            const qsizetype avail = m_buf.size() - m_pos;
            const void *hit = memchr(start, Terminator, size_t(avail));
            if (hit) {
                const qsizetype len = static_cast<const char *>(hit) - start;
                cell.append(start, len);
                m_pos += len + 1;
                m_offset += len + 1;
                return true;
            }
            cell.append(start, avail);
            m_pos += avail;
            m_offset += avail;
        }
    }

private:
    bool fill()
    {
        m_buf.resize(ChunkSize);
        const qint64 got = m_in.read(m_buf.data(), ChunkSize);
        if (got <= 0) {
            m_buf.clear();
            m_pos = 0;
            if (got < 0)
                readFailed();
            else
                endReached(0);
            return false;
        }
        m_buf.resize(got);
        xorBytes(m_buf.data(), got, m_key);
        m_pos = 0;
        if (m_remainingInDevice >= 0)
            m_remainingInDevice -= got;
        report();
        return true;
    }

    void report()
    {
        if (m_progress)
            m_progress(m_in.isSequential() ? m_offset : m_in.pos(), m_total);
    }

    // A device that fails is never taken as one that ends: a scratched disc or a failing stick
    // would otherwise give a shorter catalogue that looks whole.
    void readFailed()
    {
        if (m_error.isEmpty())
            m_error = CatalogueFile::tr("a read error at byte %1: %2").arg(m_offset).arg(m_in.errorString());
    }

    // The end, after `got` more bytes: a file whose end comes before (or after) the size it had
    // when opened changed while it was read.
    void endReached(qint64 got)
    {
        if (m_error.isEmpty() && m_total >= 0 && m_remainingInDevice != got)
            m_error = CatalogueFile::tr("the file changed while it was read: it had %1 bytes, %2 could be read")
                          .arg(m_total)
                          .arg(m_total - m_remainingInDevice + got);
    }

    // Small, so that little of a picture passes through this buffer: the rest is read straight
    // into the picture's own bytes.
    static constexpr qint64 ChunkSize = 4 * 1024;
    static constexpr qint64 DirectRead = 16 * 1024;

    QIODevice &m_in;
    quint8 m_key;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qint64 m_remainingInDevice;
    const CatalogueFile::Progress &m_progress;
    qint64 m_total;
    qint64 m_offset = 0;
    QString m_error;
};

// The size of the file write() makes: every character of a cell is one byte of Windows-1252.
qint64 fileSize(const Catalogue &catalogue)
{
    qint64 size = 7;
    for (TableKind kind : AllTableKinds) {
        const CatalogueTable &t = catalogue.table(kind);
        for (int r = 1; r <= t.rowCount(); ++r) {
            const ProgramEntry &e = t.entry(r);
            if (e.isBlank())
                continue;
            size += 1 + 5 + catalogue.picture(kind, r).bmpBytes().size();
            for (CatalogueColumn col : StoredColumns)
                size += e.cell(col).size() + 1;
        }
    }
    return size;
}

// One record after its marker. Returns false with `why` on damage.
bool readRecord(CipherReader &in, int cellCount, ProgramEntry &entry, PreviewImage &picture, QString &why)
{
    static constexpr CatalogueColumn LegacyColumns[] = {Name, Path, SizeMB, Category, Notes};
    QByteArray cell;
    for (int i = 0; i < cellCount; ++i) {
        const CatalogueColumn col = cellCount == 6 ? StoredColumns[i] : LegacyColumns[i];
        if (!in.readCell(cell)) {
            why = CatalogueFile::tr("the file ends inside a record");
            return false;
        }
        entry.setCell(col, TextCodec::fromCp1252(cell));
    }
    char head[5];
    if (!in.read(head, 5)) {
        why = CatalogueFile::tr("the file ends inside a record's picture size");
        return false;
    }
    const qint32 size = qFromLittleEndian<qint32>(head);
    picture = PreviewImage();
    if (size > 0) {
        if (size > in.remaining()) {
            why = CatalogueFile::tr("a picture size of %1 bytes runs past the end of the file").arg(size);
            return false;
        }
        QByteArray bmp(size, Qt::Uninitialized);
        if (!in.read(bmp.data(), size)) {
            why = CatalogueFile::tr("the file ends inside a picture");
            return false;
        }
        Result<PreviewImage> decoded = PreviewImage::fromBmpBytes(bmp);
        if (!decoded.ok()) {
            why = decoded.message();
            return false;
        }
        picture = std::move(decoded).value();
    }
    return true;
}

} // namespace

Status CatalogueFile::write(const Catalogue &catalogue, QIODevice &out, quint8 key, const Progress &progress)
{
    CipherWriter w(out, key, progress, progress ? fileSize(catalogue) : 0);
    w.append(secrets::editorSignature());
    w.append(catalogue.musicLoop() ? 'Y' : 'N');
    static const char Zero[5] = {0, 0, 0, 0, Terminator};
    for (TableKind kind : AllTableKinds) {
        const CatalogueTable &t = catalogue.table(kind);
        for (int r = 1; r <= t.rowCount(); ++r) {
            const ProgramEntry &e = t.entry(r);
            if (e.isBlank())
                continue;
            w.append(secrets::EditorMarkers[tableIndex(kind)]);
            for (CatalogueColumn col : StoredColumns) {
                const QString text = e.cell(col);
                bool ok = true;
                const QByteArray bytes = TextCodec::toCp1252(text, &ok);
                if (!ok || bytes.contains(Terminator))
                    return {ErrorKind::Refused, TextCodec::refusalMessage(text, e.name())};
                w.append(bytes);
                w.append(Terminator);
            }
            const PreviewImage pic = catalogue.picture(kind, r);
            const QByteArray bmp = pic.isEmpty() ? QByteArray() : pic.bmpBytes();
            if (bmp.isEmpty()) {
                w.append(QByteArrayView(Zero, 5));
            } else {
                char head[5];
                qToLittleEndian<qint32>(qint32(bmp.size()), head);
                head[4] = Terminator;
                w.append(QByteArrayView(head, 5));
                w.append(bmp);
            }
        }
    }
    if (!w.flush())
        return {ErrorKind::WriteFailed, out.errorString()};
    return {};
}

QByteArray CatalogueFile::serialize(const Catalogue &catalogue)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // Only a cell that cannot be encoded fails here, and the editor refuses those where typed.
    (void)write(catalogue, buf, 0);
    return buf.data();
}

Status CatalogueFile::save(const Catalogue &catalogue, const QString &path, const Progress &progress)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {ErrorKind::WriteFailed, tr("Cannot write %1: %2").arg(shown, file.errorString())};
    const Status written = write(catalogue, file, KeyByte(secrets::editorPassword()), progress);
    if (!written.ok()) {
        file.cancelWriting();
        return {written.kind(), tr("Cannot write %1: %2").arg(shown, written.message())};
    }
    if (!file.commit())
        return {ErrorKind::WriteFailed, tr("Cannot write %1: %2").arg(shown, file.errorString())};
    return {};
}

QString CatalogueFile::tableName(TableKind kind)
{
    switch (kind) {
    case TableKind::Games: return tr("Games");
    case TableKind::Utilities: return tr("Utilities");
    case TableKind::Other: return tr("Other");
    }
    return {};
}

bool CatalogueFile::hasSignature(QByteArrayView plainHead)
{
    return plainHead.size() >= SignatureCheckBytes
        && plainHead.first(SignatureCheckBytes)
        == QByteArrayView(secrets::editorSignature()).first(SignatureCheckBytes);
}

Status CatalogueFile::loadEditor(const QString &path, Catalogue &out, Layout *layout, const Progress &progress)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // Unbuffered: the reader keeps its own small buffer, and pictures go straight into place.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return {QFileInfo::exists(path) ? ErrorKind::ReadFailed : ErrorKind::NotFound,
                tr("Cannot open %1: %2").arg(shown, file.errorString())};
    }
    // Any file long enough to hold a signature but without one is some other file that was
    // given the extension: it must not come out as an empty catalogue under its name.
    QByteArray head(SignatureCheckBytes, Qt::Uninitialized);
    const qint64 headRead = file.read(head.data(), SignatureCheckBytes);
    if (headRead < 0)
        return {ErrorKind::ReadFailed, tr("Cannot read %1: %2.").arg(shown, file.errorString())};
    head.truncate(headRead);
    if (head.size() == SignatureCheckBytes) {
        xorBytes(head.data(), head.size(), KeyByte(secrets::editorPassword()));
        if (!hasSignature(head))
            return {ErrorKind::WrongFormat, tr("%1 is not a catalogue file.").arg(shown)};
    }
    if (!file.seek(0))
        return {ErrorKind::ReadFailed, tr("Cannot open %1: %2").arg(shown, file.errorString())};
    const Status parsed = parseEditor(file, out, layout, KeyByte(secrets::editorPassword()), progress);
    if (parsed.kind() == ErrorKind::ReadFailed)
        return {ErrorKind::ReadFailed, tr("Cannot read %1: %2.").arg(shown, parsed.message())};
    if (!parsed.ok())
        return {parsed.kind(), tr("%1 is not a readable catalogue: %2.").arg(shown, parsed.message())};
    return {};
}

Status CatalogueFile::parseEditor(QIODevice &plain, Catalogue &out, Layout *layout, quint8 key,
                                  const Progress &progress)
{
    CipherReader in(plain, key, progress);
    // A read error explains any damage seen after it.
    auto fail = [&in](ErrorKind kind, const QString &why) {
        return in.error().isEmpty() ? Status(kind, why) : Status(ErrorKind::ReadFailed, in.error());
    };
    char sig[7];
    if (!in.read(sig, 6))
        return fail(ErrorKind::Damaged, tr("the file is too short to be a catalogue"));
    if (!hasSignature(QByteArrayView(sig, 6)))
        return fail(ErrorKind::WrongFormat, tr("the file does not begin with a catalogue's signature"));
    // The signature alone, without even the music flag, is an empty catalogue, as the shell
    // reads it too.
    const int music = in.get();
    if (music < 0 && !in.error().isEmpty())
        return fail(ErrorKind::ReadFailed, in.error());
    sig[6] = music < 0 ? 'N' : char(music);
    const bool legacy = (sig[4] == 'd' && sig[5] == 'e') || (sig[4] == '1' && sig[5] == '0');

    Catalogue result(out.table(TableKind::Games).maxRows());
    result.emptyForReading();
    result.setMusicLoop(sig[6] == 'Y');
    for (;;) {
        const int c = in.get();
        if (c < 0) {
            if (!in.error().isEmpty())
                return fail(ErrorKind::ReadFailed, in.error());
            break;
        }
        const char upper = char(c >= 'a' && c <= 'z' ? c - 32 : c);
        int t = -1;
        if (upper == 'G')
            t = 0;
        else if (upper == 'U')
            t = 1;
        else if (upper == 'O')
            t = 2;
        if (t < 0)
            continue;
        const TableKind kind = AllTableKinds[t];
        ProgramEntry entry;
        PreviewImage pic;
        QString why;
        if (!readRecord(in, legacy ? 5 : 6, entry, pic, why))
            return fail(ErrorKind::Damaged, tr("row %1 of the %2 table: %3 (at byte %4)")
                                                .arg(result.table(kind).rowCount() + 1)
                                                .arg(tableName(kind), why)
                                                .arg(in.offset()));
        const Status appended = result.appendRowWithPicture(kind, entry, pic);
        if (!appended.ok()) {
            // The caller ends the whole message with its own full stop.
            QString bound = appended.message();
            if (bound.endsWith(u'.'))
                bound.chop(1);
            return fail(ErrorKind::Refused,
                        tr("the %1 table has more rows than the editor holds. %2").arg(tableName(kind), bound));
        }
    }
    result.ensureOneRow();
    out = std::move(result);
    if (layout)
        *layout = legacy ? Layout::Legacy : Layout::Current;
    return {};
}

Status CatalogueFile::parseShell(QIODevice &plain, ShellCatalogue &out)
{
    return ShellReader::read(plain, 0, out);
}

} // namespace zolix
