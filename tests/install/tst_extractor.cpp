// The archive extractor on the sample archives, on archives made here, and under stop requests.
#include "install/Destination.h"
#include "install/Extractor.h"
#include "install/Progress.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestZip.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zolix::install;
using zolix::test::makeZip;
using zolix::test::readAll;
using zolix::test::treeOf;
using zolix::test::ZipItem;

namespace {

// ZOLIX_FIXTURES_DIR has to expand to a string literal, because it is joined to "/" at compile
// time; the result is the path of one of the sample archives.
QString fixture(const QString &name)
{
    return QStringLiteral(ZOLIX_FIXTURES_DIR "/") + name;
}

// Returns the hex SHA-256 of the whole file. A file that cannot be opened gives the text
// "unreadable", which matches no hash, so a missing file still fails the comparison, and the
// failure shows a readable value.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// The fixed seed makes the bytes the same on every run, so sizes, block counts and stop points
// repeat. The bytes are written as whole 32-bit words, size / 4 of them.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20240101);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// Records every callback as a line of text, and lets a test act on one.
class Recorder : public ExtractObserver
{
public:
    // Every recorded line, in the order the extractor made its calls.
    QStringList events;
    // Runs after each line is recorded; the stop tests call requestStop from it, and others take a
    // snapshot of the destination while the extraction is still going.
    std::function<void(const QString &)> onEvent;

    // "start name size" as a file begins; its later byte counts are not recorded.
    void entryWriting(const QString &name, qint64 done, qint64 size) override
    {
        // Only the first call for an entry, made before any of its bytes are written, is recorded,
        // so a file gives one "start" line however many blocks it has.
        if (done == 0)
            record(QStringLiteral("start %1 %2").arg(name).arg(size));
    }
    // "progress done/total".
    void progress(qint64 done, qint64 total) override { record(QStringLiteral("progress %1/%2").arg(done).arg(total)); }

    // The progress figures recorded, in order.
    QList<qint64> done() const
    {
        QList<qint64> figures;
        for (const QString &event : events) {
            // Takes the number between the space and the slash: "progress 98304/100000" gives
            // 98304.
            if (event.startsWith(u"progress "))
                figures << event.section(u' ', 1).section(u'/', 0, 0).toLongLong();
        }
        return figures;
    }

private:
    void record(const QString &event)
    {
        // The line is stored before the hook runs, so a hook that stops the extractor finds its
        // own event already in events.
        events << event;
        if (onEvent)
            onEvent(event);
    }
};

// A progress report past the start: work has moved on.
bool isStep(const QString &event)
{
    // The first report, "progress 0/N", only gives the total and is not counted as a step.
    return event.startsWith(u"progress ") && !event.startsWith(u"progress 0/");
}

// Tree lines in the form treeOf writes them: "d path" for a folder, "f path size" for a file and
// "l path -> target" for a link. The list is kept in sorted order, the order in which the
// comparisons are made.
const QStringList normalZipTree{"d data", "f data/values.csv 60000", "f empty.txt 0", "f readme.txt 40000"};
// 1200 + 6 × 4096 = 25776, the total that rarEvents expects; the first five lines (.mid(0, 5) in
// the truncated row) stop before test4.bin.
const QStringList rar5MultiTree{"d testdir",        "f test.bin 1200",  "f test1.bin 4096", "f test2.bin 4096",
                                "f test3.bin 4096", "f test4.bin 4096", "f test5.bin 4096", "f test6.bin 4096"};
// The expected SHA-256 values of readme.txt and data/values.csv in both normal.zip and stored.zip.
const QByteArray readmeSha = "1527c9cf63894ec79955cd67af4e8e60140e0179d3e5897e6fe306da1e59e21f";
const QByteArray valuesSha = "611b5c66172188f69d96732351db412a8b5b4694c22910df15741642544fa90e";

quint32 crc32Of(const QByteArray &data)
{
    // Bitwise CRC-32 with the reflected polynomial 0xEDB88320. It starts from all ones and is
    // inverted at the end, which is the checksum that ZIP entries and RAR 5 headers carry.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : data) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// A ZIP of stored files written byte by byte, so that the names and the general-purpose flags
// (0x0800: the names are UTF-8) are exactly what the test gives.
bool writeRawZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &files, quint16 flags)
{
    QByteArray out;
    QByteArray directory;
    // Every ZIP field is little-endian; put32 writes the low half first.
    const auto put16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto put32 = [&](QByteArray &b, quint32 v) {
        put16(b, quint16(v & 0xFFFF));
        put16(b, quint16(v >> 16));
    };
    for (const auto &[name, data] : files) {
        // The offset of the local header is taken before the header is appended, because the
        // central-directory entry has to point at it.
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32Of(data);
        put32(out, 0x04034b50);
        // Writes the version needed, the given flags, method 0 (stored), and fixed time and date
        // fields.
        for (quint16 v : {quint16(20), flags, quint16(0), quint16(0), quint16(0x5821)})
            put16(out, v);
        put32(out, crc);
        // The data is stored as it is, so the compressed size and the uncompressed size are both
        // its raw length.
        put32(out, quint32(data.size()));
        put32(out, quint32(data.size()));
        // The name bytes are written exactly as given, with no check or conversion, so names that
        // are not UTF-8 and duplicate names both reach the reader. A name must fit in 16 bits of
        // length.
        put16(out, quint16(name.size()));
        put16(out, 0);
        out += name + data;
        // A matching central-directory entry for the same file is built up in a separate buffer
        // and appended after all the file data.
        put32(directory, 0x02014b50);
        for (quint16 v : {quint16(20), quint16(20), flags, quint16(0), quint16(0), quint16(0x5821)})
            put16(directory, v);
        put32(directory, crc);
        put32(directory, quint32(data.size()));
        put32(directory, quint32(data.size()));
        put16(directory, quint16(name.size()));
        // The extra, comment, disk-number and internal-attribute fields are zero; the put32 after
        // them writes zero external attributes.
        for (int i = 0; i < 4; ++i)
            put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += name;
    }
    // The central directory starts right after the last file's data.
    const quint32 directoryAt = quint32(out.size());
    out += directory;
    // The end-of-central-directory record: disk numbers 0, the entry count twice (for this disk
    // and in all), the directory's size and offset, and no comment.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(files.size()));
    put16(out, quint16(files.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryAt);
    put16(out, 0);
    QFile file(path);
    // Returns false when the file cannot be opened or is written only in part.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// RAR 5 archives are made here byte by byte (no free RAR writer exists): stored files and
// Unix symbolic links, which RAR 5 keeps as a file-system redirection record.
QByteArray rarNumber(quint64 value)
{
    QByteArray out;
    do {
        // Writes seven bits per byte, lowest first, and sets the top bit on every byte but the
        // last. For 300: 300 & 0x7F is 0x2C, written as 0xAC because more follows; then 300 >> 7
        // is 2, written as 0x02. Because of the do-while, zero still gives one byte.
        const char low = char(value & 0x7F);
        value >>= 7;
        out += value ? char(low | 0x80) : low;
    } while (value);
    return out;
}

QByteArray rarBlock(const QByteArray &body)
{
    // A header block is laid out as a four-byte CRC, then the size of the body as a
    // variable-length number, then the body.
    const QByteArray size = rarNumber(quint64(body.size()));
    QByteArray crc(4, '\0');
    // The CRC covers the size field and the body, but not its own four bytes.
    qToLittleEndian<quint32>(crc32Of(size + body), crc.data());
    return crc + size + body;
}

struct RarItem {
    QByteArray name;
    QByteArray data;         // a file's bytes
    QByteArray linkTo;       // set: a symbolic link to this target
    quint64 redirection = 1; // with linkTo: 1 a Unix link, 3 a Windows junction, 5 a copy of a file
};

QByteArray rar5Archive(const QList<RarItem> &items)
{
    // The length 8 is given explicitly because the signature holds zero bytes, and the const char*
    // constructor would stop at the first of them.
    QByteArray out("Rar!\x1a\x07\x01\x00", 8);
    out += rarBlock(rarNumber(1) + rarNumber(0) + rarNumber(0)); // main header, no flags
    for (const RarItem &item : items) {
        QByteArray extra;
        // Only links get an extra area. An item with an empty linkTo is a plain file, so a link to
        // an empty target cannot be made here.
        if (!item.linkTo.isEmpty()) {
            // Redirection record (5): a Unix symbolic link (1), no flags, the target.
            const QByteArray record = rarNumber(5) + rarNumber(item.redirection) + rarNumber(0)
                + rarNumber(quint64(item.linkTo.size())) + item.linkTo;
            // The extra area is the record's own size, as a variable-length number, followed by
            // the record.
            extra = rarNumber(quint64(record.size())) + record;
        }
        // POSIX mode bits: a regular file with mode 644, or a symbolic link with mode 777.
        const quint64 mode = item.linkTo.isEmpty() ? 0100644 : 0120777;
        // Header type 2, then header flags: 2, or 3 when an extra area is present, in which case
        // its size is written next.
        QByteArray body = rarNumber(2) + rarNumber(extra.isEmpty() ? 2 : 3);
        if (!extra.isEmpty())
            body += rarNumber(quint64(extra.size()));
        // The data size is the item's byte count; a link carries no data, so its size is 0.
        body += rarNumber(quint64(item.data.size()));
        body += rarNumber(0x0004) + rarNumber(quint64(item.data.size())) + rarNumber(mode);
        QByteArray crc(4, '\0');
        // The CRC of the item's data; for a link with no data this is crc32Of of nothing, which is
        // ~0xFFFFFFFF, that is 0.
        qToLittleEndian<quint32>(crc32Of(item.data), crc.data());
        // The name is written as raw bytes after its length, and the extra area goes at the very
        // end of the header.
        body += crc + rarNumber(0) + rarNumber(1) + rarNumber(quint64(item.name.size())) + item.name + extra;
        // The data follows its header block and is not covered by the header's CRC.
        out += rarBlock(body) + item.data;
    }
    return out + rarBlock(rarNumber(5) + rarNumber(0) + rarNumber(0)); // end of the archive
}

// Every item under dir, links included, whose real path leaves dir. A link that leads nowhere
// (its target is missing) has no real path and cannot lead anywhere.
QStringList escapesFrom(const QString &dir)
{
    // The root is compared in canonical form, because realpath returns canonical paths; a
    // temporary folder reached through a link would otherwise seem to lie outside itself.
    const QString root = QFileInfo(dir).canonicalFilePath();
    QStringList escaping;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        char resolved[PATH_MAX];
        if (!::realpath(QFile::encodeName(path).constData(), resolved))
            continue;
        const QString real = QFile::decodeName(resolved);
        // Checking against root + '/' rather than root alone keeps a sibling such as /tmp/dest2
        // from passing as inside /tmp/dest.
        if (real != root && !real.startsWith(root + u'/'))
            escaping << QStringLiteral("%1 -> %2").arg(QDir(dir).relativeFilePath(path), real);
    }
    return escaping;
}

QStringList namesOf(const QStringList &lines)
{
    // Keeps the part of each "name: reason" line before ": " and sorts the names, so lists of
    // refused entries compare without depending on order.
    QStringList names;
    for (const QString &line : lines)
        names << line.section(QStringLiteral(": "), 0, 0);
    names.sort();
    return names;
}

} // namespace

class ExtractorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixtures_data();
    void fixtures();
    void listing_data();
    void listing();
    void listingAMissingArchive();
    void unreadable_data();
    void unreadable();
    void zipEvents();
    void rarEvents();
    void zipStopsAtNextBlock();
    void rarStopCompletesCurrentEntry();
    void earlierStopRequestIsCleared();
    void nestedFolders();
    void overwritesWithoutWritingThroughLinks();
    void hostileEntries_data();
    void hostileEntries();
    void writeThroughLinkIsRefused();
    void unicodeNamesUnderCLocale();
    void linkTricks_data();
    void linkTricks();
    void rar5LinkTricks();
    void manyFoldersWithLinks();
    void dosNamesAndClashes();
    void invalidUtf8NameIsRefusedAndNamed();
    void leftoversOfAKilledUnpackAreRemoved();
    void failuresNameEntryAndCauseAndGoOn_data();
    void failuresNameEntryAndCauseAndGoOn();
    void zipTotalFromCentralDirectory();
    void linkFanOutIsBounded_data();
    void linkFanOutIsBounded();
    void stopEndsTheWorkingOutOfALink();
    void killedUnpackLeavesNoLink();
    void linksAreMadeAfterEveryOtherEntry();
    void damagedFileLeavesNoFolderMadeForIt();
    void rar5JunctionIsRefusedAsOne();
};

