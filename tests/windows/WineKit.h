// Running Windows programs under Wine in tests: a private Wine folder, and a program's result.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace zolix::test {

struct RunResult {
    int code = -1;
    QByteArray out, err;
};

inline RunResult runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                            const QString &workingDir = {}, int timeoutMs = 180000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    if (!p.waitForStarted(20000))
        return {-1, {}, p.errorString().toUtf8()};
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, p.readAllStandardOutput(), "did not finish: " + p.readAllStandardError()};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A Wine folder of the test's own (WINEPREFIX), made on first use and its server ended with it.
class WinePrefix
{
public:
    // folder: an empty folder the test owns; display: the X server for windows, or empty.
    WinePrefix(const QString &folder, const QString &display)
        : m_folder(folder)
        , m_display(display)
        , m_wine(QStandardPaths::findExecutable(QStringLiteral("wine")))
    {}
    WinePrefix(const WinePrefix &) = delete;
    WinePrefix &operator=(const WinePrefix &) = delete;
    ~WinePrefix()
    {
        if (m_made)
            runProgram(QFileInfo(m_wine).absolutePath() + QStringLiteral("/wineserver"), {QStringLiteral("-k")},
                       environment(), {}, 30000);
    }

    // Makes the folder (wineboot); the error text when that failed, else empty.
    QString make()
    {
        if (m_wine.isEmpty())
            return QStringLiteral("wine is not installed (Debian package wine)");
        const RunResult boot = runProgram(m_wine, {QStringLiteral("wineboot"), QStringLiteral("--init")}, environment(),
                                          {}, 600000);
        m_made = true;
        return boot.code == 0 ? QString() : QString::fromLocal8Bit(boot.err);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WINEPREFIX"), m_folder);
        env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        // No offer to fetch Wine's .NET and browser engines: nothing may wait for a click.
        env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
        if (m_display.isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), m_display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("ZOLIX_MEDIUM"));
        env.remove(QStringLiteral("ZOLIX_RUNTIME"));
        return env;
    }

    RunResult run(const QString &exe, const QStringList &args, const QProcessEnvironment &env,
                  const QString &workingDir = {}) const
    {
        return runProgram(m_wine, QStringList{exe} + args, env, workingDir);
    }

    // Starts a program under Wine without waiting for it.
    void start(QProcess &process, const QString &exe, const QStringList &args, const QProcessEnvironment &env,
               const QString &workingDir = {}) const
    {
        process.setProcessEnvironment(env);
        if (!workingDir.isEmpty())
            process.setWorkingDirectory(workingDir);
        process.start(m_wine, QStringList{exe} + args);
    }

    // Ends every program of this Wine folder (a window left open by a test included).
    void endAll() const
    {
        runProgram(QFileInfo(m_wine).absolutePath() + QStringLiteral("/wineserver"), {QStringLiteral("-k")},
                   environment(), {}, 30000);
    }

    // The Windows user's own folder (what QDir::homePath() gives a program under Wine).
    QString home() const
    {
        const QDir users(m_folder + QStringLiteral("/drive_c/users"));
        for (const QString &name : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name != QLatin1String("Public"))
                return users.filePath(name);
        }
        return {};
    }

    // The Windows name Wine gives a file of this machine (drive Z: is the root).
    static QString windowsPath(const QString &path)
    {
        return QStringLiteral("Z:")
            + QDir::cleanPath(QFileInfo(path).absoluteFilePath()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }

private:
    QString m_folder;
    QString m_display;
    QString m_wine;
    bool m_made = false;
};

} // namespace zolix::test
