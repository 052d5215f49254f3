// zolcat check and zolcat mkiso, through the real program: the findings and exit codes, the
// image's descriptors and execute bits, and the menu started from the image's content.
#include "tests/support/MediumFixture.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

using namespace zolix;
using zolix::medium::MediumBuilder;
using zolix::test::MediumFixture;
using zolix::test::MediumRow;
using zolix::test::readAll;

namespace {

// Folder of the built programs, set at build time; every zolcat run here uses the binary from it,
// not whatever zolcat is on PATH.
const QString BinDir = QStringLiteral(ZOLIX_BIN_DIR);

// Outcome of one child process: the exit code, or -1 after a crash or a timeout, with standard
// output and standard error kept apart so a test can tell findings from messages.
struct Ran {
    int code;
    QByteArray out, err;
};

// Starts the program and waits up to 120 s; an empty workingDir keeps the test's own folder, and
// env defaults to the test's environment.
Ran run(const QString &program, const QStringList &args, const QString &workingDir = {},
           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    // On a timeout the child is killed and waited for, so the QProcess is not destroyed while it
    // still runs; "did not finish" lands in err, where the QVERIFY2 messages show it.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    // A crash maps to -1, which never equals an expected code of 0, 1 or 2; both streams are read
    // only after the child has ended, so they hold everything it wrote.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

Ran zolcat(const QStringList &args)
{
    return run(BinDir + QStringLiteral("/zolcat"), args);
}

// Single-quotes a word for sh; each quote inside becomes '\'' (close, escaped quote, reopen), so
// it's becomes 'it'\''s' and stays one word.
QString shellQuoted(const QString &arg)
{
    QString quoted = arg;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// zolcat with a terminal for its standard streams, as a person runs it: script(1) gives it a
// pseudo-terminal and copies what it shows to its own standard output.
Ran zolcatOnTerminal(const QStringList &args)
{
    // Every word is quoted, so a path with spaces still reaches zolcat as one argument through the
    // single command string that script runs.
    QStringList words{shellQuoted(BinDir + QStringLiteral("/zolcat"))};
    for (const QString &arg : args)
        words << shellQuoted(arg);
    // -q drops script's own start and end lines, -e makes script exit with zolcat's code, and
    // /dev/null takes the typescript. On the pseudo-terminal both of zolcat's streams arrive in
    // r.out.
    return run(QStringLiteral("script"),
               {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-c"), words.join(QLatin1Char(' ')),
                QStringLiteral("/dev/null")});
}

// Sorted names in a folder, hidden ones included and . and .. left out; comparing these lists
// shows that a failed mkiso left no partial or extra file.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Unpacks an ISO image with its Rock Ridge modes, as a Linux mount shows it.
bool unpackImage(const QString &iso, const QString &dest)
{
    // Only the ISO 9660 reader is enabled, so a file in any other format fails to open and the
    // function returns false.
    archive *in = archive_read_new();
    archive_read_support_format_iso9660(in);
    archive *out = archive_write_disk_new();
    // PERM keeps the modes whose execute bits the tests check, TIME keeps the times, and
    // SECURE_NODOTDOT refuses entries whose paths hold "..".
    archive_write_disk_set_options(out, ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    // Reads in 65536-byte blocks; once ok is false the loop stops, but the closing and freeing
    // below still run.
    bool ok = archive_read_open_filename(in, QFile::encodeName(iso).constData(), 65536) == ARCHIVE_OK;
    archive_entry *e = nullptr;
    while (ok && archive_read_next_header(in, &e) == ARCHIVE_OK) {
        // Entry paths are relative to the image's root; they are rewritten under dest, and target
        // lives to the end of the iteration because the entry keeps pointing at its bytes until
        // the header is written.
        const QByteArray target = QFile::encodeName(QDir(dest).filePath(QString::fromUtf8(archive_entry_pathname(e))));
        archive_entry_set_pathname(e, target.constData());
        // Hard link targets are rewritten the same way; left as they were, they would resolve
        // against the test's working folder.
        if (archive_entry_hardlink(e)) {
            const QByteArray link = QFile::encodeName(
                QDir(dest).filePath(QString::fromUtf8(archive_entry_hardlink(e))));
            archive_entry_set_hardlink(e, link.constData());
        }
        // Writable for its owner, so that the test's folder can be removed afterwards; the
        // execute bits stay as the image has them.
        archive_entry_set_perm(e, archive_entry_perm(e) | 0200);
        // A result of ARCHIVE_WARN or better counts as success; only ARCHIVE_FAILED and
        // ARCHIVE_FATAL stop the unpacking.
        ok = archive_write_header(out, e) >= ARCHIVE_WARN;
        const void *block;
        size_t size;
        la_int64_t offset;
        int r;
        // Each block is written at its own offset, so the file's contents land where the image has
        // them; the loop ends when the reader reports the end of the entry.
        while (ok && (r = archive_read_data_block(in, &block, &size, &offset)) == ARCHIVE_OK)
            ok = archive_write_data_block(out, block, size, offset) >= ARCHIVE_WARN;
        ok = ok && archive_write_finish_entry(out) >= ARCHIVE_WARN;
    }
    // The close comes first in the expression so it runs even after an earlier failure; its result
    // and the earlier ones are combined.
    ok = archive_write_close(out) >= ARCHIVE_WARN && ok;
    archive_write_free(out);
    archive_read_free(in);
    return ok;
}

// Two catalogue rows that match the files makeGood puts on the medium: Racer in Games with its run
// file RACER.EXE, and Tidy in Utilities with no run file. The "1" is the size, the field
// checkBrokenMedia lowers to 0.
QList<MediumRow> goodRows()
{
    return {{TableKind::Games, QStringLiteral("Racer"), QStringLiteral("\\GAMES\\RACER.ZIP"), QStringLiteral("1"),
             QStringLiteral("RACER.EXE")},
            {TableKind::Utilities, QStringLiteral("Tidy"), QStringLiteral("\\UTIL\\TIDY.RAR"), QStringLiteral("1"),
             QString()}};
}

// Puts each archive and the run file where goodRows' paths point, then writes the catalogue, so
// check finds nothing to report.
void makeGood(MediumFixture &m)
{
    QVERIFY(m.putSample(QStringLiteral("normal.zip"), QStringLiteral("GAMES/RACER.ZIP")));
    QVERIFY(m.put(QStringLiteral("GAMES/RACER.EXE"), "run"));
    QVERIFY(m.putSample(QStringLiteral("rar5-multi.rar"), QStringLiteral("UTIL/TIDY.RAR")));
    QVERIFY(m.writeCatalogue(goodRows()));
}

} // namespace

// Each slot runs zolcat as a separate process on a medium of its own; the _data slots feed rows to
// the slot of the same name.
class TestZolcatDisc : public QObject
{
    Q_OBJECT

private slots:
    void checkGoodMedium();
    void checkBrokenMedia_data();
    void checkBrokenMedia();
    void checkUsage();
    void mkisoWritesARockRidgeJolietImage();
    void menuStartsFromTheImage();
    void mkisoFailureLeavesNothing();
    void mkisoProgressOnlyOnATerminal_data();
    void mkisoProgressOnlyOnATerminal();
    void mkisoRefusesALongLabel_data();
    void mkisoRefusesALongLabel();
    void mkisoSaysWhichJolietNamesAreCut();
    void mkisoFileLargerThan4GiB();
};

// A clean medium: exit 0, nothing on standard output, which carries only findings, and the summary
// with its counts on standard error.
void TestZolcatDisc::checkGoodMedium()
{
    MediumFixture m;
    makeGood(m);
    const Ran r = zolcat({QStringLiteral("check"), m.path()});
    QVERIFY2(r.code == 0, r.out + r.err);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains("2 rows, 2 archives listed") && r.err.contains("No problems found."), r.err);
}

// Each row breaks the good medium in one way. code is the expected exit: 1 when there is an error,
// 0 when there are only warnings.
void TestZolcatDisc::checkBrokenMedia_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("line"); // the whole of stdout

    QTest::newRow("missing archive") << "missing archive" << 1
                                     << QByteArray("error: Games, \"Racer\", \\GAMES\\RACER.ZIP: the archive is not "
                                                   "on the medium\n");
    QTest::newRow("missing run file") << "missing run file" << 1
                                      << QByteArray("error: Games, \"Racer\", \\GAMES\\RACER.EXE: the run file "
                                                    "RACER.EXE is not beside the archive\n");
    // No line end here: the message goes on with the reader's own error text, so it is compared as
    // a prefix only.
    QTest::newRow("damaged archive") << "damaged archive" << 1
                                     << QByteArray("error: Utilities, \"Tidy\", \\UTIL\\TIDY.RAR: the archive cannot "
                                                   "be read: ");
    QTest::newRow("understated size") << "understated size" << 0
                                      << QByteArray("warning: Games, \"Racer\", \\GAMES\\RACER.ZIP: Size(MB) is 0, "
                                                    "but the archive unpacks to 0.1 MB: the menu counts the archive's "
                                                    "size\n");
    // 70 characters in a single name, over the 64 that a Joliet image holds.
    QTest::newRow("name too long") << "name too long" << 0
                                   << QByteArray("warning: \\GAMES\\") + QByteArray(70, 'x')
            + QByteArray(": the name has 70 characters; a Joliet image holds at most 64\n");
    // 750.0 MB against a 700 MB CD.
    QTest::newRow("over capacity") << "over capacity" << 0
                                   << QByteArray("warning: the medium takes 750.0 MB, more than a CD holds (700 MB)\n");
}

// Starts from the good medium and applies the row's breakage, so only that one finding should
// appear.
void TestZolcatDisc::checkBrokenMedia()
{
    QFETCH(QString, breakage);
    QFETCH(int, code);
    QFETCH(QByteArray, line);
    MediumFixture m;
    makeGood(m);
    QList<MediumRow> rows = goodRows();
    if (breakage == QLatin1String("missing archive")) {
        QVERIFY(QFile::remove(m.file(QStringLiteral("GAMES/RACER.ZIP"))));
    } else if (breakage == QLatin1String("missing run file")) {
        QVERIFY(QFile::remove(m.file(QStringLiteral("GAMES/RACER.EXE"))));
    } else if (breakage == QLatin1String("damaged archive")) {
        QVERIFY(m.putSample(QStringLiteral("rar5-truncated.rar"), QStringLiteral("UTIL/TIDY.RAR")));
    } else if (breakage == QLatin1String("understated size")) {
        // The catalogue is rewritten with size 0 while the archive unpacks to 0.1 MB: a warning
        // only, so the exit code stays 0.
        rows[0].size = QStringLiteral("0");
        QVERIFY(m.writeCatalogue(rows));
    } else if (breakage == QLatin1String("name too long")) {
        QVERIFY(m.put(QStringLiteral("GAMES/") + QString(70, QLatin1Char('x')), "x"));
    } else if (breakage == QLatin1String("over capacity")) {
        // Sparse, so it takes no room on the test's disk: with the medium's own files exactly
        // 750 MB on the disc (both whole sectors).
        const qint64 small = zolix::medium::MediumCheck::check(m.path()).mediumBytes;
        QFile big(m.file(QStringLiteral("big.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(750LL * 1024 * 1024 - small));
    }
    const Ran r = zolcat({QStringLiteral("check"), m.path()});
    QCOMPARE(r.code, code);
    // An expected line with its line end must match all of stdout; a prefix must also be the only
    // line, so there is exactly one finding.
    if (line.endsWith('\n'))
        QCOMPARE(r.out, line);
    else
        QVERIFY2(r.out.startsWith(line) && r.out.count('\n') == 1, r.out);
}

// A missing folder argument is a usage error, exit 2; a path to nothing is a failure, exit 1,
// named in the message.
void TestZolcatDisc::checkUsage()
{
    QCOMPARE(zolcat({QStringLiteral("check")}).code, 2);
    QTemporaryDir none;
    const Ran r = zolcat({QStringLiteral("check"), none.filePath(QStringLiteral("absent"))});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("is not a folder"));
}

void TestZolcatDisc::mkisoWritesARockRidgeJolietImage()
{
    MediumFixture m;
    makeGood(m);
    // Execute bits for owner, group and others on the shell, so the image has a bit to record and
    // the unpacked copy can show it.
    QVERIFY(QFile::setPermissions(m.file(MediumFixture::shellOnMedium()),
                                  QFile::permissions(m.file(MediumFixture::shellOnMedium())) | QFile::ExeOwner
                                      | QFile::ExeGroup | QFile::ExeOther));
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    const Ran r = zolcat(
        {QStringLiteral("mkiso"), m.path(), iso, QStringLiteral("--label"), QStringLiteral("Racers 1")});
    QVERIFY2(r.code == 0, r.err);
    // Standard error is a pipe here, not a terminal: the outcome only, no progress.
    QVERIFY2(!r.err.contains('%'), r.err);
    QVERIFY2(r.out.contains("label Racers 1"), r.out);
    const QByteArray image = readAll(iso);
    // The primary volume descriptor sits at sector 16, byte 16 × 2048 = 32768: type 1, then
    // "CD001".
    QCOMPARE(image.mid(16 * 2048, 6),
             QByteArray("\x01"
                        "CD001"));
    // The volume identifier is 32 bytes at offset 40, padded with spaces; the label is expected
    // there as RACERS_1.
    QCOMPARE(image.mid(16 * 2048 + 40, 32), QByteArray("RACERS_1").leftJustified(32, ' '));
    // Sector 17 holds the supplementary descriptor, type 2, that Joliet uses.
    QCOMPARE(image.mid(17 * 2048, 6),
             QByteArray("\x02"
                        "CD001"));
    // "%/" starts the escape sequence at offset 88 that marks the descriptor as Joliet with UCS-2
    // names.
    QCOMPARE(image.mid(17 * 2048 + 88, 2), QByteArray("%/"));

    // The shell keeps its execute bit in the unpacked image.
    QTemporaryDir unpacked;
    QVERIFY(unpackImage(iso, unpacked.path()));
    QVERIFY(QFileInfo(QDir(unpacked.path()).filePath(MediumFixture::shellOnMedium())).isExecutable());
    // The catalogue file has no execute bit in the image, so not every file is made executable.
    QVERIFY(!QFileInfo(QDir(unpacked.path()).filePath(QStringLiteral("cd.zol"))).isExecutable());
    // The RAR comes out of the image byte for byte as it went in.
    QCOMPARE(readAll(QDir(unpacked.path()).filePath(QStringLiteral("UTIL/TIDY.RAR"))),
             readAll(QStringLiteral(ZOLIX_FIXTURES_DIR "/rar5-multi.rar")));

    // Without --label the catalogue's name gives it.
    const QString second = out.filePath(QStringLiteral("second.iso"));
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path(), second}).code, 0);
    // The fixture's catalogue is cd.zol, so without --label the volume is named CD.
    QCOMPARE(readAll(second).mid(16 * 2048 + 40, 32), QByteArray("CD").leftJustified(32, ' '));
}

