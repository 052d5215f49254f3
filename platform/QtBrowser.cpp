#include "platform/QtBrowser.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace zolix::platform {

namespace {

// How long xdg-open is given to say that nothing opens the address. A desktop's own opener
// returns at once; the plain one runs the handler itself and is still running after this.
constexpr int VerdictMs = 3000;

} // namespace

bool QtBrowser::open(const QUrl &url)
{
    if (!url.isValid())
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices reports success as soon as xdg-open starts, even when xdg-open then
    // finds no program for the address (exit code 3): its exit code is the honest answer.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // Not parented and not deleted while it runs: deleting a running QProcess kills it,
        // and the program it starts must outlive the window and the editor.
        auto *process = new QProcess;
        process->setProgram(opener);
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QEventLoop loop;
        bool finished = false;
        QObject::connect(process, &QProcess::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(VerdictMs, &loop, &QEventLoop::quit);
        process->start();
        if (!process->waitForStarted()) {
            delete process;
            return QDesktopServices::openUrl(url);
        }
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!finished) {
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return true;
        }
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        process->deleteLater();
        return opened;
    }
#endif
    return QDesktopServices::openUrl(url);
}

} // namespace zolix::platform
