// The archive extractor on the sample archives, on archives made here, and under stop requests.
#include "Extractor.h"
#include "Progress.h"
#include "TestFiles.h"
#include "TestZip.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace zolix::install;
using zolix::test::makeZip;
using zolix::test::treeOf;
using zolix::test::ZipItem;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(ZOLIX_FIXTURES_DIR "/") + name;
}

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
    QStringList events;
    std::function<void(const QString &)> onEvent;

    void zipEntryStarted(const QString &name, qint64 size) override
    {
        record(QStringLiteral("start %1 %2").arg(name).arg(size));
    }
    void zipBlock() override { record(QStringLiteral("block")); }
    void zipBatchEnded() override { record(QStringLiteral("end")); }
    void rarListed(qint64 size) override { record(QStringLiteral("listed %1").arg(size)); }
    void rarListingEnded(qint64 total) override { record(QStringLiteral("listing %1").arg(total)); }
    void rarData(qint64 bytesInEntry) override { record(QStringLiteral("data %1").arg(bytesInEntry)); }
    void rarEntryExtracted(qint64 size) override { record(QStringLiteral("done %1").arg(size)); }

private:
    void record(const QString &event)
    {
        events << event;
        if (onEvent)
            onEvent(event);
    }
};

const QStringList normalZipTree{"d data", "f data/values.csv 60000", "f empty.txt 0", "f readme.txt 40000"};
const QStringList rar5MultiTree{"d testdir",        "f test.bin 1200",  "f test1.bin 4096", "f test2.bin 4096",
                                "f test3.bin 4096", "f test4.bin 4096", "f test5.bin 4096", "f test6.bin 4096"};
const QByteArray readmeSha = "1527c9cf63894ec79955cd67af4e8e60140e0179d3e5897e6fe306da1e59e21f";
const QByteArray valuesSha = "611b5c66172188f69d96732351db412a8b5b4694c22910df15741642544fa90e";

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
};

void ExtractorTest::initTestCase()
{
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
    QTest::newRow("corrupt.zip") << "corrupt.zip" << false << QStringList{"d data", "f readme.txt 40000"}
                                 << QStringList{"data/values.csv"}
                                 << QStringList{"corrupt.zip", "data/values.csv", "damaged"}
                                 << QStringList{"readme.txt=" + readmeSha};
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
    const ExtractResult result = extractor.extract(fixture(archive), *kindForPath(archive), dest.path(), nullptr);
    QCOMPARE(result.ok, ok);
    QVERIFY(!result.stopped);
    tree.sort();
    QCOMPARE(treeOf(dest.path()), tree);
    QCOMPARE(result.incomplete, incomplete);
    QVERIFY(result.refused.isEmpty());
    QCOMPARE(result.error.isEmpty(), ok);
    QVERIFY(!result.error.contains(u'\n'));
    for (const QString &part : errorParts)
        QVERIFY2(result.error.contains(part, Qt::CaseInsensitive), qPrintable(result.error));
    for (const QString &check : sha256) {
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
    QString error;
    QCOMPARE(extractor.list(fixture(archive), *kindForPath(archive), &listed, &error), ok);
    QStringList lines;
    for (const EntryInfo &entry : listed) {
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
    QVERIFY2(error.contains(errorPart, Qt::CaseInsensitive), qPrintable(error));
}

void ExtractorTest::unreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "-" for no file at all
    QTest::newRow("missing") << "missing.zip" << QByteArray("-");
    QTest::newRow("empty file") << "empty.rar" << QByteArray();
    QTest::newRow("text named .zip") << "notes.zip" << QByteArray("just some text, not an archive\n");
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
    const QString dest = work.filePath("dest");
    Extractor extractor;
    Recorder events;
    const ExtractResult result = extractor.extract(archive, *kindForPath(name), dest, &events);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(archive), qPrintable(result.error));
    QCOMPARE(treeOf(dest), QStringList());
    if (kindForPath(name) == ArchiveKind::Zip)
        QCOMPARE(events.events, QStringList{"end"});
}

