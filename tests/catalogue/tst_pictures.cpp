// Picture files: the PCX reader on files made here, and loading by extension into a preview.
#include "catalogue/Pcx.h"
#include "catalogue/PictureFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

using namespace zolix;
using zolix::test::writeFile;

namespace {

// ---- a small PCX writer, so that every test file is made from known pixels ----

struct PcxLayout {
    // Bits per pixel within one plane; the reader tests use 1, 4 and 8, and a picture's colour
    // depth is bpp times planes.
    int bpp = 8;
    int planes = 1;
    int version = 5;
    // Left edge of the picture window; makePcx writes the right edge as xmin + width - 1, so the
    // reader has to subtract to get the width back.
    int xmin = 0;
    int ymin = 0;
    int extraPad = 0;  // bytes per plane line beyond what the pixels need
    char padValue = 0; // what those bytes hold; the reader must ignore them
    // When false, the encoding byte is 0 and the plane lines are stored as raw bytes.
    bool rle = true;
    bool crossLines = false; // encode the whole stream at once, so runs carry over line ends
    QByteArray egaPalette;   // 48 bytes for the header, or empty
    QByteArray palette256;   // 768 bytes written after the marker 12, or empty
};

// Line length per plane, padding included. For example, width 13 at 8 bpp gives (104 + 7) / 8 = 13
// bytes, and width 21 at 1 bpp gives 3 bytes.
int bytesPerLine(int width, const PcxLayout &l)
{
    return (width * l.bpp + 7) / 8 + l.extraPad;
}

// PCX run-length coding: a byte with both top bits set is a count in its low six bits, and the
// next byte is the value to repeat. Runs are capped at 63, so a longer stretch becomes several
// runs. For example, {5, 5, 5, 0xC7} becomes {0xC3, 5, 0xC1, 0xC7}.
QByteArray rleEncode(const QByteArray &raw)
{
    QByteArray out;
    for (qsizetype i = 0; i < raw.size();) {
        const uchar v = uchar(raw.at(i));
        qsizetype n = 1;
        while (i + n < raw.size() && uchar(raw.at(i + n)) == v && n < 63)
            ++n;
        // A lone value of 0xC0 or more would be read as a count byte, so it is written as a run of
        // one.
        if (n == 1 && v < 0xC0) {
            out.append(char(v));
        } else {
            out.append(char(0xC0 | n));
            out.append(char(v));
        }
        i += n;
    }
    return out;
}

// Writes a 16-bit little-endian header field; `at` + 2 must lie inside `b`.
void put16(QByteArray &b, int at, int v)
{
    qToLittleEndian<quint16>(quint16(v), b.data() + at);
}

// `planeLine(y, plane)` gives the pixel bytes of one plane of one row, without padding.
QByteArray makePcx(int width, int height, const PcxLayout &l,
                   const std::function<QByteArray(int y, int plane)> &planeLine)
{
    const int bpl = bytesPerLine(width, l);
    // Every field not set below stays zero, including the reserved byte at 64.
    QByteArray h(128, '\0');
    // Marker 0x0A, version, encoding and bits per pixel take the first four bytes. The reader
    // refuses any other marker, version 1 or 6, and any encoding other than 0 or 1.
    h[0] = 0x0A;
    h[1] = char(l.version);
    h[2] = l.rle ? 1 : 0;
    h[3] = char(l.bpp);
    put16(h, 4, l.xmin);
    put16(h, 6, l.ymin);
    // The window is stored as inclusive edges. Width 13 at xmin 300 gives xmax 312.
    put16(h, 8, l.xmin + width - 1);
    put16(h, 10, l.ymin + height - 1);
    // Horizontal and vertical resolution fields.
    put16(h, 12, 72);
    put16(h, 14, 72);
    // replace() swaps exactly bytes 16 to 63; a palette of any other length would resize the
    // header and shift every later field.
    if (!l.egaPalette.isEmpty())
        h.replace(16, 48, l.egaPalette);
    h[65] = char(l.planes);
    // Bytes per plane line, padding included; the reader must skip the padding after each plane.
    put16(h, 66, bpl);
    put16(h, 68, 1);

    QByteArray stream;
    QByteArray all;
    for (int y = 0; y < height; ++y) {
        QByteArray line;
        for (int p = 0; p < l.planes; ++p) {
            QByteArray part = planeLine(y, p);
            // The callback must give exactly the pixel bytes; the padding is added here.
            Q_ASSERT(part.size() == bpl - l.extraPad);
            part.append(QByteArray(l.extraPad, l.padValue));
            line += part;
        }
        // Lines are either gathered for one pass at the end, or encoded one at a time so that no
        // run crosses a line end.
        if (!l.rle || l.crossLines)
            all += line;
        else
            stream += rleEncode(line);
    }
    // With crossLines, a run can begin in one plane or line and end in the next, and it also takes
    // in the padding bytes between them.
    if (!l.rle)
        stream = all;
    else if (l.crossLines)
        stream = rleEncode(all);

    QByteArray file = h + stream;
    // The 256-colour palette is a 0x0C marker followed by 768 bytes, so it makes up the file's
    // last 769 bytes.
    if (!l.palette256.isEmpty())
        file += char(0x0C) + l.palette256;
    return file;
}

// Red equals the index, so every index gives a different colour and a wrong index shows up as a
// wrong pixel.
QRgb palette256Colour(int i)
{
    return qRgb(i, 255 - i, (i * 7) & 255);
}

// Builds 256 RGB triples, 768 bytes, in index order.
QByteArray palette256()
{
    QByteArray p;
    for (int i = 0; i < 256; ++i) {
        const QRgb c = palette256Colour(i);
        p += char(qRed(c));
        p += char(qGreen(c));
        p += char(qBlue(c));
    }
    return p;
}

// The first two rows are one colour, 0xC7, which must be written as runs; with `crossLines`
// and padding of the same value they become runs longer than a line.
uchar index8(int x, int y)
{
    // Rows below the first two mix x and y, so most neighbouring pixels differ and come out as
    // literal bytes.
    return y < 2 ? 0xC7 : uchar((x * 37 + y * 11) & 0xFF);
}

QRgb colour24(int x, int y)
{
    if (y < 2)
        return qRgb(0xC7, 0xC7, 0xC7);
    // Each plane gets its own pattern, so a swapped or misplaced plane changes the pixel.
    return qRgb((x * 37 + y) & 255, (x * 5 + y * 3) & 255, ((x ^ y) * 3) & 255);
}

int alpha24(int x, int y)
{
    // Values for the fourth plane; they are only written and checked when planes is 4.
    return y < 2 ? 0xC7 : (x * 9 + y) & 255;
}

// The layout is taken by value and forced to one 8-bit plane, so a caller's planes setting is
// ignored here. If no palette is given, palette256() is used.
QByteArray makePcx8(int width, int height, PcxLayout l)
{
    l.bpp = 8;
    l.planes = 1;
    if (l.palette256.isEmpty())
        l.palette256 = palette256();
    return makePcx(width, height, l, [width](int y, int) {
        QByteArray row(width, '\0');
        for (int x = 0; x < width; ++x)
            row[x] = char(index8(x, y));
        return row;
    });
}

// Keeps the caller's plane count, which should be 3 or 4: planes 0 to 2 carry red, green and blue,
// and any later plane carries alpha24.
QByteArray makePcx24(int width, int height, PcxLayout l)
{
    l.bpp = 8;
    return makePcx(width, height, l, [width](int y, int plane) {
        QByteArray row(width, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour24(x, y);
            row[x] = char(plane == 0 ? qRed(c) : plane == 1 ? qGreen(c) : plane == 2 ? qBlue(c) : alpha24(x, y));
        }
        return row;
    });
}

// ---- the four-block picture used for every file format ----

const QRgb Quadrant[4] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 255)};