void ExtractorTest::initTestCase()
{
    // Fails at once, showing the fixtures folder, when the sample archives are not there, rather
    // than failing each row on its own.
    QVERIFY2(QFileInfo::exists(fixture("rar5-multi.rar")), ZOLIX_FIXTURES_DIR);
}

void ExtractorTest::fixtures_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("incomplete");
    QTest::addColumn<QStringList>("errorParts");
    QTest::addColumn<QStringList>("sha256"); // "path=hash" or "path:text"

    const QStringList zipHashes{"readme.txt=" + readmeSha, "data/values.csv=" + valuesSha};
    QTest::newRow("normal.zip") << "normal.zip" << true << normalZipTree << QStringList() << QStringList() << zipHashes;
    QTest::newRow("stored.zip") << "stored.zip" << true << normalZipTree << QStringList() << QStringList() << zipHashes;
    // The damaged entry is gone, not left half-filled with zeros.
    // The folder made only for the damaged file goes with it.
    QTest::newRow("corrupt.zip") << "corrupt.zip" << false << QStringList{"f readme.txt 40000"}
                                 << QStringList{"data/values.csv"}
                                 << QStringList{"corrupt.zip", "data/values.csv", "damaged"}
                                 << QStringList{"readme.txt=" + readmeSha};
    // The RAR 4 link is made as a real symbolic link to its relative target, and the empty folder
    // is made too.
    QTest::newRow("rar4-stored.rar") << "rar4-stored.rar" << true
                                     << QStringList{"d testdir", "d testemptydir", "f test.txt 20",
                                                    "f testdir/test.txt 20", "l testlink -> test.txt"}
                                     << QStringList() << QStringList() << QStringList();
    QTest::newRow("rar4-normal.rar")
        << "rar4-normal.rar" << true
        << QStringList{"d testdir",
                       "d testemptydir",
                       "f LibarchiveAddingTest.html 20111",
                       "f testdir/LibarchiveAddingTest.html 20111",
                       "f testdir/test.txt 20",
                       "l testlink -> LibarchiveAddingTest.html"}
        << QStringList() << QStringList()
        << QStringList{
               "testdir/LibarchiveAddingTest.html=ee16390e87152d7dec632ae2b37566da6135966e46b5166e6f40a1c827fa61ad",
               "LibarchiveAddingTest.html=ee16390e87152d7dec632ae2b37566da6135966e46b5166e6f40a1c827fa61ad"};
    QTest::newRow("rar4-unicode-empty.rar")
        << "rar4-unicode-empty.rar" << true
        << QStringList{QStringLiteral("d 表だよ"),
                       QStringLiteral("d 表だよ/新しいフォルダ"),
                       QStringLiteral("f 表だよ/新しいフォルダ/新規テキスト ドキュメント.txt 0"),
                       QStringLiteral("f 表だよ/漢字長いファイル名long-filename-in-漢字.txt 5"),
                       QStringLiteral("l 表だよ/ファイル -> 漢字長いファイル名long-filename-in-漢字.txt"),
                       QStringLiteral("f abcdefghijklmnopqrsテスト.txt 16")}
        << QStringList() << QStringList()
        << QStringList{QStringLiteral("表だよ/漢字長いファイル名long-filename-in-漢字.txt:kanji")};
    QTest::newRow("rar5-multi.rar")
        << "rar5-multi.rar" << true << rar5MultiTree << QStringList() << QStringList()
        << QStringList{"test.bin=588870a2dade35c2650fbb7898c9a9c7f21fce7c281198604e8d0c9737f2c375",
                       "test6.bin=0b79ce23670b7c2e5a0d4b62f0de7b0c745522be9ed6a9ec70da6991c2f010f2"};
    // The encrypted entry fails as damaged data; no zero-filled b.txt stays behind.
    QTest::newRow("rar5-encrypted.rar") << "rar5-encrypted.rar" << false << QStringList{"f a.txt 18"}
                                        << QStringList{"b.txt"}
                                        << QStringList{"rar5-encrypted.rar", "b.txt", "encrypted"}
                                        << QStringList{"a.txt:This is from a.txt"};
    QTest::newRow("rar4-encrypted-headers.rar")
        << "rar4-encrypted-headers.rar" << false << QStringList() << QStringList()
        << QStringList{"rar4-encrypted-headers.rar", "encrypted"} << QStringList();
    // The data of test4.bin reads as a clean end; its size shows it is short.
    QTest::newRow("rar5-truncated.rar")
        << "rar5-truncated.rar" << false << rar5MultiTree.mid(0, 5) << QStringList{"test4.bin"}
        << QStringList{"rar5-truncated.rar", "test4.bin", "truncated"}
        << QStringList{"test.bin=588870a2dade35c2650fbb7898c9a9c7f21fce7c281198604e8d0c9737f2c375"};
    // Read as the RAR it is, never as the ZIP it stores.
    QTest::newRow("rar5-zip-inside.rar") << "rar5-zip-inside.rar" << true
                                         << QStringList{"d payload", "f payload/inner.zip 165",
                                                        "f payload/real_after.txt 21"}
                                         << QStringList() << QStringList()
                                         << QStringList{"payload/real_after.txt:i am a real rar entry"};
}

