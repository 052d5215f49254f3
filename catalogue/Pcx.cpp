/*
 * Decodes a PCX file held in memory into a QImage. read first has parseHeader check and unpack the
 * 128-byte header. It then picks a colour table: the 769-byte trailer for one 8-bit plane, black
 * and white for one 1-bit plane, the header's 16 EGA colours otherwise. It refuses sizes the
 * stream could not decode to and only then allocates the image. A Decoder yields one line of all
 * planes at a time, keeping its run state across lines, and each line is unpacked by bit depth and
 * plane count into an image row.
 */
#include "catalogue/Pcx.h"

#include <QCoreApplication>
#include <QList>
#include <QtEndian>

#include <cstring>

namespace zolix::Pcx {

namespace {

constexpr qsizetype HeaderSize = 128;
constexpr qsizetype PaletteSize = 1 + 256 * 3; // marker 12, then 256 RGB triples
constexpr quint8 Manufacturer = 0x0A;
constexpr quint8 PaletteMarker = 0x0C;
// The low six bits of a run marker give its length, so one run holds at most 63 bytes; read uses
// the same value to bound the decoded size.
constexpr int MaxRun = 0x3F;

QString tr(const char *text)
{
    return QCoreApplication::translate("zolix::Pcx", text);
}

Status fail(const QString &why, ErrorKind kind = ErrorKind::Damaged)
{
    return {kind, why};
}

// egaPalette points into the caller's data, so a Header is only usable while that data lives.
struct Header {
    quint8 version = 0;
    quint8 encoding = 0;
    quint8 bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    const uchar *egaPalette = nullptr; // 16 RGB triples
    quint8 planes = 0;
    int bytesPerLine = 0;
};

// Fills h from the first 128 bytes and refuses what read cannot decode. The size comes from
// inclusive bounds: xmin 0 and xmax 319 give 320. An xmax below xmin gives a width of zero or
// less, which is refused, as is anything beyond MaxSide.
Status parseHeader(QByteArrayView data, Header &h)
{
    if (data.size() < HeaderSize)
        return fail(tr("the file is too short to be a PCX picture"));
    const auto *p = reinterpret_cast<const uchar *>(data.data());
    if (p[0] != Manufacturer)
        return fail(tr("the file is not a PCX picture"), ErrorKind::WrongFormat);
    h.version = p[1];
    if (h.version != 0 && h.version != 2 && h.version != 3 && h.version != 4 && h.version != 5)
        return fail(tr("PCX version %1 is not supported").arg(h.version));
    h.encoding = p[2];
    if (h.encoding > 1)
        return fail(tr("PCX encoding %1 is not supported").arg(h.encoding));
    h.bitsPerPixel = p[3];
    const int xmin = qFromLittleEndian<quint16>(p + 4);
    const int ymin = qFromLittleEndian<quint16>(p + 6);
    const int xmax = qFromLittleEndian<quint16>(p + 8);
    const int ymax = qFromLittleEndian<quint16>(p + 10);
    h.width = xmax - xmin + 1;
    h.height = ymax - ymin + 1;
    if (h.width <= 0 || h.height <= 0 || h.width > MaxSide || h.height > MaxSide)
        return fail(tr("the PCX picture has an impossible size (%1 x %2)").arg(h.width).arg(h.height));
    h.egaPalette = p + 16;
    h.planes = p[65];
    h.bytesPerLine = qFromLittleEndian<quint16>(p + 66);

    const int bpp = h.bitsPerPixel;
    const int planes = h.planes;
    const bool known = (bpp == 8 && (planes == 1 || planes == 3 || planes == 4)) || (bpp == 1 && planes == 1)
        || (bpp == 1 && planes == 4) || (bpp == 4 && planes == 1);
    if (!known)
        return fail(tr("PCX pictures with %1 plane(s) of %2 bit(s) are not supported").arg(planes).arg(bpp));
    // Bits for one plane's row, rounded up to bytes: 13 pixels at 1 bit need 2 bytes, so a
    // bytesPerLine of 1 is refused. This keeps every per-plane index in read within bytesPerLine.
    const qint64 minLine = (qint64(h.width) * bpp + 7) / 8;
    if (h.bytesPerLine < minLine)
        return fail(tr("the PCX line length of %1 bytes is too short for %2 pixels").arg(h.bytesPerLine).arg(h.width));
    return {};
}

// Hands out the decoded bytes one line at a time. A run may carry over from one line (or
// plane) into the next: some writers do that, and the stream is the same either way.
class Decoder
{
public:
    Decoder(const uchar *begin, const uchar *end, bool rle)
        : m_pos(begin)
        , m_end(end)
        , m_rle(rle)
    {}