void ExtractorTest::zipEvents()
{
    // Blocks are counted per entry, the last short block included: 40000 bytes make
    // two reports, 60000 two more, the empty file none.
    QTemporaryDir dest;
    Extractor extractor;
    Recorder events;
    QVERIFY(extractor.extract(fixture("normal.zip"), ArchiveKind::Zip, dest.path(), &events).ok);
    QCOMPARE(events.events,
             (QStringList{"start readme.txt 40000", "block", "block", "start data/values.csv 60000", "block", "block",
                          "start empty.txt 0", "end"}));

    QList<EntryInfo> entries;
    QVERIFY(extractor.list(fixture("normal.zip"), ArchiveKind::Zip, &entries, nullptr));
    QCOMPARE(totalSize(entries), 100000);
    QList<int> shown;
    qint64 zipProgress = 0;
    for (const QString &event : std::as_const(events.events)) {
        if (event == u"block") {
            zipProgress += ZipBlockBytes;
            shown << percentFor(zipProgress, totalSize(entries));
        }
    }
    QCOMPARE(shown, (QList<int>{33, 66, 98, 100}));
}

void ExtractorTest::rarEvents()
{
    QTemporaryDir dest;
    Extractor extractor;
    Recorder events;
    QVERIFY(extractor.extract(fixture("rar5-multi.rar"), ArchiveKind::Rar, dest.path(), &events).ok);

    // The listing pass comes first and adds up to the total.
    const QStringList listing{"listed 0",    "listed 1200", "listed 4096", "listed 4096",  "listed 4096",
                              "listed 4096", "listed 4096", "listed 4096", "listing 25776"};
    QCOMPARE(events.events.mid(0, listing.size()), listing);

    // Then each entry's data (bytes so far in that entry) and its end.
    qint64 rarDone = 0;
    qint64 inEntry = 0;
    int entriesDone = 0;
    int lastPercent = 0;
    for (const QString &event : events.events.mid(listing.size())) {
        const qint64 value = event.section(u' ', 1).toLongLong();
        if (event.startsWith(u"data ")) {
            QVERIFY2(value > inEntry, qPrintable(event));
            inEntry = value;
            lastPercent = percentFor(rarDone + inEntry, 25776);
        } else {
            QVERIFY2(event.startsWith(u"done "), qPrintable(event));
            QCOMPARE(inEntry, value); // the data of an entry adds up to its size
            rarDone += value;
            inEntry = 0;
            ++entriesDone;
        }
    }
    QCOMPARE(entriesDone, 8);
    QCOMPARE(rarDone, 25776);
    QCOMPARE(lastPercent, 100);
}

void ExtractorTest::zipStopsAtNextBlock()
{
    QTemporaryDir work;
    const QString archive = work.filePath("big.zip");
    const QByteArray big = randomBytes(1024 * 1024);
    QVERIFY(makeZip(archive, {{"big.bin", big}, {"after.txt", "after"}}));
    const QString dest = work.filePath("dest");

    Extractor extractor;
    Recorder events;
    int blocks = 0;
    events.onEvent = [&](const QString &event) {
        if (event == u"block" && ++blocks == 3)
            extractor.requestStop();
    };
    const ExtractResult stopped = extractor.extract(archive, ArchiveKind::Zip, dest, &events);
    QVERIFY(stopped.stopped);
    QVERIFY(!stopped.ok);
    QVERIFY(stopped.error.isEmpty());
    QCOMPARE(events.events, (QStringList{"start big.bin 1048576", "block", "block", "block", "end"}));
    // The file cut short by the stop is not left behind, and nothing after it starts.
    QCOMPARE(treeOf(dest), QStringList());

    // A new extraction after a stop runs normally.
    events.onEvent = nullptr;
    events.events.clear();
    const ExtractResult again = extractor.extract(archive, ArchiveKind::Zip, dest, &events);
    QVERIFY(again.ok);
    QVERIFY(!again.stopped);
    QCOMPARE(events.events.count(QStringLiteral("block")), 33);
    QCOMPARE(treeOf(dest), (QStringList{"f after.txt 5", "f big.bin 1048576"}));
    QCOMPARE(contentOf(dest + "/big.bin"), big);
}

