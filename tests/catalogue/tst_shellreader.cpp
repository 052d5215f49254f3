// The shell's reader: compact rows, pictures left in the file and read when asked for, the same
// result whether it jumps over picture bytes or reads through them, and how it picks between them.
#include "catalogue/CatalogueFile.h"
#include "tests/support/FailingDevice.h"
#include "catalogue/FileCrypt.h"
#include "catalogue/ShellCatalogue.h"
#include "catalogue/TextCodec.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <memory>

using namespace zolix;

namespace {

// A picture of the fixed preview size in one colour, so what is shown later can be checked by a
// single pixel.
PreviewImage solid(const QColor &color)
{
    QImage img(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
    img.fill(color);
    return PreviewImage::fromImage(img);
}

// Fills six cells from the name, with SizeMB set to the name's length, so every row differs and
// can be matched after a read.
ProgramEntry entry(const QString &name, const QString &notes = {})
{
    ProgramEntry e;
    e.setCell(Name, name);
    e.setCell(Path, "DIR\\" + name + ".ZIP");
    e.setCell(SizeMB, QString::number(name.size()));
    e.setCell(Category, "Cat " + name);
    e.setCell(Notes, notes);
    e.setCell(Run, name + ".EXE");
    return e;
}

// Rows in every table, every third with a picture of its own colour.
Catalogue sample(int rowsPerTable)
{
    // Unbounded lifts the row limit, and emptyForReading leaves every table at 0 rows, so the
    // loop's rows are the only ones; ensureOneRow afterwards gives any table left empty, as with
    // sample(0), its single row.
    Catalogue cat(CatalogueTable::Unbounded);
    cat.emptyForReading();
    for (TableKind kind : AllTableKinds)
        for (int i = 0; i < rowsPerTable; ++i) {
            // The accented name and the CRLF notes push a non-ASCII character and a line break
            // inside a cell through writing and reading.
            const QString name = QStringLiteral("T%1 R%2 caf\u00e9").arg(tableIndex(kind)).arg(i);
            // Every i divisible by 3 gets a picture, its hue stepping 37 degrees; 40 rows give 14
            // pictures per table (0, 3, ..., 39).
            const PreviewImage pic = i % 3 == 0 ? solid(QColor::fromHsv((i * 37) % 360, 200, 200)) : PreviewImage();
            (void)cat.appendRowWithPicture(kind, entry(name, QStringLiteral("line one\r\nline two")), pic); // unbounded
        }
    cat.ensureOneRow();
    return cat;
}

// A buffer that counts the bytes read out of it and the seeks made.
class CountingBuffer : public QBuffer
{
public:
    qint64 bytesRead = 0;
    int seeks = 0;
    // Counts each call to seek before passing it on.
    bool seek(qint64 pos) override
    {
        ++seeks;
        return QBuffer::seek(pos);
    }

protected:
    // Counts only bytes actually delivered; a result of 0 or -1 adds nothing.
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 got = QBuffer::readData(data, max);
        if (got > 0)
            bytesRead += got;
        return got;
    }
};

// Serializes the catalogue, then runs xorBytes with the key over every byte, giving the file
// ShellReader is asked to read with that same key.
QByteArray enciphered(const Catalogue &cat, quint8 key)
{
    QByteArray bytes = CatalogueFile::serialize(cat);
    xorBytes(bytes.data(), bytes.size(), key);
    return bytes;
}

} // namespace

class TestShellReader : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsBothWays_data();
    void sameRowsBothWays();
    void skipReadsLittle();
    void picturesFromTheFile();
    void cacheBudget();
    void progressReachesTheEnd();
    void modeByFileSystem_data();
    void modeByFileSystem();
    void millionRowsStaySmall();
    void readErrorIsNeverTheEnd_data();
    void readErrorIsNeverTheEnd();
};

void TestShellReader::sameRowsBothWays_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    // Plain and enciphered files in skip mode, and an enciphered one in sequential mode, must all
    // give the same tables.
    QTest::newRow("skip plain") << int(ShellReadMode::Skip) << 0;
    QTest::newRow("skip enciphered") << int(ShellReadMode::Skip) << 0x5a;
    QTest::newRow("sequential enciphered") << int(ShellReadMode::Sequential) << 0xa7;
}

