// The .zol format: exact bytes written, both readers, damaged files, safe save.
#include "catalogue/CatalogueFile.h"
#include "tests/support/FailingDevice.h"
#include "catalogue/FileCrypt.h"
#include "catalogue/PreviewImage.h"
#include "catalogue/Secrets.h"
#include "catalogue/TextCodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace zolix;

namespace {

// Every cell in the records built by hand here is followed by this byte, and it also follows each
// four-byte picture size; the tests compare these bytes with what the writer produces, so the
// value must match the one CatalogueFile writes.
const char T = char(200);

// Gives each pixel a different mix of red, green and blue from its position, so a picture that is
// shifted, flipped or stretched by mistake no longer compares equal pixel for pixel.
QImage gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return img;
}

// Fills all six written cells, including a Notes cell with a CR LF line break and a SizeMB of
// "12", so each test checks how the writer handles every cell kind.
ProgramEntry entry(const QString &name, const QString &path = {}, const QString &run = {})
{
    ProgramEntry e;
    e.setCell(Name, name);
    e.setCell(Path, path);
    e.setCell(SizeMB, QStringLiteral("12"));
    e.setCell(Category, QStringLiteral("Arcade"));
    e.setCell(Notes, QStringLiteral("line 1\r\nline 2"));
    e.setCell(Run, run);
    return e;
}

// The signature followed by one byte for the music loop, "Y" or "N"; with the six-byte signature
// this makes the seven-byte header that every serialized catalogue starts with.
QByteArray header(bool music = true)
{
    return secrets::editorSignature() + (music ? "Y" : "N");
}

// A device that accepts `limit` bytes and then fails, like a full disk.
class FailDevice : public QIODevice
{
public:
    // The device opens itself for writing, so the writer under test can write to it at once.
    explicit FailDevice(qint64 limit)
        : m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        // A write that would go past the limit fails as a whole, leaving nothing partly written;
        // with a limit of 1000, the 84054-byte picture block of the failed-write test always goes
        // over it.
        if (m_written + len > m_limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_written += len;
        return len;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

// Whether the editor's reader takes the bytes; *error gets its message.
bool parseEditorBytes(const QByteArray &plain, Catalogue &out, QString *error, Layout *layout = nullptr)
{
    // The bytes are already deciphered here, so the tests work on the plain format; enciphering is
    // tested on its own through save and loadEditor.
    QBuffer buf;
    buf.setData(plain);
    buf.open(QIODevice::ReadOnly);
    const Status parsed = CatalogueFile::parseEditor(buf, out, layout);
    *error = parsed.message();
    return parsed.ok();
}

// What the shell's reader says of the bytes (ErrorKind::None when it read rows); *error gets
// its message when given.
ErrorKind parseShellBytes(const QByteArray &plain, ShellCatalogue &out, QString *error = nullptr)
{
    QBuffer buf;
    buf.setData(plain);
    buf.open(QIODevice::ReadOnly);
    const Status parsed = CatalogueFile::parseShell(buf, out);
    // The message is optional, since most callers only compare the kind.
    if (error)
        *error = parsed.message();
    return parsed.kind();
}

} // namespace

class TestCatalogueFile : public QObject
{
    Q_OBJECT

private slots:
    void emptyCatalogueIsSevenBytes()
    {
        Catalogue cat;
        cat.setMusicLoop(false);
        // Nothing but the header is written: an empty catalogue with the loop off is the signature
        // and "N", seven bytes.
        QCOMPARE(CatalogueFile::serialize(cat), header(false));
        Catalogue back;
        QString error;
        QVERIFY(parseEditorBytes(header(false), back, &error));
        for (TableKind k : AllTableKinds) {
            // Opening an empty file still leaves one row in each table, as every table keeps at
            // least one row.
            QCOMPARE(back.table(k).rowCount(), 1);
            QCOMPARE(back.table(k).cell(1, SizeMB), QString()); // wholly empty after an open
        }
        QVERIFY(!back.musicLoop());
        ShellCatalogue shell;
        // The shell sees the same file, with "Y", as Empty rather than as an error, so the caller
        // can tell an empty catalogue from a damaged one.
        QCOMPARE(parseShellBytes(header(), shell), ErrorKind::Empty);
    }

