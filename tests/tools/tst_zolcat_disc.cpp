// zolcat check and zolcat mkiso, through the real program: the findings and exit codes, the
// image's descriptors and execute bits, and the menu started from the image's content.
#include "MediumFixture.h"

#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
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

const QString BinDir = QStringLiteral(ZOLIX_BIN_DIR);

struct Result {
    int code;
    QByteArray out, err;
};

Result run(const QString &program, const QStringList &args, const QString &workingDir = {},
           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

Result zolcat(const QStringList &args)
{
    return run(BinDir + QStringLiteral("/zolcat"), args);
}

QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Unpacks an ISO image with its Rock Ridge modes, as a Linux mount shows it.
bool unpackImage(const QString &iso, const QString &dest)
{
    archive *in = archive_read_new();
    archive_read_support_format_iso9660(in);
    archive *out = archive_write_disk_new();
    archive_write_disk_set_options(out, ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    bool ok = archive_read_open_filename(in, QFile::encodeName(iso).constData(), 65536) == ARCHIVE_OK;
    archive_entry *e = nullptr;
    while (ok && archive_read_next_header(in, &e) == ARCHIVE_OK) {
        const QByteArray target = QFile::encodeName(QDir(dest).filePath(QString::fromUtf8(archive_entry_pathname(e))));
        archive_entry_set_pathname(e, target.constData());
        if (archive_entry_hardlink(e)) {
            const QByteArray link = QFile::encodeName(
                QDir(dest).filePath(QString::fromUtf8(archive_entry_hardlink(e))));
            archive_entry_set_hardlink(e, link.constData());
        }
        // Writable for its owner, so that the test's folder can be removed afterwards; the
        // execute bits stay as the image has them.
        archive_entry_set_perm(e, archive_entry_perm(e) | 0200);
        ok = archive_write_header(out, e) >= ARCHIVE_WARN;
        const void *block;
        size_t size;
        la_int64_t offset;
        int r;
        while (ok && (r = archive_read_data_block(in, &block, &size, &offset)) == ARCHIVE_OK)
            ok = archive_write_data_block(out, block, size, offset) >= ARCHIVE_WARN;
        ok = ok && archive_write_finish_entry(out) >= ARCHIVE_WARN;
    }
    ok = archive_write_close(out) >= ARCHIVE_WARN && ok;
    archive_write_free(out);
    archive_read_free(in);
    return ok;
}

QList<MediumRow> goodRows()
{
    return {{TableKind::Games, QStringLiteral("Racer"), QStringLiteral("\\GAMES\\RACER.ZIP"), QStringLiteral("1"),
             QStringLiteral("RACER.EXE")},
            {TableKind::Utilities, QStringLiteral("Tidy"), QStringLiteral("\\UTIL\\TIDY.RAR"), QStringLiteral("1"),
             QString()}};
}

void makeGood(MediumFixture &m)
{
    QVERIFY(m.putSample(QStringLiteral("normal.zip"), QStringLiteral("GAMES/RACER.ZIP")));
    QVERIFY(m.put(QStringLiteral("GAMES/RACER.EXE"), "run"));
    QVERIFY(m.putSample(QStringLiteral("rar5-multi.rar"), QStringLiteral("UTIL/TIDY.RAR")));
    QVERIFY(m.writeCatalogue(goodRows()));
}

} // namespace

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
};