void TestZolcatDisc::menuStartsFromTheImage()
{
    // A medium as zolcat mkcd builds it, with the real launcher and shell.
    QTemporaryDir root, temp, runtime;
    const QDir dir(root.path());
    MediumFixture source; // only for its catalogue writer
    QVERIFY(source.writeCatalogue(goodRows(), QStringLiteral("RACERS.zol")));
    const QString medium = dir.filePath(QStringLiteral("CD"));
    QVERIFY(dir.mkpath(medium));
    // mkcd copies the real launcher and shell from the bin folder; "Not copied" in its output
    // would mean one of them was missing there.
    Ran r = zolcat({QStringLiteral("mkcd"), QStringLiteral("--catalogue"), source.file(QStringLiteral("RACERS.zol")),
                       QStringLiteral("--dest"), medium});
    QVERIFY2(r.code == 0 && !r.out.contains("Not copied"), r.out + r.err);

    const QString iso = dir.filePath(QStringLiteral("racers.iso"));
    r = zolcat({QStringLiteral("mkiso"), medium, iso});
    QVERIFY2(r.code == 0, r.err);
    const QString unpacked = dir.filePath(QStringLiteral("mounted"));
    QVERIFY(dir.mkpath(unpacked));
    // The image is unpacked with its modes, as a mount would show it, so autorun.sh runs from the
    // image's content.
    QVERIFY(unpackImage(iso, unpacked));

    // Started as a desktop starts a medium's script; the shell ends once its window shows.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // offscreen lets the shell's window show without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZOLIXSHELL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    // Temporary and runtime folders point at the test's own folders, which are removed with them;
    // TEMP is dropped so only TMPDIR gives the temporary folder.
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.remove(QStringLiteral("TEMP"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // sh runs the image's autorun.sh with the unpacked folder as its working folder; exit 0 means
    // the menu started and quit once shown.
    r = run(QStringLiteral("sh"), {QStringLiteral("autorun.sh")}, unpacked, env);
    QVERIFY2(r.code == 0, r.out + r.err);
}

void TestZolcatDisc::mkisoFailureLeavesNothing()
{
    MediumFixture m;
    makeGood(m);
    QTemporaryDir out;
    const QString existing = out.filePath(QStringLiteral("old.iso"));
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old image");
    old.close();

    // No such folder for the image: exit 1, nothing made.
    Ran r = zolcat({QStringLiteral("mkiso"), m.path(), out.filePath(QStringLiteral("none/disc.iso"))});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("disc.iso"), r.err);
    // A medium that is not there: exit 1, the former image untouched.
    r = zolcat({QStringLiteral("mkiso"), m.file(QStringLiteral("absent")), existing});
    QCOMPARE(r.code, 1);
    QCOMPARE(readAll(existing), QByteArray("old image"));
    // No partial or temporary image sits beside the old one after either failure.
    QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("old.iso")});
    // Usage.
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path()}).code, 2);
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path(), existing, QStringLiteral("--label")}).code, 2);
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path(), existing, QStringLiteral("--bogus")}).code, 2);
    // None of the usage errors touched the existing image.
    QCOMPARE(readAll(existing), QByteArray("old image"));
}

