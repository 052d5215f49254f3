// Writes the seed corpora of the fuzz targets: small catalogues (deciphered, as the readers
// see them) and small PCX pictures. Usage: fuzz_make_corpus <corpus folder>
#include "catalogue/PreviewImage.h"
#include "catalogue/Secrets.h"
#include "catalogue/TextCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

using namespace zolix;

namespace {

// This byte ends every cell of a record and also the picture length.
const char T = char(TextCodec::FieldTerminator);

// Four bytes, low first: le32(300) gives 2C 01 00 00.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// The editor's signature, then 'Y' when music is set or 'N'; a layout pair overwrites signature
// bytes 4 and 5, which is how the legacy seeds differ.
QByteArray header(bool music, const char *layoutPair = nullptr)
{
    QByteArray sig = secrets::editorSignature();
    if (layoutPair) {
        sig[4] = layoutPair[0];
        sig[5] = layoutPair[1];
    }
    return sig + (music ? 'Y' : 'N');
}

// A marker byte, each cell with its terminator, the picture's length as four bytes plus a
// terminator, then the picture: record('g', {"A"}) gives 'g' 'A' T 00 00 00 00 T.
QByteArray record(char marker, const QList<QByteArray> &cells, const QByteArray &bmp = {})
{
    QByteArray r(1, marker);
    for (const QByteArray &c : cells)
        r += c + T;
    r += le32(qint32(bmp.size())) + T + bmp;
    return r;
}

// Legacy rows carry five cells; the current layout adds a sixth.
QList<QByteArray> cells(const QByteArray &name, bool legacy = false)
{
    QList<QByteArray> c{name, "\\GAMES\\RACER.ZIP", "12", "Car Racing", "line 1\r\nline 2"};
    if (!legacy)
        c.append("RACER.EXE");
    return c;
}

// A BMP whose header claims width x height at bitsPerPixel, followed by only the given bytes.
QByteArray claimingBmp(qint32 width, qint32 height, quint16 bitsPerPixel, quint32 compression, const QByteArray &data)
{
    // A 14-byte file header and a 40-byte info header, so pixel data is said to start at 54 and
    // the file to end after the given bytes, whatever the width and height claim.
    QByteArray b = "BM" + le32(qint32(54 + data.size())) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height);
    b += char(1);
    b += char(0);
    b += char(bitsPerPixel & 0xFF);
    b += char(bitsPerPixel >> 8);
    b += le32(qint32(compression)) + le32(qint32(data.size())) + le32(2835) + le32(2835) + le32(0) + le32(0);
    return b + data;
}

QByteArray bmpOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "BMP");
    return bytes;
}

QImage smallPicture(int w, int h, QImage::Format format)
{
    // Pixels are drawn in RGB32 and then converted, so every format starts from the same colours.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 60, y * 80, (x + y) * 30));
    QImage converted = img.convertToFormat(format);
    // The bits past the last pixel of a row are whatever the conversion left: cleared, so that
    // the seeds come out the same on every run.
    const int usedBits = w * converted.depth();
    for (int y = 0; y < h; ++y) {
        uchar *line = converted.scanLine(y);
        if (usedBits % 8)
            line[usedBits / 8] &= uchar(0xFF00 >> (usedBits % 8));
        for (qsizetype at = (usedBits + 7) / 8; at < converted.bytesPerLine(); ++at)
            line[at] = 0;
    }
    return converted;
}

// ---- PCX ----

QByteArray rle(const QByteArray &raw)
{
    QByteArray out;
    for (qsizetype i = 0; i < raw.size();) {
        const uchar v = uchar(raw.at(i));
        qsizetype n = 1;
        // A run stops at 63 because its count sits in the low six bits of a byte whose top two
        // bits are set.
        while (i + n < raw.size() && uchar(raw.at(i + n)) == v && n < 63)
            ++n;
        // A lone byte below 0xC0 is copied as it is; a higher one would read as a count, so it
        // goes as a run of one: 0xC7 becomes C1 C7.
        if (n == 1 && v < 0xC0)
            out += char(v);
        else
            out.append(char(0xC0 | n)).append(char(v));
        i += n;
    }
    return out;
}

QByteArray pcx(int w, int h, int bpp, int planes, bool encoded, const QByteArray &raw, bool palette256)
{
    // Bytes per plane line, rounded up to even: 21 one-bit pixels need 3 bytes and get 4, 13
    // eight-bit pixels need 13 and get 14.
    const int bpl = ((w * bpp + 7) / 8 + 1) & ~1; // even, as the format asks
    QByteArray head(128, '\0');
    head[0] = 0x0A;
    head[1] = 5;
    head[2] = encoded ? 1 : 0;
    head[3] = char(bpp);
    // The header holds the last column and row, the first ones staying 0, so a 13x5 picture stores
    // 12 and 4.
    qToLittleEndian<quint16>(quint16(w - 1), head.data() + 8);
    qToLittleEndian<quint16>(quint16(h - 1), head.data() + 10);
    for (int i = 0; i < 48; ++i)
        head[16 + i] = char(i * 5);
    head[65] = char(planes);
    qToLittleEndian<quint16>(quint16(bpl), head.data() + 66);
    head[68] = 1;
    Q_ASSERT(raw.size() == qsizetype(h) * planes * bpl);
    QByteArray file = head + (encoded ? rle(raw) : raw);
    // A 256-colour palette follows the pixel data after a 0x0C byte, three bytes per colour.
    if (palette256) {
        file += char(0x0C);
        for (int i = 0; i < 256; ++i)
            file.append(char(i)).append(char(255 - i)).append(char(i * 3));
    }
    return file;
}

