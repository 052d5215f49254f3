// ZOLIXMaker: builds the Qt services and the main window, then runs until the window closes.
#include "EditorDialogs.h"
#include "MainWindow.h"
#include "QtServices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLIXMaker"));
    // Window titles already end with this name, so the system adds nothing to them.
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvo ZOLIX Maker"));
    QApplication::setApplicationVersion(QStringLiteral("1.3a"));

    zolix::platform::QtServices services;
    editor::TForm1 mainWindow(services.services(), QApplication::arguments().mid(1));
    editor::EditorDialogs dialogs(mainWindow, QCoreApplication::applicationDirPath());
    mainWindow.show();
    return app.exec();
}
