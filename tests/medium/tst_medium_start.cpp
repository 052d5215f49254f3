// A medium made by `zolcat mkcd` starts with `sh autorun.sh` on a PC that has no Qt, no ICU and
// no libarchive: inside a private mount namespace that hides the host's copies, plainly, with
// every execute bit removed, from a noexec mount, from a FUSE mount whose execute bits lie, and
// without the PC's sound or xcb helper libraries. Where it cannot start (an old C library, no
// display, a library the PC lacks, a missing shell) it says why and ends with 127.
#include "catalogue/CatalogueFile.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace zolix;
using zolix::test::readAll;

namespace {

// A short silent PCM WAV file: the medium's music, which the shell plays as it opens.
QByteArray silentWav()
{
    const QByteArray samples(1600, '\0');
    QByteArray out;
    auto number = [&out](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xff);
    };
    out += "RIFF";
    number(36 + quint32(samples.size()), 4);
    out += "WAVEfmt ";
    number(16, 4);
    number(1, 2);     // PCM
    number(1, 2);     // mono
    number(8000, 4);  // samples per second
    number(16000, 4); // bytes per second
    number(2, 2);
    number(16, 2);
    out += "data";
    number(quint32(samples.size()), 4);
    return out + samples;
}

} // namespace

class TestMediumStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithoutHostQt_data();
    void startsWithoutHostQt();
    void saysWhyItCannotStart_data();
    void saysWhyItCannotStart();

private:
    struct Outcome {
        QByteArray report; // the lines medium_start.sh printed
        QByteArray told;   // what the script showed in a window
        QByteArray err;    // what it wrote on standard error
        QByteArray out;
        QByteArray all() const
        {
            return report + "\n--- told\n" + told + "\n--- stdout\n" + out + "\n--- stderr\n" + err;
        }
    };
    bool start(const QString &mode, const QTemporaryDir &work, Outcome &outcome);

    QTemporaryDir m_made;
    QString m_medium;
};

void TestMediumStart::initTestCase()
{
    QVERIFY2(QFileInfo::exists(QStringLiteral(ZOLIX_BIN_DIR "/runtime/ZOLIXShell")),
             "the build made no medium runtime");
    if (geteuid() != 0)
        QSKIP("hiding the host's libraries needs root (a private mount namespace with bind mounts)");
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs tmpfs /mnt && umount /mnt")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("no private mount namespace here: ") + probe.errorString() + QLatin1Char(' ')
                         + QString::fromLocal8Bit(probe.readAllStandardError())));

    // The medium, as a user makes it: a catalogue, then `zolcat mkcd`.
    QVERIFY(m_made.isValid());
    Catalogue catalogue;
    catalogue.clear(false);
    ProgramEntry entry;
    entry.setCell(Name, QStringLiteral("Racer"));
    entry.setCell(Path, QStringLiteral("\\GAMES\\RACER.ZIP"));
    QVERIFY(catalogue.table(TableKind::Games).appendRow(entry));
    const QString zol = m_made.filePath(QStringLiteral("Disc.zol"));
    const Status saved = CatalogueFile::save(catalogue, zol);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    m_medium = m_made.filePath(QStringLiteral("medium"));
    QVERIFY(QDir().mkpath(m_medium));
    const QString wav = m_made.filePath(QStringLiteral("music.wav"));
    QVERIFY(zolix::test::writeFile(wav, silentWav()));
    QProcess mkcd;
    mkcd.start(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"),
               {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"), m_medium,
                QStringLiteral("--wav"), wav});
    QVERIFY(mkcd.waitForFinished(120000));
    const QByteArray said = mkcd.readAllStandardOutput();
    QVERIFY2(mkcd.exitCode() == 0, mkcd.readAllStandardError().constData());
    QVERIFY2(!said.contains("Not copied"), said.constData());
    QVERIFY2(said.contains("The runtime for Linux adds "), said.constData());
    // Nothing of the shell lies beside the launcher: it comes from the runtime folder.
    QVERIFY(QFileInfo::exists(m_medium + QStringLiteral("/runtime/ZOLIXShell")));
    QVERIFY(!QFileInfo::exists(m_medium + QStringLiteral("/ZOLIXShell")));
}