void TestShellReader::sameRowsBothWays()
{
    QFETCH(int, mode);
    QFETCH(int, key);

    const Catalogue cat = sample(40);
    QByteArray bytes = enciphered(cat, quint8(key));
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    ShellCatalogue shell;
    const Status read = ShellReader::read(device, quint8(key), shell, ShellReadMode(mode));
    QVERIFY2(read.ok(), qPrintable(read.message()));
    // Success must also come with no message, so a warning would fail the row.
    QVERIFY(read.message().isEmpty());

    // Pictures are not loaded by the read: the shell gets a second device over the same bytes with
    // the same key and fetches each picture from it when asked.
    auto source = std::make_unique<QBuffer>();
    source->setData(bytes);
    QVERIFY(source->open(QIODevice::ReadOnly));
    shell.setPictureSource(std::make_shared<ShellPictureSource>(std::move(source), quint8(key)));
    for (TableKind kind : AllTableKinds) {
        const CatalogueTable &t = cat.table(kind);
        const ShellTable &s = shell.table(kind);
        // has marks which tables the read produced, and every table must be present.
        QVERIFY(shell.has[size_t(tableIndex(kind))]);
        QCOMPARE(s.rowCount(), t.rowCount());
        for (int r = 1; r <= t.rowCount(); ++r) {
            for (int c = 0; c < ColumnCount; ++c)
                QCOMPARE(s.cell(r, CatalogueColumn(c)), t.cell(r, CatalogueColumn(c)));
            QCOMPARE(s.entry(r), t.entry(r));
            const QImage expected = cat.picture(kind, r).image();
            QCOMPARE(shell.picture(kind, r), expected);
        }
    }
    // The total expected is 14 pictured rows times 3.
    QCOMPARE(shell.pictureCount(), 3 * 14);
}

void TestShellReader::skipReadsLittle()
{
    // With 60 rows per table, every table holds 20 pictures.
    const QByteArray bytes = CatalogueFile::serialize(sample(60));
    CountingBuffer skip;
    skip.setData(bytes);
    QVERIFY(skip.open(QIODevice::ReadOnly));
    ShellCatalogue a;
    QCOMPARE(ShellReader::read(skip, 0, a, ShellReadMode::Skip).kind(), ErrorKind::None);
    // Sixty pictures of 84 KB: the cells and each picture's header are a small part of it.
    QVERIFY2(skip.bytesRead * 10 < bytes.size(), qPrintable(QString::number(skip.bytesRead)));
    // Skip mode must seek at least once per picture, jumping over its bytes instead of reading
    // them.
    QVERIFY(skip.seeks >= a.pictureCount());

    CountingBuffer through;
    through.setData(bytes);
    QVERIFY(through.open(QIODevice::ReadOnly));
    ShellCatalogue b;
    QCOMPARE(ShellReader::read(through, 0, b, ShellReadMode::Sequential).kind(), ErrorKind::None);
    // Sequential mode reads every byte of the file and never seeks, yet must find the same number
    // of pictures.
    QCOMPARE(through.bytesRead, qint64(bytes.size()));
    QCOMPARE(through.seeks, 0);
    QCOMPARE(b.pictureCount(), a.pictureCount());
}

void TestShellReader::picturesFromTheFile()
{
    // A picture stored in another BMP layout is decoded and stretched when shown.
    Catalogue cat(CatalogueTable::Unbounded);
    cat.emptyForReading();
    QVERIFY(cat.appendRowWithPicture(TableKind::Games, entry("A"), solid(Qt::red)).ok());
    cat.ensureOneRow();
    QByteArray plain = CatalogueFile::serialize(cat);
    // Swap the stored picture for a 32-bit 20x10 one of another colour, size field included.
    QImage small(20, 10, QImage::Format_ARGB32);
    small.fill(QColor(Qt::green));
    QByteArray bmp;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        QVERIFY(small.save(&b, "BMP"));
    }
    // The search begins at offset 7 and finds the first "BM", the start of the stored bitmap;
    // going by the rewrite below, the five bytes before it are a 32-bit little-endian length and a
    // terminator.
    const qsizetype at = plain.indexOf("BM", 7);
    // Everything from the length field on is replaced by five placeholder bytes and the new
    // bitmap, which also drops whatever followed the old picture.
    plain = plain.left(at - 5) + QByteArray(5, '\0') + bmp;
    // The length field now holds the new bitmap's size, so a reader that jumps by it lands just
    // past the new picture.
    qToLittleEndian<qint32>(qint32(bmp.size()), plain.data() + at - 5);
    // The byte just before "BM" is restored as the field terminator, since the placeholder zeroed
    // it.
    plain[at - 1] = char(TextCodec::FieldTerminator);

    QBuffer device(&plain);
    QVERIFY(device.open(QIODevice::ReadOnly));
    ShellCatalogue shell;
    QCOMPARE(ShellReader::read(device, 0, shell).kind(), ErrorKind::None);
    auto source = std::make_unique<QBuffer>();
    source->setData(plain);
    QVERIFY(source->open(QIODevice::ReadOnly));
    shell.setPictureSource(std::make_shared<ShellPictureSource>(std::move(source), 0));
    const QImage shown = shell.picture(TableKind::Games, 1);
    // A shown picture is stretched to the fixed preview size whatever its stored size, and (100,
    // 70) lies inside that area, so it must carry the stored green.
    QCOMPARE(shown.size(), QSize(PreviewImage::Width, PreviewImage::Height));
    QCOMPARE(shown.pixelColor(100, 70), QColor(Qt::green));
    // Without a source there is nothing to show, and no crash.
    ShellCatalogue bare;
    // A shell with no picture source returns a null image.
    QVERIFY(bare.picture(TableKind::Games, 1).isNull());
}

