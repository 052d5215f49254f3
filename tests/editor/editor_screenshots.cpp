// Renders the editor's windows offscreen for the manual and the README, over the example
// medium's catalogue: the main window in English and Italian (editor-main.png,
// editor-main-it.png), the Add/Edit Program dialog on an example row (editor-entry.png), the
// Add Directory dialog on the medium's GAMES folder (editor-import.png), the Create CD-R Shell
// dialog filled in (editor-makeshell.png) and the About box (editor-about.png).
//
//   editor_screenshots OUTPUT_FOLDER EXAMPLE_MEDIUM_FOLDER
//
// Run through scripts/editor-screenshots.sh (QT_QPA_PLATFORM=offscreen). The example files are
// copied into a fixed folder under the system's temporary folder first (zolix-manual, laid out
// like a user's folders), so the paths and folder trees the pictures show are the same on
// every machine; that folder is removed at the end.
#include "editor/AboutBox.h"
#include "editor/Banner.h"
#include "editor/EditorDialogs.h"
#include "platform/widgets/FolderModel.h"
#include "platform/widgets/FolderTree.h"
#include "editor/MainWindow.h"
#include "tests/support/ScreenshotKit.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

using zolix::TableKind;
using namespace zolix::test;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvo ZOLIX Maker"));
    ShotStart start = startShots(QApplication::arguments(), "editor_screenshots");
    if (start.exitCode != 0)
        return start.exitCode;

    // The user's folders as the pictures show them: the content of the CD in MyCD, the saved
    // catalogue in Catalogues, the sound and the picture for the medium in Media, and a few
    // more folders of the kind a user has.
    const QString catalogue = start.stage.filePath(QStringLiteral("Catalogues/example.zol"));
    const QString media = start.stage.filePath(QStringLiteral("Media"));
    if (!copyShellFiles(start.medium, {"example.zol"}, start.stage.filePath(QStringLiteral("Catalogues")))
        || !copyShellFiles(start.medium, {"ZOLIX.wav", "ZOLIX.jpg"}, media))
        return stagingFailed(start);

    Shooter shooter(start.out);
    {
        zolix::test::TestServices services;
        zolix::editor::TForm1 window(services.services());
        zolix::editor::EditorDialogs dialogs(window, QCoreApplication::applicationDirPath());
        window.show();
        if (!window.LoadZOL(catalogue)) {
            QTextStream(stderr) << "cannot open " << catalogue << ": " << services.dialogs.lastBox().text << "\n";
            start.stage.removeRecursively();
            return 1;
        }
        window.setCurrentCell(TableKind::Games, 1, 0);
        settle(100);
        shooter.save(window, "editor-main.png", Frame::Window);

        // The entry dialog on the first Games row, as Edit opens it.
        zolix::editor::TForm2 &entry = dialogs.entryDialog();
        entry.prepare(window.catalogue(), TableKind::Games, 1);
        entry.show();
        settle(100);
        shooter.save(entry, "editor-entry.png", Frame::Tool);
        entry.hide();

        // Ins.Dir on the medium's GAMES folder.
        zolix::editor::TForm4 &import = dialogs.importDialog();
        import.show();
        import.selectFolder(QDir(start.cd).filePath(QStringLiteral("GAMES")));
        showStage(import.dirTree(), start.stage);
        shooter.save(import, "editor-import.png", Frame::Tool);
        import.hide();

        // MakeShell with the saved catalogue, the CD folder, a sound and a default picture.
        zolix::editor::TForm6 &builder = dialogs.shellBuilder();
        builder.findChild<QLineEdit *>(QStringLiteral("edShell"))->setText(QDir::toNativeSeparators(catalogue));
        builder.findChild<QLineEdit *>(QStringLiteral("edWave"))
            ->setText(QDir::toNativeSeparators(QDir(media).filePath(QStringLiteral("ZOLIX.wav"))));
        builder.findChild<QLineEdit *>(QStringLiteral("edImage"))
            ->setText(QDir::toNativeSeparators(QDir(media).filePath(QStringLiteral("ZOLIX.jpg"))));
        builder.show();
        builder.selectDestination(start.cd);
        builder.dirTree()->expand(builder.dirTree()->fileSystemModel()->index(start.cd));
        showStage(builder.dirTree(), start.stage);
        shooter.save(builder, "editor-makeshell.png", Frame::Tool);
        builder.hide();

        // The About box with the first lines of its banner in view.
        zolix::editor::TForm3 *about = window.aboutBox();
        about->restartBanner();
        about->show();
        zolix::editor::Banner *banner = about->banner();
        banner->stop();
        while (banner->offset() > 6)
            banner->step();
        settle(50);
        shooter.save(*about, "editor-about.png", Frame::Tool);
        about->hide();

        window.CheckItaliano();
        settle(100);
        shooter.save(window, "editor-main-it.png", Frame::Window);
    }
    start.stage.removeRecursively();
    return shooter.ok() ? 0 : 1;
}
