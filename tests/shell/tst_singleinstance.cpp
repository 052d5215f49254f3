// One shell per user and medium: a second start brings the first forward and ends.
#include "tests/shell/ShellTestKit.h"
#include "shell/SingleInstance.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

using namespace zolix;
using namespace zolix::test;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void keyIsPerMedium();
    void secondClaimAsksTheFirst();
    void twoShellStarts();
};

// The key contains the user id and identifies the medium's folder itself. A symbolic link to it or
// a trailing slash gives the same key, and a different folder gives a different one.
void TestSingleInstance::keyIsPerMedium()
{
    QTemporaryDir one;
    QTemporaryDir two;
    QVERIFY(QDir().mkpath(one.filePath("medium")));
    QVERIFY(QFile::link(one.filePath("medium"), one.filePath("link")));
    const QString key = shell::SingleInstance::keyFor(one.filePath("medium"));
    QVERIFY(key.contains(QString::number(::getuid())));
    // The same medium by another path is the same medium.
    QCOMPARE(shell::SingleInstance::keyFor(one.filePath("link")), key);
    QCOMPARE(shell::SingleInstance::keyFor(one.filePath("medium/")), key);
    QVERIFY(shell::SingleInstance::keyFor(two.path()) != key);
}

void TestSingleInstance::secondClaimAsksTheFirst()
{
    QTemporaryDir runtime;
    // Points the runtime folder at a temporary one of this test's own, so the names the instances
    // create do not meet those of other runs.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QTemporaryDir medium;
    shell::SingleInstance first(medium.path());
    QVERIFY(first.claim());
    QSignalSpy raised(&first, &shell::SingleInstance::raiseRequested);
    // The second start runs as the first keeps serving (another process in real life).
    bool secondClaimed = true;
    // The second claim runs in a thread while the main thread keeps turning the event loop inside
    // QTRY_VERIFY, so the first instance can answer while the second waits.
    QThread *second = QThread::create([&] {
        shell::SingleInstance later(medium.path());
        secondClaimed = later.claim();
    });
    second->start();
    QTRY_VERIFY(second->isFinished());
    delete second;
    // The second claim must fail, and the first instance must receive exactly one raise request.
    QVERIFY(!secondClaimed);
    QTRY_COMPARE(raised.count(), 1);

    // Another medium is another shell.
    QTemporaryDir other;
    // A different medium claims without trouble and sends no raise request to the first instance.
    shell::SingleInstance elsewhere(other.path());
    QVERIFY(elsewhere.claim());
    QCOMPARE(raised.count(), 1);
    qunsetenv("XDG_RUNTIME_DIR");
}

void TestSingleInstance::twoShellStarts()
{
    QTemporaryDir runtime;
    ShellSetup s;
    QVERIFY(s.isValid());
    const QString program = s.exePath("ZOLIXShell");
    // The real executable is copied into the setup's folder, so keyFor(exeFolder) gives the key
    // the running program uses. The offscreen platform lets it run without a display.
    QVERIFY(QFile::copy(QStringLiteral(ZOLIX_BIN_DIR "/ZOLIXShell"), program));
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {})));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    // Serving once the name answers.
    const QString key =
        QDir(runtime.path()).filePath(QFileInfo(shell::SingleInstance::keyFor(s.exeFolder())).fileName());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(key), 30000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    // The second start must end normally with code 0 while the first keeps running.
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    // The killed shell leaves its name behind. The third start, told to quit once shown, must
    // still reach the point where it prints "shown_ms=", and its error output is shown if it does
    // not.
    first.kill();
    QVERIFY(first.waitForFinished());
    // A name left by a killed shell does not keep the next one from starting.
    QProcess third;
    third.setProcessEnvironment(env);
    env.insert("ZOLIXSHELL_QUIT_WHEN_SHOWN", "1");
    third.setProcessEnvironment(env);
    third.start(program, {});
    QVERIFY(third.waitForFinished(60000));
    QVERIFY2(third.readAllStandardOutput().contains("shown_ms="), third.readAllStandardError().constData());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