// Gives 0 for top-left, 1 for top-right, 2 for bottom-left and 3 for bottom-right. For example, at
// 400x100, the point (250, 30) gives 1 + 0 = 1, which is blue.
int quadrantOf(int x, int y, int w, int h)
{
    return (x < w / 2 ? 0 : 1) + (y < h / 2 ? 0 : 2);
}

// Four solid blocks that every loaded format must give back, exactly or within a tolerance.
QImage quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, Quadrant[quadrantOf(x, y, w, h)]);
    return img;
}

// Palette entries 0 to 3 are the quadrant colours and the rest stay black, so pixel bytes are the
// quadrant numbers.
QByteArray quadrantsPcx8(int w, int h)
{
    PcxLayout l;
    QByteArray pal(768, '\0');
    for (int i = 0; i < 4; ++i) {
        pal[3 * i] = char(qRed(Quadrant[i]));
        pal[3 * i + 1] = char(qGreen(Quadrant[i]));
        pal[3 * i + 2] = char(qBlue(Quadrant[i]));
    }
    l.palette256 = pal;
    // Odd widths get one padding byte so each line has an even length. At the width of 400 used
    // here, nothing is added.
    l.extraPad = w % 2;
    return makePcx(w, h, l, [w, h](int y, int) {
        QByteArray row(w, '\0');
        for (int x = 0; x < w; ++x)
            row[x] = char(quadrantOf(x, y, w, h));
        return row;
    });
}

