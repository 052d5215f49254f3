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
    // Gives every test function fresh, empty medium and working folders; on Windows every test is
    // skipped here.
    void init();
    void passesFirstArgumentOnly_data();
    void passesFirstArgumentOnly();
    void runsShellInItsOwnFolder();
    void endsWithShellExitCode_data();
    void endsWithShellExitCode();
    void missingShellIsReported();
    void endingTheLauncherEndsTheShell_data();
    void endingTheLauncherEndsTheShell();
    void failureIsShownInAWindow_data();
    void failureIsShownInAWindow();
    void mediumFolderIsPassedOn();
    void runtimeShellIsPreferred();

private:
    // Copies the built launcher into a fresh folder beside a shell script that records its
    // arguments and working folder and ends with the code given in ZOLIX_TEST_EXIT.
    QString prepareMedium(bool withShell);
    // Exit code and stderr of one launcher run; code -1 means it did not finish within 30 s, and
    // -2 that it did not exit normally.
    struct Result {
        int exitCode;
        QByteArray stderrText;
    };
    // ZOLIX_TEST_EXIT is set only for a non-empty exitText; otherwise the variable is taken from
    // the system environment.
    Result runLauncher(const QString &launcher, const QStringList &arguments, const QString &exitText = QString());
    QStringList recordedArguments() const;

    std::unique_ptr<QTemporaryDir> m_medium;
    // Working folder for the runs, distinct from the medium, so that finding the shell through the
    // working folder cannot pass.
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
    // An empty return tells the caller that the copy failed; each test checks for it.
    if (!QFile::copy(built, launcher))
        return {};
    if (withShell) {
        QFile shell(m_medium->filePath(QStringLiteral("ZOLIXShell")));
        if (!shell.open(QIODevice::WriteOnly))
            return {};
        // ZOLIX_TEST_EXIT picks the ending. kill and abort send TERM or ABRT to the script itself.
        // 127 prints a loader message and exits 127. wait stores the pid, and exec keeps that pid
        // for sleep 60. Any other value is the exit code, 0 when unset.
        shell.write(
            "#!/bin/sh\n"
            "here=$(dirname \"$0\")\n"
            "pwd -P > \"$here/cwd.txt\"\n"
            "printf '%s\\n' \"$#\" > \"$here/args.txt\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$here/args.txt\"; done\n"
            "printf '%s\\n' \"$ZOLIX_MEDIUM\" > \"$here/medium.txt\"\n"
            "if [ \"$ZOLIX_TEST_EXIT\" = kill ]; then kill -TERM $$; fi\n"
            "if [ \"$ZOLIX_TEST_EXIT\" = abort ]; then echo 'could not connect to display' >&2; kill -ABRT $$; fi\n"
            "if [ \"$ZOLIX_TEST_EXIT\" = 127 ]; then echo 'error while loading shared libraries: "
            "libQt6PrintSupport.so.6' >&2; fi\n"
            "if [ \"$ZOLIX_TEST_EXIT\" = wait ]; then echo $$ > \"$here/pid.txt\"; exec sleep 60; fi\n"
            "exit ${ZOLIX_TEST_EXIT:-0}\n");
        shell.close();
        // Owner execute is needed for the launcher to start the script directly.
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
    // The negative codes cannot collide with a real exit code.
    if (!process.waitForFinished(30000))
        return {-1, "did not finish"};
    if (process.exitStatus() != QProcess::NormalExit)
        return {-2, "crashed"};
    return {process.exitCode(), process.readAllStandardError()};
}

