/*
 * Converts pictures to and from the fixed 200x140 24-bit BMP layout a PreviewImage holds.
 * fromImage scales and flattens a picture with toPreviewSize, then writes it with encodeBmp.
 * fromBmpBytes keeps bytes already in that layout; otherwise it checks them with checkBmpHeader,
 * has Qt decode them and passes the result through fromImage. image() reads the stored bytes back
 * directly, relying on m_bmp being empty or exactly what encodeBmp writes.
 */
#include "catalogue/PreviewImage.h"

#include <QCoreApplication>
#include <QtEndian>

namespace zolix {

namespace {

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}
quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

bool isCanonicalBmp(QByteArrayView b)
{
    // Only the exact layout encodeBmp writes passes: offset 54, a 40-byte info header, 200x140, 24
    // bits and no compression. That lets image() read such bytes without further checks.
    if (b.size() != PreviewImage::BmpFileSize || b.size() < 54)
        return false;
    const char *p = b.data();
    return p[0] == 'B' && p[1] == 'M' && le32(p + 10) == 54 && le32(p + 14) == 40
        && static_cast<qint32>(le32(p + 18)) == PreviewImage::Width
        && static_cast<qint32>(le32(p + 22)) == PreviewImage::Height && le16(p + 28) == 24 && le32(p + 30) == 0;
}

QImage toPreviewSize(const QImage &in)
{
    QImage img = in;
    if (img.size() != QSize(PreviewImage::Width, PreviewImage::Height))
        img = img.scaled(PreviewImage::Width, PreviewImage::Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Each channel is blended onto white: with alpha 128, red 200 becomes (200*128 + 255*127)/255
    // = 227.
    if (img.hasAlphaChannel()) {
        // Pictures are drawn opaque: flatten any transparency onto white.
        QImage flat(img.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb s = img.pixel(x, y);
                const int a = qAlpha(s);
                flat.setPixel(x, y,
                              qRgb((qRed(s) * a + 255 * (255 - a)) / 255, (qGreen(s) * a + 255 * (255 - a)) / 255,
                                   (qBlue(s) * a + 255 * (255 - a)) / 255));
            }
        return flat;
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace

PreviewImage PreviewImage::fromImage(const QImage &image)
{
    PreviewImage p;
    if (!image.isNull())
        p.m_bmp = encodeBmp(toPreviewSize(image));
    return p;
}

Result<PreviewImage> PreviewImage::fromBmpBytes(const QByteArray &bytes)
{
    PreviewImage p;
    if (isCanonicalBmp(bytes)) {
        p.m_bmp = bytes;
        return p;
    }
    // The header is checked before loadFromData, so a size claimed in the header cannot make Qt
    // decode a huge picture.
    if (Status header = checkBmpHeader(bytes); !header.ok())
        return header;
    QImage decoded;
    if (!decoded.loadFromData(bytes, "BMP"))
        return {ErrorKind::Damaged, QStringLiteral("the picture bytes cannot be decoded as a BMP file")};
    return fromImage(decoded);
}

Status PreviewImage::checkBmpHeader(QByteArrayView b, qint64 totalSize)
{
    // A caller that holds only the header can pass the file's full length, and the offset and row
    // checks then compare against that length.
    const qint64 whole = totalSize >= 0 ? totalSize : qint64(b.size());
    auto fail = [](const char *text) { return Status(ErrorKind::Damaged, QString::fromLatin1(text)); };
    if (b.size() < 26)
        return fail("the picture is too short to be a BMP file");
    const char *p = b.data();
    if (p[0] != 'B' || p[1] != 'M')
        return fail("the picture bytes are not a BMP file (no \"BM\" mark)");
    const quint32 infoSize = le32(p + 14);
    // Size 12 is the core header with 16-bit sizes; 40-byte and larger headers keep 32-bit width
    // and height at offsets 18 and 22.
    if (infoSize != 12 && infoSize < 40)
        return fail("the picture has an unknown BMP header");
    const quint32 offset = le32(p + 10);
    if (offset < 14 + infoSize || qint64(offset) > whole)
        return fail("the picture's pixel data lies outside its bytes");
    qint64 w, h;
    if (infoSize == 12) {
        w = le16(p + 18);
        h = le16(p + 20);
    } else {
        if (b.size() < 54)
            return fail("the picture is too short to be a BMP file");
        w = static_cast<qint32>(le32(p + 18));
        h = static_cast<qint32>(le32(p + 22));
    }
    // A negative height means rows stored top-down, so only its magnitude is checked; the width
    // must be positive.
    if (w <= 0 || h == 0)
        return fail("the picture has an impossible size");
    // A stored picture is 200x140; the cap leaves room for what older files hold, and keeps a
    // header's claim from making every reader decode and scale a huge picture.
    const qint64 height = h < 0 ? -h : h;
    if (w > MaxSide || height > MaxSide) {
        return {ErrorKind::Damaged, QCoreApplication::translate("zolix::PreviewImage",
                                                                "the picture claims %1x%2 pixels, more than the %3x%3 "
                                                                "a catalogue picture may have")
                                        .arg(w)
                                        .arg(height)
                                        .arg(MaxSide)};
    }
    const quint32 bitsPerPixel = infoSize == 12 ? le16(p + 24) : le16(p + 28);
    const quint32 compression = infoSize == 12 ? 0 : le32(p + 30);
    // Uncompressed rows have a fixed length: the bytes must hold every row the header claims.
    if (compression == 0 || compression == 3 || compression == 6) {
        if (bitsPerPixel == 0 || bitsPerPixel > 32)
            return fail("the picture has an unknown BMP header");
        // Each row is padded to a multiple of four bytes: 200 pixels at 24 bits give
        // (4800+31)/32*4 = 600 bytes.
        const qint64 rowBytes = (w * bitsPerPixel + 31) / 32 * 4;
        const qint64 available = whole - qint64(offset);
        if (rowBytes * height > available) {
            return {ErrorKind::Damaged, QCoreApplication::translate("zolix::PreviewImage",
                                                                    "the picture claims %1x%2 pixels, which need %3 "
                                                                    "bytes, but only %4 follow its header")
                                            .arg(w)
                                            .arg(height)
                                            .arg(rowBytes * height)
                                            .arg(available)};
        }
    }
    return {};
}

QImage PreviewImage::image() const
{
    if (m_bmp.isEmpty())
        return {};
    // Our own layout: bottom-up rows of BGR triplets after the 54-byte headers.
    QImage decoded(Width, Height, QImage::Format_RGB32);
    // Offset 54 holds because m_bmp only ever has the encodeBmp layout, whose 600-byte rows need
    // no padding.
    const uchar *src = reinterpret_cast<const uchar *>(m_bmp.constData()) + 54;
    for (int y = 0; y < Height; ++y) {
        // BMP rows run bottom-up, so image row y is file row Height-1-y.
        const uchar *row = src + (Height - 1 - y) * Width * 3;
        QRgb *dst = reinterpret_cast<QRgb *>(decoded.scanLine(y));
        for (int x = 0; x < Width; ++x)
            dst[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
    return decoded;
}

QByteArray PreviewImage::encodeBmp(const QImage &src)
{
    // The source must already be 200x140; converting to Format_RGB32 lets each row be read as QRgb
    // values.
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    QByteArray out(BmpFileSize, '\0');
    char *p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(BmpFileSize, p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(Width, p + 18);
    qToLittleEndian<qint32>(Height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    qToLittleEndian<quint32>(0, p + 30);
    // The pixel data size follows; the 2835 pixels per metre after it is about 72 dots per inch.
    qToLittleEndian<quint32>(Height * Width * 3, p + 34);
    qToLittleEndian<qint32>(2835, p + 38);
    qToLittleEndian<qint32>(2835, p + 42);
    uchar *dst = reinterpret_cast<uchar *>(p) + 54;
    for (int y = 0; y < Height; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(Height - 1 - y));
        for (int x = 0; x < Width; ++x) {
            *dst++ = qBlue(row[x]);
            *dst++ = qGreen(row[x]);
            *dst++ = qRed(row[x]);
        }
    }
    return out;
}

QByteArray PreviewImage::bmpBytes() const
{
    return m_bmp; // shared, no copy
}

} // namespace zolix