QByteArray quadrantsPcx24(int w, int h)
{
    PcxLayout l;
    l.planes = 3;
    // The whole stream is coded in one pass, so runs carry across planes and lines.
    l.crossLines = true;
    return makePcx(w, h, l, [w, h](int y, int plane) {
        QByteArray row(w, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = Quadrant[quadrantOf(x, y, w, h)];
            row[x] = char(plane == 0 ? qRed(c) : plane == 1 ? qGreen(c) : qBlue(c));
        }
        return row;
    });
}

// Compares red, green and blue only, each within `tolerance`; alpha is ignored. A tolerance of 0
// means exact equality.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Drops alpha and prints six zero-padded hex digits for the failure messages.
QString hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace

// Data-driven tests of the PCX reader, of loadPicture and of previewFromFile.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pcx256_data();
    void pcx256();
    void pcx24_data();
    void pcx24();
    void pcxFewColours_data();
    void pcxFewColours();
    void pcxHostile_data();
    void pcxHostile();
    void pcxEveryTruncationRefused_data();
    void pcxEveryTruncationRefused();

    void loadByExtension_data();
    void loadByExtension();
    void refused_data();
    void refused();

private:
    // Writes the picture of `kind` to `path` (see the _data tables).
    void make(const QString &kind, const QString &path);
    // Shared scratch folder for make(); the files go when the test object is destroyed, and each
    // row uses its own file name.
    QTemporaryDir m_dir;
};

// ---- PCX ----

void TestPictures::pcx256_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("xmin");
    QTest::addColumn<int>("ymin");
    QTest::addColumn<int>("extraPad");
    QTest::addColumn<bool>("rle");
    QTest::addColumn<bool>("crossLines");
    QTest::addColumn<int>("version");

    // With one padding byte, a single pixel still makes a two-byte line.
    QTest::newRow("one pixel") << 1 << 1 << 0 << 0 << 1 << true << false << 5;
    QTest::newRow("odd width, padded lines") << 13 << 5 << 0 << 0 << 1 << true << false << 5;
    QTest::newRow("runs cross line ends and padding") << 13 << 5 << 0 << 0 << 3 << true << true << 5;
    // 150 equal bytes per line is more than one 63-byte run can hold, so the reader must join
    // runs.
    QTest::newRow("runs longer than 63, across lines") << 150 << 4 << 0 << 0 << 0 << true << true << 5;
    // Nonzero xmin and ymin check that the size comes from the edge difference and not from the
    // right and bottom edges alone.
    QTest::newRow("window not at the origin") << 9 << 6 << 300 << 17 << 1 << true << false << 5;
    QTest::newRow("unencoded") << 13 << 5 << 0 << 0 << 1 << false << false << 5;
    // Version 0 must be read like version 5 when a 256-colour palette is present.
    QTest::newRow("older version number") << 13 << 5 << 0 << 0 << 1 << true << true << 0;
}

