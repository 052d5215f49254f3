// Renders the shell's windows offscreen for the manual and the README, started on the example
// medium: the main window in English and Italian (shell.png, shell-it.png), the About box
// (shell-about.png), the CD List window (shell-cdlist.png), the Installing... window in the
// middle of unpacking the example's RAR archive (shell-progress.png) and the Run program window
// (shell-run.png).
//
//   shell_screenshots OUTPUT_FOLDER EXAMPLE_MEDIUM_FOLDER
//
// Run through scripts/shell-screenshots.sh (QT_QPA_PLATFORM=offscreen). The medium is copied
// into a fixed folder under the system's temporary folder first (zolix-manual, laid out like a
// user's folders, the medium in MyCD), so the paths and folder trees the pictures show are the
// same on every machine; that folder is removed at the end. The volumes are fixed answers: the
// medium is labelled "EXAMPLE CD" and the destination has room, so the lamp is green.
#include "shell/AboutBox.h"
#include "shell/CatalogueLoader.h"
#include "shell/CdListDialog.h"
#include "platform/widgets/FolderTree.h"
#include "shell/Installer.h"
#include "shell/MainWindow.h"
#include "shell/ProgramList.h"
#include "install/UnpackJob.h"
#include "shell/ProgressDialog.h"
#include "shell/RunDialog.h"
#include "tests/support/ScreenshotKit.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSemaphore>
#include <QTextStream>

#include <atomic>

namespace {

using zolix::shell::TForm1;
using namespace zolix::test;

// The shell as main() builds it: the window over the loaded catalogue, its CD list and its
// installer. Null when the catalogue does not load.
struct Shell {
    std::unique_ptr<TForm1> form;
    zolix::shell::TForm4 *cdList = nullptr;
    zolix::shell::Installer *installer = nullptr;
};

Shell startShell(zolix::platform::Services services, const QString &exeFolder, bool italiano)
{
    Shell shell;
    zolix::shell::StartupResult loaded = zolix::shell::CatalogueLoader::load(exeFolder, italiano, services);
    if (!loaded.loaded())
        return shell;
    shell.form = std::make_unique<TForm1>(services, std::move(loaded.catalogue), exeFolder, italiano);
    TForm1 &form = *shell.form;
    shell.cdList = new zolix::shell::TForm4(form.services(), &form);
    shell.cdList->setSource(&form.catalogue(), form.catalogue().has, form.services().volumes.label(form.mediumRoot()));
    shell.installer = zolix::shell::installInstaller(form);
    return shell;
}

// Unpacks the archive under the progress window and photographs it once the first entry has
// been written, while the worker waits; then lets the unpacking finish.
void shootProgress(Shooter &shooter, zolix::shell::TForm3 &progress, const QString &archive, const QString &programName,
                   const QString &destination)
{
    // Holds the worker once, as soon as the bar has moved.
    struct HoldAfterFirstData : zolix::install::ExtractObserver {
        QSemaphore reached;
        QSemaphore resume;
        std::atomic<bool> held{false};
        void progress(qint64 done, qint64) override
        {
            if (done > 0 && !held.exchange(true)) {
                reached.release();
                resume.acquire();
            }
        }
    } holder;
    QSemaphore &reached = holder.reached;
    QSemaphore &resume = holder.resume;
    zolix::install::UnpackJob job(zolix::install::ArchiveKind::Rar, archive,
                                  zolix::MediumLayout::unpackFolderFor(destination));
    job.setObserver(&holder);
    progress.prepare(job, programName, destination);
    progress.show();

    QElapsedTimer clock;
    clock.start();
    bool inView = false;
    while (clock.elapsed() < 10000) {
        if (reached.tryAcquire(1, 10)) {
            inView = true;
            break;
        }
        QApplication::processEvents();
    }
    if (inView) {
        // The progress the worker reported before it stopped is queued: let it arrive.
        settle(150);
        shooter.save(progress, "shell-progress.png", Frame::Tool);
    } else {
        shooter.fail(QStringLiteral("the unpacking of %1 never reached its first entry").arg(archive));
    }
    resume.release();
    clock.restart();
    while ((progress.isWorking() || progress.isVisible()) && clock.elapsed() < 10000)
        settle(20);
    progress.hide();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLIXShell"));
    ShotStart start = startShots(QApplication::arguments(), "shell_screenshots");
    if (start.exitCode != 0)
        return start.exitCode;
    const QString shellFolder = QDir(start.cd).filePath(QStringLiteral("ZOLIX"));
    const QString games = start.stage.filePath(QStringLiteral("Games"));
    // The shell itself is not needed beside its files: the windows are built here.
    if (!QDir().mkpath(shellFolder)
        || !copyShellFiles(start.medium, {"example.zol", "ZOLIX.wav", "ZOLIX.jpg"}, shellFolder))
        return stagingFailed(start);

    zolix::test::TestServices services;
    services.volumes.setVolume(QStringLiteral("/"), QStringLiteral("/"), QString(), qint64(40) << 30);
    services.volumes.setVolume(start.cd, start.cd, QStringLiteral("EXAMPLE CD"), 0);

    Shooter shooter(start.out);
    {
        Shell shell = startShell(services.services(), shellFolder, false);
        if (!shell.form) {
            QTextStream(stderr) << "the example catalogue did not load: " << services.dialogs.lastBox().text << "\n";
            start.stage.removeRecursively();
            return 1;
        }
        TForm1 &form = *shell.form;
        form.show();
        form.DirTree1()->selectPath(games);
        showStage(form.DirTree1(), start.stage);
        shooter.save(form, "shell.png", Frame::None);

        zolix::shell::TForm2 &about = form.aboutBox();
        about.restartText();
        about.show();
        about.scrollTimer().stop();
        settle(50);
        shooter.save(about, "shell-about.png", Frame::Tool);
        about.hide();

        shell.cdList->findChild<QLineEdit *>(QStringLiteral("FileEdit"))
            ->setText(QDir::toNativeSeparators(start.stage.filePath(QStringLiteral("Documents/cd-list.txt"))));
        shell.cdList->show();
        settle(50);
        shooter.save(*shell.cdList, "shell-cdlist.png", Frame::Tool);
        shell.cdList->hide();

        // Castle Quest, the second Games row, is the example's RAR archive.
        form.ProgList()->setCurrentRow(1);
        const QString destination = form.destinationFolder();
        shootProgress(shooter, shell.installer->progressDialog(),
                      QDir(start.cd).filePath(QStringLiteral("GAMES/CASTLE.RAR")), form.ProgList()->currentText(),
                      destination);

        zolix::shell::TForm5 &run = shell.installer->runDialog();
        run.filepanel()->setText(QStringLiteral("RACER.EXE"));
        run.DirTree2()->reread();
        run.show();
        run.DirTree2()->selectPath(destination);
        showStage(run.DirTree2(), start.stage);
        shooter.save(run, "shell-run.png", Frame::Tool);
        run.hide();
        form.close();
    }
    {
        Shell shell = startShell(services.services(), shellFolder, true);
        if (!shell.form) {
            shooter.fail(QStringLiteral("the example catalogue did not load in Italian"));
        } else {
            TForm1 &form = *shell.form;
            form.show();
            form.DirTree1()->selectPath(games);
            showStage(form.DirTree1(), start.stage);
            shooter.save(form, "shell-it.png", Frame::None);
            form.close();
        }
    }
    start.stage.removeRecursively();
    return shooter.ok() ? 0 : 1;
}
