/*
 * Prepares and takes screenshots offscreen. startShots checks the two arguments, makes the output
 * folder, then makes the stage under the temporary folder through makeStage and fills it through
 * layOutStage and copyTree; if a copy fails, stagingFailed reports it and deletes the stage. The
 * programs then wait with settle, may scroll folder trees with showStage, and hand windows to a
 * Shooter. Its save wraps each grab in a drawn title bar (framed) and writes a PNG, keeping a
 * failure flag that fail also clears.
 */
#include "tests/support/ScreenshotKit.h"

#include "platform/widgets/FolderModel.h"
#include "platform/widgets/FolderTree.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>
#include <QThread>
#include <QWidget>

namespace zolix::test {

namespace {

// Name of the empty file that marks a stage as made by makeStage; an existing folder is removed
// only when it holds this file.
const char StageMark[] = ".zolix-manual-stage";

} // namespace

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Pumps events in slices of at most 20 ms with 10 ms pauses until ms have passed, so the wait
    // lasts at least ms and can overrun by about one slice; settle(0) returns at once.
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool makeStage(QDir &stage)
{
    // A folder without the mark makes the call fail with the folder untouched, whatever it holds.
    if (stage.exists()) {
        if (!QFileInfo::exists(stage.filePath(QLatin1String(StageMark))))
            return false;
        stage.removeRecursively();
    }
    QFile mark(stage.filePath(QLatin1String(StageMark)));
    return QDir().mkpath(stage.path()) && mark.open(QIODevice::WriteOnly);
}

bool layOutStage(const QDir &stage, const QDir &medium, const QString &cd)
{
    bool staged = true;
    // Each step runs only while every earlier one succeeded: after the first failure the remaining
    // folders and copies are skipped and false is returned.
    for (const char *folder :
         {"Catalogues", "Documents", "Downloads", "Games", "Media", "Music", "Pictures", "Utilities", "Videos", "Work"})
        staged = staged && QDir().mkpath(stage.filePath(QLatin1String(folder)));
    for (const char *folder : {"GAMES", "UTIL", "OTHER"})
        staged = staged && copyTree(medium.filePath(QLatin1String(folder)), QDir(cd).filePath(QLatin1String(folder)));
    return staged;
}

bool copyShellFiles(const QDir &medium, std::initializer_list<const char *> names, const QString &to)
{
    bool copied = true;
    for (const char *name : names)
        copied = copied
            && QFile::copy(medium.filePath(QStringLiteral("ZOLIX/") + QLatin1String(name)),
                           QDir(to).filePath(QLatin1String(name)));
    return copied;
}

ShotStart startShots(const QStringList &args, const char *program)
{
    ShotStart start;
    // Exit code 2 marks a wrong command line (the program name plus exactly two arguments); 1
    // marks a failure on disk.
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: " << program << " OUTPUT_FOLDER EXAMPLE_MEDIUM_FOLDER\n";
        start.exitCode = 2;
        return start;
    }
    start.out = QDir(args.at(1));
    if (!start.out.exists() && !QDir().mkpath(start.out.path())) {
        QTextStream(stderr) << "cannot make " << start.out.path() << "\n";
        start.exitCode = 1;
        return start;
    }
    start.medium = QDir(args.at(2));
    start.stage = QDir(QDir::temp().filePath(QStringLiteral("zolix-manual")));
    if (!makeStage(start.stage)) {
        QTextStream(stderr) << start.stage.path() << " exists and was not made by this program: remove it first\n";
        start.exitCode = 1;
        return start;
    }
    start.cd = start.stage.filePath(QStringLiteral("MyCD"));
    // Only this last failure leaves files to clean up, so only it goes through stagingFailed;
    // exitCode stays 0 on success.
    if (!layOutStage(start.stage, start.medium, start.cd))
        start.exitCode = stagingFailed(start);
    return start;
}

int stagingFailed(ShotStart &start)
{
    QTextStream(stderr) << "cannot copy the example medium from " << start.medium.path() << " into "
                        << start.stage.path() << "\n";
    start.stage.removeRecursively();
    return 1;
}

void showStage(platform::FolderTree *tree, const QDir &stage)
{
    // The long wait lets the background model read the temporary folder so the stage's index can
    // be found; the short one lets the scrolled view paint.
    settle(600);
    tree->scrollTo(tree->fileSystemModel()->index(stage.absolutePath()), QAbstractItemView::PositionAtTop);
    settle(50);
}

bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    // Walks every file and folder below from and rebuilds each path under to from its path
    // relative to from; QFile::copy does not overwrite, so a file already at the target ends the
    // copy with false.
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

QImage framed(QWidget &window, Frame frame)
{
    const QImage client = window.grab().toImage();
    if (frame == Frame::None)
        return client;
    const bool tool = frame == Frame::Tool;
    // The picture grows by the bar on top and by a one-pixel border left, right and bottom in the
    // fill colour: a 400 by 300 client becomes 402 by 323 with Frame::Window and 402 by 319 with
    // Frame::Tool.
    const int bar = tool ? 18 : 22;
    QImage image(client.width() + 2, client.height() + bar + 1, QImage::Format_RGB32);
    image.fill(QColor(90, 110, 150));
    QPainter p(&image);
    QLinearGradient g(0, 0, image.width(), 0);
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(1, QColor(110, 140, 200));
    p.fillRect(QRect(0, 0, image.width(), bar), g);
    int textLeft = 6;
    // Only the main window frame gets the 16-pixel icon, which moves the title text from 6 to 26
    // pixels.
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

bool Shooter::save(QWidget &window, const char *name, Frame frame)
{
    const QString path = m_out.filePath(QString::fromLatin1(name));
    // Quality 0: the strongest compression; PNG stays lossless.
    if (!framed(window, frame).save(path, "PNG", 0)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        // m_ok never turns true again, so ok() tells whether any save or fail went wrong during
        // the whole run.
        m_ok = false;
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

void Shooter::fail(const QString &why)
{
    QTextStream(stderr) << why << "\n";
    m_ok = false;
}

} // namespace zolix::test