void TestPictures::pcx256()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, xmin);
    QFETCH(int, ymin);
    QFETCH(int, extraPad);
    QFETCH(bool, rle);
    QFETCH(bool, crossLines);
    QFETCH(int, version);

    PcxLayout l;
    l.xmin = xmin;
    l.ymin = ymin;
    l.extraPad = extraPad;
    l.padValue = char(0xC7); // same as the first rows, so crossing runs take the padding in
    l.rle = rle;
    l.crossLines = crossLines;
    l.version = version;
    const QByteArray file = makePcx8(width, height, l);

    // Result carries either the image or an error message.
    const Result<QImage> read = Pcx::read(file);
    QVERIFY2(read.ok(), qPrintable(read.message()));
    const QImage &img = read.value();
    QCOMPARE(img.size(), QSize(width, height));
    // Each pixel must be the palette colour of the index makePcx8 wrote, so padding or run errors
    // move colours out of place.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            QVERIFY2(img.pixel(x, y) == palette256Colour(index8(x, y)),
                     qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(hex(img.pixel(x, y)))));
}

void TestPictures::pcx24_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("planes");
    QTest::addColumn<int>("extraPad");
    QTest::addColumn<bool>("rle");
    QTest::addColumn<bool>("crossLines");

    QTest::newRow("one pixel") << 1 << 1 << 3 << 0 << true << false;
    QTest::newRow("odd width, padded lines") << 7 << 5 << 3 << 1 << true << false;
    QTest::newRow("runs cross planes, lines and padding") << 7 << 5 << 3 << 1 << true << true;
    // 140 pixels plus 2 padding bytes per plane line, in grey rows, give runs well past 63 once
    // coded across planes and lines.
    QTest::newRow("runs longer than 63") << 140 << 3 << 3 << 2 << true << true;
    QTest::newRow("unencoded") << 7 << 5 << 3 << 1 << false << false;
    // A fourth 8-bit plane is expected to become the alpha channel.
    QTest::newRow("fourth plane is alpha") << 7 << 5 << 4 << 1 << true << true;
}

void TestPictures::pcx24()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, planes);
    QFETCH(int, extraPad);
    QFETCH(bool, rle);
    QFETCH(bool, crossLines);

    PcxLayout l;
    l.planes = planes;
    l.extraPad = extraPad;
    l.padValue = char(0xC7);
    l.rle = rle;
    l.crossLines = crossLines;
    const QByteArray file = makePcx24(width, height, l);

    const Result<QImage> read = Pcx::read(file);
    QVERIFY2(read.ok(), qPrintable(read.message()));
    const QImage &img = read.value();
    QCOMPARE(img.size(), QSize(width, height));
    // Only four planes may produce an image with alpha; three must not.
    QCOMPARE(img.hasAlphaChannel(), planes == 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour24(x, y);
            // For three planes the expected pixel is opaque, which qRgb gives.
            const QRgb want = planes == 4 ? qRgba(qRed(c), qGreen(c), qBlue(c), alpha24(x, y)) : c;
            QVERIFY2(img.pixel(x, y) == want,
                     qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(hex(img.pixel(x, y)))));
        }
}

// Depths below 8 bits: 1 bit in one plane, 1 bit in four planes, and 4 bits in one plane.
void TestPictures::pcxFewColours_data()
{
    QTest::addColumn<int>("bpp");
    QTest::addColumn<int>("planes");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("crossLines");

    QTest::newRow("black and white") << 1 << 1 << 5 << 21 << false;
    QTest::newRow("16 colours in four bit planes") << 1 << 4 << 5 << 21 << true;
    QTest::newRow("16 colours, 4 bits per pixel") << 4 << 1 << 5 << 21 << false;
    // For version 3, the test expects the fixed table Ega and not the palette stored in the
    // header.
    QTest::newRow("16 colours, standard palette of version 3") << 1 << 4 << 3 << 21 << false;
}