void TestShellReader::cacheBudget()
{
    QByteArray bytes = CatalogueFile::serialize(sample(6)); // pictures in rows 1 and 4 of each table
    ShellCatalogue shell;
    {
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        // The read device is a scoped buffer gone before any picture is asked for, so pictures can
        // only come from the source made below.
        QCOMPARE(ShellReader::read(device, 0, shell).kind(), ErrorKind::None);
    }
    auto source = std::make_unique<QBuffer>();
    source->setData(bytes);
    QVERIFY(source->open(QIODevice::ReadOnly));
    // Room for one decoded picture (200x140x4 = 112000 bytes) and no more.
    auto pictures = std::make_shared<ShellPictureSource>(std::move(source), 0, 150 * 1024);
    shell.setPictureSource(pictures);
    QVERIFY(!shell.picture(TableKind::Games, 1).isNull());
    QVERIFY(!shell.picture(TableKind::Games, 1).isNull());
    // The second request for row 1 is served from the cache, so there is still only one read.
    QCOMPARE(pictures->reads(), 1);
    QVERIFY(!shell.picture(TableKind::Games, 4).isNull());
    QVERIFY(!shell.picture(TableKind::Games, 1).isNull());
    // Row 4 pushes row 1 out of the cache, so asking for row 1 again costs a third read.
    QCOMPARE(pictures->reads(), 3);
}

void TestShellReader::progressReachesTheEnd()
{
    for (ShellReadMode mode : {ShellReadMode::Skip, ShellReadMode::Sequential}) {
        const QByteArray bytes = CatalogueFile::serialize(sample(30));
        QBuffer device;
        device.setData(bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QList<qint64> seen;
        qint64 total = -1;
        ShellCatalogue shell;
        QCOMPARE(ShellReader::read(device, 0, shell, mode,
                                   [&](qint64 done, qint64 all) {
                                       seen.append(done);
                                       total = all;
                                   })
                     .kind(),
                 ErrorKind::None);
        QCOMPARE(total, qint64(bytes.size()));
        QVERIFY(seen.size() > 1);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), qint64(bytes.size()));
    }
}

void TestShellReader::modeByFileSystem_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("mode");
    // ISO 9660 and UDF, matched in either case, choose Sequential; every other name, including an
    // empty one, chooses Skip.
    QTest::newRow("iso9660") << QByteArray("iso9660") << int(ShellReadMode::Sequential);
    QTest::newRow("udf") << QByteArray("udf") << int(ShellReadMode::Sequential);
    QTest::newRow("UDF") << QByteArray("UDF") << int(ShellReadMode::Sequential);
    QTest::newRow("ext4") << QByteArray("ext4") << int(ShellReadMode::Skip);
    QTest::newRow("vfat") << QByteArray("vfat") << int(ShellReadMode::Skip);
    QTest::newRow("exfat") << QByteArray("exfat") << int(ShellReadMode::Skip);
    QTest::newRow("ntfs") << QByteArray("NTFS") << int(ShellReadMode::Skip);
    QTest::newRow("unknown") << QByteArray() << int(ShellReadMode::Skip);
}

void TestShellReader::modeByFileSystem()
{
    QFETCH(QByteArray, type);
    QFETCH(int, mode);
    QCOMPARE(int(ShellReader::modeForFileSystem(type)), mode);
}