void ExtractorTest::fixtures()
{
    QFETCH(QString, archive);
    QFETCH(bool, ok);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, incomplete);
    QFETCH(QStringList, errorParts);
    QFETCH(QStringList, sha256);

    QTemporaryDir dest;
    Extractor extractor;
    // kindForPath is dereferenced, so every row must name a .zip or .rar file.
    const ExtractResult result = extractor.extract(fixture(archive), *kindForPath(archive), dest.path(), nullptr);
    QCOMPARE(result.ok(), ok);
    QVERIFY(!result.stopped());
    tree.sort();
    QCOMPARE(treeOf(dest.path()), tree);
    QCOMPARE(result.incomplete, incomplete);
    QVERIFY(result.refused.isEmpty());
    // The message is empty exactly when extraction succeeded, and it is always a single line.
    QCOMPARE(result.status.message().isEmpty(), ok);
    QVERIFY(!result.status.message().contains(u'\n'));
    for (const QString &part : errorParts)
        QVERIFY2(result.status.message().contains(part, Qt::CaseInsensitive), qPrintable(result.status.message()));
    for (const QString &check : sha256) {
        // A check with '=' compares a hash, and any other check compares the text after ':'. Text
        // checks therefore must not contain '='.
        if (check.contains(u'=')) {
            const QString path = check.section(u'=', 0, 0);
            QCOMPARE(sha256Of(dest.filePath(path)), check.section(u'=', 1).toLatin1());
        } else {
            const QString path = check.section(u':', 0, 0);
            QCOMPARE(contentOf(dest.filePath(path)), check.section(u':', 1).toUtf8());
        }
    }
}

void ExtractorTest::listing_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("entries"); // "name size [dir|link]"
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("normal.zip") << "normal.zip" << true
                                << QStringList{"readme.txt 40000", "data/values.csv 60000", "empty.txt 0"} << "";
    // The listing still gives the entries it read before the damage was found, while the status
    // reports the failure.
    QTest::newRow("corrupt.zip") << "corrupt.zip" << false << QStringList{"readme.txt 40000", "data/values.csv 60000"}
                                 << "corrupt.zip";
    QTest::newRow("rar4-stored.rar") << "rar4-stored.rar" << true
                                     << QStringList{"test.txt 20", "testlink 0 link", "testdir/test.txt 20",
                                                    "testdir 0 dir", "testemptydir 0 dir"}
                                     << "";
    QTest::newRow("rar5-zip-inside.rar") << "rar5-zip-inside.rar" << true
                                         << QStringList{"payload/inner.zip 165", "payload/real_after.txt 21",
                                                        "payload 0 dir"}
                                         << "";
    QTest::newRow("rar5-truncated.rar") << "rar5-truncated.rar" << false
                                        << QStringList{"testdir 0 dir",  "test.bin 1200",  "test1.bin 4096",
                                                       "test2.bin 4096", "test3.bin 4096", "test4.bin 4096"}
                                        << "rar5-truncated.rar";
    QTest::newRow("rar4-encrypted-headers.rar")
        << "rar4-encrypted-headers.rar" << false << QStringList() << "encrypted";
}

void ExtractorTest::listing()
{
    QFETCH(QString, archive);
    QFETCH(bool, ok);
    QFETCH(QStringList, entries);
    QFETCH(QString, errorPart);

    Extractor extractor;
    QList<EntryInfo> listed;
    const zolix::Status status = extractor.list(fixture(archive), *kindForPath(archive), &listed);
    const QString error = status.message();
    QCOMPARE(status.ok(), ok);
    QStringList lines;
    for (const EntryInfo &entry : listed) {
        // A folder's trailing slash is dropped, so "testdir/" shows as "testdir 0 dir".
        QString line =
            QStringLiteral("%1 %2").arg(entry.name.chopped(entry.name.endsWith(u'/') ? 1 : 0)).arg(entry.size);
        if (entry.isDir)
            line += QStringLiteral(" dir");
        if (entry.isSymlink)
            line += QStringLiteral(" link");
        lines << line;
    }
    QCOMPARE(lines, entries);
    QCOMPARE(error.isEmpty(), ok);
    // For rows that succeed, errorPart is empty, and every string contains the empty string, so
    // this check only matters for the failing rows.
    QVERIFY2(error.contains(errorPart, Qt::CaseInsensitive), qPrintable(error));
    // An archive that opened and broke off is damaged; one that never opened could not be read.
    if (!ok)
        QVERIFY2(status.kind() == zolix::ErrorKind::Damaged || status.kind() == zolix::ErrorKind::ReadFailed,
                 qPrintable(error));
}

void ExtractorTest::listingAMissingArchive()
{
    QTemporaryDir dir;
    QList<EntryInfo> listed;
    // A missing file is reported as NotFound, with its name in the message and nothing listed.
    const zolix::Status status = Extractor().list(dir.filePath("gone.zip"), ArchiveKind::Zip, &listed);
    QCOMPARE(status.kind(), zolix::ErrorKind::NotFound);
    QVERIFY2(status.message().contains("gone.zip"), qPrintable(status.message()));
    QVERIFY(listed.isEmpty());
}

void ExtractorTest::unreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "-" for no file at all
    QTest::newRow("missing") << "missing.zip" << QByteArray("-");
    QTest::newRow("empty file") << "empty.rar" << QByteArray();
    QTest::newRow("text named .zip") << "notes.zip" << QByteArray("just some text, not an archive\n");
    // The kind follows the name, so real ZIP bytes in a file named .rar are read as RAR and fail.
    QTest::newRow("ZIP named .rar") << "misnamed.rar" << contentOf(fixture("normal.zip"));
}

void ExtractorTest::unreadable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir work;
    const QString archive = work.filePath(name);
    if (content != "-") {
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // dest is not made beforehand; after a failure it must still have nothing in it.
    const QString dest = work.filePath("dest");
    Extractor extractor;
    Recorder events;
    const ExtractResult result = extractor.extract(archive, *kindForPath(name), dest, &events);
    QVERIFY(!result.ok());
    QVERIFY2(result.status.message().contains(archive), qPrintable(result.status.message()));
    QCOMPARE(treeOf(dest), QStringList());
    // No total, no progress: nothing could be read.
    QCOMPARE(events.events, QStringList());
}

