/*
 * Finds the redirection kind of a RAR 5 file header by reading block headers straight from the
 * device. Starting at the signature or at a given offset, it steps over main and service headers,
 * adding each header's data area, until it meets a file header. It then walks that header's extra
 * area with Numbers, a cursor that decodes variable-length integers. Any header it cannot read
 * gives nullopt.
 */
#include "install/Rar5Redirection.h"

#include <QByteArray>

namespace zolix::install {

namespace {

// A header size above this is treated as unreadable, so no read larger than 2 MiB is made.
constexpr int MaxHeaderBytes = 2 * 1024 * 1024;
// Headers passed over before the file header is given up for lost (service headers come one
// or two at a time).
constexpr int MaxHeadersSkipped = 64;

// Reads the variable-length numbers of a RAR 5 header: seven bits a byte, low bits first.
class Numbers
{
public:
    explicit Numbers(QByteArrayView bytes)
        : m_bytes(bytes)
    {}

    // Example: bytes 0x85 0x01 give 5 | (1 << 7) = 133. The result is nullopt when the bytes end
    // before a byte with a clear high bit, or after ten bytes; the cursor has advanced either way.
    std::optional<quint64> next()
    {
        quint64 value = 0;
        for (int shift = 0; shift < 64 && m_at < m_bytes.size(); shift += 7) {
            const auto byte = quint8(m_bytes.at(m_at++));
            value |= quint64(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return std::nullopt;
    }
    // Fails without moving the cursor when fewer than count bytes remain.
    bool skip(quint64 count)
    {
        if (count > quint64(m_bytes.size() - m_at))
            return false;
        m_at += qsizetype(count);
        return true;
    }
    qsizetype at() const { return m_at; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

} // namespace

std::optional<Rar5Redirection> rar5RedirectionAt(QIODevice &archive, qint64 position)
{
    if (position == 0) {
        if (!archive.seek(0) || archive.read(8) != QByteArrayView("Rar!\x1a\x07\x01\x00", 8))
            return std::nullopt;
        position = 8;
    }
    for (int skipped = 0; skipped < MaxHeadersSkipped; ++skipped) {
        // CRC (4 bytes), the header's size (at most 3 bytes for what is allowed), the header.
        if (!archive.seek(position))
            return std::nullopt;
        // Fewer than 5 bytes means not even the CRC and one size byte could be read.
        const QByteArray lead = archive.read(4 + 3);
        if (lead.size() < 5)
            return std::nullopt;
        // At most three size bytes fit in lead, which is 21 bits, just under MaxHeaderBytes. A
        // longer size makes next() return nullopt.
        Numbers sizeReader(QByteArrayView(lead).sliced(4));
        const std::optional<quint64> size = sizeReader.next();
        if (!size || *size == 0 || *size > MaxHeaderBytes)
            return std::nullopt;
        // The header starts after the CRC and however many bytes the size took.
        const qint64 headerAt = position + 4 + sizeReader.at();
        if (!archive.seek(headerAt))
            return std::nullopt;
        const QByteArray header = archive.read(qint64(*size));
        if (header.size() != qsizetype(*size))
            return std::nullopt;
        Numbers h(header);
        const std::optional<quint64> type = h.next();
        const std::optional<quint64> flags = h.next();
        if (!type || !flags)
            return std::nullopt;
        quint64 extraSize = 0;
        quint64 dataSize = 0;
        // Flag 0x01 marks an extra area and 0x02 a data area. Their sizes follow in that order.
        if (*flags & 0x01) {
            const std::optional<quint64> value = h.next();
            if (!value || *value > quint64(header.size()))
                return std::nullopt;
            extraSize = *value;
        }
        if (*flags & 0x02) {
            const std::optional<quint64> value = h.next();
            if (!value)
                return std::nullopt;
            dataSize = *value;
        }
        if (*type == 2) { // a file header: the redirection record lies in its extra area
            if (extraSize == 0)
                return Rar5Redirection::None;
            // The extra area is the last extraSize bytes of the header.
            Numbers extra(QByteArrayView(header).last(qsizetype(extraSize)));
            for (;;) {
                const std::optional<quint64> recordSize = extra.next();
                // Running out of bytes after the last record means there is no redirection record.
                if (!recordSize)
                    return Rar5Redirection::None;
                const qsizetype recordAt = extra.at();
                const std::optional<quint64> recordType = extra.next();
                if (!recordType)
                    return std::nullopt;
                if (*recordType == 5) {
                    const std::optional<quint64> kind = extra.next();
                    if (!kind || *kind < 1 || *kind > 5)
                        return std::nullopt;
                    return Rar5Redirection(*kind);
                }
                // The record size counts its type and data, so the rest of the record is skipped.
                // A size smaller than what was already read wraps around and makes skip fail.
                if (!extra.skip(*recordSize - quint64(extra.at() - recordAt)))
                    return std::nullopt;
            }
        }
        // The main header, service headers (comments, recovery data): passed over.
        if (*type != 1 && *type != 3)
            return std::nullopt;
        // The next header follows this header's data area.
        position = headerAt + qint64(*size) + qint64(dataSize);
    }
    return std::nullopt;
}

} // namespace zolix::install
