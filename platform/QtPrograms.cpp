/*
 * Starts external programs, waiting for them or leaving them to run. On Windows both go through
 * ShellExecuteExW with arguments quoted for the C run-time; elsewhere through QProcess. While
 * waiting, an InputBlocker filters the whole application, so windows paint in a local event loop
 * but take no input. runAndWait records the exit code, -1 when none was read.
 */
#include "platform/QtPrograms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>

#ifdef Q_OS_WIN
#include <QDir>
#include <QWinEventNotifier>

#include <windows.h>

#include <shellapi.h>
#endif

namespace zolix::platform {

namespace {

// An event filter on the application itself sees the events of every object, for as long as the
// blocker lives; it needs an existing QCoreApplication.
class InputBlocker : public QObject
{
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Drop: return true;
        // Closes from the window system are dropped; a close() the program makes itself is not
        // spontaneous and passes.
        case QEvent::Close:
            // Closing a window by its frame would tear down the form that waits.
            return event->spontaneous();
        default: return QObject::eventFilter(watched, event);
        }
    }
};

#ifdef Q_OS_WIN

// One argument quoted so that the started program's C run-time reads it back as it was.
QString quotedArgument(const QString &arg)
{
    // An argument with no space, tab or quote goes as it is; an empty one is quoted, so it arrives
    // as an empty argument instead of vanishing.
    if (!arg.isEmpty() && !arg.contains(QLatin1Char(' ')) && !arg.contains(QLatin1Char('\t'))
        && !arg.contains(QLatin1Char('"')))
        return arg;
    QString out = QStringLiteral("\"");
    int backslashes = 0;
    for (QChar c : arg) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character: before a quote, n of them become
        // 2n+1 so the quote stays literal; otherwise the n go out unchanged.
        out += QString(c == QLatin1Char('"') ? backslashes * 2 + 1 : backslashes, QLatin1Char('\\'));
        backslashes = 0;
        out += c;
    }
    out += QString(backslashes * 2, QLatin1Char('\\'));
    out += QLatin1Char('"');
    return out;
}

// Starts a program the way Explorer does: a setup program that asks for administrator
// rights gets the system's consent prompt (CreateProcess would refuse it), and a document
// opens in its program. *process is the started process, or null when none was made.
bool shellStart(const QString &file, const QStringList &arguments, const QString &workingDir, HANDLE *process,
                QString *error)
{
    QStringList quoted;
    for (const QString &arg : arguments)
        quoted << quotedArgument(arg);
    const QString nativeFile = QDir::toNativeSeparators(file);
    const QString parameters = quoted.join(QLatin1Char(' '));
    const QString directory = QDir::toNativeSeparators(workingDir);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOCLOSEPROCESS asks for the process handle, FLAG_NO_UI suppresses the shell's own error
    // boxes, and NOASYNC makes the call complete before it returns.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpFile = reinterpret_cast<LPCWSTR>(nativeFile.utf16());
    info.lpParameters = parameters.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(parameters.utf16());
    info.lpDirectory = directory.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(directory.utf16());
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) {
        if (error)
            *error = qt_error_string(int(GetLastError()));
        return false;
    }
    *process = info.hProcess;
    return true;
}

#endif

} // namespace

Status QtPrograms::runAndWait(const QString &exe, const QString &workingDir)
{
    // Stays -1 when no exit code is read: a failed start, no process handle, a failed query or,
    // outside Windows, a crash.
    m_lastExitCode = -1;
#ifdef Q_OS_WIN
    HANDLE process = nullptr;
    QString error;
    if (!shellStart(exe, {}, workingDir, &process, &error))
        return Status(ErrorKind::Failed, error);
    if (!process) // handed to a program that was already running: nothing of ours to wait for
        return {};
    // A local loop runs only when an application exists and a zero-timeout wait shows the process
    // still running; otherwise the thread blocks until it ends.
    if (QCoreApplication::instance() && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        QEventLoop loop;
        QWinEventNotifier ended(process);
        QObject::connect(&ended, &QWinEventNotifier::activated, &loop, &QEventLoop::quit);
        InputBlocker blocker;
        loop.exec();
    } else {
        WaitForSingleObject(process, INFINITE);
    }
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code))
        m_lastExitCode = int(code);
    CloseHandle(process);
    return {};
#else
    QProcess process;
    process.setProgram(exe);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    // The program talks to our console, not to a pipe that nobody reads.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(-1))
        return {ErrorKind::Failed, process.errorString()};
    // Closing its input lets a program that reads input see end of file instead of waiting
    // forever.
    process.closeWriteChannel();

    // The program may already have ended by now, and then no loop is needed.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        if (QCoreApplication::instance()) {
            InputBlocker blocker;
            if (process.state() != QProcess::NotRunning)
                loop.exec();
        } else {
            // Without an application there is no loop to serve the finished signal, so this
            // blocks.
            process.waitForFinished(-1);
        }
    }
    if (process.exitStatus() == QProcess::NormalExit)
        m_lastExitCode = process.exitCode();
    return {};
#endif
}

Status QtPrograms::startDetached(const QString &program, const QStringList &arguments, const QString &workingDir)
{
#ifdef Q_OS_WIN
    HANDLE process = nullptr;
    QString error;
    if (!shellStart(program, arguments, workingDir, &process, &error))
        return Status(ErrorKind::Failed, error);
    // Nothing waits for a detached program, so its handle is released at once.
    if (process)
        CloseHandle(process);
    return {};
#else
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    if (process.startDetached())
        return {};
    return {ErrorKind::Failed, process.errorString()};
#endif
}

} // namespace zolix::platform