void ExtractorTest::zipEvents()
{
    // The total comes first. Blocks are counted per entry, the last short block included:
    // 40000 bytes make two steps of 32768, 60000 two more, the empty file none.
    QTemporaryDir dest;
    Extractor extractor;
    Recorder events;
    QVERIFY(extractor.extract(fixture("normal.zip"), ArchiveKind::Zip, dest.path(), &events).ok());
    // The counts go up in whole blocks, so they can pass the total: 32768 × 2 = 65536 covers
    // readme.txt's 40000 bytes, and the two blocks of values.csv bring the count to 131072.
    QCOMPARE(events.events,
             (QStringList{"progress 0/100000", "start readme.txt 40000", "progress 32768/100000",
                          "progress 65536/100000", "start data/values.csv 60000", "progress 98304/100000",
                          "progress 131072/100000", "start empty.txt 0"}));

    QList<EntryInfo> entries;
    QVERIFY(extractor.list(fixture("normal.zip"), ArchiveKind::Zip, &entries).ok());
    QCOMPARE(totalSize(entries), 100000);
    QList<int> shown;
    for (const qint64 done : events.done())
        shown << percentFor(done, totalSize(entries));
    // The figures show rounding to the nearest whole number and a cap at 100: 32768/100000 gives
    // 33, 65536 gives 66, 98304 gives 98, and 131072 gives 100, not 131.
    QCOMPARE(shown, (QList<int>{0, 33, 66, 98, 100}));
}

void ExtractorTest::rarEvents()
{
    QTemporaryDir dest;
    Extractor extractor;
    Recorder events;
    QVERIFY(extractor.extract(fixture("rar5-multi.rar"), ArchiveKind::Rar, dest.path(), &events).ok());

    // The listing pass gives the total before anything is written.
    QCOMPARE(events.events.first(), QStringLiteral("progress 0/25776"));
    QCOMPARE(events.events.filter(QStringLiteral("start ")),
             (QStringList{"start test.bin 1200", "start test1.bin 4096", "start test2.bin 4096", "start test3.bin 4096",
                          "start test4.bin 4096", "start test5.bin 4096", "start test6.bin 4096"}));
    // Then the bytes of each entry in hand on top of the entries before it: always forward,
    // and the whole at the end.
    const QList<qint64> done = events.done();
    for (qsizetype i = 1; i < done.size(); ++i)
        QVERIFY2(done.at(i) > done.at(i - 1), qPrintable(events.events.join(u", ")));
    // 25776 is test.bin's 1200 bytes plus six files of 4096 bytes each.
    QCOMPARE(done.constLast(), 25776);
    // Each entry's data moves the count before its end: test.bin's 1200 bytes are reached
    // before test1.bin begins.
    const qsizetype secondStart = events.events.indexOf(QStringLiteral("start test1.bin 4096"));
    QCOMPARE(events.events.at(secondStart - 1), QStringLiteral("progress 1200/25776"));
}

void ExtractorTest::zipStopsAtNextBlock()
{
    QTemporaryDir work;
    const QString archive = work.filePath("big.zip");
    // One MiB of random bytes does not compress, so big.bin takes 1048576 / 32768 = 32 blocks, and
    // there are enough steps to stop partway through.
    const QByteArray big = randomBytes(1024 * 1024);
    QVERIFY(makeZip(archive, {{"big.bin", big}, {"after.txt", "after"}}));
    const QString dest = work.filePath("dest");

    Extractor extractor;
    Recorder events;
    int blocks = 0;
    events.onEvent = [&](const QString &event) {
        // The stop is requested at the third step; the events end at 98304, so the ZIP reader
        // writes no further block after the request.
        if (isStep(event) && ++blocks == 3)
            extractor.requestStop();
    };
    const ExtractResult stopped = extractor.extract(archive, ArchiveKind::Zip, dest, &events);
    QVERIFY(stopped.stopped());
    QVERIFY(!stopped.ok());
    // A stop is not an error: ok() is false, but no message is given.
    QVERIFY(stopped.status.message().isEmpty());
    QCOMPARE(events.events,
             (QStringList{"progress 0/1048581", "start big.bin 1048576", "progress 32768/1048581",
                          "progress 65536/1048581", "progress 98304/1048581"}));
    // The file cut short by the stop is not left behind, and nothing after it starts.
    QCOMPARE(treeOf(dest), QStringList());

    // A new extraction after a stop runs normally.
    events.onEvent = nullptr;
    events.events.clear();
    const ExtractResult again = extractor.extract(archive, ArchiveKind::Zip, dest, &events);
    QVERIFY(again.ok());
    QVERIFY(!again.stopped());
    // 32 steps for big.bin and 1 for after.txt.
    QCOMPARE(std::count_if(events.events.cbegin(), events.events.cend(), isStep), 33);
    QCOMPARE(treeOf(dest), (QStringList{"f after.txt 5", "f big.bin 1048576"}));
    QCOMPARE(contentOf(dest + "/big.bin"), big);
}

void ExtractorTest::rarStopCompletesCurrentEntry()
{
    QTemporaryDir dest;
    Extractor extractor;
    Recorder events;
    events.onEvent = [&](const QString &event) {
        // Requests a stop at the very first step, while test.bin is still being written.
        if (isStep(event))
            extractor.requestStop();
    };
    const ExtractResult stopped = extractor.extract(fixture("rar5-multi.rar"), ArchiveKind::Rar, dest.path(), &events);
    QVERIFY(stopped.stopped());
    QVERIFY(!stopped.ok());
    QVERIFY(stopped.status.message().isEmpty());
    // The stop came during test.bin: it is completed, test1.bin never starts.
    QCOMPARE(treeOf(dest.path()), (QStringList{"d testdir", "f test.bin 1200"}));
    QCOMPARE(events.events.filter(QStringLiteral("start ")), QStringList{"start test.bin 1200"});
    // The count still reaches test.bin's full 1200 bytes: the RAR stop lets the entry in hand
    // finish.
    QCOMPARE(events.done().constLast(), 1200);
    QCOMPARE(sha256Of(dest.filePath("test.bin")),
             QByteArray("588870a2dade35c2650fbb7898c9a9c7f21fce7c281198604e8d0c9737f2c375"));

    events.onEvent = nullptr;
    const ExtractResult again = extractor.extract(fixture("rar5-multi.rar"), ArchiveKind::Rar, dest.path(), &events);
    QVERIFY(again.ok());
    QCOMPARE(treeOf(dest.path()), rar5MultiTree);
}

void ExtractorTest::earlierStopRequestIsCleared()
{
    for (const QString &archive : {QStringLiteral("normal.zip"), QStringLiteral("rar5-multi.rar")}) {
        QTemporaryDir dest;
        Extractor extractor;
        // A stop requested before extract starts is dropped; each extraction begins with no stop
        // pending.
        extractor.requestStop();
        const ExtractResult result = extractor.extract(fixture(archive), *kindForPath(archive), dest.path(), nullptr);
        QVERIFY2(result.ok(), qPrintable(archive));
        QVERIFY(!result.stopped());
    }
}

void ExtractorTest::nestedFolders()
{
    QTemporaryDir work;
    const QString archive = work.filePath("nested.zip");
    QVERIFY(makeZip(archive,
                    {{"a/b/c/deep.txt", "deep"},
                     {"x/y/", {}, ZipItem::Dir},
                     {"a/b/second.txt", "second"},
                     {"./dot/file.txt", "dot"}}));
    const QString dest = work.filePath("new/dest"); // made when missing
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(treeOf(dest),
             (QStringList{"d a", "d a/b", "d a/b/c", "d dot", "d x", "d x/y", "f a/b/c/deep.txt 4",
                          "f a/b/second.txt 6", "f dot/file.txt 3"}));
}

