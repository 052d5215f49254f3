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
#include "AboutBox.h"
#include "CatalogueLoader.h"
#include "CdListDialog.h"
#include "FolderTree.h"
#include "Installer.h"
#include "MainWindow.h"
#include "ProgressDialog.h"
#include "RunDialog.h"
#include "TestServices.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSemaphore>
#include <QTextStream>
#include <QThread>

#include <atomic>

namespace {

using zolix::shell::TForm1;

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// The fixed folder the pictures show. A folder of that name that this program did not make
// is left alone.
const char StageMark[] = ".zolix-manual-stage";

bool makeStage(QDir &stage)
{
    if (stage.exists()) {
        if (!QFileInfo::exists(stage.filePath(QLatin1String(StageMark))))
            return false;
        stage.removeRecursively();
    }
    QFile mark(stage.filePath(QLatin1String(StageMark)));
    return QDir().mkpath(stage.path()) && mark.open(QIODevice::WriteOnly);
}

// Scrolls a folder tree so that the stage folder is its top row: the rows in view are then
// the stage's own folders, whatever else the temporary folder holds on this machine.
void showStage(zolix::platform::FolderTree *tree, const QDir &stage)
{
    settle(600);
    tree->scrollTo(tree->fileSystemModel()->index(stage.absolutePath()), QAbstractItemView::PositionAtTop);
    settle(50);
}

bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

// The offscreen platform draws no window frame: the shell's dialogs get a plain tool-window
// title bar so the picture reads as a window. The main window has no frame of its own.
QImage framed(QWidget &window, bool titleBar)
{
    const QImage client = window.grab().toImage();
    if (!titleBar)
        return client;
    const int bar = 18;
    QImage image(client.width() + 2, client.height() + bar + 1, QImage::Format_RGB32);
    image.fill(QColor(90, 110, 150));
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), 0);
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(1, QColor(110, 140, 200));
    p.fillRect(QRect(0, 0, image.width(), bar), g);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(6, 0, image.width() - 10, bar), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    p.drawImage(1, bar, client);
    return image;
}

class Shooter
{
public:
    explicit Shooter(const QDir &out)
        : m_out(out)
    {
    }

    void save(QWidget &window, const char *name, bool titleBar)
    {
        const QString path = m_out.filePath(QString::fromLatin1(name));
        // Quality 0: the strongest compression; PNG stays lossless.
        if (!framed(window, titleBar).save(path, "PNG", 0)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            m_ok = false;
            return;
        }
        QTextStream(stdout) << path << "\n";
    }

    void fail(const QString &why)
    {
        QTextStream(stderr) << why << "\n";
        m_ok = false;
    }

    bool ok() const { return m_ok; }

private:
    QDir m_out;
    bool m_ok = true;
};

// The shell as main() builds it: the window over the loaded catalogue, its CD list and its
// installer. Null when the catalogue does not load.
struct Shell
{
    std::unique_ptr<TForm1> form;
    zolix::shell::TForm4 *cdList = nullptr;
    zolix::shell::Installer *installer = nullptr;
};

Shell startShell(zolix::platform::Services services, const QString &exeFolder, bool italiano)
{
    Shell shell;
    zolix::shell::StartupResult loaded = zolix::shell::CatalogueLoader::load(
        exeFolder, zolix::shell::CatalogueLoader::tempBase(), italiano, services);
    if (!loaded.loaded())
        return shell;
    shell.form = std::make_unique<TForm1>(services, std::move(loaded.catalogue), exeFolder, italiano);
    TForm1 &form = *shell.form;
    shell.cdList = new zolix::shell::TForm4(form.services(), &form);
    shell.cdList->setSource(&form.catalogue().catalogue, form.catalogue().has,
                            form.services().volumes.label(form.mediumRoot()));
    form.m_retranslateHooks.push_back([cdList = shell.cdList] { cdList->retranslateUi(); });
    shell.installer = zolix::shell::installInstaller(form);
    return shell;
}