void TestPictures::pcxFewColours()
{
    QFETCH(int, bpp);
    QFETCH(int, planes);
    QFETCH(int, version);
    QFETCH(int, width);
    QFETCH(bool, crossLines);

    static const QRgb Ega[16] = {
        qRgb(0, 0, 0),     qRgb(0, 0, 170),    qRgb(0, 170, 0),    qRgb(0, 170, 170),
        qRgb(170, 0, 0),   qRgb(170, 0, 170),  qRgb(170, 85, 0),   qRgb(170, 170, 170),
        qRgb(85, 85, 85),  qRgb(85, 85, 255),  qRgb(85, 255, 85),  qRgb(85, 255, 255),
        qRgb(255, 85, 85), qRgb(255, 85, 255), qRgb(255, 255, 85), qRgb(255, 255, 255),
    };
    // The header palette differs from Ega for every index, so the test can tell which palette was
    // used.
    auto headerColour = [](int i) { return qRgb(i * 16, 255 - i * 16, i * 8 + 1); };
    // One plane of one bit is two-colour; the other combinations here are 16-colour.
    const int colours = bpp * planes == 1 ? 2 : 16;
    // Shifts by 3 per row, so rows differ. For example, x 5 and y 2 give 11 with 16 colours.
    auto indexAt = [colours](int x, int y) { return (x + 3 * y) % colours; };
    const int height = 4;

    PcxLayout l;
    l.bpp = bpp;
    l.planes = planes;
    l.version = version;
    l.extraPad = 1;
    // 0xFF padding sets every bit, so any padding read as pixels shows up.
    l.padValue = char(0xFF);
    l.crossLines = crossLines;
    for (int i = 0; i < 16; ++i) {
        l.egaPalette += char(qRed(headerColour(i)));
        l.egaPalette += char(qGreen(headerColour(i)));
        l.egaPalette += char(qBlue(headerColour(i)));
    }
    // Rounds up. At width 21, 1 bit per pixel needs 3 bytes and 4 bits per pixel needs 11, and the
    // unused low bits stay zero.
    const int pixelBytes = (width * bpp + 7) / 8;
    const QByteArray file = makePcx(width, height, l, [&](int y, int plane) {
        QByteArray row(pixelBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int idx = indexAt(x, y);
            // Two pixels per byte, the even x in the high nibble.
            if (bpp == 4)
                row[x / 2] = char(uchar(row[x / 2]) | (idx << (x % 2 == 0 ? 4 : 0)));
            else
                row[x / 8] = char(uchar(row[x / 8]) | (((idx >> plane) & 1) << (7 - x % 8)));
        }
        return row;
    });

    const Result<QImage> read = Pcx::read(file);
    QVERIFY2(read.ok(), qPrintable(read.message()));
    const QImage &img = read.value();
    QCOMPARE(img.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int idx = indexAt(x, y);
            // Two-colour pictures are expected as black and white whatever the header palette
            // holds.
            const QRgb want = colours == 2 ? (idx ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                : version == 3             ? Ega[idx]
                                           : headerColour(idx);
            QVERIFY2(
                img.pixel(x, y) == want,
                qPrintable(
                    QStringLiteral("pixel %1,%2 is %3, want %4").arg(x).arg(y).arg(hex(img.pixel(x, y)), hex(want))));
        }
}

void TestPictures::pcxHostile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("cause");

    // Small valid files; each row below changes one thing, so the refusal can come only from that
    // change.
    const QByteArray good8 = makePcx8(4, 2, PcxLayout{});
    PcxLayout l24;
    l24.planes = 3;
    const QByteArray good24 = makePcx24(4, 2, l24);
    // If a base file were already refused, every row would pass for the wrong reason.
    QVERIFY(Pcx::read(good8).ok());
    QVERIFY(Pcx::read(good24).ok());

    // Both helpers take a copy and return it changed, so good8 and good24 stay intact.
    auto with = [](QByteArray b, int at, int value) {
        b[at] = char(value);
        return b;
    };
    auto with16 = [](QByteArray b, int at, int value) {
        put16(b, at, value);
        return b;
    };

    QTest::newRow("empty") << QByteArray() << "too short to be a PCX picture";
    QTest::newRow("shorter than the header") << good24.left(127) << "too short to be a PCX picture";
    QTest::newRow("not a PCX file") << with(good24, 0, 'B') << "not a PCX picture";
    QTest::newRow("version 1") << with(good24, 1, 1) << "version 1 is not supported";
    QTest::newRow("version 6") << with(good24, 1, 6) << "version 6 is not supported";
    QTest::newRow("encoding 2") << with(good24, 2, 2) << "encoding 2 is not supported";
    // xmin 10 and xmax 9 give 9 - 10 + 1 = 0 columns.
    QTest::newRow("right edge before left") << with16(with16(good24, 4, 10), 8, 9) << "impossible size (0 x 2)";
    // ymin 5 and ymax 1 give 1 - 5 + 1 = -3 rows.
    QTest::newRow("bottom edge before top") << with16(good24, 6, 5) << "impossible size (4 x -3)";
    // xmax 16384 gives 16385 columns, one more than the 16384 that the row "largest size, tiny
    // data" gets past the size check.
    QTest::newRow("too wide") << with16(good24, 8, 16384) << "impossible size (16385 x 2)";
    QTest::newRow("too high") << with16(good24, 10, 65535) << "impossible size (4 x 65536)";
    QTest::newRow("two planes") << with(good24, 65, 2) << "2 plane(s) of 8 bit(s)";
    QTest::newRow("no planes") << with(good24, 65, 0) << "0 plane(s) of 8 bit(s)";
    QTest::newRow("two bits per pixel") << with(good24, 3, 2) << "3 plane(s) of 2 bit(s)";
    // The line length is checked against the pixels it must hold: 4 pixels at 8 bits need 4 bytes.
    QTest::newRow("lines of no bytes") << with16(good24, 66, 0) << "line length of 0 bytes is too short for 4 pixels";
    QTest::newRow("lines too short") << with16(good8, 66, 3) << "line length of 3 bytes is too short for 4 pixels";
    // Width and height 16384 with matching lines pass the size checks, so the refusal must come
    // from the data length, before any such buffer is filled.
    QTest::newRow("largest size, tiny data")
        << with16(with16(with16(good24, 8, 16383), 10, 16383), 66, 16384) << "too short for 16384 x 16384 pixels";
    QTest::newRow("long lines, tiny data") << with16(good24, 66, 65535) << "too short for 4 x 2 pixels";
    // The marker sits 769 bytes before the end; 0x0B in its place must be refused.
    QTest::newRow("palette marker missing") << with(good8, int(good8.size()) - 769, 0x0B) << "no 256-colour palette";
    QTest::newRow("palette cut short") << good8.chopped(1) << "no 256-colour palette";
    // Cutting 2 bytes from the RLE stream leaves the last row incomplete.
    QTest::newRow("picture data ends early") << good24.chopped(2) << "ends in row 2 of 2";
    // With encoding 0, the shorter coded stream is taken as raw bytes and no longer covers 4 x 2
    // pixels in three planes.
    QTest::newRow("unencoded data ends early") << with(good24, 2, 0) << "too short for 4 x 2 pixels";

    // A 1x1 24-bit picture needs 3 bytes; the stream gives two and then a run without its value.
    QByteArray dangling = with16(with16(good24, 8, 0), 10, 0);
    // Edges of 0 and 0 give 1 x 1, with one byte per plane line. 0xC3 is a count of 3 with no
    // value after it.
    dangling = with16(dangling, 66, 1).left(128) + QByteArray("\x01\x02\xC3", 3);
    QTest::newRow("run without its value") << dangling << "ends in row 1 of 1";
}

