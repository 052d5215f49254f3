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

using zolix::platform::QtPrograms;

class TestQtPrograms : public QObject
{
    Q_OBJECT

private slots:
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
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body);
    file.close();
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
    QString error = QStringLiteral("untouched");
    QVERIFY(programs.runAndWait(script, work, &error));
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(programs.lastExitCode(), exitCode);

    QFile where(QDir(work).filePath(QStringLiteral("where.txt")));
    QVERIFY(where.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(where.readAll()).trimmed(), QDir(work).canonicalPath());
}

void TestQtPrograms::missingProgramFailsWithSystemText()
{
    QtPrograms programs;
    QString error;
    QVERIFY(!programs.runAndWait(m_dir->filePath(QStringLiteral("NOPROG.EXE")), m_dir->path(), &error));
    QVERIFY2(error.contains(QLatin1String("No such file"), Qt::CaseInsensitive), qPrintable(error));
    // A null error pointer is allowed.
    QVERIFY(!programs.runAndWait(m_dir->filePath(QStringLiteral("NOPROG.EXE")), m_dir->path(), nullptr));
}

void TestQtPrograms::missingWorkingFolderFails()
{
    const QString script = writeScript(QStringLiteral("ok.sh"), "exit 0\n");
    QtPrograms programs;
    QString error;
    QVERIFY(!programs.runAndWait(script, m_dir->filePath(QStringLiteral("gone")), &error));
    QVERIFY(!error.isEmpty());
}

void TestQtPrograms::inputIsDroppedWhileTimersRun()
{
    QPushButton button(QStringLiteral("Install"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &QPushButton::clicked);

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(20);
    QTimer::singleShot(100, &button, [&button] {
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Space);
    });

    const QString script = writeScript(QStringLiteral("slow.sh"), "sleep 0.6\n");
    QtPrograms programs;
    QVERIFY(programs.runAndWait(script, m_dir->path(), nullptr));
    const int ticksWhileWaiting = ticks;

    QCOMPARE(clicks.count(), 0);
    QVERIFY2(ticksWhileWaiting >= 5, qPrintable(QString::number(ticksWhileWaiting)));
    // Nothing held back is delivered later either, and the button works again.
    QCoreApplication::processEvents();
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton);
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
    QString error;
    QElapsedTimer timer;
    timer.start();
    QVERIFY2(programs.startDetached(QStringLiteral("sh"), {QStringLiteral("autorun.sh")}, m_dir->path(), &error),
             qPrintable(error));
    // Back before the script has done its work.
    QVERIFY(timer.elapsed() < 2500);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("started.txt"))));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_dir->filePath(QStringLiteral("started.txt"))).size() > 0, 15000);
    QFile out(m_dir->filePath(QStringLiteral("started.txt")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(QDir(QString::fromLocal8Bit(out.readAll().trimmed())).canonicalPath(),
             QDir(m_dir->path()).canonicalPath());
}

void TestQtPrograms::startDetachedFailureHasSystemText()
{
    QtPrograms programs;
    QString error;
    QVERIFY(!programs.startDetached(m_dir->filePath(QStringLiteral("no-such-program")), {}, m_dir->path(), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestQtPrograms)
#include "tst_qtprograms.moc"