void ExtractorTest::overwritesWithoutWritingThroughLinks()
{
    QTemporaryDir work;
    const QString dest = work.filePath("dest");
    QVERIFY(QDir().mkpath(dest + "/data"));
    QFile old(dest + "/readme.txt");
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old readme.txt is longer than the new one (50000 bytes against 40000), so a leftover
    // tail would change the hash.
    old.write(QByteArray(50000, 'x'));
    old.close();
    QFile readOnly(dest + "/data/values.csv");
    QVERIFY(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("old");
    readOnly.close();
    // The old values.csv is read-only for its owner, yet it is still replaced by the new contents.
    QVERIFY(readOnly.setPermissions(QFile::ReadOwner));
    // An existing link at a file's name is replaced, never followed.
    QFile outside(work.filePath("outside.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("keep");
    outside.close();
    // empty.txt starts out as a link to a file outside the destination; outside.txt must still
    // hold "keep" afterwards.
    QVERIFY(QFile::link(work.filePath("outside.txt"), dest + "/empty.txt"));

    Extractor extractor;
    const ExtractResult result = extractor.extract(fixture("normal.zip"), ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(treeOf(dest), normalZipTree);
    QCOMPARE(sha256Of(dest + "/readme.txt"), readmeSha);
    QCOMPARE(sha256Of(dest + "/data/values.csv"), valuesSha);
    QCOMPARE(contentOf(work.filePath("outside.txt")), QByteArray("keep"));
}

void ExtractorTest::hostileEntries_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("linkTarget"); // empty: a plain file
    QTest::newRow("parent") << QByteArray("../evil.txt") << QByteArray();
    QTest::newRow("parent after a folder") << QByteArray("a/../../evil.txt") << QByteArray();
    // @PARENT@ is replaced at run time by the parent of dest, so an absolute name points at a real
    // place next to the destination.
    QTest::newRow("absolute") << QByteArray("@PARENT@/evil.txt") << QByteArray();
    QTest::newRow("drive letter") << QByteArray("C:/evil.txt") << QByteArray();
    QTest::newRow("back-slash parent") << QByteArray("..\\evil.txt") << QByteArray();
    QTest::newRow("back-slash parent after a folder") << QByteArray("a\\..\\..\\evil.txt") << QByteArray();
    QTest::newRow("link up and out") << QByteArray("link") << QByteArray("../evil");
    QTest::newRow("link from a folder, out") << QByteArray("a/link") << QByteArray("../../evil");
    QTest::newRow("link to an absolute path") << QByteArray("link") << QByteArray("@PARENT@");
}

void ExtractorTest::hostileEntries()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, linkTarget);
    QTemporaryDir parent;
    QTemporaryDir archives;
    const QByteArray parentPath = QFile::encodeName(parent.path());
    name.replace("@PARENT@", parentPath);
    linkTarget.replace("@PARENT@", parentPath);
    const QString archive = archives.filePath("hostile.zip");
    ZipItem hostile{name, "evil"};
    if (!linkTarget.isEmpty())
        hostile = ZipItem{name, {}, ZipItem::Link, linkTarget};
    QVERIFY(makeZip(archive, {hostile, {"ok.txt", "ok"}}));

    // dest lies inside parent, so anything written outside dest shows up in treeOf(parent).
    const QString dest = parent.filePath("dest");
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    // A refused entry does not fail the extraction: the result is ok, and exactly one entry is
    // listed as refused.
    QCOMPARE(result.refused.size(), 1);
    // The ZIP reader may already have turned back-slashes into slashes.
    const QString shownName = result.refused.first().section(QStringLiteral(": "), 0, 0);
    QVERIFY2(shownName == QString::fromUtf8(name) || shownName == QString::fromUtf8(name).replace(u'\\', u'/'),
             qPrintable(result.refused.first()));
    // The rest unpacks, and nothing lands anywhere else.
    QCOMPARE(treeOf(parent.path()), (QStringList{"d dest", "f dest/ok.txt 2"}));
}

void ExtractorTest::writeThroughLinkIsRefused()
{
    // Our checks let a link that stays inside through; libarchive's symlink guard then
    // refuses to write through it. A link already in the destination that leads out
    // is refused the same way.
    QTemporaryDir work;
    const QString archive = work.filePath("links.zip");
    QVERIFY(makeZip(archive,
                    {{"sub/", {}, ZipItem::Dir},
                     {"inner", {}, ZipItem::Link, "sub"},
                     {"inner/file.txt", "through"},
                     {"away/evil.txt", "evil"},
                     {"ok.txt", "ok"}}));
    const QString dest = work.filePath("dest");
    QVERIFY(QDir().mkpath(dest));
    QVERIFY(QDir().mkpath(work.filePath("outside")));
    // away already exists in the destination as a link to a folder outside it, before the archive
    // is unpacked.
    QVERIFY(QFile::link(work.filePath("outside"), dest + "/away"));

    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(result.refused.size(), 2);
    // Refusals are listed in archive order.
    QVERIFY(result.refused.at(0).startsWith(u"inner/file.txt: "));
    QVERIFY(result.refused.at(1).startsWith(u"away/evil.txt: "));
    // Nothing reached the folder outside through the existing link.
    QCOMPARE(treeOf(work.filePath("outside")), QStringList());
    QCOMPARE(treeOf(dest),
             (QStringList{"d sub", "f ok.txt 2", "l away -> " + work.filePath("outside"), "l inner -> sub"}));
}

void ExtractorTest::unicodeNamesUnderCLocale()
{
    // The shell may run under the plain C locale; names must unpack all the same,
    // on a worker thread as the shell does it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    QVERIFY(std::setlocale(LC_ALL, "C"));
    QTemporaryDir dest;
    ExtractResult result;
    QList<EntryInfo> entries;
    std::thread worker([&] {
        Extractor extractor;
        (void)extractor.list(fixture("rar4-unicode-empty.rar"), ArchiveKind::Rar, &entries);
        result = extractor.extract(fixture("rar4-unicode-empty.rar"), ArchiveKind::Rar, dest.path(), nullptr);
    });
    worker.join();
    // The locale is read and then restored before any check, so a failing QVERIFY cannot return
    // early and leave the process in the C locale. stillC shows that the extractor did not switch
    // the global locale.
    const bool stillC = QByteArray(std::setlocale(LC_ALL, nullptr)) == "C";
    std::setlocale(LC_ALL, previous.c_str());
    QVERIFY(stillC);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries.last().name, QStringLiteral("abcdefghijklmnopqrsテスト.txt"));
    QCOMPARE(treeOf(dest.path()).size(), 6);
    QVERIFY(QFileInfo(dest.filePath(QStringLiteral("表だよ/新しいフォルダ/新規テキスト ドキュメント.txt"))).isFile());
}

void ExtractorTest::linkTricks_data()
{
    QTest::addColumn<QList<ZipItem>>("items");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("tree");

    const ZipItem plain{"ok.txt", "ok"};
    QTest::newRow("a link to here, then its parent through it")
        << QList<ZipItem>{{"y", {}, ZipItem::Link, "."}, {"s", {}, ZipItem::Link, "y/.."}, plain} << QStringList{"s"}
        << QStringList{"f ok.txt 2", "l y -> ."};
    QTest::newRow("a chain of parents") << QList<ZipItem>{{"z0", {}, ZipItem::Link, "."},
                                                          {"z1", {}, ZipItem::Link, "z0/.."},
                                                          {"z2", {}, ZipItem::Link, "z1/.."},
                                                          plain}
                                        << QStringList{"z1"} << QStringList{"f ok.txt 2", "l z0 -> .", "l z2 -> z1/.."};
    // Each "y" is the destination itself, read as one folder down: the text stays inside
    // while the real path climbs to the root.
    QByteArray climb = "y";
    // climb is "y" followed by 40 "/y" parts and 40 "/.." parts. As text it ends at y, but every y
    // is the destination itself, so the path climbs 40 real levels up to the root.
    for (int i = 0; i < 40; ++i)
        climb += "/y";
    for (int i = 0; i < 40; ++i)
        climb += "/..";
    QTest::newRow("a chain to the root and a file there")
        << QList<ZipItem>{{"y", {}, ZipItem::Link, "."},
                          {"root", {}, ZipItem::Link, climb},
                          {"passwd", {}, ZipItem::Link, climb + "/etc/passwd"},
                          plain}
        << QStringList{"passwd", "root"} << QStringList{"f ok.txt 2", "l y -> ."};
    QTest::newRow("a link made harmful by a later one")
        << QList<ZipItem>{{"a", {}, ZipItem::Link, "x/.."}, {"x", {}, ZipItem::Link, "."}, plain} << QStringList{"a"}
        << QStringList{"f ok.txt 2", "l x -> ."};
    QTest::newRow("a link inside a linked folder")
        << QList<ZipItem>{{"y", {}, ZipItem::Link, "."}, {"y/up", {}, ZipItem::Link, ".."}, plain}
        << QStringList{"y/up"} << QStringList{"f ok.txt 2", "l y -> ."};
    QTest::newRow("a link, then a file of the same name")
        << QList<ZipItem>{{"f", {}, ZipItem::Link, "ok.txt"}, {"f", "mine"}, plain} << QStringList{"f"}
        << QStringList{"f ok.txt 2", "l f -> ok.txt"};
    QTest::newRow("a refused link, then a file of the same name")
        << QList<ZipItem>{{"f", {}, ZipItem::Link, "../outside.txt"}, {"f", "mine"}, plain} << QStringList{"f"}
        << QStringList{"f f 4", "f ok.txt 2"};
    QTest::newRow("a link to a folder, then a file inside it")
        << QList<ZipItem>{{"sub/", {}, ZipItem::Dir}, {"d", {}, ZipItem::Link, "sub"}, {"d/f.txt", "through"}, plain}
        << QStringList{"d/f.txt"} << QStringList{"d sub", "f ok.txt 2", "l d -> sub"};
    QTest::newRow("a link to here, then a folder through it")
        << QList<ZipItem>{{"y", {}, ZipItem::Link, "."}, {"y/deep/", {}, ZipItem::Dir}, plain} << QStringList{"y/deep"}
        << QStringList{"f ok.txt 2", "l y -> ."};
}