void ExtractorTest::rarStopCompletesCurrentEntry()
{
    QTemporaryDir dest;
    Extractor extractor;
    Recorder events;
    events.onEvent = [&](const QString &event) {
        if (event.startsWith(u"data "))
            extractor.requestStop();
    };
    const ExtractResult stopped = extractor.extract(fixture("rar5-multi.rar"), ArchiveKind::Rar, dest.path(), &events);
    QVERIFY(stopped.stopped);
    QVERIFY(!stopped.ok);
    QVERIFY(stopped.error.isEmpty());
    // The stop came during test.bin: it is completed, test1.bin never starts.
    QCOMPARE(treeOf(dest.path()), (QStringList{"d testdir", "f test.bin 1200"}));
    QCOMPARE(events.events.filter(QStringLiteral("done ")), (QStringList{"done 0", "done 1200"}));
    QCOMPARE(sha256Of(dest.filePath("test.bin")),
             QByteArray("588870a2dade35c2650fbb7898c9a9c7f21fce7c281198604e8d0c9737f2c375"));

    events.onEvent = nullptr;
    const ExtractResult again = extractor.extract(fixture("rar5-multi.rar"), ArchiveKind::Rar, dest.path(), &events);
    QVERIFY(again.ok);
    QCOMPARE(treeOf(dest.path()), rar5MultiTree);
}

void ExtractorTest::earlierStopRequestIsCleared()
{
    for (const QString &archive : {QStringLiteral("normal.zip"), QStringLiteral("rar5-multi.rar")}) {
        QTemporaryDir dest;
        Extractor extractor;
        extractor.requestStop();
        const ExtractResult result = extractor.extract(fixture(archive), *kindForPath(archive), dest.path(), nullptr);
        QVERIFY2(result.ok, qPrintable(archive));
        QVERIFY(!result.stopped);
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
    QVERIFY2(result.ok, qPrintable(result.error));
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
    old.write(QByteArray(50000, 'x'));
    old.close();
    QFile readOnly(dest + "/data/values.csv");
    QVERIFY(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("old");
    readOnly.close();
    QVERIFY(readOnly.setPermissions(QFile::ReadOwner));
    // An existing link at a file's name is replaced, never followed.
    QFile outside(work.filePath("outside.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("keep");
    outside.close();
    QVERIFY(QFile::link(work.filePath("outside.txt"), dest + "/empty.txt"));

    Extractor extractor;
    const ExtractResult result = extractor.extract(fixture("normal.zip"), ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok, qPrintable(result.error));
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

    const QString dest = parent.filePath("dest");
    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok, qPrintable(result.error));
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
    QVERIFY(QFile::link(work.filePath("outside"), dest + "/away"));

    Extractor extractor;
    const ExtractResult result = extractor.extract(archive, ArchiveKind::Zip, dest, nullptr);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.refused.size(), 2);
    QVERIFY(result.refused.at(0).startsWith(u"inner/file.txt: "));
    QVERIFY(result.refused.at(1).startsWith(u"away/evil.txt: "));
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
        extractor.list(fixture("rar4-unicode-empty.rar"), ArchiveKind::Rar, &entries, nullptr);
        result = extractor.extract(fixture("rar4-unicode-empty.rar"), ArchiveKind::Rar, dest.path(), nullptr);
    });
    worker.join();
    const bool stillC = QByteArray(std::setlocale(LC_ALL, nullptr)) == "C";
    std::setlocale(LC_ALL, previous.c_str());
    QVERIFY(stillC);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries.last().name, QStringLiteral("abcdefghijklmnopqrsテスト.txt"));
    QCOMPARE(treeOf(dest.path()).size(), 6);
    QVERIFY(QFileInfo(dest.filePath(QStringLiteral("表だよ/新しいフォルダ/新規テキスト ドキュメント.txt"))).isFile());
}

QTEST_GUILESS_MAIN(ExtractorTest)
#include "tst_extractor.moc"
