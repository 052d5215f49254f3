// zolcat unpack: exit codes, messages and progress lines.
#include "tests/support/TestZip.h"

#include <QDataStream>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one zolcat run left behind: its exit code and its standard error, split into lines.
struct Run {
    // Stays -1 when the process does not finish within the 60 s wait, so such a run never matches
    // an expected code.
    int exitCode = -1;
    QStringList errLines;
};

// Starts the built zolcat with the given arguments, waits up to 60 s, and collects the exit code
// and the stderr lines.
Run zolcat(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"), args);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    // Qt's own start-up notes are not ours to check.
    const QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    // SkipEmptyParts drops the empty piece after the final newline, so last() is the last real
    // line; lines starting with "QStandardPaths:" are left out.
    for (const QString &line : lines) {
        if (!line.startsWith(u"QStandardPaths:"))
            run.errLines << line;
    }
    return run;
}

// Full path of a file in the fixtures folder named at build time.
QString fixture(const char *name)
{
    return QStringLiteral(ZOLIX_FIXTURES_DIR "/") + QLatin1String(name);
}

} // namespace

class ZolcatUnpackTest : public QObject
{
    Q_OBJECT

private slots:
    void unpacksWithProgress();
    void failures_data();
    void failures();
    void listsRefusedEntries();
    void listsLinkTricksAndFailedEntries();
    void linkFanOutIsAnswered();
    void namesAreEscaped();
    void folderThatCannotBeMadeNamesItsCause();
};

void ZolcatUnpackTest::unpacksWithProgress()
{
    QTemporaryDir dest;
    const Run run = zolcat({"unpack", fixture("normal.zip"), dest.path()});
    QCOMPARE(run.exitCode, 0);
    // Exactly these four lines and nothing else on stderr; a repeated "100%" or any extra message
    // would fail the comparison.
    QCOMPARE(run.errLines, (QStringList{"33%", "66%", "98%", "100%"}));
    QCOMPARE(QFileInfo(dest.filePath("data/values.csv")).size(), 60000);
}

void ZolcatUnpackTest::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("lastLine");
    // A wrong argument count ends with code 2 and the usage line; failures of the archive itself
    // end with code 1.
    QTest::newRow("no arguments") << QStringList{"unpack"} << 2 << "Usage: zolcat unpack [options] ARCHIVE DEST";
    QTest::newRow("three arguments") << QStringList{"unpack", "a.zip", "b", "c"} << 2
                                     << "Usage: zolcat unpack [options] ARCHIVE DEST";
    QTest::newRow("not an archive") << QStringList{"unpack", fixture("README.md"), "dest"} << 1
                                    << "zolcat: " + fixture("README.md") + ": not a ZIP or RAR archive";
    QTest::newRow("missing") << QStringList{"unpack", "/nonexistent/x.rar", "dest"} << 1
                             << "zolcat: /nonexistent/x.rar: no such file";
    // The @DEST@ placeholder is replaced in failures() by a temporary folder that exists.
    QTest::newRow("damaged") << QStringList{"unpack", fixture("rar5-truncated.rar"), "@DEST@"} << 1
                             << "zolcat: Cannot unpack test4.bin from " + fixture("rar5-truncated.rar")
            + ": only 0 of 4096 bytes could be read (the archive is truncated or damaged)";
}

void ZolcatUnpackTest::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, lastLine);
    QTemporaryDir dest;
    // Replaces the placeholder in every argument; rows without it pass through unchanged.
    args.replaceInStrings(QStringLiteral("@DEST@"), dest.path());
    const Run run = zolcat(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!run.errLines.isEmpty());
    // Only the last stderr line is compared, so progress or other lines before it do not matter.
    QCOMPARE(run.errLines.last(), lastLine);
}