void TestZolcatDisc::mkisoProgressOnlyOnATerminal_data()
{
    // Both rows run on a terminal; only --quiet differs.
    QTest::addColumn<bool>("quiet");
    QTest::newRow("terminal") << false;
    QTest::newRow("terminal, --quiet") << true;
}

void TestZolcatDisc::mkisoProgressOnlyOnATerminal()
{
    QFETCH(bool, quiet);
    // Without script there is no pseudo-terminal to run zolcat on, so the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QSKIP("script(1) is missing (Debian package bsdutils, which every Debian system has)");
    MediumFixture m;
    makeGood(m);
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    QStringList args{QStringLiteral("mkiso"), m.path(), iso};
    if (quiet)
        args << QStringLiteral("--quiet");
    const Ran r = zolcatOnTerminal(args);
    QVERIFY2(r.code == 0, r.out + r.err);
    // The outcome line gives the image's size in bytes, checked against the real file, and the
    // default label CD.
    QVERIFY2(r.out.contains(": " + QByteArray::number(QFileInfo(iso).size()) + " bytes, label CD"), r.out);
    QCOMPARE(r.out.contains("100%"), !quiet);
    // With --quiet there is no '%' at all, not even a partial figure.
    QCOMPARE(r.out.contains('%'), !quiet);
}

