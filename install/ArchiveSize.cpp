#include "install/ArchiveSize.h"

#include "install/Extractor.h"

#include <QFile>
#include <QtEndian>

namespace zolix::install {

namespace {

// A self-extracting archive carries its unpacker in front of the signature.
constexpr qint64 SignatureSearch = 1024 * 1024;
// Neither format has a header this large; a larger size is damage.
constexpr qint64 LargestHeader = 2 * 1024 * 1024;

const QByteArray Rar4Signature("Rar!\x1a\x07\x00", 7);
const QByteArray Rar5Signature("Rar!\x1a\x07\x01\x00", 8);

quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// RAR 5's variable-length integer: seven bits a byte, low bits first. False past the end of
// the bytes or past ten bytes.
bool readVint(const QByteArray &b, qsizetype *at, quint64 *value)
{
    *value = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (*at >= b.size())
            return false;
        const auto byte = quint8(b.at((*at)++));
        *value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

std::optional<qint64> rar4Size(QFile &file, qint64 at)
{
    qint64 total = 0;
    for (;;) {
        QByteArray head(7, Qt::Uninitialized);
        if (!file.seek(at) || file.read(head.data(), 7) != 7)
            return std::nullopt; // cut short before the end block
        const quint8 type = quint8(head.at(2));
        const quint16 flags = u16(head, 3);
        const quint16 size = u16(head, 5);
        if (size < 7)
            return std::nullopt;
        QByteArray block(size, Qt::Uninitialized);
        if (!file.seek(at) || file.read(block.data(), size) != size)
            return std::nullopt;
        quint64 data = 0;
        if (flags & 0x8000) {
            if (size < 11)
                return std::nullopt;
            data = u32(block, 7);
        }
        switch (type) {
        case 0x73: // main header: enciphered headers cannot be read without the password
            if (flags & 0x0080)
                return std::nullopt;
            break;
        case 0x74: { // file
            if (size < 32)
                return std::nullopt;
            quint64 unpacked = u32(block, 11);
            if (flags & 0x0100) {
                if (size < 40)
                    return std::nullopt;
                data |= quint64(u32(block, 32)) << 32;
                unpacked |= quint64(u32(block, 36)) << 32;
            }
            const bool folder = (flags & 0x00e0) == 0x00e0;
            const bool unixLink = quint8(block.at(15)) == 3 && (u32(block, 28) & 0xf000) == 0xa000;
            // A file split over volumes is counted at its first part only.
            const bool continued = flags & 0x0001;
            if (!folder && !unixLink && !continued)
                total += qint64(unpacked);
            break;
        }
        case 0x7b: return total; // end of the archive
        default: break;
        }
        at += size + qint64(data);
        if (at >= file.size())
            return at == file.size() ? std::optional<qint64>(total) : std::nullopt;
    }
}

std::optional<qint64> rar5Size(QFile &file, qint64 at)
{
    qint64 total = 0;
    for (;;) {
        // CRC, then the header's size as up to three bytes of vint (the format caps it at 2 MB).
        QByteArray head(7, Qt::Uninitialized);
        if (!file.seek(at))
            return std::nullopt;
        const qint64 got = file.read(head.data(), 7);
        if (got < 5)
            return std::nullopt;
        head.truncate(got);
        qsizetype pos = 4;
        quint64 headerSize = 0;
        if (!readVint(head, &pos, &headerSize) || headerSize == 0 || headerSize > quint64(LargestHeader))
            return std::nullopt;
        const qint64 headerStart = at + pos;
        QByteArray header(qsizetype(headerSize), Qt::Uninitialized);
        if (!file.seek(headerStart) || file.read(header.data(), qint64(headerSize)) != qint64(headerSize))
            return std::nullopt;
        qsizetype p = 0;
        quint64 type = 0;
        quint64 headerFlags = 0;
        quint64 extraSize = 0;
        quint64 dataSize = 0;
        if (!readVint(header, &p, &type) || !readVint(header, &p, &headerFlags))
            return std::nullopt;
        if ((headerFlags & 0x1) && !readVint(header, &p, &extraSize))
            return std::nullopt;
        if ((headerFlags & 0x2) && !readVint(header, &p, &dataSize))
            return std::nullopt;
        if (type == 4) // the headers that follow are enciphered
            return std::nullopt;
        if (type == 5) // end of the archive
            return total;
        if (type == 2) {
            quint64 fileFlags = 0;
            quint64 unpacked = 0;
            if (!readVint(header, &p, &fileFlags) || !readVint(header, &p, &unpacked))
                return std::nullopt;
            if (fileFlags & 0x8) // the size is not recorded
                return std::nullopt;
            const bool folder = fileFlags & 0x1;
            const bool continued = headerFlags & 0x8;
            if (!folder && !continued)
                total += qint64(unpacked);
        }
        const qint64 next = headerStart + qint64(headerSize) + qint64(dataSize);
        if (next <= at || dataSize > quint64(file.size()))
            return std::nullopt;
        at = next;
        if (at >= file.size())
            return at == file.size() ? std::optional<qint64>(total) : std::nullopt;
    }
}

std::optional<qint64> rarSize(const QString &archive)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.read(SignatureSearch);
    const qsizetype rar5 = start.indexOf(Rar5Signature);
    const qsizetype rar4 = start.indexOf(Rar4Signature);
    if (rar5 >= 0 && (rar4 < 0 || rar5 <= rar4))
        return rar5Size(file, rar5 + Rar5Signature.size());
    if (rar4 >= 0)
        return rar4Size(file, rar4 + Rar4Signature.size());
    return std::nullopt;
}

} // namespace

std::optional<qint64> unpackedSize(const QString &archive, ArchiveKind kind)
{
    if (kind == ArchiveKind::Zip)
        return Extractor::zipTotalSize(archive);
    return rarSize(archive);
}

} // namespace zolix::install