    void thirteenByteRecordAndBlankRowsLeftOut()
    {
        Catalogue cat;
        ProgramEntry a;
        a.setCell(Name, QStringLiteral("A"));
        cat.table(TableKind::Games).setEntry(1, a);
        // A row without a name is not written, even with cells and a picture.
        ProgramEntry blank = entry(QString(), QStringLiteral("\\X.ZIP"));
        // Row 2 has cells and a picture but no name, so the writer must skip the whole row,
        // picture included.
        QVERIFY(cat.table(TableKind::Games).appendRow(blank));
        cat.attachPicture(TableKind::Games, 2, PreviewImage::fromImage(gradient(200, 140)));
        const QByteArray bytes = CatalogueFile::serialize(cat);
        // One record: the marker "g", the name "A", six cell ends for the six cells, a zero
        // picture size in four little-endian bytes, and one more end byte, 1 + 1 + 6 + 4 + 1 = 13.
        const QByteArray record = QByteArray("gA") + T + T + T + T + T + T + QByteArray(4, '\0') + T;
        QCOMPARE(record.size(), 13);
        QCOMPARE(bytes, header() + record);
    }

    void pictureBlockIs84054Bytes()
    {
        Catalogue cat;
        cat.table(TableKind::Utilities).setEntry(1, entry(QStringLiteral("Tool")));
        cat.attachPicture(TableKind::Utilities, 1, PreviewImage::fromImage(gradient(200, 140)));
        const QByteArray bytes = CatalogueFile::serialize(cat);
        // The cells of entry("Tool") with one end byte each: 4+1 name, 1 empty path, 2+1 size
        // "12", 6+1 "Arcade", 14+1 notes, 1 empty run, 32 bytes in all.
        const int cells = QByteArray("Tool").size() + 1 + 1 + 3 + 7 + QByteArray("line 1\r\nline 2").size() + 1 + 1;
        // The 7-byte header, the 1-byte marker and the 32 cell bytes put the picture size at byte
        // 40.
        const int at = 7 + 1 + cells;
        QCOMPARE(bytes.at(7), 'u');
        // A 200x140 BMP at 24 bits has rows of 600 bytes, already a multiple of four, so 600 x 140
        // = 84000 bytes of pixels plus the 54-byte headers gives 84054.
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + at), 84054);
        QCOMPARE(bytes.at(at + 4), T);
        const QByteArray bmp = bytes.mid(at + 5);
        QCOMPARE(bmp.size(), 84054);
        QVERIFY(bmp.startsWith("BM"));
        // The BMP must use the 40-byte information header and 24 bits per pixel, so the file size
        // does not depend on what the picture holds.
        QCOMPARE(qFromLittleEndian<quint32>(bmp.constData() + 14), 40u); // information header
        QCOMPARE(qFromLittleEndian<quint16>(bmp.constData() + 28), quint16(24));
        QImage decoded;
        QVERIFY(decoded.loadFromData(bmp, "BMP")); // a real BMP for any reader
        QCOMPARE(decoded.pixel(10, 20), gradient(200, 140).pixel(10, 20));
    }

    void roundTripThroughEncipheredFile()
    {
        QTemporaryDir dir;
        Catalogue cat;
        cat.setMusicLoop(false);
        // Counting up gives the tables red values of 40, 80 and 120 in the order of AllTableKinds,
        // so each picture can be told apart after reading.
        int colour = 0;
        for (TableKind k : AllTableKinds) {
            CatalogueTable &t = cat.table(k);
            t.setEntry(1,
                       entry(QStringLiteral("First ") + QString::number(tableIndex(k)), QStringLiteral("\\A\\B.ZIP"),
                             QStringLiteral("RUN.EXE")));
            QVERIFY(t.appendRow(entry(QString::fromUtf8("Zweite € Ü"))));
            QVERIFY(t.appendRow(entry(QStringLiteral("Third"))));
            QImage img = gradient(200, 140);
            img.fill(qRgb(++colour * 40, 0, 0));
            // The table with index 1 gets its picture on row 3 and the others on row 1, which
            // checks that a picture stays with its own row and not with the table's first row.
            cat.attachPicture(k, tableIndex(k) == 1 ? 3 : 1, PreviewImage::fromImage(img));
        }
        const QString path = dir.filePath(QStringLiteral("cat.zol"));
        const Status saved = CatalogueFile::save(cat, path);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));

        // On disk every byte is enciphered with the key byte.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray disk = f.readAll();
        f.close();
        // Deciphering the disk bytes with the key byte must give the serialized bytes exactly, so
        // the file's cipher is one XOR per byte with one key byte.
        xorBytes(disk.data(), disk.size(), KeyByte(secrets::editorPassword()));
        QCOMPARE(disk, CatalogueFile::serialize(cat));

        Catalogue back;
        // Set to the opposite of the expected value first, so the check below passes only if
        // loadEditor really writes the layout.
        Layout layout = Layout::Legacy;
        const Status loaded = CatalogueFile::loadEditor(path, back, &layout);
        QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
        QCOMPARE(layout, Layout::Current);
        QVERIFY(!back.musicLoop());
        for (TableKind k : AllTableKinds)
            for (int r = 1; r <= 3; ++r)
                for (int c = 0; c < ColumnCount; ++c)
                    QCOMPARE(back.table(k).cell(r, CatalogueColumn(c)), cat.table(k).cell(r, CatalogueColumn(c)));
        // Pictures come back in file order: slots 0, 1, 2.
        QCOMPARE(back.table(TableKind::Games).slot(1), 0);
        QCOMPARE(back.table(TableKind::Utilities).slot(3), 1);
        QCOMPARE(back.table(TableKind::Other).slot(1), 2);
        // Other is the third table filled, so its picture was given red 3 x 40 = 120.
        QCOMPARE(back.picture(TableKind::Other, 1).image().pixel(5, 5), qRgb(120, 0, 0));

        // The shell reads the same file once deciphered with its own password.
        QCOMPARE(KeyByte(secrets::shellPassword()), KeyByte(secrets::editorPassword()));
        ShellCatalogue shell;
        // The deciphered bytes go to the shell's reader, which reads them just as they come from
        // the disk once the shared key byte is removed.
        QCOMPARE(parseShellBytes(disk, shell), ErrorKind::None);
        QVERIFY(shell.has[0] && shell.has[1] && shell.has[2]);
        // The shell marks a row that has a picture with "X" in its Image cell.
        QCOMPARE(shell.table(TableKind::Utilities).cell(3, Image), QStringLiteral("X"));
        QCOMPARE(shell.table(TableKind::Games).cell(1, Run), QStringLiteral("RUN.EXE"));
    }

    void legacyLayoutHasNoRunCell_data()
    {
        QTest::addColumn<QByteArray>("layoutBytes");
        // Bytes 4 and 5 of the signature stand in for the current ones; with either pair the
        // reader must take the file as the legacy layout.
        QTest::newRow("de") << QByteArray("de");
        QTest::newRow("10") << QByteArray("10");
    }

    void legacyLayoutHasNoRunCell()
    {
        QFETCH(QByteArray, layoutBytes);
        // A legacy record has five cells, with no Run cell between Notes and the picture size, so
        // a reader expecting six would take the size bytes as a cell.
        const QByteArray plain = secrets::editorSignature().left(4) + layoutBytes + "Y" + "GOld" + T + "\\O.ZIP" + T
            + "3" + T + "Cat" + T + "Notes" + T + QByteArray(4, '\0') + T;
        Catalogue cat;
        QString error;
        Layout layout = Layout::Current;
        QVERIFY2(parseEditorBytes(plain, cat, &error, &layout), qPrintable(error));
        QCOMPARE(layout, Layout::Legacy);
        QCOMPARE(cat.table(TableKind::Games).cell(1, Name), QStringLiteral("Old"));
        QCOMPARE(cat.table(TableKind::Games).cell(1, Notes), QStringLiteral("Notes"));
        QCOMPARE(cat.table(TableKind::Games).cell(1, Run), QString());
        // Saved again it is the current layout with the current signature.
        QVERIFY(CatalogueFile::serialize(cat).startsWith(secrets::editorSignature()));
    }

    void upperCaseMarkersAndStrayBytes()
    {
        const QByteArray row = QByteArray("X") + T + T + T + T + T + T + QByteArray(4, '\0') + T;
        // The stray "#!" between records must be skipped, and the upper-case markers "O" and "G"
        // must count like the lower-case ones.
        const QByteArray plain = header() + "u" + row + "#!" + "O" + row + "G" + row;
        Catalogue cat;
        QString error;
        QVERIFY(parseEditorBytes(plain, cat, &error));
        QCOMPARE(cat.table(TableKind::Utilities).cell(1, Name), QStringLiteral("X"));
        QCOMPARE(cat.table(TableKind::Other).cell(1, Name), QStringLiteral("X"));
        QCOMPARE(cat.table(TableKind::Games).cell(1, Name), QStringLiteral("X"));
        ShellCatalogue shell;
        QCOMPARE(parseShellBytes(plain, shell), ErrorKind::None);
        QVERIFY(shell.has[0] && shell.has[1] && shell.has[2]);
        // The stray bytes must not add a row of their own to the Other table.
        QCOMPARE(shell.table(TableKind::Other).rowCount(), 1);
    }

    void shellSignatureRule_data()
    {
        QTest::addColumn<QList<int>>("differing");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("all match") << QList<int>{} << true;
        QTest::newRow("three differ") << QList<int>{0, 1, 2} << true;
        // The shell takes any file where at least one of the first four signature bytes matches;
        // the cases try each end of that range.
        QTest::newRow("only byte 2 matches") << QList<int>{0, 1, 3} << true;
        QTest::newRow("only byte 0 matches") << QList<int>{1, 2, 3} << true;
        // Only when all four differ is the file refused as WrongFormat.
        QTest::newRow("all four differ") << QList<int>{0, 1, 2, 3} << false;
    }

    void shellSignatureRule()
    {
        QFETCH(QList<int>, differing);
        QFETCH(bool, accepted);
        QByteArray plain = header() + "g" + "A" + T + T + T + T + T + T + QByteArray(4, '\0') + T;
        // XOR with 0x55 always changes a byte, so each listed position surely differs from the
        // signature.
        for (int i : differing)
            plain[i] = char(plain[i] ^ 0x55);
        // Bytes 4 and 5 play no part for the shell.
        plain[4] = 'q';
        plain[5] = 'q';
        ShellCatalogue shell;
        QCOMPARE(parseShellBytes(plain, shell), accepted ? ErrorKind::None : ErrorKind::WrongFormat);
    }

    void damagedFilesAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QString>("why");
        // One whole record comes before each damaged one, so the test also checks that rows
        // already read are thrown away when a later record is bad.
        const QByteArray good = header() + "gGood" + T + T + T + T + T + T + QByteArray(4, '\0') + T;
        QByteArray past(4, '\0');
        // A size of 1000000 followed by only "BM" points well past the end of the bytes.
        qToLittleEndian<qint32>(1000000, past.data());
        QByteArray small(4, '\0');
        qToLittleEndian<qint32>(30, small.data());
        QTest::newRow("shorter than the signature") << QByteArray("ZL") << QStringLiteral("too short");
        QTest::newRow("truncated cell") << good + "gBad" + T + "\\x" << QStringLiteral("ends inside a record");
        // Only two of the four size bytes are present before the data ends.
        QTest::newRow("truncated size") << good + "uBad" + T + T + T + T + T + T + "\1\0"
                                        << QStringLiteral("picture size");
        QTest::newRow("size past the end")
            << good + "oBad" + T + T + T + T + T + T + past + T + "BM" << QStringLiteral("past the end");
        // The size of 30 fits in what follows, but the 30 bytes do not begin as a BMP.
        QTest::newRow("not a BMP") << good + "oBad" + T + T + T + T + T + T + small + T + QByteArray(30, 'x')
                                   << QStringLiteral("not a BMP");
    }

    void damagedFilesAreRefusedWhole()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QString, why);
        Catalogue cat;
        cat.table(TableKind::Games).setCell(1, Name, QStringLiteral("kept"));
        QString error;
        QVERIFY(!parseEditorBytes(plain, cat, &error));
        QVERIFY2(error.contains(why), qPrintable(error));
        // A refused file must leave the catalogue as it was before the read, not cleared or half
        // filled.
        QCOMPARE(cat.table(TableKind::Games).cell(1, Name), QStringLiteral("kept"));
        // The shell is given only input at least as long as the six-byte signature; for shorter
        // input it does not report Damaged.
        if (plain.size() >= 6) {
            ShellCatalogue shell;
            QString shellError;
            QCOMPARE(parseShellBytes(plain, shell, &shellError), ErrorKind::Damaged);
            QVERIFY(shellError.contains(why));
        }
    }

    void picturesThatClaimTooMuchAreRefusedNamingTheRow_data()
    {
        QTest::addColumn<QByteArray>("bmp");
        QTest::addColumn<QString>("why");
        // Builds the 14-byte file header and the 40-byte information header of a BMP, 54 bytes,
        // and appends whatever pixel data it is given.
        const auto claiming = [](qint32 w, qint32 h, quint16 bits, quint32 compression, const QByteArray &data) {
            QByteArray b(54, '\0');
            b[0] = 'B';
            b[1] = 'M';
            qToLittleEndian<qint32>(54 + qint32(data.size()), b.data() + 2);
            qToLittleEndian<qint32>(54, b.data() + 10);
            qToLittleEndian<qint32>(40, b.data() + 14);
            qToLittleEndian<qint32>(w, b.data() + 18);
            qToLittleEndian<qint32>(h, b.data() + 22);
            qToLittleEndian<quint16>(1, b.data() + 26);
            qToLittleEndian<quint16>(bits, b.data() + 28);
            qToLittleEndian<quint32>(compression, b.data() + 30);
            return b + data;
        };
        QTest::newRow("5700x5700 in ten bytes")
            << claiming(5700, 5700, 24, 0, QByteArray(10, '\0')) << QStringLiteral("5700x5700");
        QTest::newRow("top-down, rows cut short")
            << claiming(200, -140, 24, 0, QByteArray(600 * 70, '\x40')) << QStringLiteral("only 42000");
        QTest::newRow("over the cap with all its bytes")
            << claiming(2100, 10, 8, 0, QByteArray(1024 + 2100 * 10, '\0')) << QStringLiteral("2048x2048");
        QTest::newRow("compressed, over the cap")
            << claiming(4000, 2, 8, 1, QByteArray(1024, '\0') + "\0\1") << QStringLiteral("4000x2");
    }

    void picturesThatClaimTooMuchAreRefusedNamingTheRow()
    {
        QFETCH(QByteArray, bmp);
        QFETCH(QString, why);
        QCOMPARE(PreviewImage::checkBmpHeader(bmp).kind(), ErrorKind::Damaged);
        QByteArray size(4, '\0');
        qToLittleEndian<qint32>(qint32(bmp.size()), size.data());
        const QByteArray good = QByteArray("uGood") + T + T + T + T + T + T + QByteArray(4, '\0') + T;
        // Rows are counted within each table and not across the file: Utilities row 1 ("Good"),
        // Games row 1 ("Other"), Utilities row 2 ("Good"), then "Huge" as Utilities row 3, which
        // the error must name.
        const QByteArray plain = header() + good + "gOther" + T + T + T + T + T + T + QByteArray(4, '\0') + T + good
            + "uHuge" + T + T + T + T + T + T + size + T + bmp;
        Catalogue cat;
        QString error;
        QVERIFY(!parseEditorBytes(plain, cat, &error));
        QVERIFY2(error.contains(why) && error.contains(QStringLiteral("row 3 of the Utilities table")),
                 qPrintable(error));
        ShellCatalogue shell;
        QString shellError;
        QCOMPARE(parseShellBytes(plain, shell, &shellError), ErrorKind::Damaged);
        QVERIFY2(shellError.contains(why) && shellError.contains(QStringLiteral("row 3 of the Utilities table")),
                 qPrintable(shellError));
    }

    void pictureAtTheCapIsRead()
    {
        // 2048x2 at 8 bits with every byte there: within the cap, decoded and stretched.
        QImage wide(2048, 2, QImage::Format_Indexed8);
        // Two palette colours are enough for an 8-bit BMP, and filling with index 1 makes every
        // pixel white.
        wide.setColorCount(2);
        wide.setColor(0, qRgb(0, 0, 0));
        wide.setColor(1, qRgb(255, 255, 255));
        wide.fill(1);
        QByteArray bmp;
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        QVERIFY(wide.save(&b, "BMP"));
        // A width of exactly 2048 is within the cap, so the header check must pass.
        const Status header = PreviewImage::checkBmpHeader(bmp);
        QVERIFY2(header.ok(), qPrintable(header.message()));
        const Result<PreviewImage> picture = PreviewImage::fromBmpBytes(bmp);
        QVERIFY2(picture.ok(), qPrintable(picture.message()));
        QVERIFY(!picture->isEmpty());
    }

    void signatureAloneIsAnEmptyCatalogueToBothReaders()
    {
        const QByteArray plain = secrets::editorSignature();
        // The signature alone, with no music byte, must be read as an empty catalogue with the
        // loop off.
        QCOMPARE(plain.size(), 6);
        Catalogue cat;
        cat.table(TableKind::Games).setCell(1, Name, QStringLiteral("replaced"));
        QString error;
        QVERIFY2(parseEditorBytes(plain, cat, &error), qPrintable(error));
        for (TableKind kind : AllTableKinds)
            QVERIFY(cat.table(kind).entry(1).isBlank());
        QVERIFY(!cat.musicLoop());
        ShellCatalogue shell;
        QCOMPARE(parseShellBytes(plain, shell), ErrorKind::Empty);
        // One byte short of the signature is refused as too short.
        QVERIFY(!parseEditorBytes(plain.left(5), cat, &error));
        QVERIFY(error.contains(QStringLiteral("too short")));
    }

    void negativeSizeMeansNoPicture()
    {
        QByteArray neg(4, '\0');
        // A negative size means the row has no picture, and no picture bytes follow, so "gB" is
        // read at once as row 2.
        qToLittleEndian<qint32>(-5, neg.data());
        const QByteArray plain = header() + "gA" + T + T + T + T + T + T + neg + T + "gB" + T + T + T + T + T + T
            + QByteArray(4, '\0') + T;
        Catalogue cat;
        QString error;
        QVERIFY(parseEditorBytes(plain, cat, &error));
        QCOMPARE(cat.table(TableKind::Games).rowCount(), 2);
        // Slot -1 is what a row without a picture holds.
        QCOMPARE(cat.table(TableKind::Games).slot(1), -1);
    }

    void otherPictureSizesAreScaled()
    {
        QImage big = gradient(400, 100);
        QByteArray bmp;
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        QVERIFY(big.save(&b, "BMP"));
        QByteArray size(4, '\0');
        qToLittleEndian<qint32>(qint32(bmp.size()), size.data());
        const QByteArray plain = header() + "gA" + T + T + T + T + T + T + size + T + bmp;
        Catalogue cat;
        QString error;
        QVERIFY2(parseEditorBytes(plain, cat, &error), qPrintable(error));
        // A 400x100 picture is scaled to 200x140, so every picture read back has the fixed size.
        QCOMPARE(cat.picture(TableKind::Games, 1).image().size(), QSize(200, 140));
        // Written again, it is the same fixed size of 84054 bytes as every other picture.
        QCOMPARE(cat.picture(TableKind::Games, 1).bmpBytes().size(), PreviewImage::BmpFileSize);
    }

    void editorRefusesMoreRowsThanItHolds()
    {
        QByteArray plain = header();
        const QByteArray row = QByteArray("gA") + T + T + T + T + T + T + QByteArray(4, '\0') + T;
        // 2001 rows, one more than the 2000 the editor's table holds.
        for (int i = 0; i < 2001; ++i)
            plain += row;
        Catalogue cat;
        QString error;
        QVERIFY(!parseEditorBytes(plain, cat, &error));
        QVERIFY(error.contains(QStringLiteral("2000")));
        // The file's name and one full stop around it, as Open shows it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("many.zol"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray enciphered = plain;
        const quint8 key = KeyByte(secrets::editorPassword());
        // The same XOR with the key byte that save uses, so loadEditor gets a file it can
        // decipher.
        for (char &c : enciphered)
            c = char(quint8(c) ^ key);
        file.write(enciphered);
        file.close();
        const Status loaded = CatalogueFile::loadEditor(path, cat);
        QCOMPARE(loaded.kind(), ErrorKind::Refused);
        // Through loadEditor the message ends with the limit and a full stop, as the Open command
        // shows it.
        QVERIFY2(loaded.message().endsWith(QStringLiteral("2000 programs.")), qPrintable(loaded.message()));
        ShellCatalogue shell; // the shell never loses rows
        QCOMPARE(parseShellBytes(plain, shell), ErrorKind::None);
        // The shell reads all 2001 rows, as it has no such limit.
        QCOMPARE(shell.table(TableKind::Games).rowCount(), 2001);
    }

    void failedWriteIsReported()
    {
        Catalogue cat;
        cat.table(TableKind::Games).setEntry(1, entry(QStringLiteral("A")));
        cat.attachPicture(TableKind::Games, 1, PreviewImage::fromImage(gradient(200, 140)));
        // 1000 bytes take the header and the row's cells but not its 84054-byte picture, so the
        // write fails part way through.
        FailDevice dev(1000);
        const Status written = CatalogueFile::write(cat, dev, 0);
        QCOMPARE(written.kind(), ErrorKind::WriteFailed);
        QVERIFY(written.message().contains(QStringLiteral("No space")));
    }

    void failedSaveKeepsTheFormerFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.zol"));
        Catalogue good;
        good.table(TableKind::Games).setEntry(1, entry(QStringLiteral("Good")));
        QVERIFY(CatalogueFile::save(good, path).ok());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        // A cell the format cannot hold makes the writer stop part way.
        Catalogue bad;
        // "È" is a character the format cannot hold, so the writer stops while writing the file.
        bad.table(TableKind::Games).setEntry(1, entry(QString::fromUtf8("CAFÈ")));
        const Status saved = CatalogueFile::save(bad, path);
        QCOMPARE(saved.kind(), ErrorKind::Refused);
        QVERIFY(saved.message().contains(QString::fromUtf8("È")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file on disk is the one saved first, byte for byte.
        QCOMPARE(f.readAll(), before);
        // Hidden files are listed too, so a temporary file left in the folder would also be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.zol"});
    }

    void openNeverWritesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ro.zol"));
        Catalogue cat;
        cat.table(TableKind::Games).setEntry(1, entry(QStringLiteral("A")));
        QVERIFY(CatalogueFile::save(cat, path).ok());
        QFile f(path);
        // Three days back, so a change made by opening would show clearly in the file's time.
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        const QByteArray before = f.readAll();
        f.close();
        // Read-only for its owner: opening for writing would fail, and the load must still work.
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner));
        Catalogue back;
        const Status loaded = CatalogueFile::loadEditor(path, back);
        QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
        QCOMPARE(back.table(TableKind::Games).cell(1, Name), QStringLiteral("A"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Compared in whole seconds, so finer precision that the file system may not store plays
        // no part.
        QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }

    void missingFileNamesIt()
    {
        Catalogue cat;
        const Status loaded = CatalogueFile::loadEditor(QStringLiteral("/nonexistent/x.zol"), cat);
        QCOMPARE(loaded.kind(), ErrorKind::NotFound);
        // The message names the file, so the user can see which one was missing.
        QVERIFY(loaded.message().contains(QStringLiteral("x.zol")));
    }

    void otherFilesAreNoCatalogue()
    {
        // A file of another kind under the extension: the caller tells it apart by the kind.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.zol"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text with the catalogue's extension is a file of another kind, not a damaged
        // catalogue.
        file.write("just some notes, typed in a text editor\n");
        file.close();
        Catalogue cat;
        cat.table(TableKind::Games).setCell(1, Name, QStringLiteral("kept"));
        const Status loaded = CatalogueFile::loadEditor(path, cat);
        QCOMPARE(loaded.kind(), ErrorKind::WrongFormat);
        // Only the path, in the platform's separators, and no detail of the bytes.
        QCOMPARE(loaded.message(), QStringLiteral("%1 is not a catalogue file.").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(cat.table(TableKind::Games).cell(1, Name), QStringLiteral("kept"));
    }

    void readErrorIsNeverTheEnd_data()
    {
        QTest::addColumn<int>("where"); // 0 a row boundary, 1 mid-row, 2 inside a picture
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("named");
        const QString error = QStringLiteral("read error at byte");
        const QString shrunk = QStringLiteral("changed while it was read");
        QTest::newRow("error at a row boundary") << 0 << int(test::FailingDevice::Error) << error;
        QTest::newRow("error mid-row") << 1 << int(test::FailingDevice::Error) << error;
        QTest::newRow("error in a picture") << 2 << int(test::FailingDevice::Error) << error;
        QTest::newRow("shrunk at a row boundary") << 0 << int(test::FailingDevice::Shrunk) << shrunk;
        QTest::newRow("shrunk mid-row") << 1 << int(test::FailingDevice::Shrunk) << shrunk;
        QTest::newRow("shrunk in a picture") << 2 << int(test::FailingDevice::Shrunk) << shrunk;
    }

    void readErrorIsNeverTheEnd()
    {
        QFETCH(int, where);
        QFETCH(int, device);
        QFETCH(QString, named);
        // Four rows, the second with a picture; where each record begins.
        Catalogue cat(CatalogueTable::Unbounded);
        cat.emptyForReading();
        QList<qint64> starts;
        for (int i = 0; i < 4; ++i) {
            starts.append(CatalogueFile::serialize(cat).size());
            QVERIFY(cat.appendRowWithPicture(TableKind::Utilities, entry(QStringLiteral("Row %1").arg(i + 1)),
                                             i == 1 ? PreviewImage::fromImage(gradient(200, 140)) : PreviewImage())
                        .ok());
        }
        const QByteArray bytes = CatalogueFile::serialize(cat);
        // Where 0 fails at the start of row 4; where 1 fails 9 bytes into row 3, within its marker
        // and "Row 3" cell; where 2 fails 3000 bytes before row 3 begins, which is inside row 2's
        // 84054-byte picture, the last part of its record.
        const qint64 failAt = where == 0 ? starts.at(3) : where == 1 ? starts.at(2) + 9 : starts.at(2) - 3000;
        test::FailingDevice failing(bytes, failAt, test::FailingDevice::Mode(device));
        // Unbuffered makes each read go straight to the device, with no read-ahead buffer, so the
        // failure happens at the chosen byte.
        QVERIFY(failing.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        Catalogue kept;
        kept.table(TableKind::Games).setEntry(1, entry(QStringLiteral("Before")));
        // A failing device must give ReadFailed, never a normal end of the file, even when the
        // failure falls exactly between two rows.
        const Status parsed = CatalogueFile::parseEditor(failing, kept, nullptr, 0);
        QCOMPARE(parsed.kind(), ErrorKind::ReadFailed);
        QVERIFY2(parsed.message().contains(named), qPrintable(parsed.message()));
        // The failed read leaves the catalogue as it was.
        QCOMPARE(kept.table(TableKind::Games).entry(1).name(), QStringLiteral("Before"));

        // Read whole, the same bytes are four rows: the device is what failed.
        QBuffer whole;
        whole.setData(bytes);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // The same bytes read in full give all four rows, so only the device caused the error.
        const Status again = CatalogueFile::parseEditor(whole, kept, nullptr, 0);
        QVERIFY2(again.ok(), qPrintable(again.message()));
        QCOMPARE(kept.table(TableKind::Utilities).rowCount(), 4);
    }
};

// The tests need no windows, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestCatalogueFile)
#include "tst_catalogfile.moc"
