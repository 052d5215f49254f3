// A medium made by `zolcat mkcd` starts with `sh autorun.sh` on a PC that has no Qt, no ICU and
// no libarchive: inside a private mount namespace that hides the host's copies, plainly, with
// every execute bit removed, and from a noexec mount.
#include "CatalogueFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace zolix;
using zolix::test::readAll;

namespace {} // namespace

class TestMediumStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithoutHostQt_data();
    void startsWithoutHostQt();

private:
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
    QString error;
    QVERIFY2(CatalogueFile::save(catalogue, zol, &error), qPrintable(error));
    m_medium = m_made.filePath(QStringLiteral("medium"));
    QVERIFY(QDir().mkpath(m_medium));
    QProcess mkcd;
    mkcd.start(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"),
               {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"), m_medium});
    QVERIFY(mkcd.waitForFinished(120000));
    const QByteArray said = mkcd.readAllStandardOutput();
    QVERIFY2(mkcd.exitCode() == 0, mkcd.readAllStandardError().constData());
    QVERIFY2(!said.contains("Not copied"), said.constData());
    QVERIFY2(said.contains("The runtime for Linux adds "), said.constData());
    // Nothing of the shell lies beside the launcher: it comes from the runtime folder.
    QVERIFY(QFileInfo::exists(m_medium + QStringLiteral("/runtime/ZOLIXShell")));
    QVERIFY(!QFileInfo::exists(m_medium + QStringLiteral("/ZOLIXShell")));
}

void TestMediumStart::startsWithoutHostQt_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("plain") << "plain";
    QTest::newRow("no execute bits") << "nobits";
    QTest::newRow("noexec mount") << "noexec";
}

void TestMediumStart::startsWithoutHostQt()
{
    QFETCH(QString, mode);
    QTemporaryDir work;
    QVERIFY(work.isValid());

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
    QVERIFY(run.waitForFinished(150000));
    const QByteArray report = run.readAllStandardOutput() + run.readAllStandardError();
    const QByteArray out = readAll(work.filePath(QStringLiteral("out.txt")));
    const QByteArray err = readAll(work.filePath(QStringLiteral("err.txt")));
    const QByteArray all = report + "\n--- stdout\n" + out + "\n--- stderr\n" + err;

    QVERIFY2(run.exitCode() == 0, all.constData());
    // The libraries were hidden (the script checked that the host's Qt no longer starts).
    QVERIFY2(report.contains("hidden=") && !report.contains("hidden=0"), all.constData());
    // The shell reached its window, which it does only after loading the catalogue it found
    // on the medium (not beside itself in the runtime folder, nor in a temporary copy).
    QVERIFY2(report.contains("exit=0"), all.constData());
    QVERIFY2(out.contains("shown_ms="), all.constData());
    // The private copy a noexec medium needs is gone again.
    QVERIFY2(report.contains("copies=0"), all.constData());
}

QTEST_GUILESS_MAIN(TestMediumStart)
#include "tst_medium_start.moc"
