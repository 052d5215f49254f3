// ZOLIXShell: the menu that runs from the medium.
#include "CatalogueLoader.h"
#include "CdListDialog.h"
#include "Installer.h"
#include "Language.h"
#include "MainWindow.h"
#include "QtServices.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLIXShell"));

    const bool italiano = zolix::shell::CheckItaliano(QCoreApplication::arguments().mid(1));
    zolix::platform::QtServices qtServices;
    const zolix::platform::Services services = qtServices.services();
    const QString exeFolder = QCoreApplication::applicationDirPath();

    zolix::shell::StartupResult loaded = zolix::shell::CatalogueLoader::load(
        exeFolder, zolix::shell::CatalogueLoader::tempBase(), italiano, services);
    if (!loaded.loaded())
        return loaded.exitCode();

    zolix::shell::TForm1 form(services, std::move(loaded.catalogue), exeFolder, italiano);

    // The dialogs live as long as the main window, so what the user set in them persists.
    auto *cdList = new zolix::shell::TForm4(form.services(), &form);
    form.m_listHook = [&form, cdList] {
        cdList->setSource(&form.catalogue().catalogue, form.catalogue().has,
                          form.services().volumes.label(form.mediumRoot()));
        cdList->run(form.italiano());
    };
    form.m_retranslateHooks.push_back([cdList] { cdList->retranslateUi(); });
    zolix::shell::installInstaller(form);

    form.show();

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