void TestShellReader::millionRowsStaySmall()
{
    // Empty rows, written the way a hostile or careless tool could: 12 bytes each.
    const int rows = 1000000;
    // The first 7 bytes of an empty catalogue's file serve as the head of this one.
    QByteArray plain = CatalogueFile::serialize(sample(0)).left(7);
    // Each record is one 'g' byte, six empty fields, four zero bytes and a terminator, 12 bytes in
    // all.
    QByteArray record(1, 'g');
    record += QByteArray(6, char(TextCodec::FieldTerminator));
    record += QByteArray(4, '\0');
    record += char(TextCodec::FieldTerminator);
    // Reserving once avoids repeated growth across a million appends.
    plain.reserve(plain.size() + rows * record.size());
    for (int i = 0; i < rows; ++i)
        plain += record;
    QBuffer device(&plain);
    QVERIFY(device.open(QIODevice::ReadOnly));
    ShellCatalogue shell;
    QCOMPARE(ShellReader::read(device, 0, shell).kind(), ErrorKind::None);
    QCOMPARE(shell.table(TableKind::Games).rowCount(), rows);
    // The last row must still be there, with an empty Name.
    QCOMPARE(shell.table(TableKind::Games).cell(rows, Name), QString());
    // A small multiple of the file, where seven strings per row took over thirty times it.
    QVERIFY2(shell.bytesHeld() < 3 * plain.size(),
             qPrintable(QStringLiteral("%1 of %2").arg(shell.bytesHeld()).arg(plain.size())));
}

namespace {

// Four rows of one table, the second with a picture; the offsets where each record begins.
QByteArray fourRows(QList<qint64> *starts)
{
    Catalogue cat(CatalogueTable::Unbounded);
    cat.emptyForReading();
    starts->clear();
    for (int i = 0; i < 4; ++i) {
        // Serializing before each append gives the file size so far, which is the offset where the
        // next record begins.
        starts->append(CatalogueFile::serialize(cat).size());
        (void)cat.appendRowWithPicture(TableKind::Games, entry(QStringLiteral("Row %1").arg(i + 1)),
                                       i == 1 ? solid(Qt::red) : PreviewImage()); // unbounded
    }
    // starts now holds five offsets: where each of the four rows begins, then the end of the file.
    starts->append(CatalogueFile::serialize(cat).size());
    return CatalogueFile::serialize(cat);
}

} // namespace

void TestShellReader::readErrorIsNeverTheEnd_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("where"); // 0 a row boundary, 1 mid-row, 2 inside a picture
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("named");
    const QString error = QStringLiteral("read error at byte");
    const QString shrunk = QStringLiteral("changed while it was read");
    for (const auto &[modeName, mode] :
         {std::pair{"skip", ShellReadMode::Skip}, {"sequential", ShellReadMode::Sequential}}) {
        const QByteArray m(modeName);
        QTest::newRow(m + ", error at a row boundary") << int(mode) << 0 << int(test::FailingDevice::Error) << error;
        QTest::newRow(m + ", error mid-row") << int(mode) << 1 << int(test::FailingDevice::Error) << error;
        QTest::newRow(m + ", error in a picture") << int(mode) << 2 << int(test::FailingDevice::Error) << error;
        QTest::newRow(m + ", shrunk at a row boundary") << int(mode) << 0 << int(test::FailingDevice::Shrunk) << shrunk;
        QTest::newRow(m + ", shrunk in a picture") << int(mode) << 2 << int(test::FailingDevice::Shrunk) << shrunk;
    }
}

void TestShellReader::readErrorIsNeverTheEnd()
{
    QFETCH(int, mode);
    QFETCH(int, where);
    QFETCH(int, device);
    QFETCH(QString, named);
    QList<qint64> starts;
    const QByteArray bytes = fourRows(&starts);
    // After three whole rows the rest would pass for the end of a shorter catalogue.
    const qint64 failAt = where == 0 ? starts.at(3) : where == 1 ? starts.at(2) + 9 : starts.at(2) - 3000;
    test::FailingDevice failing(bytes, failAt, test::FailingDevice::Mode(device));
    // Unbuffered sends each read straight to the failing device, so the failure lands at failAt
    // instead of at an earlier read-ahead.
    QVERIFY(failing.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    ShellCatalogue kept;
    const Status failed = ShellReader::read(failing, 0, kept, ShellReadMode(mode));
    // Both a device error and a file that shrinks during the read must report ReadFailed, never a
    // shorter catalogue.
    QCOMPARE(failed.kind(), ErrorKind::ReadFailed);
    QVERIFY2(failed.message().contains(named), qPrintable(failed.message()));
    // What was read before is not handed out as the catalogue.
    QVERIFY(!kept.has[0]);

    // The same bytes read whole are four rows: the device is what failed.
    QBuffer whole;
    whole.setData(bytes);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    // The same ShellCatalogue that saw the failure is reused and must still read all four rows.
    QCOMPARE(ShellReader::read(whole, 0, kept, ShellReadMode(mode)).kind(), ErrorKind::None);
    QCOMPARE(kept.table(TableKind::Games).rowCount(), 4);
}

QTEST_MAIN(TestShellReader)
#include "tst_shellreader.moc"