bool TestMediumStart::start(const QString &mode, const QTemporaryDir &work, Outcome &outcome)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LIB_DIR"), QStringLiteral(ZOLIX_QT_LIB_DIR));
    env.insert(QStringLiteral("QT_PLUGIN_DIR"), QStringLiteral(ZOLIX_QT_PLUGIN_DIR));
    env.insert(QStringLiteral("ARCHIVE_LIB_DIR"), QStringLiteral(ZOLIX_ARCHIVE_LIB_DIR));
    env.insert(QStringLiteral("BIN_DIR"), QStringLiteral(ZOLIX_BIN_DIR));
    env.remove(QStringLiteral("QT_PLUGIN_PATH"));
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("unshare"),
              {QStringLiteral("-m"), QStringLiteral("bash"), QStringLiteral(ZOLIX_TEST_SOURCE_DIR "/medium_start.sh"),
               work.path(), mode, m_medium});
    if (!run.waitForFinished(150000)) {
        run.kill();
        run.waitForFinished();
    }
    outcome.report = run.readAllStandardOutput() + run.readAllStandardError();
    outcome.out = readAll(work.filePath(QStringLiteral("out.txt")));
    outcome.err = readAll(work.filePath(QStringLiteral("err.txt")));
    outcome.told = QFileInfo::exists(work.filePath(QStringLiteral("told.txt")))
        ? readAll(work.filePath(QStringLiteral("told.txt")))
        : QByteArray();
    // The libraries were hidden (the script checked that the host's Qt no longer starts).
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && outcome.report.contains("hidden=")
        && !outcome.report.contains("hidden=0");
}

void TestMediumStart::startsWithoutHostQt_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("plain") << "plain";
    QTest::newRow("no execute bits") << "nobits";
    QTest::newRow("noexec mount") << "noexec";
    QTest::newRow("noexec mount, noexec temporary folder first") << "noexectmp";
    QTest::newRow("FUSE mount whose execute bits lie") << "fuse";
    QTest::newRow("no sound libraries") << "nopulse";
    QTest::newRow("no xcb helper libraries, on X11") << "noxcbhelpers";
}

void TestMediumStart::startsWithoutHostQt()
{
    QFETCH(QString, mode);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    Outcome outcome;
    QVERIFY2(start(mode, work, outcome), outcome.all().constData());
    const QByteArray all = outcome.all();

    // The shell reached its window, which it does only after loading the catalogue it found
    // on the medium (not beside itself in the runtime folder, nor in a temporary copy).
    QVERIFY2(outcome.report.contains("exit=0"), all.constData());
    QVERIFY2(outcome.out.contains("shown_ms="), all.constData());
    QVERIFY2(outcome.told.isEmpty(), all.constData());
    // The private copy a noexec medium needs is gone again, and so is one a killed run left;
    // one that a running menu still uses stays. Nothing is left in a noexec temporary folder.
    QVERIFY2(outcome.report.contains("copies=0"), all.constData());
    QVERIFY2(outcome.report.contains("scratch=0"), all.constData());
    if (mode.startsWith(QLatin1String("noexec")))
        QVERIFY2(outcome.report.contains("kept=used"), all.constData());
    // The lying execute bit was met: the start as it is was refused before the loader's.
    if (mode == QLatin1String("fuse"))
        QVERIFY2(outcome.err.contains("Permission denied"), all.constData());
    // The PC's own libraries the row takes away were really there to take.
    if (mode == QLatin1String("nopulse")) {
        QVERIFY2(outcome.report.contains("removed libpulse.so.0"), all.constData());
        // The music was to play as the window opened: sound could not load, and the menu
        // opened all the same, silent.
        QVERIFY2(outcome.err.contains("No sound:") && outcome.err.contains("libpulse"), all.constData());
    }
    if (mode == QLatin1String("noxcbhelpers")) {
        QVERIFY2(outcome.report.contains("removed libxcb-render.so.0"), all.constData());
        QVERIFY2(outcome.report.contains("removed libxcb-xkb.so.1"), all.constData());
    }
}

void TestMediumStart::saysWhyItCannotStart_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<QByteArrayList>("said");

    QTest::newRow("old C library") << "oldlibc" << true << QByteArrayList{"glibc 2.31", "Debian 12", "(glibc) 2."};
    QTest::newRow("a library the PC lacks") << "libmissing" << true << QByteArrayList{"libX11-xcb.so.1"};
    QTest::newRow("no display") << "nodisplay" << false << QByteArrayList{"No graphical display was found"};
    QTest::newRow("no display, in Italian")
        << "italian" << false << QByteArrayList{"Non \xc3\xa8 stato trovato alcuno schermo grafico"};
    QTest::newRow("shell missing") << "missingshell" << false
                                   << QByteArrayList{"/incomplete/runtime/ZOLIXShell cannot be found"};
}

void TestMediumStart::saysWhyItCannotStart()
{
    QFETCH(QString, mode);
    QFETCH(bool, inWindow);
    QFETCH(QByteArrayList, said);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    Outcome outcome;
    QVERIFY2(start(mode, work, outcome), outcome.all().constData());
    const QByteArray all = outcome.all();

    QVERIFY2(outcome.report.contains("exit=127"), all.constData());
    // Nothing was started, and nothing copied.
    QVERIFY2(!outcome.out.contains("shown_ms="), all.constData());
    QVERIFY2(outcome.report.contains("copies=0"), all.constData());
    for (const QByteArray &words : said) {
        QVERIFY2(outcome.err.contains(words), all.constData());
        // With a display, the same words in a window; without one, there is none to use.
        QVERIFY2(outcome.told.contains(words) == inWindow, all.constData());
    }
}

QTEST_GUILESS_MAIN(TestMediumStart)
#include "tst_medium_start.moc"
