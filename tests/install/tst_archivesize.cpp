// The unpacked size of an archive read from its directory or headers, checked against the sizes
// the sample archives are known to hold and against damaged or cut archives.
#include "install/ArchiveSize.h"
#include "install/Extractor.h"
#include "tests/support/TestZip.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zolix::install;
using zolix::test::makeZip;
using zolix::test::ZipItem;

namespace {

// ZOLIX_FIXTURES_DIR must expand to a string literal, since it is joined to "/" at compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(ZOLIX_FIXTURES_DIR "/") + name;
}

} // namespace

class TestArchiveSize : public QObject
{
    Q_OBJECT

private slots:
    // An expected size of -1 means unpackedSize must return no value at all.
    void samples_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<qint64>("expected"); // -1: cannot be known
        // The totals of the listings, links and folders not counted.
        QTest::newRow("ZIP, deflated") << "normal.zip" << qint64(100000);
        QTest::newRow("ZIP, stored") << "stored.zip" << qint64(100000);
        QTest::newRow("ZIP without its directory") << "corrupt.zip" << qint64(-1);
        QTest::newRow("RAR 4, stored, with a link") << "rar4-stored.rar" << qint64(40);
        QTest::newRow("RAR 4, compressed") << "rar4-normal.rar" << qint64(40242);
        QTest::newRow("RAR 4, Unicode names") << "rar4-unicode-empty.rar" << qint64(21);
        QTest::newRow("RAR 4, enciphered headers") << "rar4-encrypted-headers.rar" << qint64(-1);
        QTest::newRow("RAR 5") << "rar5-multi.rar" << qint64(25776);
        QTest::newRow("RAR 5, enciphered data, plain headers") << "rar5-encrypted.rar" << qint64(72);
        QTest::newRow("RAR 5, cut short") << "rar5-truncated.rar" << qint64(-1);
    }
    void samples()
    {
        QFETCH(QString, archive);
        QFETCH(qint64, expected);
        // The kind comes from the extension alone: .zip is read as ZIP, anything else as RAR.
        const ArchiveKind kind = archive.endsWith(".zip") ? ArchiveKind::Zip : ArchiveKind::Rar;
        const std::optional<qint64> size = unpackedSize(fixture(archive), kind);
        if (expected < 0) {
            // If a size does come back, the failure message prints it.
            QVERIFY2(!size, qPrintable(QString::number(size.value_or(0))));
            return;
        }
        QVERIFY(size);
        QCOMPARE(*size, expected);
    }

    // The reader agrees with a full listing of the same archive, which reads every header with
    // libarchive.
    void agreesWithListing_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::newRow("rar4-normal") << "rar4-normal.rar";
        QTest::newRow("rar5-multi") << "rar5-multi.rar";
        QTest::newRow("normal.zip") << "normal.zip";
    }
    // Sums the listed sizes, skipping links, the same rule the sample totals follow, and needs the
    // two counts to match exactly.
    void agreesWithListing()
    {
        QFETCH(QString, archive);
        const ArchiveKind kind = archive.endsWith(".zip") ? ArchiveKind::Zip : ArchiveKind::Rar;
        QList<EntryInfo> entries;
        const zolix::Status listed = Extractor().list(fixture(archive), kind, &entries);
        QVERIFY2(listed.ok(), qPrintable(listed.message()));
        qint64 files = 0;
        for (const EntryInfo &entry : entries)
            files += entry.isSymlink ? 0 : entry.size;
        QCOMPARE(unpackedSize(fixture(archive), kind), std::optional<qint64>(files));
    }

    // 3 MiB is 3145728 bytes; with the 5 bytes of f/b.txt the total is 3145733, while the folder
    // and the link add nothing.
    void madeZip()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("x.zip");
        QVERIFY(makeZip(path,
                        {{"a.bin", QByteArray(3 * 1024 * 1024, 'a')},
                         {"f/", {}, ZipItem::Dir},
                         {"f/b.txt", "12345"},
                         {"link", {}, ZipItem::Link, "a.bin"}}));
        QCOMPARE(unpackedSize(path, ArchiveKind::Zip), std::optional<qint64>(3 * 1024 * 1024 + 5));
    }

    void notAnArchive_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("zip");
        QTest::newRow("empty, as RAR") << QByteArray() << false;
        QTest::newRow("text, as RAR") << QByteArray("hello, this is no archive") << false;
        QTest::newRow("text, as ZIP") << QByteArray("hello, this is no archive") << true;
        QTest::newRow("RAR 4 signature alone") << QByteArray("Rar!\x1a\x07\x00", 7) << false;
        QTest::newRow("RAR 5 header larger than the file")
            << QByteArray("Rar!\x1a\x07\x01\x00\0\0\0\0\xff\x7f", 14) << false;
        QTest::newRow("missing file") << QByteArray("<none>") << false;
    }
    void notAnArchive()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, zip);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("x.bin");
        if (bytes != "<none>") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        // Every case, the empty file and the missing file included, must give no value rather than
        // a size of zero.
        QVERIFY(!unpackedSize(path, zip ? ArchiveKind::Zip : ArchiveKind::Rar));
    }
};

// The size reader needs no windows, so no GUI application is started.
QTEST_GUILESS_MAIN(TestArchiveSize)
#include "tst_archivesize.moc"
