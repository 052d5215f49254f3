// Tests of the ZOLIX starter: it runs ZOLIXShell from its own folder with the first argument.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void passesFirstArgumentOnly_data();
    void passesFirstArgumentOnly();
    void runsShellInItsOwnFolder();
    void endsWithShellExitCode_data();
    void endsWithShellExitCode();
    void missingShellIsReported();
    void endingTheLauncherEndsTheShell_data();
    void endingTheLauncherEndsTheShell();

private:
    // Copies the built launcher into a fresh folder beside a shell script that records its
    // arguments and working folder and ends with the code given in ZOLIX_TEST_EXIT.
    QString prepareMedium(bool withShell);
    struct Result {
        int exitCode;
        QByteArray stderrText;
    };
    Result runLauncher(const QString &launcher, const QStringList &arguments, const QString &exitText = QString());
    QStringList recordedArguments() const;

    std::unique_ptr<QTemporaryDir> m_medium;
    std::unique_ptr<QTemporaryDir> m_elsewhere;
};

void TestLauncher::init()
{
#ifdef Q_OS_WIN
    QSKIP("The stand-in shell is a shell script");
#endif
    m_medium = std::make_unique<QTemporaryDir>();
    m_elsewhere = std::make_unique<QTemporaryDir>();
    QVERIFY(m_medium->isValid() && m_elsewhere->isValid());
}

QString TestLauncher::prepareMedium(bool withShell)
{
    const QString built = QDir(QStringLiteral(ZOLIX_BIN_DIR)).filePath(QStringLiteral("ZOLIX"));
    const QString launcher = m_medium->filePath(QStringLiteral("ZOLIX"));
    if (!QFile::copy(built, launcher))
        return {};
    if (withShell) {
        QFile shell(m_medium->filePath(QStringLiteral("ZOLIXShell")));
        if (!shell.open(QIODevice::WriteOnly))
            return {};
        shell.write("#!/bin/sh\n"
                    "here=$(dirname \"$0\")\n"
                    "pwd -P > \"$here/cwd.txt\"\n"
                    "printf '%s\\n' \"$#\" > \"$here/args.txt\"\n"
                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$here/args.txt\"; done\n"
                    "if [ \"$ZOLIX_TEST_EXIT\" = kill ]; then kill -TERM $$; fi\n"
                    "if [ \"$ZOLIX_TEST_EXIT\" = wait ]; then echo $$ > \"$here/pid.txt\"; exec sleep 60; fi\n"
                    "exit ${ZOLIX_TEST_EXIT:-0}\n");
        shell.close();
        shell.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return launcher;
}

TestLauncher::Result TestLauncher::runLauncher(const QString &launcher, const QStringList &arguments,
                                               const QString &exitText)
{
    QProcess process;
    // Started from another folder: the launcher must find the shell by its own location.
    process.setWorkingDirectory(m_elsewhere->path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!exitText.isEmpty())
        env.insert(QStringLiteral("ZOLIX_TEST_EXIT"), exitText);
    process.setProcessEnvironment(env);
    process.start(launcher, arguments);
    if (!process.waitForFinished(30000))
        return {-1, "did not finish"};
    if (process.exitStatus() != QProcess::NormalExit)
        return {-2, "crashed"};
    return {process.exitCode(), process.readAllStandardError()};
}

QStringList TestLauncher::recordedArguments() const
{
    QFile file(m_medium->filePath(QStringLiteral("args.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<shell did not run>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void TestLauncher::passesFirstArgumentOnly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected"); // argument count, then the arguments
    QTest::newRow("ita") << QStringList{QStringLiteral("ita")}
                         << QStringList{QStringLiteral("1"), QStringLiteral("ita")};
    QTest::newRow("none") << QStringList() << QStringList{QStringLiteral("0")};
    QTest::newRow("extra dropped") << QStringList{QStringLiteral("ITA"), QStringLiteral("more")}
                                   << QStringList{QStringLiteral("1"), QStringLiteral("ITA")};
    QTest::newRow("blank inside") << QStringList{QStringLiteral("two words")}
                                  << QStringList{QStringLiteral("1"), QStringLiteral("two words")};
}

void TestLauncher::passesFirstArgumentOnly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    const QString launcher = prepareMedium(true);
    QVERIFY(!launcher.isEmpty());

    const Result result = runLauncher(launcher, arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(recordedArguments(), expected);
}

void TestLauncher::runsShellInItsOwnFolder()
{
    const QString launcher = prepareMedium(true);
    QVERIFY(!launcher.isEmpty());
    // Through a relative path from yet another folder, to rule out argv[0] and cwd.
    QProcess process;
    process.setWorkingDirectory(m_elsewhere->path());
    const QString relative = QDir(m_elsewhere->path()).relativeFilePath(launcher);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\""), relative});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);

    QFile cwd(m_medium->filePath(QStringLiteral("cwd.txt")));
    QVERIFY(cwd.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(cwd.readAll()).trimmed(), QDir(m_medium->path()).canonicalPath());
}

void TestLauncher::endsWithShellExitCode_data()
{
    QTest::addColumn<QString>("shellExit");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("forty-two") << "42" << 42;
    QTest::newRow("killed by TERM") << "kill" << 128 + 15;
}

void TestLauncher::endsWithShellExitCode()
{
    QFETCH(QString, shellExit);
    QFETCH(int, expected);
    const QString launcher = prepareMedium(true);
    QVERIFY(!launcher.isEmpty());

    const Result result = runLauncher(launcher, {QStringLiteral("ita")}, shellExit);
    QCOMPARE(result.exitCode, expected);
    QCOMPARE(recordedArguments().value(1), QStringLiteral("ita"));
}

void TestLauncher::missingShellIsReported()
{
    const QString launcher = prepareMedium(false);
    QVERIFY(!launcher.isEmpty());

    const Result result = runLauncher(launcher, {QStringLiteral("ita")});
    QCOMPARE(result.exitCode, 127);
    const QString expectedPath = QDir(m_medium->path()).canonicalPath() + QStringLiteral("/ZOLIXShell");
    QVERIFY2(result.stderrText.contains(expectedPath.toUtf8()), result.stderrText.constData());
    QVERIFY2(result.stderrText.contains("cannot find"), result.stderrText.constData());
}

void TestLauncher::endingTheLauncherEndsTheShell_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("TERM") << int(SIGTERM);
    QTest::newRow("INT") << int(SIGINT);
    QTest::newRow("HUP") << int(SIGHUP);
}

void TestLauncher::endingTheLauncherEndsTheShell()
{
    QFETCH(int, signalNumber);
    const QString launcher = prepareMedium(true);
    QVERIFY(!launcher.isEmpty());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOLIX_TEST_EXIT"), QStringLiteral("wait"));
    process.setProcessEnvironment(env);
    process.start(launcher, {});
    QVERIFY(process.waitForStarted());
    const QString pidFile = m_medium->filePath(QStringLiteral("pid.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 10000);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t shell = pid_t(file.readAll().trimmed().toLongLong());
    QVERIFY(shell > 0);

    ::kill(pid_t(process.processId()), signalNumber);
    QVERIFY2(process.waitForFinished(10000), "the launcher did not end");
    QCOMPARE(process.exitCode(), 128 + signalNumber);
    // The shell is gone too (its parent reaped it, so not even a zombie is left).
    QCOMPARE(::kill(shell, 0), -1);
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