// Each cause only needs to appear somewhere in the message.
void TestPictures::pcxHostile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, cause);
    const Result<QImage> read = Pcx::read(bytes);
    QVERIFY(!read.ok());
    QVERIFY2(read.message().contains(cause), qPrintable(read.message()));
}

// Bytes may be removed from the end of a valid file, one at a time, down to nothing.
void TestPictures::pcxEveryTruncationRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    PcxLayout l;
    l.extraPad = 1;
    l.padValue = char(0xC7);
    l.crossLines = true;
    QTest::newRow("256 colours") << makePcx8(13, 5, l);
    // makePcx24 takes the three planes; makePcx8 had already ignored the plane count.
    l.planes = 3;
    QTest::newRow("24-bit") << makePcx24(13, 5, l);
}

void TestPictures::pcxEveryTruncationRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(Pcx::read(bytes).ok());
    // Every proper prefix must fail with a message; n = 0 covers empty input.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const Result<QImage> read = Pcx::read(QByteArrayView(bytes).first(n));
        QVERIFY2(!read.ok(), qPrintable(QStringLiteral("%1 of %2 bytes gave a picture").arg(n).arg(bytes.size())));
        QVERIFY2(!read.message().isEmpty(), qPrintable(QStringLiteral("no error for %1 bytes").arg(n)));
    }
}

