// Tests of starting a program and waiting for it.
#include "platform/QtPrograms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using zolix::ErrorKind;
using zolix::Status;
using zolix::platform::QtPrograms;

class TestQtPrograms : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function, so each one gets a fresh temporary folder; skipping
    // here skips every test on Windows.
    void init();
    void runsInWorkingFolderAndWaits_data();
    void runsInWorkingFolderAndWaits();
    void missingProgramFailsWithSystemText();
    void missingWorkingFolderFails();
    void inputIsDroppedWhileTimersRun();
    void startDetachedReturnsAtOnceWithArguments();
    void startDetachedFailureHasSystemText();

private:
    QString writeScript(const QString &name, const QByteArray &body);

    // A unique_ptr so init can put a new folder in place for each test; the one replaced is
    // destroyed and, as a QTemporaryDir, removed with what it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestQtPrograms::init()
{
#ifdef Q_OS_WIN
    QSKIP("The helper programs are shell scripts");
#endif
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestQtPrograms::writeScript(const QString &name, const QByteArray &body)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // An empty path tells the caller that the script could not be written.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body);
    file.close();
    // Read, write and execute for the owner only, so the script can be started by its path without
    // naming sh.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestQtPrograms::runsInWorkingFolderAndWaits_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("success") << 0;
    QTest::newRow("failure code") << 3;
}

void TestQtPrograms::runsInWorkingFolderAndWaits()
{
    QFETCH(int, exitCode);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("work")));
    const QString work = m_dir->filePath(QStringLiteral("work"));
    // The sleep shows that runAndWait does not return before the program ends.
    const QString script = writeScript(QStringLiteral("prog.sh"),
                                       "sleep 0.3\npwd -P > where.txt\nexit " + QByteArray::number(exitCode) + "\n");
    QVERIFY(!script.isEmpty());

    QtPrograms programs;
    const Status ran = programs.runAndWait(script, work);
    // A nonzero exit code is not a failure: ok() stays true with no message, and the code is read
    // from lastExitCode, as the row with 3 shows.
    QVERIFY2(ran.ok(), qPrintable(ran.message()));
    QVERIFY(ran.message().isEmpty());
    QCOMPARE(programs.lastExitCode(), exitCode);

    QFile where(QDir(work).filePath(QStringLiteral("where.txt")));
    QVERIFY(where.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(where.readAll()).trimmed(), QDir(work).canonicalPath());
}

void TestQtPrograms::missingProgramFailsWithSystemText()
{
    QtPrograms programs;
    // The failure message must carry the system's own error text for a missing file.
    const Status ran = programs.runAndWait(m_dir->filePath(QStringLiteral("NOPROG.EXE")), m_dir->path());
    QCOMPARE(ran.kind(), ErrorKind::Failed);
    QVERIFY2(ran.message().contains(QLatin1String("No such file"), Qt::CaseInsensitive), qPrintable(ran.message()));
}

void TestQtPrograms::missingWorkingFolderFails()
{
    const QString script = writeScript(QStringLiteral("ok.sh"), "exit 0\n");
    QtPrograms programs;
    const Status ran = programs.runAndWait(script, m_dir->filePath(QStringLiteral("gone")));
    QVERIFY(!ran.ok());
    QVERIFY(!ran.message().isEmpty());
}

void TestQtPrograms::inputIsDroppedWhileTimersRun()
{
    // A real, exposed button gets a mouse click and a key press during the wait; none of them may
    // count as a click.
    QPushButton button(QStringLiteral("Install"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &QPushButton::clicked);

    // The program runs until the test lets it end: after the timers ran a while and the
    // clicks came, so that both happen while runAndWait waits.
    const QString go = m_dir->filePath(QStringLiteral("go"));
    int ticks = 0;
    QTimer ticker;
    // Ticking every 20 ms, tick 5 sends a left click and a Space press to the button and tick 6
    // creates the go file that ends the script, so both happen while runAndWait is still waiting.
    connect(&ticker, &QTimer::timeout, this, [&ticks, &button, &go] {
        ++ticks;
        if (ticks == 5) {
            QTest::mouseClick(&button, Qt::LeftButton);
            QTest::keyClick(&button, Qt::Key_Space);
        } else if (ticks == 6) {
            QFile made(go);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
    });
    ticker.start(20);

    // The script polls for go in its working folder every 0.02 s and gives up after 500 polls,
    // about 10 s.
    const QString script = writeScript(QStringLiteral("slow.sh"), "i=0\nwhile [ ! -e go ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i + 1)); done\n");
    QtPrograms programs;
    QVERIFY(programs.runAndWait(script, m_dir->path()));
    const int ticksWhileWaiting = ticks;
    // It ended because the clicks had come, not by its own limit.
    QVERIFY(QFile::exists(go));

    QCOMPARE(clicks.count(), 0);
    // At least 5 ticks during the wait shows the timer kept firing and reached the tick that sent
    // the clicks.
    QVERIFY2(ticksWhileWaiting >= 5, qPrintable(QString::number(ticksWhileWaiting)));
    // Nothing held back is delivered later either, and the button works again.
    QCoreApplication::processEvents();
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    // A click after the wait is counted, so the button was not left blocked.
    QCOMPARE(clicks.count(), 1);
}

void TestQtPrograms::startDetachedReturnsAtOnceWithArguments()
{
    // sh reads the script, as a desktop starts a medium's autorun.sh: no execute bit needed.
    QFile script(m_dir->filePath(QStringLiteral("autorun.sh")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("sleep 3\npwd > started.txt\n");
    script.close();
    QtPrograms programs;
    QElapsedTimer timer;
    timer.start();
    // sh is run with the script's name as its argument, in m_dir as the working folder; the script
    // first sleeps 3 s.
    const Status started = programs.startDetached(QStringLiteral("sh"), {QStringLiteral("autorun.sh")}, m_dir->path());
    QVERIFY2(started.ok(), qPrintable(started.message()));
    // Back before the script has done its work.
    QVERIFY(timer.elapsed() < 2500);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("started.txt"))));
    // The shell creates started.txt before pwd writes into it, so the wait is for a non-empty
    // file, up to 15 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_dir->filePath(QStringLiteral("started.txt"))).size() > 0, 15000);
    QFile out(m_dir->filePath(QStringLiteral("started.txt")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    // Plain pwd may print a path through links, so both sides are made canonical before comparing.
    QCOMPARE(QDir(QString::fromLocal8Bit(out.readAll().trimmed())).canonicalPath(),
             QDir(m_dir->path()).canonicalPath());
}

void TestQtPrograms::startDetachedFailureHasSystemText()
{
    QtPrograms programs;
    const Status started = programs.startDetached(m_dir->filePath(QStringLiteral("no-such-program")), {}, m_dir->path());
    // A program that cannot start must fail with a message, not return ok as a detached start.
    QVERIFY(!started.ok());
    QVERIFY(!started.message().isEmpty());
}

QTEST_MAIN(TestQtPrograms)
#include "tst_qtprograms.moc"