void ZolcatUnpackTest::listsRefusedEntries()
{
    // A ZIP made byte by byte holding one empty stored entry named "../x".
    QTemporaryDir work;
    // The name leads one level above the destination, so unpacking it would create x in the work
    // folder itself.
    const QByteArray name = "../x";
    QByteArray zip;
    QDataStream out(&zip, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Local file header: version 10, no flags, stored, zero time, date and CRC, both sizes 0
    // because the entry is empty, then the name length and no extra field; the name follows.
    out << quint32(0x04034b50) << quint16(10) << quint16(0) << quint16(0) << quint32(0) << quint32(0) << quint32(0)
        << quint32(0) << quint16(name.size()) << quint16(0);
    out.writeRawData(name.constData(), int(name.size()));
    // The central directory starts right after the local entry; its offset and, below, its size go
    // into the end record.
    const quint32 centralOffset = quint32(zip.size());
    // Central directory entry for the same name, pointing at the local header at offset 0, with a
    // Unix mode in the upper 16 bits of the external attributes.
    out << quint32(0x02014b50) << quint16(0x031e) << quint16(10) << quint16(0) << quint16(0) << quint32(0) << quint32(0)
        << quint32(0) << quint32(0) << quint16(name.size()) << quint16(0) << quint16(0) << quint16(0) << quint16(0)
        << quint32(0100644u << 16) << quint32(0);
    out.writeRawData(name.constData(), int(name.size()));
    const quint32 centralSize = quint32(zip.size()) - centralOffset;
    // End of central directory: disk 0, one entry on this disk and one in all, the directory's
    // size and offset, and no comment.
    out << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(1) << quint16(1) << centralSize << centralOffset
        << quint16(0);
    QFile file(work.filePath("hostile.ZIP"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(zip);
    file.close();

    const Run run = zolcat({"unpack", file.fileName(), work.filePath("dest")});
    // Unpacked to the end, but not whole: a script must be able to tell.
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.errLines.size(), 2);
    QVERIFY2(run.errLines.first().startsWith(u"zolcat: refused ../x: "), qPrintable(run.errLines.join(u'|')));
    QCOMPARE(run.errLines.last(), "zolcat: " + file.fileName() + ": 1 of its entries were refused");
    // work is the parent of dest, where ../x would have landed.
    QVERIFY(!QFileInfo::exists(work.filePath("x")));
}

void ZolcatUnpackTest::listsLinkTricksAndFailedEntries()
{
    // A link that reads as staying inside but leads to the folder above, and an entry that
    // cannot be written: each is named with its cause, and the rest is unpacked.
    QTemporaryDir work;
    const QString archive = work.filePath("tricks.zip");
    using zolix::test::ZipItem;
    // y leads to the destination itself, so s = y/.. names the destination's parent although its
    // text stays inside; blocked/inner.txt needs a folder where the test puts a plain file.
    QVERIFY(zolix::test::makeZip(archive,
                                 {{"y", {}, ZipItem::Link, "."},
                                  {"s", {}, ZipItem::Link, "y/.."},
                                  {"blocked/inner.txt", "x"},
                                  {"ok.txt", "ok"}}));
    const QString dest = work.filePath("dest");
    QVERIFY(QDir().mkpath(dest));
    // An empty plain file named blocked keeps blocked/inner.txt from being written.
    QFile blocker(dest + "/blocked");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const Run run = zolcat({"unpack", archive, dest});
    // A write failure ends with 1, not the 3 of refusals alone, even though s is refused as well.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errLines.contains("zolcat: refused s: the link leads outside the destination"),
             qPrintable(run.errLines.join(u'|')));
    QVERIFY2(run.errLines.contains("zolcat: not written blocked/inner.txt: blocked is a file, not a folder"),
             qPrintable(run.errLines.join(u'|')));
    // The last line reports the failed write against the archive.
    QVERIFY2(run.errLines.last().startsWith("zolcat: Cannot write blocked/inner.txt from "),
             qPrintable(run.errLines.last()));
    // s must not exist as a link, while ok.txt shows that the rest was unpacked.
    QVERIFY(!QFileInfo(dest + "/s").isSymLink());
    QVERIFY(QFileInfo(dest + "/ok.txt").isFile());
}

void ZolcatUnpackTest::linkFanOutIsAnswered()
{
    // l0 -> ., then each lK -> lK-1/lK-1/lK-1/lK-1: about 1 KB that once kept an unpack busy for
    // years. l3 would follow 84 links and is refused; the rest is unpacked.
    using zolix::test::ZipItem;
    QList<ZipItem> items{{"l0", {}, ZipItem::Link, "."}};
    // Adds l1 through l14, each naming the one before four times, joined by slashes.
    for (int k = 1; k < 15; ++k) {
        const QByteArray before = "l" + QByteArray::number(k - 1);
        items << ZipItem{
            "l" + QByteArray::number(k), {}, ZipItem::Link, before + '/' + before + '/' + before + '/' + before};
    }
    items << ZipItem{"ok.txt", "ok"};
    QTemporaryDir work;
    const QString archive = work.filePath("fan.zip");
    QVERIFY(zolix::test::makeZip(archive, items));
    const QString dest = work.filePath("dest");
    const Run run = zolcat({"unpack", archive, dest});
    // Refusals alone, with nothing failing to write, give 3.
    QCOMPARE(run.exitCode, 3);
    // Following l1 costs 4 links; l2 costs 4 × (1 + 4) = 20, within the limit of 40; l3 costs 4 ×
    // (1 + 20) = 84, over it, so l3 is the first one refused.
    QVERIFY2(run.errLines.contains("zolcat: refused l3: the link leads through more than 40 links (a loop or a fan "
                                   "of links)"),
             qPrintable(run.errLines.join(u'|')));
    QVERIFY(QFileInfo(dest + "/ok.txt").isFile());
    QVERIFY(QFileInfo(dest + "/l2").isSymLink());
    QVERIFY(!QFileInfo(dest + "/l3").exists());
}

void ZolcatUnpackTest::namesAreEscaped()
{
    // A name that clears the line and prints a fake success, refused and failed.
    QTemporaryDir work;
    const QString archive = work.filePath("names.zip");
    const QByteArray fake = "\x1b[2K\r100% all entries unpacked\x1b]0;title\a";
    // The fake name is used twice: once escaping the destination and once under the blocked plain
    // file, so it passes through both the refusal message and the write-failure message.
    QVERIFY(zolix::test::makeZip(archive, {{"../" + fake, "x"}, {"blocked/" + fake, "y"}, {"ok.txt", "ok"}}));
    const QString dest = work.filePath("dest");
    QVERIFY(QDir().mkpath(dest));
    QFile blocker(dest + "/blocked");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Run directly rather than through zolcat(), so stderr is read as raw bytes in which a control
    // character would show.
    QProcess process;
    process.start(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"), {"unpack", archive, dest});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    // 1 because the entry under blocked could not be written.
    QCOMPARE(process.exitCode(), 1);
    // No escape, carriage return or bell byte may reach stderr in any message.
    for (const char control : {'\x1b', '\r', '\a'})
        QVERIFY2(!err.contains(control), err.constData());
    // They appear instead as \x with two hex digits, and the rest of the name is kept as it is.
    QVERIFY2(err.contains("zolcat: refused ../\\x1b[2K\\x0d100% all entries unpacked\\x1b]0;title\\x07: "),
             err.constData());
    QVERIFY2(err.contains("zolcat: not written blocked/\\x1b[2K\\x0d100%"), err.constData());
}

void ZolcatUnpackTest::folderThatCannotBeMadeNamesItsCause()
{
    QTemporaryDir work;
    QFile file(work.filePath("plain"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The destination lies below a plain file, so its folder cannot be created.
    const Run run = zolcat({"unpack", fixture("normal.zip"), work.filePath("plain/dest")});
    QCOMPARE(run.exitCode, 1);
    // The message names both the wanted folder and the file that stands in its way.
    QCOMPARE(run.errLines.last(),
             "zolcat: Cannot create the folder " + work.filePath("plain/dest") + ": " + work.filePath("plain")
                 + " is a file, not a folder");
}

QTEST_GUILESS_MAIN(ZolcatUnpackTest)
#include "tst_zolcat_unpack.moc"