// ---- loading files by extension ----

void TestPictures::make(const QString &kind, const QString &path)
{
    // Every kind draws the same 400x100 quadrants, so loadByExtension can check one picture.
    const QImage img = quadrants(400, 100);
    bool ok = false;
    if (kind == QLatin1String("bmp"))
        ok = img.save(path, "BMP");
    else if (kind == QLatin1String("png"))
        ok = img.save(path, "PNG");
    else if (kind == QLatin1String("jpeg"))
        ok = img.save(path, "JPEG", 95);
    else if (kind == QLatin1String("gif")) // Qt has no GIF writer: a file made once, kept in the tree
        ok = QFile::copy(QStringLiteral(ZOLIX_TEST_DATA_DIR "/pictures/quadrants.gif"), path);
    else if (kind == QLatin1String("pcx8"))
        ok = writeFile(path, quadrantsPcx8(400, 100));
    else if (kind == QLatin1String("pcx24"))
        ok = writeFile(path, quadrantsPcx24(400, 100));
    else if (kind == QLatin1String("pcx8-cut"))
        ok = writeFile(path, quadrantsPcx8(400, 100).chopped(100));
    else if (kind == QLatin1String("pcx-header"))
        ok = writeFile(path, quadrantsPcx24(400, 100).left(128));
    else if (kind == QLatin1String("text"))
        ok = writeFile(path, "this is no picture\r\n");
    else if (kind == QLatin1String("empty"))
        ok = writeFile(path, {});
    else if (kind == QLatin1String("folder"))
        ok = QDir().mkpath(path);
    else if (kind == QLatin1String("missing"))
        ok = !QFile::exists(path);
    // Unknown kinds leave ok false and fail here.
    QVERIFY2(ok, qPrintable(kind + QLatin1String(" -> ") + path));
}

void TestPictures::loadByExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tolerance");

    // Lossless formats use tolerance 0.
    QTest::newRow("bmp") << "a.bmp"
                         << "bmp" << 0;
    QTest::newRow("BMP in upper case") << "B.BMP"
                                       << "bmp" << 0;
    // A file with no extension or an unknown one is expected to be read as BMP.
    QTest::newRow("no extension reads BMP") << "picture"
                                            << "bmp" << 0;
    QTest::newRow("other extension reads BMP") << "c.dib"
                                               << "bmp" << 0;
    // JPEG is lossy, so each channel may be off by up to 12.
    QTest::newRow("jpg") << "d.jpg"
                         << "jpeg" << 12;
    QTest::newRow("JPEG in upper case") << "E.JPEG"
                                        << "jpeg" << 12;
    QTest::newRow("gif") << "f.gif"
                         << "gif" << 0;
    QTest::newRow("GIF in upper case") << "G.GIF"
                                       << "gif" << 0;
    QTest::newRow("pcx 256 colours") << "h.pcx"
                                     << "pcx8" << 0;
    QTest::newRow("pcx 24-bit, mixed case") << "I.Pcx"
                                            << "pcx24" << 0;
}