// The lines of args.txt: the argument count first, then one line per argument.
QStringList TestLauncher::recordedArguments() const
{
    QFile file(m_medium->filePath(QStringLiteral("args.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<shell did not run>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The last printf ends in a newline, which leaves an empty element after the split.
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
    // Only the first argument reaches the shell; the count 1 shows the extra one was dropped, not
    // merged into it.
    QTest::newRow("extra dropped") << QStringList{QStringLiteral("ITA"), QStringLiteral("more")}
                                   << QStringList{QStringLiteral("1"), QStringLiteral("ITA")};
    // An argument with a space arrives as one argument, unsplit.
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
    // With -c, the word after the command becomes $0, and exec runs that relative path from
    // m_elsewhere, so the launcher starts with a relative argv[0].
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\""), relative});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);

    QFile cwd(m_medium->filePath(QStringLiteral("cwd.txt")));
    QVERIFY(cwd.open(QIODevice::ReadOnly));
    // pwd -P writes the path with links resolved, hence the comparison with the canonical path.
    QCOMPARE(QString::fromUtf8(cwd.readAll()).trimmed(), QDir(m_medium->path()).canonicalPath());
}

void TestLauncher::endsWithShellExitCode_data()
{
    QTest::addColumn<QString>("shellExit");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("forty-two") << "42" << 42;
    // A shell ended by TERM (15) must give 128 + 15 = 143, the code a shell reports for such a
    // death.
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
    // The argument still reaches the shell, whatever way it ends.
    QCOMPARE(recordedArguments().value(1), QStringLiteral("ita"));
}

void TestLauncher::missingShellIsReported()
{
    const QString launcher = prepareMedium(false);
    QVERIFY(!launcher.isEmpty());

    const Result result = runLauncher(launcher, {QStringLiteral("ita")});
    // 127 for a missing shell, and the message names the full canonical path of ZOLIXShell.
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
    // Polls for up to 10 s, since the script writes its pid some time after the launcher has
    // started.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 10000);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t shell = pid_t(file.readAll().trimmed().toLongLong());
    QVERIFY(shell > 0);

    ::kill(pid_t(process.processId()), signalNumber);
    // The signal went to the launcher only, yet it must end within 10 s.
    QVERIFY2(process.waitForFinished(10000), "the launcher did not end");
    // 128 plus the signal number: 143 for TERM, 130 for INT, 129 for HUP.
    QCOMPARE(process.exitCode(), 128 + signalNumber);
    // The shell is gone too (its parent reaped it, so not even a zombie is left).
    QCOMPARE(::kill(shell, 0), -1);
}

void TestLauncher::failureIsShownInAWindow_data()
{
    QTest::addColumn<bool>("withShell");
    QTest::addColumn<QString>("shellExit");
    QTest::addColumn<int>("expectedCode");
    QTest::addColumn<QString>("shown"); // a part of the window's text; empty: no window
    // A missing shell gives 127 and the launcher's own text. A missing library gives the script's
    // loader message with 127. No display ends the shell with ABRT, giving 128 + 6 = 134.
    QTest::newRow("shell missing") << false << "0" << 127 << "ZOLIXShell cannot be found";
    QTest::newRow("library missing") << true << "127" << 127 << "libQt6PrintSupport.so.6";
    QTest::newRow("no display") << true << "abort" << 128 + 6 << "could not connect to display";
    // The shell's own refusals (no catalogue, ...) are shown by the shell itself.
    QTest::newRow("shell's own exit") << true << "3" << 3 << "";
}