void ExtractorTest::linkTricks()
{
    QFETCH(QList<ZipItem>, items);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, tree);
    QTemporaryDir parent;
    // outside.txt sits next to dest and must keep its text "keep", whichever link leads to it.
    QFile outside(parent.filePath("outside.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("keep");
    outside.close();
    const QString archive = parent.filePath("tricks.zip");
    QVERIFY(makeZip(archive, items));
    const QString dest = parent.filePath("dest");

    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(namesOf(result.refused), refused);
    for (const QString &line : result.refused)
        QVERIFY2(!line.section(QStringLiteral(": "), 1).isEmpty(), qPrintable(line));
    QCOMPARE(escapesFrom(dest), QStringList());
    tree.sort();
    QCOMPARE(treeOf(dest), tree);
    QCOMPARE(contentOf(parent.filePath("outside.txt")), QByteArray("keep"));
    // The parent holds only what the test made itself, so nothing was created beside dest.
    QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"dest", "outside.txt", "tricks.zip"}));
}

void ExtractorTest::rar5LinkTricks()
{
    // The same tricks in a RAR 5 archive: a link to here, its parent through it, a chain to
    // the root, a link to a folder and a file through it. (The chain is kept short: libarchive's
    // RAR 5 reader ended the listing at a redirection record of 213 bytes.)
    QByteArray climb = "y";
    for (int i = 0; i < 12; ++i)
        climb += "/y";
    for (int i = 0; i < 12; ++i)
        climb += "/..";
    QTemporaryDir parent;
    const QString archive = parent.filePath("tricks.rar");
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(rar5Archive({{"y", {}, "."},
                            {"s", {}, "y/.."},
                            {"passwd", {}, climb + "/etc/passwd"},
                            {"d", {}, "y"},
                            {"d/through.txt", "through", {}},
                            {"ok.txt", "ok", {}}}));
    file.close();
    const QString dest = parent.filePath("dest");

    Extractor extractor;
    QList<EntryInfo> entries;
    // The listing sees all six entries, and the first, y, counts as a symbolic link read from its
    // redirection record.
    QVERIFY(extractor.list(archive, ArchiveKind::Rar, &entries).ok());
    QCOMPARE(entries.size(), 6);
    QVERIFY(entries.at(0).isSymlink);
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Rar, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    // Sorted names: the file written through d, the link up to /etc/passwd, and s -> y/.. are
    // refused; d -> y stays inside and is kept.
    QCOMPARE(namesOf(result.refused), (QStringList{"d/through.txt", "passwd", "s"}));
    QCOMPARE(escapesFrom(dest), QStringList());
    QCOMPARE(treeOf(dest), (QStringList{"f ok.txt 2", "l d -> y", "l y -> ."}));
    QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"dest", "tricks.rar"}));
}

void ExtractorTest::manyFoldersWithLinks()
{
    // More folders than the extractor keeps open at once: each file and link still lands in
    // its own folder, and every link passes the final check.
    QList<ZipItem> items;
    QStringList tree;
    for (int i = 0; i < 600; ++i) {
        const QByteArray folder = "f" + QByteArray::number(i);
        // Each file holds its own folder's name, so its size is that name's length: "f0" gives 2
        // and "f599" gives 4. Each folder also holds a link to its file.
        items << ZipItem{folder + "/file.txt", folder} << ZipItem{folder + "/link", {}, ZipItem::Link, "file.txt"};
        tree << "d " + folder << QStringLiteral("f %1/file.txt %2").arg(QString::fromLatin1(folder)).arg(folder.size())
             << "l " + folder + "/link -> file.txt";
    }
    QTemporaryDir work;
    const QString archive = work.filePath("wide.zip");
    QVERIFY(makeZip(archive, items));
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, work.filePath("dest"), nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(result.refused, QStringList());
    tree.sort();
    QCOMPARE(treeOf(work.filePath("dest")), tree);
}

void ExtractorTest::dosNamesAndClashes()
{
    // 0x82 and 0x81 are é and ü in the DOS code page; without the UTF-8 flag they used to
    // become one replacement character, so the second file silently replaced the first.
    QTemporaryDir work;
    const QString archive = work.filePath("dos.zip");
    QVERIFY(writeRawZip(
        archive, {{"caf\x82.txt", "e"}, {"caf\x81.txt", "u"}, {"same.txt", "first"}, {"same.txt", "second"}}, 0));
    Extractor extractor;
    QList<EntryInfo> entries;
    QVERIFY(extractor.list(archive, ArchiveKind::Zip, &entries).ok());
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(0).name, QStringLiteral("café.txt"));
    QCOMPARE(entries.at(1).name, QStringLiteral("cafü.txt"));
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, work.filePath("dest"), nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(contentOf(work.filePath(QStringLiteral("dest/café.txt"))), QByteArray("e"));
    QCOMPARE(contentOf(work.filePath(QStringLiteral("dest/cafü.txt"))), QByteArray("u"));
    // The first same.txt is kept; the second is refused with a reason that mentions the same name.
    QCOMPARE(contentOf(work.filePath("dest/same.txt")), QByteArray("first"));
    QCOMPARE(result.refused.size(), 1);
    QVERIFY2(result.refused.first().startsWith(u"same.txt: ") && result.refused.first().contains(u"same name"),
             qPrintable(result.refused.first()));

    // A name flagged as UTF-8 stays UTF-8.
    const QString utf8Archive = work.filePath("utf8.zip");
    // With flag 0x0800 set, the name bytes are read as UTF-8.
    QVERIFY(writeRawZip(utf8Archive, {{QStringLiteral("naïve €.txt").toUtf8(), "x"}}, 0x0800));
    QVERIFY(extractor.list(utf8Archive, ArchiveKind::Zip, &entries).ok());
    QCOMPARE(entries.at(0).name, QStringLiteral("naïve €.txt"));
}

void ExtractorTest::invalidUtf8NameIsRefusedAndNamed()
{
    // A name flagged as UTF-8 whose bytes are not: the entry is refused and named (by its
    // place when the name cannot be shown), the rest unpacks.
    QTemporaryDir work;
    const QString archive = work.filePath("bad.zip");
    QVERIFY(writeRawZip(archive, {{"ok.txt", "ok"}, {"bad\xffname.txt", "bad"}}, 0x0800));
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, work.filePath("dest"), nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(result.refused.size(), 1);
    const QString line = result.refused.first();
    // The name is shown either with the bad byte escaped, or by its place among the entries,
    // counted from 1.
    QVERIFY2(line.startsWith(u"bad\\xffname.txt: ") || line.startsWith(u"entry 2: "), qPrintable(line));
    // The reason names the UTF-8 problem, and the name is not treated as empty.
    QVERIFY2(line.contains(u"UTF-8") && !line.contains(u"empty"), qPrintable(line));
    QCOMPARE(treeOf(work.filePath("dest")), QStringList{"f ok.txt 2"});
}