void TestZolcatDisc::mkisoRefusesALongLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("code");
    // 32 characters is the most a label may have.
    QTest::newRow("32 characters") << QString(32, QLatin1Char('x')) << 0;
    QTest::newRow("33 characters") << QString(33, QLatin1Char('x')) << 1;
    // The accented letter is one character but two bytes in UTF-8; the error gives the count in
    // characters, from label.size().
    QTest::newRow("33 with spaces and accents") << QStringLiteral("Giochi e programmi per tutti, pi\u00f9!") << 1;
    // An empty label is refused too; its message is not checked for a count.
    QTest::newRow("empty") << QString() << 1;
}

// On a refusal the message starts with "zolcat: ", names the label's length and the limit of 32,
// and no image file is left.
void TestZolcatDisc::mkisoRefusesALongLabel()
{
    QFETCH(QString, label);
    QFETCH(int, code);
    MediumFixture m;
    makeGood(m);
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    const Ran r = zolcat({QStringLiteral("mkiso"), m.path(), iso, QStringLiteral("--label"), label});
    QCOMPARE(r.code, code);
    if (code == 0) {
        QVERIFY2(r.out.contains("label " + label.toUtf8()), r.out);
        return;
    }
    QVERIFY2(r.err.startsWith("zolcat: "), r.err);
    if (!label.isEmpty())
        QVERIFY2(r.err.contains(QByteArray::number(label.size()) + " characters") && r.err.contains("32"), r.err);
    QCOMPARE(filesIn(out.path()), QStringList());
}