// Unpacks the archive under the progress window and photographs it once the first entry has
// been written, while the worker waits; then lets the unpacking finish.
void shootProgress(Shooter &shooter, zolix::shell::TForm3 &progress, const QString &archive,
                   const QString &programName, const QString &destination)
{
    using zolix::shell::TForm3;
    QSemaphore reached;
    QSemaphore resume;
    std::atomic<bool> held{false};
    progress.setWorkerProbe([&](TForm3::WorkerEvent event, qint64) {
        if (event == TForm3::WorkerEvent::RarEntry && !held.exchange(true)) {
            reached.release();
            resume.acquire();
        }
    });
    progress.prepare(zolix::install::ArchiveKind::Rar, archive,
                     zolix::shell::Installer::unpackFolderFor(destination), programName, destination);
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
        shooter.save(progress, "shell-progress.png", true);
    } else {
        shooter.fail(QStringLiteral("the unpacking of %1 never reached its first entry").arg(archive));
    }
    resume.release();
    clock.restart();
    while ((progress.isWorking() || progress.isVisible()) && clock.elapsed() < 10000)
        settle(20);
    progress.setWorkerProbe({});
    progress.hide();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOLIXShell"));
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: shell_screenshots OUTPUT_FOLDER EXAMPLE_MEDIUM_FOLDER\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        QTextStream(stderr) << "cannot make " << out.path() << "\n";
        return 1;
    }
    const QDir medium(args.at(2));

    QDir stage(QDir::temp().filePath(QStringLiteral("zolix-manual")));
    if (!makeStage(stage)) {
        QTextStream(stderr) << stage.path() << " exists and was not made by this program: remove it first\n";
        return 1;
    }
    const QString cd = stage.filePath(QStringLiteral("MyCD"));
    const QString shellFolder = QDir(cd).filePath(QStringLiteral("ZOLIX"));
    const QString games = stage.filePath(QStringLiteral("Games"));
    bool staged = true;
    for (const char *folder : {"Catalogues", "Documents", "Downloads", "Games", "Media", "Music", "Pictures", "Utilities", "Videos", "Work"})
        staged = staged && QDir().mkpath(stage.filePath(QLatin1String(folder)));
    for (const char *folder : {"GAMES", "UTIL", "OTHER"})
        staged = staged && copyTree(medium.filePath(QLatin1String(folder)), QDir(cd).filePath(QLatin1String(folder)));
    // The shell itself is not needed beside its files: the windows are built here.
    staged = staged && QDir().mkpath(shellFolder);
    for (const char *file : {"example.zol", "ZOLIX.wav", "ZOLIX.jpg"})
        staged = staged && QFile::copy(medium.filePath(QStringLiteral("ZOLIX/") + QLatin1String(file)),
                                       QDir(shellFolder).filePath(QLatin1String(file)));
    if (!staged) {
        QTextStream(stderr) << "cannot copy the example medium from " << medium.path() << " into " << stage.path()
                            << "\n";
        stage.removeRecursively();
        return 1;
    }

    zolix::test::TestServices services;
    services.volumes.setVolume(QStringLiteral("/"), QStringLiteral("/"), QString(), qint64(40) << 30);
    services.volumes.setVolume(cd, cd, QStringLiteral("EXAMPLE CD"), 0);

    Shooter shooter(out);
    {
        Shell shell = startShell(services.services(), shellFolder, false);
        if (!shell.form) {
            QTextStream(stderr) << "the example catalogue did not load: " << services.dialogs.lastBox().text << "\n";
            stage.removeRecursively();
            return 1;
        }
        TForm1 &form = *shell.form;
        form.show();
        form.DirTree1()->selectPath(games);
        showStage(form.DirTree1(), stage);
        shooter.save(form, "shell.png", false);

        zolix::shell::TForm2 &about = form.aboutBox();
        about.restartText();
        about.show();
        about.scrollTimer().stop();
        settle(50);
        shooter.save(about, "shell-about.png", true);
        about.hide();

        shell.cdList->findChild<QLineEdit *>(QStringLiteral("FileEdit"))
            ->setText(QDir::toNativeSeparators(stage.filePath(QStringLiteral("Documents/cd-list.txt"))));
        shell.cdList->show();
        settle(50);
        shooter.save(*shell.cdList, "shell-cdlist.png", true);
        shell.cdList->hide();

        // Castle Quest, the second Games row, is the example's RAR archive.
        form.ProgList()->setCurrentRow(1);
        const QString destination = form.destinationFolder();
        shootProgress(shooter, shell.installer->progressDialog(),
                      QDir(cd).filePath(QStringLiteral("GAMES/CASTLE.RAR")), form.ProgList()->currentItem()->text(),
                      destination);

        zolix::shell::TForm5 &run = shell.installer->runDialog();
        run.filepanel()->setText(QStringLiteral("RACER.EXE"));
        run.DirTree2()->reread();
        run.show();
        run.DirTree2()->selectPath(destination);
        showStage(run.DirTree2(), stage);
        shooter.save(run, "shell-run.png", true);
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
            showStage(form.DirTree1(), stage);
            shooter.save(form, "shell-it.png", false);
            form.close();
        }
    }
    stage.removeRecursively();
    return shooter.ok() ? 0 : 1;
}