QByteArray rawLines(int w, int h, int bpp, int planes)
{
    const int bpl = ((w * bpp + 7) / 8 + 1) & ~1;
    QByteArray raw;
    for (int y = 0; y < h; ++y)
        for (int p = 0; p < planes; ++p)
            for (int i = 0; i < bpl; ++i)
                raw += char(y < 2 ? 0xC7 : (i * 37 + y * 11 + p * 5) & 0xFF);
    return raw;
}

// Seed names are plain ASCII, given as literals: the project builds without casts from char *.
bool writeSeed(const QString &dir, const char *name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    // A short write counts as a failure and is reported with the file's path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Exits with 2 on wrong usage and with 1 when any seed could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);

    // An 8x6 picture made into a preview; its BMP still comes out at the fixed 84054-byte
    // catalogue size the fuzz checks demand.
    const QByteArray canonical = PreviewImage::fromImage(smallPicture(8, 6, QImage::Format_RGB32)).bmpBytes();
    // upper_markers puts stray bytes around records and uses capital markers; negative_size drops
    // an empty record's zero length and terminator and writes -7 instead; picture_rows_short
    // claims 140 rows of 600 bytes but holds 70.
    const QList<QPair<const char *, QByteArray>> catalogues = {
        {"empty.zol", header(false)},
        {"one_row.zol", header(true) + record('g', {"A", {}, {}, {}, {}, {}})},
        {"three_tables.zol",
         header(true) + record('g', cells("Racer")) + record('u', cells("Editor \x80\xE9"))
             + record('o', cells("Other"))},
        {"legacy_de.zol", header(true, "de") + record('g', cells("Old", true)) + record('o', cells("Older", true))},
        {"legacy_10.zol", header(false, "10") + record('u', cells("Tool", true))},
        {"upper_markers.zol",
         header(true) + "xyz" + record('G', cells("Big")) + "\n" + record('U', cells("Util"))
             + record('O', cells("Misc"))},
        {"picture_bmp24.zol",
         header(true) + record('g', cells("Pic"), bmpOf(smallPicture(5, 3, QImage::Format_RGB32)))},
        {"picture_bmp8.zol",
         header(true) + record('u', cells("Pal"), bmpOf(smallPicture(4, 4, QImage::Format_Indexed8)))},
        {"picture_bmp1.zol", header(true) + record('o', cells("Mono"), bmpOf(smallPicture(9, 2, QImage::Format_Mono)))},
        {"picture_200x140.zol", header(true) + record('g', cells("Full"), canonical)},
        {"negative_size.zol", header(true) + record('g', cells("Neg")).chopped(5) + le32(-7) + T},
        // Headers that claim far more picture than the bytes hold, or more than a catalogue
        // picture may have.
        {"picture_claims_huge.zol",
         header(true) + record('g', cells("Huge"), claimingBmp(5700, 5700, 24, 0, QByteArray(10, 0)))},
        {"picture_over_cap_rle.zol",
         header(true)
             + record('u', cells("Wide"), claimingBmp(4000, 2, 8, 1, QByteArray(1024, 0) + QByteArray("\0\1", 2)))},
        {"picture_rows_short.zol",
         header(true) + record('o', cells("Short"), claimingBmp(200, 140, 24, 0, QByteArray(600 * 70, '\x80')))},
    };
    bool ok = true;
    // Both readers take the same deciphered bytes, so each catalogue seed goes into both targets'
    // folders.
    for (const char *target : {"fuzz_editor_reader", "fuzz_shell_reader"})
        for (const auto &[name, bytes] : catalogues)
            ok = writeSeed(root + QLatin1Char('/') + QLatin1String(target), name, bytes) && ok;

    const QString pcxDir = root + QStringLiteral("/fuzz_pcx");
    // One seed per PCX layout: 256 colours coded or plain, three and four 8-bit planes, four 1-bit
    // planes, and 4-bit and 1-bit pixels.
    ok = writeSeed(pcxDir, "palette256_rle.pcx", pcx(13, 5, 8, 1, true, rawLines(13, 5, 8, 1), true)) && ok;
    ok = writeSeed(pcxDir, "palette256_plain.pcx", pcx(6, 3, 8, 1, false, rawLines(6, 3, 8, 1), true)) && ok;
    ok = writeSeed(pcxDir, "rgb24_rle.pcx", pcx(7, 5, 8, 3, true, rawLines(7, 5, 8, 3), false)) && ok;
    ok = writeSeed(pcxDir, "rgba32_rle.pcx", pcx(5, 4, 8, 4, true, rawLines(5, 4, 8, 4), false)) && ok;
    ok = writeSeed(pcxDir, "ega_planes.pcx", pcx(21, 4, 1, 4, true, rawLines(21, 4, 1, 4), false)) && ok;
    ok = writeSeed(pcxDir, "nibbles.pcx", pcx(11, 4, 4, 1, true, rawLines(11, 4, 4, 1), false)) && ok;
    ok = writeSeed(pcxDir, "mono.pcx", pcx(30, 4, 1, 1, true, rawLines(30, 4, 1, 1), false)) && ok;
    return ok ? 0 : 1;
}