void TestZolcatDisc::checkGoodMedium()
{
    MediumFixture m;
    makeGood(m);
    const Result r = zolcat({QStringLiteral("check"), m.path()});
    QVERIFY2(r.code == 0, r.out + r.err);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains("2 rows, 2 archives listed") && r.err.contains("No problems found."), r.err);
}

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
    QTest::newRow("damaged archive") << "damaged archive" << 1
                                     << QByteArray("error: Utilities, \"Tidy\", \\UTIL\\TIDY.RAR: the archive cannot "
                                                   "be read: ");
    QTest::newRow("understated size") << "understated size" << 1
                                      << QByteArray("error: Games, \"Racer\", \\GAMES\\RACER.ZIP: Size(MB) is 0, but "
                                                    "the archive unpacks to 0.1 MB: the lamp would let the user fill "
                                                    "the disk\n");
    QTest::newRow("name too long") << "name too long" << 0
                                   << QByteArray("warning: \\GAMES\\") + QByteArray(70, 'x')
            + QByteArray(": the name has 70 characters; a Joliet image holds at most 64\n");
    QTest::newRow("over capacity") << "over capacity" << 0
                                   << QByteArray("warning: the medium takes 750.0 MB, more than a CD holds (700 MB)\n");
}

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
        rows[0].size = QStringLiteral("0");
        QVERIFY(m.writeCatalogue(rows));
    } else if (breakage == QLatin1String("name too long")) {
        QVERIFY(m.put(QStringLiteral("GAMES/") + QString(70, QLatin1Char('x')), "x"));
    } else if (breakage == QLatin1String("over capacity")) {
        // Sparse: takes no room on the test's disk, and fills the medium up to exactly 750 MB
        // whatever the small files (start files, catalogue, archives) weigh.
        qint64 small = 0;
        QDirIterator files(m.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            small += QFileInfo(files.next()).size();
        QFile big(m.file(QStringLiteral("big.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(750LL * 1024 * 1024 - small));
    }
    const Result r = zolcat({QStringLiteral("check"), m.path()});
    QCOMPARE(r.code, code);
    if (line.endsWith('\n'))
        QCOMPARE(r.out, line);
    else
        QVERIFY2(r.out.startsWith(line) && r.out.count('\n') == 1, r.out);
}

void TestZolcatDisc::checkUsage()
{
    QCOMPARE(zolcat({QStringLiteral("check")}).code, 2);
    QTemporaryDir none;
    const Result r = zolcat({QStringLiteral("check"), none.filePath(QStringLiteral("absent"))});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("is not a folder"));
}

void TestZolcatDisc::mkisoWritesARockRidgeJolietImage()
{
    MediumFixture m;
    makeGood(m);
    QVERIFY(QFile::setPermissions(m.file(MediumBuilder::shellName()),
                                  QFile::permissions(m.file(MediumBuilder::shellName())) | QFile::ExeOwner
                                      | QFile::ExeGroup | QFile::ExeOther));
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    const Result r = zolcat(
        {QStringLiteral("mkiso"), m.path(), iso, QStringLiteral("--label"), QStringLiteral("Racers 1")});
    QVERIFY2(r.code == 0, r.err);
    QVERIFY2(r.err.contains("100%"), r.err);
    QVERIFY2(r.out.contains("label Racers 1"), r.out);
    const QByteArray image = readAll(iso);
    QCOMPARE(image.mid(16 * 2048, 6),
             QByteArray("\x01"
                        "CD001"));
    QCOMPARE(image.mid(16 * 2048 + 40, 32), QByteArray("RACERS_1").leftJustified(32, ' '));
    QCOMPARE(image.mid(17 * 2048, 6),
             QByteArray("\x02"
                        "CD001"));
    QCOMPARE(image.mid(17 * 2048 + 88, 2), QByteArray("%/"));

    // The shell keeps its execute bit in the unpacked image.
    QTemporaryDir unpacked;
    QVERIFY(unpackImage(iso, unpacked.path()));
    QVERIFY(QFileInfo(QDir(unpacked.path()).filePath(MediumBuilder::shellName())).isExecutable());
    QVERIFY(!QFileInfo(QDir(unpacked.path()).filePath(QStringLiteral("cd.zol"))).isExecutable());
    QCOMPARE(readAll(QDir(unpacked.path()).filePath(QStringLiteral("UTIL/TIDY.RAR"))),
             readAll(QStringLiteral(ZOLIX_FIXTURES_DIR "/rar5-multi.rar")));

    // Without --label the catalogue's name gives it.
    const QString second = out.filePath(QStringLiteral("second.iso"));
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path(), second}).code, 0);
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
    Result r = zolcat({QStringLiteral("mkcd"), QStringLiteral("--catalogue"), source.file(QStringLiteral("RACERS.zol")),
                       QStringLiteral("--dest"), medium});
    QVERIFY2(r.code == 0 && !r.out.contains("Not copied"), r.out + r.err);

    const QString iso = dir.filePath(QStringLiteral("racers.iso"));
    r = zolcat({QStringLiteral("mkiso"), medium, iso});
    QVERIFY2(r.code == 0, r.err);
    const QString unpacked = dir.filePath(QStringLiteral("mounted"));
    QVERIFY(dir.mkpath(unpacked));
    QVERIFY(unpackImage(iso, unpacked));

    // Started as a desktop starts a medium's script; the shell ends once its window shows.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZOLIXSHELL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.remove(QStringLiteral("TEMP"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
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
    Result r = zolcat({QStringLiteral("mkiso"), m.path(), out.filePath(QStringLiteral("none/disc.iso"))});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("disc.iso"), r.err);
    // A medium that is not there: exit 1, the former image untouched.
    r = zolcat({QStringLiteral("mkiso"), m.file(QStringLiteral("absent")), existing});
    QCOMPARE(r.code, 1);
    QCOMPARE(readAll(existing), QByteArray("old image"));
    QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("old.iso")});
    // Usage.
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path()}).code, 2);
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path(), existing, QStringLiteral("--label")}).code, 2);
    QCOMPARE(zolcat({QStringLiteral("mkiso"), m.path(), existing, QStringLiteral("--bogus")}).code, 2);
    QCOMPARE(readAll(existing), QByteArray("old image"));
}

QTEST_GUILESS_MAIN(TestZolcatDisc)
#include "tst_zolcat_disc.moc"
