// The road through the real programs: zolcat builds a catalogue from JSON and a medium from it,
// the medium's own ZOLIX launcher starts the medium's ZOLIXShell (offscreen), which loads the
// catalogue and runs until it is ended, leaving no copy of the catalogue behind.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

const QString BinDir = QStringLiteral(ZOLIX_BIN_DIR);

struct Result {
    int code;
    QByteArray out, err;
};

Result zolcat(const QStringList &args)
{
    QProcess p;
    p.start(BinDir + QStringLiteral("/zolcat"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Everything under dir, hidden files included.
QStringList leftovers(const QString &dir)
{
    QStringList found;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

// The arguments that AutoRun.inf hands to the launcher (the words after the program on "open=").
QStringList autorunArguments(const QString &medium)
{
    for (const QByteArray &line : contentOf(QDir(medium).filePath(QStringLiteral("AutoRun.inf"))).split('\r'))
        if (line.startsWith("open="))
            return QString::fromLatin1(line.mid(5)).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
    return {QStringLiteral("<no open= line>")};
}

// The processes whose parent is parent, from /proc.
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets, so read after the last ')'.
        const QByteArray stat = contentOf(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent)
            found.append(pid);
    }
    return found;
}

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class TestRoadProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void launcherStartsTheShell_data();
    void launcherStartsTheShell();

private:
    // zolcat build and zolcat mkcd: a medium folder under root; returns its path.
    QString makeMedium(const QTemporaryDir &root, bool italian);
};

void TestRoadProcesses::initTestCase()
{
    if (!QFileInfo(QStringLiteral("/proc/self/stat")).isFile())
        QSKIP("needs /proc to find the shell that the launcher starts");
}

QString TestRoadProcesses::makeMedium(const QTemporaryDir &root, bool italian)
{
    const QDir dir(root.path());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(dir.filePath(QStringLiteral("racer.png"))))
        return {};
    QFile json(dir.filePath(QStringLiteral("cd.json")));
    if (!json.open(QIODevice::WriteOnly))
        return {};
    json.write(R"({"music": false,
 "tables": {"games": [{"name": "Racer", "path": "\\GAMES\\RACER.ZIP", "size": "12", "category": "Car Racing",
                       "notes": "Fast laps\r\nNight tracks", "run": "RACER.EXE", "picture": "racer.png"}],
            "utilities": [{"name": "Disk Tidy", "path": "\\UTIL\\TIDY.RAR", "size": "1"}], "other": []}})");
    json.close();

    const QString zol = dir.filePath(QStringLiteral("RACERS.zol"));
    Result r = zolcat({QStringLiteral("build"), json.fileName(), zol});
    if (r.code != 0) {
        qWarning("zolcat build: %s", r.err.constData());
        return {};
    }
    const QString medium = dir.filePath(QStringLiteral("CD"));
    dir.mkpath(medium);
    QStringList args{QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"), medium};
    if (italian)
        args << QStringLiteral("--italian");
    r = zolcat(args);
    if (r.code != 0 || r.out.contains("Not copied")) {
        qWarning("zolcat mkcd: %s%s", r.out.constData(), r.err.constData());
        return {};
    }
    return medium;
}

void TestRoadProcesses::launcherStartsTheShell_data()
{
    QTest::addColumn<bool>("italian");
    QTest::newRow("English") << false;
    QTest::newRow("Italian") << true;
}

void TestRoadProcesses::launcherStartsTheShell()
{
    QFETCH(bool, italian);
    QTemporaryDir root, temp, runtime, elsewhere;
    QVERIFY(root.isValid() && temp.isValid() && runtime.isValid() && elsewhere.isValid());
    const QString medium = makeMedium(root, italian);
    QVERIFY(!medium.isEmpty());
    const QString launcher = QDir(medium).filePath(QStringLiteral("ZOLIX"));
    // The shell comes from the medium's runtime folder when the build made one.
    QString shell = QDir(medium).filePath(QStringLiteral("runtime/ZOLIXShell"));
    if (!QFileInfo::exists(shell))
        shell = QDir(medium).filePath(QStringLiteral("ZOLIXShell"));
    QVERIFY2(QFileInfo(launcher).isExecutable(), qPrintable(launcher + QStringLiteral(" is not executable")));
    QVERIFY2(QFileInfo(shell).isExecutable(), qPrintable(shell + QStringLiteral(" is not executable")));
    const QStringList arguments = autorunArguments(medium);
    QCOMPARE(arguments, italian ? QStringList{QStringLiteral("ita")} : QStringList());

    // The shell's private copy goes into the system's temporary folder: one the test owns.
    // Qt would make its runtime folder there when the session names none, so one is named.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.remove(QStringLiteral("TEMP"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("ZOLIXSHELL_SCREENSHOT"));

    // 1. The shell loads the catalogue and shows its window: asked for a screenshot, it saves
    //    one and ends by itself, which it does only once the catalogue has loaded.
    {
        const QString screenshot = root.filePath(QStringLiteral("shell.png"));
        QProcessEnvironment shot = env;
        shot.insert(QStringLiteral("ZOLIXSHELL_SCREENSHOT"), screenshot);
        QProcess p;
        p.setProcessEnvironment(shot);
        p.setWorkingDirectory(elsewhere.path());
        p.start(launcher, arguments);
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        if (!p.waitForFinished(60000)) {
            p.kill();
            QFAIL("the shell did not end after its screenshot");
        }
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QImage image(screenshot);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 300 && image.height() > 200);
        QCOMPARE(leftovers(temp.path()), QStringList());
    }

    // 2. Started without one, the shell keeps running until it is ended.
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(elsewhere.path());
    p.start(launcher, arguments);
    QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    QList<qint64> children;
    QTRY_VERIFY_WITH_TIMEOUT(!(children = childrenOf(p.processId())).isEmpty() || p.state() == QProcess::NotRunning,
                             10000);
    QCOMPARE(children.size(), 1);
    const qint64 child = children.first();
    // A failed check must not leave the shell running.
    const auto stopShell = qScopeGuard([&] {
        if (p.state() != QProcess::NotRunning) {
            ::kill(pid_t(child), SIGKILL);
            p.waitForFinished(10000);
        }
    });
    // It is the medium's shell, in the medium's folder, with the launcher's first argument.
    QTRY_COMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).symLinkTarget(), canonical(shell));
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(child)).symLinkTarget(), canonical(medium));
    QList<QByteArray> commandLine = contentOf(QStringLiteral("/proc/%1/cmdline").arg(child)).split('\0');
    if (!commandLine.isEmpty() && commandLine.constLast().isEmpty())
        commandLine.removeLast();
    QCOMPARE(commandLine.size(), 1 + arguments.size());
    if (italian)
        QCOMPARE(commandLine.at(1), QByteArray("ita"));

    QTest::qWait(1500);
    QCOMPARE(p.state(), QProcess::Running);
    QVERIFY(QFileInfo::exists(QStringLiteral("/proc/%1").arg(child)));
    QCOMPARE(leftovers(temp.path()), QStringList());

    // Ended as a session ends a program; the launcher reports how the shell ended.
    QCOMPARE(::kill(pid_t(child), SIGTERM), 0);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0 || p.exitCode() == 128 + SIGTERM, qPrintable(QString::number(p.exitCode())));
    QCOMPARE(leftovers(temp.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestRoadProcesses)
#include "tst_road_processes.moc"