void ExtractorTest::leftoversOfAKilledUnpackAreRemoved()
{
    QTemporaryDir work;
    const QString dest = work.filePath("dest");
    QVERIFY(QDir().mkpath(dest + "/data"));
    // Process ids of processes that ended: a child that has been waited for.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    QVERIFY(gone > 0);
    int status = 0;
    QCOMPARE(waitpid(gone, &status, 0), gone);
    // Part files follow the pattern ".zolix-part-<pid>-<n>", both in the destination root and in a
    // subfolder; these belong to a process that has ended.
    const QStringList leftovers{QStringLiteral("/.zolix-part-%1-1").arg(gone),
                                QStringLiteral("/data/.zolix-part-%1-7").arg(gone)};
    // A part file of a process still running is another unpack at work and stays.
    const QString live = QStringLiteral("/.zolix-part-%1-1").arg(getppid());
    // ".zolix-partial-notes.txt" does not fit the part-file pattern and must not be swept.
    for (const QString &name : leftovers + QStringList{live, "/.zolix-partial-notes.txt"}) {
        QFile file(dest + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1000, 'p'));
    }
    Extractor extractor;
    const ExtractResult result = extractor.extract(fixture("normal.zip"), ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    for (const QString &name : leftovers)
        QVERIFY2(!QFileInfo::exists(dest + name), qPrintable(name));
    QVERIFY(QFileInfo::exists(dest + live));
    QVERIFY(QFileInfo::exists(dest + "/.zolix-partial-notes.txt"));
}

void ExtractorTest::failuresNameEntryAndCauseAndGoOn_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("cause");
    QTest::newRow("a file where a folder is needed") << "file"
                                                     << "blocked/inner.txt"
                                                     << "blocked is a file";
    QTest::newRow("a folder where the file goes") << "folder"
                                                  << "blocked"
                                                  << "folder";
    QTest::newRow("a read-only folder") << "readonly"
                                        << "locked/inner.txt"
                                        << "permission denied";
    // The name is 300 characters long, past the usual 255-byte limit for a single name.
    QTest::newRow("a name over the system's limit") << "long" << QString(300, u'n') << "longer than this system allows";
}

