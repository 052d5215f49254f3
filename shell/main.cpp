// ZOLIXShell: the menu that runs from the medium.
#include "shell/CatalogueLoader.h"
#include "shell/CdListDialog.h"
#include "platform/CommandLine.h"
#include "shell/Installer.h"
#include "shell/Language.h"
#include "shell/MainWindow.h"
#include "shell/MediumFolder.h"
#include "shell/MenuFont.h"
#include "platform/QtServices.h"
#include "shell/ShellCommandLine.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

// ZOLIXSHELL_QUIT_WHEN_SHOWN=1: once the window has painted for the first time, prints
// "shown_ms=<milliseconds since main() began>" on standard output and quits. For timing the
// start-up; a benchmark stamps the moment the line arrives. The window itself may never be
// painted (its children cover it), so the first paint of any widget in it counts.
class QuitWhenShown : public QObject
{
public:
    QuitWhenShown(const QWidget *window, const QElapsedTimer &sinceStart)
        : m_window(window)
        , m_sinceStart(sinceStart)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            // Once this round of painting has been handled and flushed.
            QTimer::singleShot(0, this, [this] {
                printf("shown_ms=%.1f\n", double(m_sinceStart.nsecsElapsed()) / 1e6);
                fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget *m_window;
    const QElapsedTimer &m_sinceStart;
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (const auto answered = zolix::platform::answerCommandLine(argc, argv, QStringLiteral("ZOLIXShell"),
                                                                 QStringLiteral(ZOLIX_PROGRAM_VERSION),
                                                                 zolix::shell::ShellCommandLine::declare))
        return *answered;
    // Only the runtime's own plugins: those of a Qt on the PC may be of another version.
    const QStringList runtimePlugins = zolix::shell::runtimePluginPaths(qEnvironmentVariable("ZOLIX_RUNTIME"));
    if (!runtimePlugins.isEmpty())
        QCoreApplication::setLibraryPaths(runtimePlugins);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLIXShell"));
    QApplication::setApplicationVersion(QStringLiteral(ZOLIX_PROGRAM_VERSION));
    // Its windows carry one application id on Wayland, whichever medium started it.
    QGuiApplication::setDesktopFileName(QStringLiteral("zolixshell"));
    // Before any window is made: the windows are laid out for Arial's widths.
    zolix::shell::useArialMetrics(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));

    const bool italiano = zolix::shell::CheckItaliano(QCoreApplication::arguments().mid(1));
    zolix::platform::QtServices qtServices;
    const zolix::platform::Services services = qtServices.services();
    // Called "exeFolder" throughout the shell: where the catalogue, the music and the pictures are.
    const QString exeFolder = zolix::shell::mediumFolder(qEnvironmentVariable("ZOLIX_MEDIUM"),
                                                         QCoreApplication::applicationDirPath());

    // A second start on the same medium brings the first shell forward and ends: two shells
    // would each take keys meant for the other and start run files nobody chose in them.
    zolix::shell::SingleInstance instance(exeFolder);
    if (!instance.claim())
        return 0;

    zolix::shell::StartupResult loaded = zolix::shell::CatalogueLoader::load(exeFolder, italiano, services);
    if (!loaded.loaded())
        return loaded.exitCode();

    zolix::shell::TForm1 form(services, std::move(loaded.catalogue), exeFolder, italiano);

    // The dialogs live as long as the main window, so what the user set in them persists.
    auto *cdList = new zolix::shell::TForm4(form.services(), &form);
    form.setListHook([&form, cdList] {
        cdList->setSource(&form.catalogue(), form.catalogue().has, form.services().volumes.label(form.mediumRoot()));
        cdList->run();
    });
    zolix::shell::installInstaller(form);
    QObject::connect(&instance, &zolix::shell::SingleInstance::raiseRequested, &form, [&form] {
        // A dialog of the shell open (the progress, the run folder) comes forward with it.
        QWidget *front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &form;
        if (form.isMinimized())
            form.showNormal();
        form.raise();
        front->raise();
        front->activateWindow();
    });

    QuitWhenShown quitWhenShown(&form, sinceStart);
    if (qEnvironmentVariableIntValue("ZOLIXSHELL_QUIT_WHEN_SHOWN") != 0)
        app.installEventFilter(&quitWhenShown);
    form.show();
    loaded.progress.reset(); // the loading window, if it showed, gives way to the main window

    // With ZOLIXSHELL_SCREENSHOT=file.png the shell saves a picture of its window once it is
    // shown and ends: for the documentation's screenshots and for timing the start-up.
    const QString screenshot = qEnvironmentVariable("ZOLIXSHELL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        // A moment for the folder tree, which reads the disk in the background.
        QTimer::singleShot(700, &form, [&form, screenshot] {
            const bool saved = form.grab().save(screenshot);
            form.close();
            if (!saved)
                QCoreApplication::exit(1);
        });
    }
    return QApplication::exec();
}
