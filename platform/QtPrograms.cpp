#include "platform/QtPrograms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>

namespace zolix::platform {

namespace {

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
        case QEvent::Close:
            // Closing a window by its frame would tear down the form that waits.
            return event->spontaneous();
        default: return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

bool QtPrograms::runAndWait(const QString &exe, const QString &workingDir, QString *error)
{
    m_lastExitCode = -1;
    QProcess process;
    process.setProgram(exe);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    // The program talks to our console, not to a pipe that nobody reads.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(-1)) {
        if (error)
            *error = process.errorString();
        return false;
    }
    process.closeWriteChannel();

    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        if (QCoreApplication::instance()) {
            InputBlocker blocker;
            if (process.state() != QProcess::NotRunning)
                loop.exec();
        } else {
            process.waitForFinished(-1);
        }
    }
    if (process.exitStatus() == QProcess::NormalExit)
        m_lastExitCode = process.exitCode();
    return true;
}

bool QtPrograms::startDetached(const QString &program, const QStringList &arguments, const QString &workingDir,
                               QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    if (process.startDetached())
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

} // namespace zolix::platform