    // Writes exactly n decoded bytes to dst, or returns false when the stream ends first. A byte
    // with both top bits set starts a run, its low six bits being the count and the next byte the
    // value: 0xC5 0x07 yields five 7s. Any other byte stands for itself. A run longer than n is
    // split, and its rest is kept in m_runLeft for the next call.
    bool fill(uchar *dst, qsizetype n)
    {
        if (!m_rle) {
            if (m_end - m_pos < n)
                return false;
            std::memcpy(dst, m_pos, size_t(n));
            m_pos += n;
            return true;
        }
        while (n > 0) {
            if (m_runLeft == 0) {
                if (m_pos >= m_end)
                    return false;
                const uchar b = *m_pos++;
                if ((b & 0xC0) == 0xC0) {
                    // A marker as the very last byte has no value after it, which counts as the
                    // stream ending.
                    if (m_pos >= m_end)
                        return false;
                    m_runLeft = b & MaxRun;
                    m_runValue = *m_pos++;
                    continue; // a run of 0 is legal and yields nothing
                }
                m_runLeft = 1;
                m_runValue = b;
            }
            const qsizetype take = qMin<qsizetype>(n, m_runLeft);
            std::memset(dst, m_runValue, size_t(take));
            dst += take;
            n -= take;
            m_runLeft -= int(take);
        }
        return true;
    }

private:
    const uchar *m_pos;
    const uchar *m_end;
    bool m_rle;
    // Bytes of the current run not yet handed out; nonzero only when a run was split between
    // calls.
    int m_runLeft = 0;
    uchar m_runValue = 0;
};

// The 16 colours for 4-bit and four-plane 1-bit pictures are the header's triples. The standard
// table is used instead for version 3 or when all 48 palette bytes are zero.
QList<QRgb> egaColours(const Header &h)
{
    // Paintbrush 2.8 files without palette information, and writers that leave the header
    // palette empty, mean the standard EGA colours.
    static const QRgb Standard[16] = {
        qRgb(0, 0, 0),     qRgb(0, 0, 170),    qRgb(0, 170, 0),    qRgb(0, 170, 170),
        qRgb(170, 0, 0),   qRgb(170, 0, 170),  qRgb(170, 85, 0),   qRgb(170, 170, 170),
        qRgb(85, 85, 85),  qRgb(85, 85, 255),  qRgb(85, 255, 85),  qRgb(85, 255, 255),
        qRgb(255, 85, 85), qRgb(255, 85, 255), qRgb(255, 255, 85), qRgb(255, 255, 255),
    };
    bool empty = true;
    for (int i = 0; i < 48 && empty; ++i)
        empty = h.egaPalette[i] == 0;
    QList<QRgb> colours(16);
    for (int i = 0; i < 16; ++i) {
        colours[i] = (h.version == 3 || empty)
            ? Standard[i]
            : qRgb(h.egaPalette[3 * i], h.egaPalette[3 * i + 1], h.egaPalette[3 * i + 2]);
    }
    return colours;
}

} // namespace

Result<QImage> read(QByteArrayView data)
{
    Header h;
    if (Status header = parseHeader(data, h); !header.ok())
        return header;
    const auto *bytes = reinterpret_cast<const uchar *>(data.data());
    const uchar *streamEnd = bytes + data.size();

    const bool paletted256 = h.bitsPerPixel == 8 && h.planes == 1;
    QList<QRgb> colours;
    if (paletted256) {
        // The 256-colour palette is the last 769 bytes, after the picture data.
        if (data.size() < HeaderSize + PaletteSize || bytes[data.size() - PaletteSize] != PaletteMarker) {
            return fail(tr("the PCX picture has no 256-colour palette at its end"));
        }
        // Cutting the palette off the stream keeps the decoder from reading it as pixel data.
        streamEnd -= PaletteSize;
        const uchar *pal = streamEnd + 1;
        colours.resize(256);
        for (int i = 0; i < 256; ++i)
            colours[i] = qRgb(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]);
    } else if (h.bitsPerPixel == 1 && h.planes == 1) {
        colours = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (h.bitsPerPixel < 8) {
        colours = egaColours(h);
    }

    // Refuse what the data cannot hold before allocating anything for it: a run of two bytes
    // yields at most 63 bytes, a plain byte one.
    const qint64 lineBytes = qint64(h.planes) * h.bytesPerLine;
    const qint64 needed = lineBytes * h.height;
    const qint64 streamLen = streamEnd - (bytes + HeaderSize);
    // The most the stream could decode to: with RLE each pair of bytes yields at most 63, and an
    // odd last byte yields one. For example, 11 bytes give 5*63+1 = 316. A header claiming more is
    // refused before the image is allocated.
    const qint64 mostDecoded = h.encoding == 1 ? (streamLen / 2) * MaxRun + (streamLen % 2) : streamLen;
    if (needed > mostDecoded) {
        return fail(tr("the PCX picture data is too short for %1 x %2 pixels").arg(h.width).arg(h.height));
    }

    // Three planes give opaque RGB and four 8-bit planes give ARGB with the fourth as alpha. Every
    // other layout is a colour index.
    const QImage::Format format = h.planes == 3 ? QImage::Format_RGB32
        : h.planes == 4 && h.bitsPerPixel == 8  ? QImage::Format_ARGB32
                                                : QImage::Format_Indexed8;
    QImage image(h.width, h.height, format);
    if (image.isNull()) {
        return fail(tr("there is not enough memory for a %1 x %2 picture").arg(h.width).arg(h.height), ErrorKind::Failed);
    }
    if (format == QImage::Format_Indexed8)
        image.setColorTable(colours);

    Decoder decoder(bytes + HeaderSize, streamEnd, h.encoding == 1);
    // One buffer holds all planes of a row side by side, each bytesPerLine long, so plane p starts
    // at p*bpl.
    QByteArray lineBuffer(lineBytes, Qt::Uninitialized);
    auto *line = reinterpret_cast<uchar *>(lineBuffer.data());
    const int bpl = h.bytesPerLine;
    const int w = h.width;
    for (int y = 0; y < h.height; ++y) {
        if (!decoder.fill(line, lineBytes)) {
            return fail(tr("the PCX picture data ends in row %1 of %2").arg(y + 1).arg(h.height));
        }
        uchar *out = image.scanLine(y);
        // Bytes past the width in each plane's bytesPerLine are padding and are not copied.
        if (h.bitsPerPixel == 8 && h.planes == 1) {
            std::memcpy(out, line, size_t(w));
        } else if (h.bitsPerPixel == 8) {
            auto *px = reinterpret_cast<QRgb *>(out);
            const uchar *r = line;
            const uchar *g = line + bpl;
            const uchar *b = line + 2 * bpl;
            if (h.planes == 4) {
                const uchar *a = line + 3 * bpl;
                for (int x = 0; x < w; ++x)
                    px[x] = qRgba(r[x], g[x], b[x], a[x]);
            } else {
                for (int x = 0; x < w; ++x)
                    px[x] = qRgb(r[x], g[x], b[x]);
            }
        } else if (h.bitsPerPixel == 4) {
            // Two pixels per byte, the even pixel in the high nibble: byte 0x3A gives 3, then 10.
            for (int x = 0; x < w; ++x)
                out[x] = (x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2]) & 0x0F;
        } else {
            // One bit per pixel in each plane; plane p gives bit p of the colour index.
            for (int x = 0; x < w; ++x) {
                const int shift = 7 - (x % 8);
                uchar index = 0;
                for (int p = 0; p < h.planes; ++p)
                    index |= ((line[p * bpl + x / 8] >> shift) & 1) << p;
                out[x] = index;
            }
        }
    }
    return image;
}

} // namespace zolix::Pcx