void ExtractorTest::failuresNameEntryAndCauseAndGoOn()
{
    QFETCH(QString, setup);
    QFETCH(QString, entry);
    QFETCH(QString, cause);
    // The superuser is not held back by folder permissions, so this row could not fail as
    // expected.
    if (setup == "readonly" && ::geteuid() == 0)
        QSKIP("a read-only folder does not stop the superuser");
    QTemporaryDir work;
    const QString dest = work.filePath("dest");
    QVERIFY(QDir().mkpath(dest));
    if (setup == "file") {
        QFile file(dest + "/blocked");
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (setup == "folder") {
        QVERIFY(QDir().mkpath(dest + "/blocked/full"));
    } else if (setup == "readonly") {
        QVERIFY(QDir().mkpath(dest + "/locked"));
        // Owner read and search only: nothing can be made inside this folder.
        QVERIFY(QFile::setPermissions(dest + "/locked", QFile::ReadOwner | QFile::ExeOwner));
    }
    const QString archive = work.filePath("a.zip");
    QVERIFY(makeZip(archive, {{"first.txt", "1"}, {entry.toUtf8(), "data"}, {"last.txt", "2"}}));
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    // Write permission is given back before any check, so that a failing check cannot leave a
    // folder that QTemporaryDir is unable to delete.
    QFile::setPermissions(dest + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!result.ok());
    // One failed entry, named first and then "name: cause", makes the whole result not ok, while
    // first.txt and last.txt are still written.
    QCOMPARE(result.failed.size(), 1);
    QVERIFY2(result.failed.first().startsWith(entry + ": "), qPrintable(result.failed.first()));
    QVERIFY2(result.failed.first().contains(cause, Qt::CaseInsensitive), qPrintable(result.failed.first()));
    // The message names the entry and never the part file that was used while writing it.
    QVERIFY2(result.status.message().contains(entry) && !result.status.message().contains("zolix-part"),
             qPrintable(result.status.message()));
    // The entries after the failure are written all the same, and no part file stays.
    QCOMPARE(contentOf(dest + "/first.txt"), QByteArray("1"));
    QCOMPARE(contentOf(dest + "/last.txt"), QByteArray("2"));
    QCOMPARE(treeOf(dest).filter("zolix-part"), QStringList());
}

void ExtractorTest::zipTotalFromCentralDirectory()
{
    QTemporaryDir work;
    const QString archive = work.filePath("sizes.zip");
    QVERIFY(makeZip(archive,
                    {{"a/", {}, ZipItem::Dir},
                     {"a/one", QByteArray(70000, 'a')},
                     {"link", {}, ZipItem::Link, "a/one"},
                     {"two", randomBytes(12345)}}));
    // The total is checked against the one the full listing gives, for an archive made here and
    // for both sample ZIPs.
    for (const QString &path : {archive, fixture("normal.zip"), fixture("stored.zip")}) {
        Extractor extractor;
        QList<EntryInfo> entries;
        QVERIFY(extractor.list(path, ArchiveKind::Zip, &entries).ok());
        const std::optional<qint64> total = Extractor::zipTotalSize(path);
        QVERIFY2(total, qPrintable(path));
        QCOMPARE(*total, totalSize(entries));
    }
    // The folder and the link add nothing to the total: only file data counts, 70000 + 12345.
    QCOMPARE(*Extractor::zipTotalSize(archive), 70000 + 12345);
    // Returns no value for a RAR archive or a missing file.
    QVERIFY(!Extractor::zipTotalSize(fixture("rar5-multi.rar")));
    QVERIFY(!Extractor::zipTotalSize(work.filePath("missing.zip")));
}

namespace {

// l0 -> ., then each lK -> lK-1/lK-1/lK-1/lK-1: resolved naively, the work grows fourfold per link.
QList<ZipItem> fanOut(int links)
{
    // l0 -> . is the destination itself, so any path through it stays inside.
    QList<ZipItem> items{{"l0", {}, ZipItem::Link, "."}};
    for (int k = 1; k < links; ++k) {
        const QByteArray before = "l" + QByteArray::number(k - 1);
        items << ZipItem{
            "l" + QByteArray::number(k), {}, ZipItem::Link, before + '/' + before + '/' + before + '/' + before};
    }
    items << ZipItem{"ok.txt", "ok"};
    return items;
}

} // namespace

void ExtractorTest::linkFanOutIsBounded_data()
{
    QTest::addColumn<int>("links");
    QTest::addColumn<QStringList>("kept");
    // l1 follows 4 links, l2 20, l3 84: past the bound of 40, as the kernel would refuse it. The
    // links after a refused one name a missing path and lead nowhere outside.
    QTest::newRow("3 links") << 3 << QStringList{"l0", "l1", "l2"};
    // l3 is refused; l4 and the links after it go through a missing l3, lead nowhere, and are
    // kept.
    QTest::newRow("15 links") << 15 << QStringList{"l0", "l1", "l2",  "l4",  "l5",  "l6",  "l7",
                                                   "l8", "l9", "l10", "l11", "l12", "l13", "l14"};
    // An empty list means that only the count is checked: each of the 60 links is either made or
    // refused.
    QTest::newRow("60 links") << 60 << QStringList();
}

void ExtractorTest::linkFanOutIsBounded()
{
    QFETCH(int, links);
    QFETCH(QStringList, kept);
    QTemporaryDir work;
    const QString archive = work.filePath("fan.zip");
    QVERIFY(makeZip(archive, fanOut(links)));
    const QString dest = work.filePath("dest");
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    // Only archives with at least four links contain l3.
    if (links >= 4) {
        QVERIFY(namesOf(result.refused).contains("l3"));
        const QString l3 = result.refused.filter(QRegularExpression("^l3: ")).value(0);
        QVERIFY2(l3.contains("more than 40 links"), qPrintable(l3));
    } else {
        QCOMPARE(result.refused, QStringList());
    }
    QCOMPARE(escapesFrom(dest), QStringList());
    QCOMPARE(readAll(dest + "/ok.txt"), QByteArray("ok"));
    QStringList made;
    for (const QString &line : treeOf(dest)) {
        if (line.startsWith("l "))
            made << line.section(u' ', 1, 1);
    }
    if (!kept.isEmpty()) {
        std::sort(kept.begin(), kept.end());
        std::sort(made.begin(), made.end());
        QCOMPARE(made, kept);
    } else {
        QCOMPARE(made.size() + result.refused.size(), links);
    }
    // The links kept before the refused one resolve on this system (no "too many levels of links").
    QCOMPARE(readAll(dest + "/l2/ok.txt"), QByteArray("ok"));
}

void ExtractorTest::stopEndsTheWorkingOutOfALink()
{
    QTemporaryDir work;
    Destination destination;
    // The destination is opened directly at the temporary folder's canonical path, without any
    // archive.
    const zolix::Status opened = destination.open(QFileInfo(work.path()).canonicalFilePath());
    QVERIFY2(opened.ok(), qPrintable(opened.message()));
    std::atomic<bool> stop{false};
    // The flag is shared by pointer; setting it later, in this function, is seen by the calls that
    // follow.
    destination.setStopFlag(&stop);
    QVERIFY(destination.makeSymlink("here", ".").ok());
    // Nothing to follow yet: a stop is not looked at.
    stop = true;
    // The target does not exist, so no link has to be followed and the link is accepted despite
    // the stop.
    QVERIFY(destination.makeSymlink("plain", "missing/name").ok());
    // Following a link looks at it.
    const Destination::Outcome outcome = destination.makeSymlink("through", "here/here");
    QCOMPARE(outcome.kind, Destination::Outcome::Stopped);
    // The links accepted before the stop are judged again and made all the same.
    QVERIFY(destination.makeSymlink("again", "here/plain").ok() == false);
    // finish makes the two links accepted before the stop and lists nothing as refused or failed;
    // the stopped "through" and the rejected "again" are not made.
    const Destination::Finish finished = destination.finish();
    QCOMPARE(finished.refused, QStringList());
    QCOMPARE(finished.failed, QStringList());
    QCOMPARE(treeOf(work.path()), (QStringList{"l here -> .", "l plain -> missing/name"}));
}

void ExtractorTest::killedUnpackLeavesNoLink()
{
    // a -> b/.. is harmless while b is missing; b -> . then makes it lead above. An unpack
    // killed during the large file after them must leave neither link.
    QTemporaryDir work;
    const QString archive = work.filePath("late.zip");
    QVERIFY(makeZip(archive,
                    {{"a", {}, ZipItem::Link, "b/.."},
                     {"b", {}, ZipItem::Link, "."},
                     {"sub/", {}, ZipItem::Dir},
                     {"sub/inner", {}, ZipItem::Link, "../big.bin"},
                     {"big.bin", randomBytes(4 * 1024 * 1024)}}));
    const QString dest = work.filePath("dest");
    // The pipe tells the parent that the child has reached its first step; the child then stops
    // itself, so that it is killed in the middle of the large file.
    int pipeFds[2];
    QCOMPARE(::pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        Extractor extractor;
        Recorder events;
        events.onEvent = [&](const QString &event) {
            if (!isStep(event))
                return;
            const char ready = 'r';
            if (::write(pipeFds[1], &ready, 1) == 1)
                ::raise(SIGSTOP);
        };
        extractor.extract(archive, ArchiveKind::Zip, dest, &events);
        // Reached only if extract returns; WIFSIGNALED below shows that the child was killed
        // first.
        _exit(3);
    }
    QVERIFY(child > 0);
    ::close(pipeFds[1]);
    char got = 0;
    const ssize_t read = ::read(pipeFds[0], &got, 1);
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QCOMPARE(read, ssize_t(1));
    QVERIFY(WIFSIGNALED(status));
    // The part file of the large one stays until the next unpack sweeps it.
    QCOMPARE(treeOf(dest).filter(QRegularExpression("^(?!f \\.zolix-part-)")), QStringList{"d sub"});

    // The next unpack of the same archive makes only the links that stay inside.
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(namesOf(result.refused), QStringList{"a"});
    // The next run sweeps the part file, refuses a (b -> . makes b/.. lead above), and keeps
    // sub/inner -> ../big.bin.
    QCOMPARE(treeOf(dest), (QStringList{"d sub", "f big.bin 4194304", "l b -> .", "l sub/inner -> ../big.bin"}));
    QCOMPARE(escapesFrom(dest), QStringList());
}

void ExtractorTest::linksAreMadeAfterEveryOtherEntry()
{
    // At the first block of the last file, no link of the archive stands yet; a link standing
    // from before is replaced at the end, never written through.
    QTemporaryDir work;
    const QString dest = work.filePath("dest");
    QVERIFY(QDir().mkpath(dest));
    QVERIFY(QDir().mkpath(work.filePath("elsewhere")));
    // shared starts out as a link to a folder outside, made before the archive is unpacked.
    QVERIFY(QFile::link(work.filePath("elsewhere"), dest + "/shared"));
    const QString archive = work.filePath("order.zip");
    QVERIFY(makeZip(archive,
                    {{"one.txt", "1"},
                     {"to-one", {}, ZipItem::Link, "one.txt"},
                     {"shared", {}, ZipItem::Link, "one.txt"},
                     {"shared/x.txt", "through"},
                     {"two.txt", "2"}}));
    Extractor extractor;
    Recorder events;
    QStringList treeDuringLastFile;
    events.onEvent = [&](const QString &event) {
        if (event == u"start two.txt 1")
            treeDuringLastFile = treeOf(dest);
    };
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, &events);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    // Neither archive link exists at that point, and nothing has been written under shared/.
    QCOMPARE(treeDuringLastFile.filter(QRegularExpression("^l (to-one|shared/)")), QStringList());
    QCOMPARE(namesOf(result.refused), QStringList{"shared/x.txt"});
    // shared is now the archive's link to one.txt, which replaced the earlier link to the outside
    // folder.
    QCOMPARE(treeOf(dest), (QStringList{"f one.txt 1", "f two.txt 1", "l shared -> one.txt", "l to-one -> one.txt"}));
    QCOMPARE(QDir(work.filePath("elsewhere")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}
void ExtractorTest::damagedFileLeavesNoFolderMadeForIt()
{
    // A file whose data is damaged, in folders nothing else uses: neither it nor the folders
    // made for it stay. A folder that was there, or that a whole file went into, stays.
    QTemporaryDir work;
    const QString archive = work.filePath("damaged.zip");
    const QByteArray name = "made/up/name.bin";
    QVERIFY(makeZip(archive,
                    {{"kept/whole.txt", "whole"},
                     {"kept/" + name, randomBytes(100000)},
                     {name, randomBytes(100000)},
                     {"ok.txt", "ok"}}));
    QByteArray bytes = readAll(archive);
    // Inside the data of the third entry: its CRC no longer matches.
    const qsizetype second = bytes.indexOf("kept/" + name);
    const qsizetype third = bytes.indexOf(name, second + 5 + name.size());
    QVERIFY(second > 0 && third > second);
    // 50000 bytes past the third entry's name lies inside its data, which is around 100000 bytes
    // of random content.
    const qsizetype at = third + name.size() + 50000;
    for (qsizetype i = at; i < at + 16; ++i)
        bytes[i] = char(~bytes.at(i));
    QVERIFY(zolix::test::writeFile(archive, bytes));
    const QString dest = work.filePath("dest");
    // made already exists before extraction, so it stays; only made/up, which was made for the
    // damaged file, goes.
    QVERIFY(QDir().mkpath(dest + "/made"));
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY(!result.ok());
    QCOMPARE(result.incomplete, QStringList{QString::fromLatin1(name)});
    QCOMPARE(treeOf(dest),
             (QStringList{"d kept", "d kept/made", "d kept/made/up", "d made", "f kept/made/up/name.bin 100000",
                          "f kept/whole.txt 5", "f ok.txt 2"}));
}

void ExtractorTest::rar5JunctionIsRefusedAsOne()
{
    // The library passes over a junction's record and hands it out as a plain entry: it is
    // refused by its kind, as is a copy of another file, and never made as a file or folder.
    QTemporaryDir work;
    const QString archive = work.filePath("junction.rar");
    QVERIFY(zolix::test::writeFile(archive,
                                   rar5Archive({{"ok.txt", "ok", {}},
                                                {"j", {}, "\\??\\C:\\Windows", 3},
                                                {"copy.txt", {}, "ok.txt", 5},
                                                {"l", {}, "ok.txt", 1}})));
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Rar, work.filePath("dest"), nullptr);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(result.refused,
             (QStringList{"j: it is a Windows junction, which always leads to an absolute path",
                          "copy.txt: it is a copy of another entry, which cannot be unpacked here"}));
    QCOMPARE(treeOf(work.filePath("dest")), (QStringList{"f ok.txt 2", "l l -> ok.txt"}));
}

// Starts a QCoreApplication without a GUI and runs every private slot in turn.
QTEST_GUILESS_MAIN(ExtractorTest)
#include "tst_extractor.moc"