// 110 r's plus ".txt" makes a 114-character name, over the Joliet limit, so it is reported as cut
// to 103; 90 f's plus ".txt", 94 characters, fits and is not named.
void TestZolcatDisc::mkisoSaysWhichJolietNamesAreCut()
{
    MediumFixture m;
    makeGood(m);
    const QString longName = QStringLiteral("GAMES/") + QString(110, QLatin1Char('r')) + QStringLiteral(".txt");
    const QString fitting = QStringLiteral("GAMES/") + QString(90, QLatin1Char('f')) + QStringLiteral(".txt");
    QVERIFY(m.put(longName, "long"));
    QVERIFY(m.put(fitting, "fits"));
    QTemporaryDir out;
    const Ran r = zolcat({QStringLiteral("mkiso"), m.path(), out.filePath(QStringLiteral("disc.iso"))});
    QVERIFY2(r.code == 0, r.err);
    // The path is compared with the system's separators, as zolcat prints it.
    QVERIFY2(r.err.contains(QDir::toNativeSeparators(longName).toUtf8()) && r.err.contains("cut to 103"), r.err);
    QVERIFY2(!r.err.contains(QString(90, QLatin1Char('f')).toUtf8()), r.err);
}

// A sparse file just over 4 GiB: libarchive needs ISO 9660 level 3 for it, where it spans two
// extents; zolcat says so and the image holds the file whole.
void TestZolcatDisc::mkisoFileLargerThan4GiB()
{
    // 4 GiB is 4,294,967,296 bytes; with 3 MiB and 5 bytes more the file is 4,298,113,029 bytes,
    // past what a single ISO 9660 extent can hold.
    const qint64 size = (qint64(4) << 30) + 3 * 1024 * 1024 + 5;
    MediumFixture m;
    makeGood(m);
    QTemporaryDir out;
    // The medium's file takes no room, but the image and libarchive's spool of it do.
    if (QStorageInfo(out.path()).bytesAvailable() < 3 * size
        || QStorageInfo(QDir::tempPath()).bytesAvailable() < 3 * size)
        QSKIP("less than 13 GB free for the image of a file over 4 GiB");
    {
        QFile big(m.file(QStringLiteral("DVD/big.img")));
        QVERIFY(QDir().mkpath(QFileInfo(big).path()));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // resize extends the file without writing, so on a filesystem with sparse files it takes
        // no room.
        QVERIFY(big.resize(size));
        // Bytes at both ends, beyond the first extent, to find again in the image.
        QVERIFY(big.seek(0) && big.write("head") == 4);
        QVERIFY(big.seek(size - 4) && big.write("tail") == 4);
    }
    const QString iso = out.filePath(QStringLiteral("dvd.iso"));
    const Ran r = zolcat({QStringLiteral("mkiso"), m.path(), iso, QStringLiteral("--quiet")});
    QVERIFY2(r.code == 0, r.err);
    // Even with --quiet, zolcat names the file that needs level 3 on standard error.
    QVERIFY2(r.err.contains("DVD/big.img") && r.err.contains("level 3"), r.err);
    QVERIFY(QFileInfo(iso).size() > size);

    // Read back: one entry of the whole size, with its first and last bytes.
    archive *in = archive_read_new();
    archive_read_support_format_iso9660(in);
    // Read back in 1 MiB blocks.
    QCOMPARE(archive_read_open_filename(in, QFile::encodeName(iso).constData(), 1 << 20), ARCHIVE_OK);
    archive_entry *e = nullptr;
    bool found = false;
    while (archive_read_next_header(in, &e) == ARCHIVE_OK) {
        // Every other entry is passed over; only the big file's data is read.
        if (QString::fromUtf8(archive_entry_pathname_utf8(e)) != QLatin1String("DVD/big.img"))
            continue;
        found = true;
        QCOMPARE(qint64(archive_entry_size(e)), size);
        QByteArray head, tail;
        qint64 total = 0;
        const void *block;
        size_t length;
        la_int64_t offset;
        // Blocks may come at any offset; total is the furthest end reached, so holes that come
        // back as no block still count towards the size.
        while (archive_read_data_block(in, &block, &length, &offset) == ARCHIVE_OK) {
            const QByteArray bytes = QByteArray::fromRawData(static_cast<const char *>(block), qsizetype(length));
            if (offset == 0)
                head = bytes.left(4);
            total = qMax(total, qint64(offset) + qint64(length));
            if (qint64(offset) + qint64(length) == size)
                tail = bytes.right(4);
        }
        QCOMPARE(total, size);
        QCOMPARE(head, QByteArray("head"));
        QCOMPARE(tail, QByteArray("tail"));
    }
    archive_read_free(in);
    // found stays false when the image has no DVD/big.img entry.
    QVERIFY(found);
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestZolcatDisc)
#include "tst_zolcat_disc.moc"
