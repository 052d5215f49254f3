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
#include "AboutBox.h"
#include "Banner.h"
#include "EditorDialogs.h"
#include "FolderTree.h"
#include "MainWindow.h"
#include "TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPainter>
#include <QTextStream>
#include <QThread>

namespace {

using zolix::TableKind;

// Lets the folder trees read the disk (they fill in the background) and the windows paint.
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

// The offscreen platform draws no window frame: add a plain title bar so the picture reads
// as a window. Tool windows get the lower bar without an icon.
QImage withTitleBar(QWidget &window, bool tool)
{
    const QImage client = window.grab().toImage();
    const int bar = tool ? 18 : 22;
    QImage image(client.width() + 2, client.height() + bar + 1, QImage::Format_RGB32);
    image.fill(QColor(90, 110, 150));
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), 0);
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(1, QColor(110, 140, 200));
    p.fillRect(QRect(0, 0, image.width(), bar), g);
    int textLeft = 6;
    if (!tool) {
        p.drawPixmap(QRect(4, 3, 16, 16), window.windowIcon().pixmap(16));
        textLeft = 26;
    }
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(tool ? 11 : 12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(textLeft, 0, image.width() - textLeft - 4, bar), Qt::AlignVCenter | Qt::AlignLeft,
               window.windowTitle());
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

    bool save(QWidget &window, const char *name, bool tool)
    {
        const QString path = m_out.filePath(QString::fromLatin1(name));
        // Quality 0: the strongest compression; PNG stays lossless.
        if (!withTitleBar(window, tool).save(path, "PNG", 0)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            m_ok = false;
            return false;
        }
        QTextStream(stdout) << path << "\n";
        return true;
    }

    bool ok() const { return m_ok; }

private:
    QDir m_out;
    bool m_ok = true;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvo ZOLIX Maker"));
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: editor_screenshots OUTPUT_FOLDER EXAMPLE_MEDIUM_FOLDER\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        QTextStream(stderr) << "cannot make " << out.path() << "\n";
        return 1;
    }
    const QDir medium(args.at(2));

    // The user's folders as the pictures show them: the content of the CD in MyCD, the saved
    // catalogue in Catalogues, the sound and the picture for the medium in Media, and a few
    // more folders of the kind a user has.
    QDir stage(QDir::temp().filePath(QStringLiteral("zolix-manual")));
    if (!makeStage(stage)) {
        QTextStream(stderr) << stage.path() << " exists and was not made by this program: remove it first\n";
        return 1;
    }
    const QString cd = stage.filePath(QStringLiteral("MyCD"));
    const QString catalogue = stage.filePath(QStringLiteral("Catalogues/example.zol"));
    const QString media = stage.filePath(QStringLiteral("Media"));
    bool staged = true;
    for (const char *folder : {"Catalogues", "Documents", "Downloads", "Games", "Media", "Music", "Pictures", "Utilities", "Videos", "Work"})
        staged = staged && QDir().mkpath(stage.filePath(QLatin1String(folder)));
    for (const char *folder : {"GAMES", "UTIL", "OTHER"})
        staged = staged && copyTree(medium.filePath(QLatin1String(folder)), QDir(cd).filePath(QLatin1String(folder)));
    staged = staged && QFile::copy(medium.filePath(QStringLiteral("ZOLIX/example.zol")), catalogue);
    for (const char *file : {"ZOLIX.wav", "ZOLIX.jpg"})
        staged = staged && QFile::copy(medium.filePath(QStringLiteral("ZOLIX/") + QLatin1String(file)),
                                       QDir(media).filePath(QLatin1String(file)));
    if (!staged) {
        QTextStream(stderr) << "cannot copy the example medium from " << medium.path() << " into " << stage.path()
                            << "\n";
        stage.removeRecursively();
        return 1;
    }

    Shooter shooter(out);
    {
        zolix::test::TestServices services;
        editor::TForm1 window(services.services());
        editor::EditorDialogs dialogs(window, QCoreApplication::applicationDirPath());
        window.show();
        if (!window.LoadZOL(catalogue)) {
            QTextStream(stderr) << "cannot open " << catalogue << ": " << services.dialogs.lastBox().text << "\n";
            stage.removeRecursively();
            return 1;
        }
        window.setCurrentCell(TableKind::Games, 1, 0);
        settle(100);
        shooter.save(window, "editor-main.png", false);

        // The entry dialog on the first Games row, as Edit opens it.
        editor::TForm2 &entry = dialogs.entryDialog();
        entry.prepare(window.catalogue(), TableKind::Games, 1, false);
        entry.show();
        settle(100);
        shooter.save(entry, "editor-entry.png", true);
        entry.hide();

        // Ins.Dir on the medium's GAMES folder.
        editor::TForm4 &import = dialogs.importDialog();
        import.show();
        import.selectFolder(QDir(cd).filePath(QStringLiteral("GAMES")));
        showStage(import.dirTree(), stage);
        shooter.save(import, "editor-import.png", true);
        import.hide();

        // MakeShell with the saved catalogue, the CD folder, a sound and a default picture.
        editor::TForm6 &builder = dialogs.shellBuilder();
        builder.findChild<QLineEdit *>(QStringLiteral("edShell"))->setText(QDir::toNativeSeparators(catalogue));
        builder.findChild<QLineEdit *>(QStringLiteral("edWave"))
            ->setText(QDir::toNativeSeparators(QDir(media).filePath(QStringLiteral("ZOLIX.wav"))));
        builder.findChild<QLineEdit *>(QStringLiteral("edImage"))
            ->setText(QDir::toNativeSeparators(QDir(media).filePath(QStringLiteral("ZOLIX.jpg"))));
        builder.show();
        builder.selectDestination(cd);
        builder.dirTree()->expand(builder.dirTree()->fileSystemModel()->index(cd));
        showStage(builder.dirTree(), stage);
        shooter.save(builder, "editor-makeshell.png", true);
        builder.hide();

        // The About box with the first lines of its banner in view.
        editor::TForm3 *about = window.aboutBox();
        about->restartBanner();
        about->show();
        editor::Banner *banner = about->banner();
        banner->stop();
        while (banner->offset() > 6)
            banner->step();
        settle(50);
        shooter.save(*about, "editor-about.png", true);
        about->hide();

        window.CheckItaliano();
        settle(100);
        shooter.save(window, "editor-main-it.png", false);
    }
    stage.removeRecursively();
    return shooter.ok() ? 0 : 1;
}