void TestLauncher::failureIsShownInAWindow()
{
    QFETCH(bool, withShell);
    QFETCH(QString, shellExit);
    QFETCH(int, expectedCode);
    QFETCH(QString, shown);
    const QString launcher = prepareMedium(withShell);
    QVERIFY(!launcher.isEmpty());

    // A stand-in zenity, first on PATH, records how it was called.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString record = bin.filePath(QStringLiteral("zenity.txt"));
    const QString zenity = bin.filePath(QStringLiteral("zenity"));
    QFile script(zenity);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/zenity.txt\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess process;
    process.setWorkingDirectory(m_elsewhere->path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin.path() + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    env.insert(QStringLiteral("ZOLIX_TEST_EXIT"), shellExit);
    process.setProcessEnvironment(env);
    process.start(launcher, {});
    QVERIFY(process.waitForFinished(30000));
    // The launcher itself must end normally, passing on the shell's code.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), expectedCode);

    QFile called(record);
    if (shown.isEmpty()) {
        // A code from the shell's own exit raises no window from the launcher.
        QVERIFY2(!called.exists(), "a window for a shell that ended by itself");
        return;
    }
    QVERIFY2(called.open(QIODevice::ReadOnly), "no window was shown");
    const QString arguments = QString::fromUtf8(called.readAll());
    // --error comes first, and the arguments must contain the expected text.
    QVERIFY2(arguments.startsWith(QStringLiteral("--error\n")), qPrintable(arguments));
    QVERIFY2(arguments.contains(shown), qPrintable(arguments));
    // Standard error still carries it, for whoever started the medium from a terminal.
    QVERIFY(!process.readAllStandardError().isEmpty());
}

void TestLauncher::mediumFolderIsPassedOn()
{
    const QString launcher = prepareMedium(true);
    QVERIFY(!launcher.isEmpty());
    QFile recorded(m_medium->filePath(QStringLiteral("medium.txt")));

    // Unset: the launcher's own folder is the medium.
    Result result = runLauncher(launcher, {});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // With ZOLIX_MEDIUM unset, the launcher's own folder is passed on with links resolved.
    QCOMPARE(QString::fromUtf8(recorded.readAll()).trimmed(), QDir(m_medium->path()).canonicalPath());
    recorded.close();

    // Named by autorun.sh (the launcher runs from a temporary copy): passed on as it is, and
    // the shell runs in that folder.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOLIX_MEDIUM"), m_elsewhere->path());
    process.setProcessEnvironment(env);
    process.start(launcher, {});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // Compared without resolving links: the value is passed on unchanged.
    QCOMPARE(QString::fromUtf8(recorded.readAll()).trimmed(), m_elsewhere->path());
    // cwd.txt is still written beside the script, in m_medium, but it records the folder the shell
    // ran in.
    QFile cwd(m_medium->filePath(QStringLiteral("cwd.txt")));
    QVERIFY(cwd.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(cwd.readAll()).trimmed(), QDir(m_elsewhere->path()).canonicalPath());
}

void TestLauncher::runtimeShellIsPreferred()
{
    const QString launcher = prepareMedium(true);
    QVERIFY(!launcher.isEmpty());
    // A runtime folder with its own shell, which records that it ran.
    QVERIFY(QDir(m_medium->path()).mkdir(QStringLiteral("runtime")));
    const QString runtimeShell = m_medium->filePath(QStringLiteral("runtime/ZOLIXShell"));
    QFile shell(runtimeShell);
    QVERIFY(shell.open(QIODevice::WriteOnly));
    // The runtime shell writes its working folder and ZOLIX_MEDIUM, separated by a bar, into
    // ran.txt beside itself and exits 5.
    shell.write(
        "#!/bin/sh\nprintf '%s|%s\\n' \"$(pwd -P)\" \"$ZOLIX_MEDIUM\" > \"$(dirname \"$0\")/ran.txt\"\nexit 5\n");
    shell.close();
    shell.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const Result result = runLauncher(launcher, {});
    // 5 shows that the runtime shell ran and that its code was passed on.
    QCOMPARE(result.exitCode, 5);
    QFile ran(m_medium->filePath(QStringLiteral("runtime/ran.txt")));
    QVERIFY2(ran.open(QIODevice::ReadOnly), "the runtime's shell did not run");
    const QString medium = QDir(m_medium->path()).canonicalPath();
    // Both halves are the medium: the runtime shell runs in the medium folder, not in runtime, and
    // is told the medium.
    QCOMPARE(QString::fromUtf8(ran.readAll()).trimmed(), medium + QLatin1Char('|') + medium);
    QVERIFY(!QFile::exists(m_medium->filePath(QStringLiteral("args.txt"))));
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