void TestPictures::loadByExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    QFETCH(int, tolerance);
    QVERIFY(m_dir.isValid());
    // Each row names its own file, so files from earlier rows do not get in the way.
    const QString path = m_dir.filePath(fileName);
    make(kind, path);

    const Result<QImage> loaded = loadPicture(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
    const QImage &img = loaded.value();
    QCOMPARE(img.size(), QSize(400, 100));
    // Lossless formats must give every pixel back; JPEG is compared away from the block edges.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x) {
            // Skips a 16-pixel band around the block borders at x 200 and y 50, where JPEG blurs
            // colours.
            if (tolerance && (qAbs(x - 200) < 16 || qAbs(y - 50) < 16))
                continue;
            const QRgb want = Quadrant[quadrantOf(x, y, 400, 100)];
            QVERIFY2(near(img.pixel(x, y), want, tolerance),
                     qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(hex(img.pixel(x, y)))));
        }

    // The preview is stretched to 200x140 without keeping the aspect ratio: each block
    // becomes 100x70, whatever the shape of the source.
    const Result<PreviewImage> read = previewFromFile(path);
    // previewFromFile reads the same file again on its own.
    QVERIFY2(read.ok(), qPrintable(read.message()));
    const PreviewImage &preview = read.value();
    QVERIFY(!preview.isEmpty());
    const QImage shown = preview.image();
    // 400x100 becomes 200x140; 100x50 blocks become 100x70.
    QCOMPARE(shown.size(), QSize(200, 140));
    QCOMPARE(shown.format(), QImage::Format_RGB32);
    // Centres of the four 100x70 blocks, in Quadrant order.
    const QPoint centres[4] = {{50, 35}, {150, 35}, {50, 105}, {150, 105}};
    for (int q = 0; q < 4; ++q)
        QVERIFY2(near(shown.pixel(centres[q]), Quadrant[q], tolerance + 2),
                 qPrintable(QStringLiteral("block %1 shows %2").arg(q).arg(hex(shown.pixel(centres[q])))));
    // The preview must also give a BMP of a fixed byte size.
    QCOMPARE(preview.bmpBytes().size(), qsizetype(PreviewImage::BmpFileSize));
}

void TestPictures::refused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause"); // part of the error after the file name, when known

    QTest::newRow("PNG named .jpg") << "png.jpg"
                                    << "png"
                                    << "not a JPEG picture";
    QTest::newRow("PNG named .bmp") << "png.bmp"
                                    << "png"
                                    << "not a BMP picture";
    QTest::newRow("BMP named .gif") << "bmp.gif"
                                    << "bmp"
                                    << "not a GIF picture";
    QTest::newRow("GIF named .jpeg") << "gif.jpeg"
                                     << "gif"
                                     << "not a JPEG picture";
    QTest::newRow("JPEG named .pcx") << "jpeg.pcx"
                                     << "jpeg"
                                     << "not a PCX picture";
    QTest::newRow("PCX named .bmp") << "pcx.bmp"
                                    << "pcx24"
                                    << "not a BMP picture";
    QTest::newRow("text named .gif") << "notes.gif"
                                     << "text"
                                     << "not a GIF picture";
    QTest::newRow("empty .bmp") << "empty.bmp"
                                << "empty"
                                << "the file is empty";
    QTest::newRow("empty .pcx") << "empty.pcx"
                                << "empty"
                                << "the file is empty";
    QTest::newRow("PCX header only") << "header.pcx"
                                     << "pcx-header"
                                     << "too short for 400 x 100 pixels";
    QTest::newRow("cut PCX") << "cut.pcx"
                             << "pcx8-cut"
                             << "no 256-colour palette";
    // An empty cause matches any message, so for missing files and folders only the prefix and a
    // non-empty remainder are checked.
    QTest::newRow("missing .jpg") << "gone.jpg"
                                  << "missing"
                                  << "";
    QTest::newRow("missing .pcx") << "gone.pcx"
                                  << "missing"
                                  << "";
    QTest::newRow("folder named .bmp") << "folder.bmp"
                                       << "folder"
                                       << "";
    QTest::newRow("folder named .pcx") << "folder.pcx"
                                       << "folder"
                                       << "";
}

void TestPictures::refused()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(fileName);
    make(kind, path);

    // The expected message starts with the path, in native separators, followed by a colon.
    const QString prefix = QStringLiteral("cannot read %1: ").arg(QDir::toNativeSeparators(path));
    const Result<QImage> loaded = loadPicture(path);
    QVERIFY(!loaded.ok());
    const QString error = loaded.message();
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
    QVERIFY2(error.size() > prefix.size(), qPrintable(error)); // the cause follows the name
    // Rows with a known cause also check its text.
    QVERIFY2(error.contains(cause), qPrintable(error));

    // The preview must fail the same way as loadPicture: same kind and same message.
    const Result<PreviewImage> preview = previewFromFile(path);
    QVERIFY(!preview.ok());
    QCOMPARE(preview.kind(), loaded.kind());
    QCOMPARE(preview.message(), error);
}

// Runs every slot with a core application and no GUI.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
