// What the offscreen screenshot programs (editor_screenshots, shell_screenshots) share: the
// fixed stage folder the pictures show, waiting for the windows to paint, and the title bar
// that the offscreen platform does not draw.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QWidget;

namespace zolix::platform {
class FolderTree;
}

namespace zolix::test {

// Runs the event loop for ms milliseconds: lets the folder trees read the disk (they fill in
// the background) and the windows paint.
void settle(int ms);

// Makes stage as an empty folder with a mark inside that tells it was made here. A folder of
// that name that has no mark is left alone (false); one with the mark is emptied first.
bool makeStage(QDir &stage);

// Lays out the stage like a user's folders (Catalogues, Documents, Downloads, Games, Media,
// Music, Pictures, Utilities, Videos, Work) and copies the example medium's GAMES, UTIL and
// OTHER folders into cd.
bool layOutStage(const QDir &stage, const QDir &medium, const QString &cd);

// Copies the named files of the example medium's shell folder (ZOLIX) into the folder to.
bool copyShellFiles(const QDir &medium, std::initializer_list<const char *> names, const QString &to);

// How a screenshot program, run as `program OUTPUT_FOLDER EXAMPLE_MEDIUM_FOLDER`, starts: the
// output folder (made when missing), the example medium, and the stage, the fixed folder
// zolix-manual under the system's temporary folder, made (makeStage) and laid out
// (layOutStage) with the medium's content in cd. The paths and folder trees the pictures show
// are then the same on every machine. When something fails the reason is on stderr, nothing
// is left on the stage, and exitCode is what the program returns.
struct ShotStart {
    QDir out;
    QDir medium;
    QDir stage;
    QString cd;
    int exitCode = 0;
};
ShotStart startShots(const QStringList &args, const char *program);

// Reports that the example medium could not be copied onto the stage and removes the stage;
// returns the program's exit code.
int stagingFailed(ShotStart &start);

// Scrolls a folder tree so that the stage folder is its top row: the rows in view are then
// the stage's own folders, whatever else the temporary folder holds on this machine.
void showStage(platform::FolderTree *tree, const QDir &stage);

// Copies the folder from, with everything in it, to to.
bool copyTree(const QString &from, const QString &to);

// The frame drawn around a window's picture: none, a main window's title bar with the window's
// icon, or a tool window's lower title bar without icon.
enum class Frame { None, Window, Tool };

// The window's picture inside the frame.
QImage framed(QWidget &window, Frame frame);

// Saves the framed pictures of windows as PNG files in one folder, naming each on stdout;
// remembers whether any picture (or anything else reported with fail) went wrong.
class Shooter
{
public:
    explicit Shooter(const QDir &out)
        : m_out(out)
    {}

    bool save(QWidget &window, const char *name, Frame frame);
    void fail(const QString &why);
    bool ok() const { return m_ok; }

private:
    QDir m_out;
    bool m_ok = true;
};

} // namespace zolix::test
