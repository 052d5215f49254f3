// ZOLIXMaker: builds the Qt services and the main window, then runs until the window closes.
#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "editor/EditorCommandLine.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorSettings.h"
#include "editor/MainWindow.h"
#include "platform/QtServices.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    if (const auto answered = zolix::platform::answerCommandLine(argc, argv, QStringLiteral("ZOLIXMaker"),
                                                                 QStringLiteral(ZOLIX_PROGRAM_VERSION),
                                                                 zolix::editor::EditorCommandLine::declare))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLIXMaker"));
    // The compositor matches the windows to the desktop entry, and so to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zolixmaker"));
    // Not the display name: the system would append that to every dialog's title.
    zolix::platform::Dialogs::setPlainTitle(QStringLiteral("Tarvo ZOLIX Maker"));
    QApplication::setApplicationVersion(QStringLiteral(ZOLIX_PROGRAM_VERSION));

    zolix::platform::QtServices services;
    zolix::editor::TForm1 mainWindow(services.services(), QApplication::arguments().mid(1));
    zolix::editor::EditorSettings settings;
    mainWindow.setSettings(&settings);
    zolix::editor::EditorDialogs dialogs(mainWindow, QCoreApplication::applicationDirPath());
    mainWindow.show();

    // With ZOLIXMAKER_SCREENSHOT=file.png the editor saves a picture of its window once it is
    // shown and ends: for machines without a display, and for the documentation.
    const QString screenshot = qEnvironmentVariable("ZOLIXMAKER_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(300, &mainWindow, [&mainWindow, screenshot] {
            const bool saved = mainWindow.grab().save(screenshot);
            mainWindow.close();
            if (!saved)
                QCoreApplication::exit(1);
        });
    }
    return app.exec();
}
