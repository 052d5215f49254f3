// The "Create CD-R Shell" dialog TForm6: pickers, edit boxes, Create, messages, Italian.
#include "platform/widgets/FolderTree.h"
#include "platform/InterfaceLanguage.h"
#include "medium/MediumBuilder.h"
#include "catalogue/MediumLayout.h"
#include "tests/support/ModalDriver.h"
#include "editor/ShellBuilderDialog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using zolix::MediumLayout;
using zolix::editor::TForm6;
using zolix::medium::MediumBuilder;
using zolix::test::readAll;
using zolix::test::runWhenModal;
using zolix::test::ScriptedDialogs;
using zolix::test::TestServices;
using zolix::test::writeFile;
using Kind = zolix::platform::Dialogs::Kind;

namespace {

// Base colour an empty edit box shows (RGB 192, 192, 192); the emptiness checks in startsEmpty,
// editBoxesTurnWhiteWithText and pickers compare against it and against plain white.
const QColor Silver(192, 192, 192);

// What the completion text ends with for an editor folder that holds neither a runtime nor the
// Windows programs.
#ifdef Q_OS_LINUX
const QString BareEnd = QStringLiteral(
    "\rNo runtime for Linux beside the editor: the medium starts only on PCs that have Qt 6."
    "\rThis medium starts automatically on Linux only.");
// Italian form of the same ending, which italianMessages appends to the expected warning when the
// shell is missing.
const QString BareEndItalian = QStringLiteral(
    "\rNessun runtime per Linux accanto all'editor: il supporto si avvia solo sui PC che hanno Qt 6."
    "\rQuesto supporto si avvia automaticamente solo su Linux.");
#elif defined(Q_OS_WIN)
// On Windows the completion text carries no trailing note, so every expected message ends right
// after the destination path or the not-copied list.
const QString BareEnd;
const QString BareEndItalian;
#else
// On platforms that are neither Linux nor Windows, only the note that the medium starts
// automatically on Linux is appended.
const QString BareEnd = QStringLiteral("\rThis medium starts automatically on Linux only.");
const QString BareEndItalian = QStringLiteral("\rQuesto supporto si avvia automaticamente solo su Linux.");
#endif

// The dialog with its doubles, over an editor folder that holds a launcher and a shell.
struct Fixture {
    // Writes the editor-folder files and the catalogue before building the form, so the form is
    // created over a folder that already holds them. The file contents are short marker texts that
    // later readAll comparisons use to tell the copied files apart. Passing false leaves out the
    // shell, which is how missingShellIsNamed and italianMessages get the "Not copied" warning.
    explicit Fixture(bool withShell = true)
    {
        writeFile(editorDir.filePath(MediumLayout::launcherName()), "launcher");
        if (withShell)
            writeFile(editorDir.filePath(MediumLayout::shellName()), "shell");
        writeFile(sources.filePath(QStringLiteral("cd.zol")), "catalogue");
        form = std::make_unique<TForm6>(handles, editorDir.path());
    }

    // Looks a child widget up by object name and type. findChild returns null when no child
    // matches, so a misspelt name turns into a null pointer in the caller.
    template<typename T> T *child(const char *name) const { return form->findChild<T *>(QLatin1String(name)); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }

    // Each QTemporaryDir is removed with its contents when the fixture is destroyed. editorDir
    // plays the editor's own folder, sources holds the files a user would pick, and dest is where
    // the medium is built.
    QTemporaryDir editorDir;
    QTemporaryDir sources;
    QTemporaryDir dest;
    // Members are initialised in declaration order, so services exists before handles is taken
    // from it. The form is declared last, so it is destroyed first, while the scripted dialogs and
    // folders it uses still exist.
    TestServices services;
    zolix::platform::Services handles = services.services();
    // Built in the constructor body only after every other member is initialised; owned here and
    // released before the folders are deleted.
    std::unique_ptr<TForm6> form;
};

} // namespace

// Each private slot is one test. A slot ending in _data supplies rows for the slot of the same
// name without that suffix, and QtTest runs that slot once per row.
class TestShellBuilder : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void editBoxesTurnWhiteWithText_data();
    void editBoxesTurnWhiteWithText();
    void subdirectoryNeverEmpty();
    void pickers_data();
    void pickers();
    void emptyCatalogueKeepsDialogOpen();
    void createBuildsTheFolder();
    void createInEditorFolderIsRefused_data();
    void createInEditorFolderIsRefused();
    void missingShellIsNamed();
    void runtimeAndWindowsAreTold_data();
    void runtimeAndWindowsAreTold();
    void missingCatalogueIsReported_data();
    void missingCatalogueIsReported();
    void startsOnLastFolderInView();
    void autorunFailureKeepsDialogOpen();
    void fieldsPersistBetweenOpenings();
    void italianTexts_data();
    void italianTexts();
    void italianMessages();
};

// Checks the dialog's state right after construction, before any run() or click.
void TestShellBuilder::startsEmpty()
{
    Fixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Create CD-R Shell"));
    // The subdirectory box starts as a single backslash, meaning the medium's root.
    QCOMPARE(f.edit("edDIR")->text(), QStringLiteral("\\"));
    QVERIFY(!f.child<QCheckBox>("Italian")->isChecked());
    QCOMPARE(f.child<QCheckBox>("Italian")->text(), QStringLiteral("Shell in &Italiano"));
    QCOMPARE(f.child<QPushButton>("OKbtn")->text(), QStringLiteral("C&reate"));
    // All four file boxes start empty, and so all show the silver base.
    for (const char *name : {"edShell", "edIcon", "edWave", "edImage"}) {
        QVERIFY(f.edit(name)->text().isEmpty());
        QCOMPARE(f.edit(name)->palette().color(QPalette::Base), Silver);
    }
    // The four picker buttons share one tooltip.
    for (const char *name : {"loadbtn1", "loadicon", "loadwav", "loadimage"})
        QCOMPARE(f.child<QToolButton>(name)->toolTip(), QStringLiteral("Select the program file"));
    // The tree starts on the user's home folder, never on the editor's own.
    QCOMPARE(QDir(f.form->destination()).canonicalPath(), QDir::home().canonicalPath());
}

// One row per file edit box, named by its object name.
void TestShellBuilder::editBoxesTurnWhiteWithText_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"edShell", "edIcon", "edWave", "edImage"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Typing a character must turn the box white, and clearing it must turn it silver again. clear()
// is a call from code that emits textChanged but not textEdited, so the colour has to follow every
// text change, not only typed ones.
void TestShellBuilder::editBoxesTurnWhiteWithText()
{
    QFETCH(QString, name);
    Fixture f;
    QLineEdit *edit = f.edit(qPrintable(name));
    QVERIFY(edit);
    QTest::keyClicks(edit, QStringLiteral("x"));
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
    edit->clear();
    QCOMPARE(edit->palette().color(QPalette::Base), Silver);
}

// Selecting all the text and deleting it must leave the single backslash, so the subdirectory box
// can never end up empty.
void TestShellBuilder::subdirectoryNeverEmpty()
{
    Fixture f;
    QLineEdit *dir = f.edit("edDIR");
    dir->setText(QStringLiteral("SHELL"));
    dir->selectAll();
    QTest::keyClick(dir, Qt::Key_Delete);
    QCOMPARE(dir->text(), QStringLiteral("\\"));
}

// Columns: picker button, edit box it fills, expected file-dialog title, filter and default
// suffix. The image row has no default suffix because its filter allows three extensions.
void TestShellBuilder::pickers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("catalogue") << "loadbtn1"
                               << "edShell"
                               << "Open .ZOL file..."
                               << ".ZOL files (*.zol)"
                               << ".zol";
    QTest::newRow("icon") << "loadicon"
                          << "edIcon"
                          << "Open icon..."
                          << "Icons (*.ico)"
                          << ".ico";
    QTest::newRow("wav") << "loadwav"
                         << "edWave"
                         << "Open wave..."
                         << "WAV files (*.wav)"
                         << ".wav";
    QTest::newRow("image") << "loadimage"
                           << "edImage"
                           << "Open Image..."
                           << "Images (*.bmp *.gif *.jpg)"
                           << "";
}

// Only one file name is queued in the scripted dialogs. The first click therefore receives it and
// the second one meets a cancelled dialog. Both requests are recorded, so their titles, filters,
// suffixes and start folders can all be checked.
void TestShellBuilder::pickers()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    Fixture f;
    // The chosen name is built with native separators, and the box must show exactly what the
    // dialog returned. The file is never created, which the scripted dialog does not need.
    const QString chosen = QDir::toNativeSeparators(f.sources.filePath(QStringLiteral("picked.file")));
    f.services.dialogs.setNextFileName(chosen);
    QTest::mouseClick(f.child<QToolButton>(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(f.edit(qPrintable(edit))->text(), chosen);
    QCOMPARE(f.edit(qPrintable(edit))->palette().color(QPalette::Base), QColor(Qt::white));

    // A cancelled dialog leaves the box as it was.
    QTest::mouseClick(f.child<QToolButton>(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(f.edit(qPrintable(edit))->text(), chosen);

    // Every file request is recorded in order, so two clicks give two entries.
    const auto &requests = f.services.dialogs.fileRequests();
    QCOMPARE(requests.size(), 2);
    for (const auto &r : requests) {
        QCOMPARE(r.kind, ScriptedDialogs::FileKind::Open);
        QCOMPARE(r.title, title);
        QCOMPARE(r.filter, filter);
        QCOMPARE(r.defaultSuffix, suffix);
    }
    // The first picker starts in the home folder, the next one where the last file was picked;
    // never in the program's folder.
    QCOMPARE(requests.at(0).dir, QDir::homePath());
    QCOMPARE(requests.at(1).dir, f.sources.path());
}

// Create with an empty catalogue box must show one plain message and keep the dialog open. Nothing
// may be written to dest.
void TestShellBuilder::emptyCatalogueKeepsDialogOpen()
{
    Fixture f;
    // selectDestination returns whether the tree could select the folder. Each test verifies it
    // before relying on destination().
    QVERIFY(f.form->selectDestination(f.dest.path()));
    // runWhenModal runs the lambda once the form is shown modally and sets *done when the lambda
    // returns. The clicks therefore happen inside run()'s event loop.
    auto done = runWhenModal([&](QWidget *w) {
        QCOMPARE(w, f.form.get());
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    // run() returns false because the session ends with Cancel, not a completed build.
    QVERIFY(!f.form->run());
    // QTRY_VERIFY keeps processing events until the flag is set or the timeout runs out.
    QTRY_VERIFY(*done);
    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Plain);
    QCOMPARE(f.services.dialogs.lastBox().text, QStringLiteral("Please Specify a .ZOL file!"));
    QVERIFY(QDir(f.dest.path()).isEmpty());
}

// A full build: icon, wave, image, subdirectory SHELL and Italian checked, then Create and Close.
void TestShellBuilder::createBuildsTheFolder()
{
    Fixture f;
    writeFile(f.sources.filePath(QStringLiteral("DISC.ICO")), "icon");
    writeFile(f.sources.filePath(QStringLiteral("song.wav")), "wav");
    writeFile(f.sources.filePath(QStringLiteral("TITLE.JPG")), "jpg");
    f.edit("edShell")->setText(f.sources.filePath(QStringLiteral("cd.zol")));
    f.edit("edIcon")->setText(f.sources.filePath(QStringLiteral("DISC.ICO")));
    f.edit("edWave")->setText(f.sources.filePath(QStringLiteral("song.wav")));
    f.edit("edImage")->setText(f.sources.filePath(QStringLiteral("TITLE.JPG")));
    f.edit("edDIR")->setText(QStringLiteral("SHELL"));
    f.child<QCheckBox>("Italian")->setChecked(true);
    QVERIFY(f.form->selectDestination(f.dest.path()));
    // Captured after selection and before Create, because the completion message names the
    // destination exactly as the dialog shows it.
    const QString d = f.form->destination();

    // After Create the dialog stays open on the new medium, with its check; Close ends it.
    auto done = runWhenModal([&](QWidget *w) {
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        QVERIFY(w->isVisible());
        // After a build the check list is filled and Cancel turns into Close.
        QVERIFY(f.child<QListWidget>("CheckList")->count() > 0);
        QCOMPARE(f.child<QPushButton>("Cancelbtn")->text(), QStringLiteral("Close"));
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    // run() returns true here: a successful Create followed by Close counts as accepted, unlike
    // the sessions that only cancel.
    QVERIFY(f.form->run());
    QTRY_VERIFY(*done);

    // texts() lists every message box in order. Exactly one appears: the completion text, with the
    // platform ending.
    QCOMPARE(f.services.dialogs.texts(), QStringList{QStringLiteral("All files created in:\r") + d + BareEnd});
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Plain);
    // After Create the subdirectory gains a trailing backslash: "SHELL" becomes "SHELL\".
    QCOMPARE(f.edit("edDIR")->text(), QStringLiteral("SHELL\\"));
    const QDir root(f.dest.path());
    // Lines end in \r. open runs the launcher inside SHELL with "ita" because Italian was checked,
    // and icon points at the icon under its own name.
    QCOMPARE(readAll(root.filePath(QStringLiteral("AutoRun.inf"))),
             QByteArray("[Autorun]\ropen=SHELL\\ZOLIX.exe ita\ricon=SHELL\\DISC.ICO\r"));
    // The rest goes where AutoRun.inf points.
    const QDir out(root.filePath(QStringLiteral("SHELL")));
    // The launcher goes only into the subdirectory, not beside AutoRun.inf.
    QVERIFY(!QFile::exists(root.filePath(MediumLayout::launcherName())));
    QCOMPARE(readAll(out.filePath(MediumLayout::launcherName())), QByteArray("launcher"));
    QCOMPARE(readAll(out.filePath(MediumLayout::shellName())), QByteArray("shell"));
    // The catalogue and the icon keep their names.
    QCOMPARE(readAll(out.filePath(QStringLiteral("cd.zol"))), QByteArray("catalogue"));
    QCOMPARE(readAll(out.filePath(QStringLiteral("DISC.ICO"))), QByteArray("icon"));
    // The wave and the image are renamed to ZOLIX, and the image keeps its extension's case
    // (TITLE.JPG becomes ZOLIX.JPG).
    QCOMPARE(readAll(out.filePath(QStringLiteral("ZOLIX.wav"))), QByteArray("wav"));
    QCOMPARE(readAll(out.filePath(QStringLiteral("ZOLIX.JPG"))), QByteArray("jpg"));
}

// The empty row picks the editor folder directly. The "link" row picks a symbolic link in dest
// that points at it, so the refusal has to see through a different spelling of the same folder.
void TestShellBuilder::createInEditorFolderIsRefused_data()
{
    QTest::addColumn<QString>("spelling"); // appended to the editor's folder
    QTest::newRow("the folder itself") << "";
    QTest::newRow("through a link") << "link";
}

// Calls OKbtnClick directly, without a modal run, and checks result() and the recorded message
// afterwards.
void TestShellBuilder::createInEditorFolderIsRefused()
{
    QFETCH(QString, spelling);
    Fixture f;
    f.edit("edShell")->setText(f.sources.filePath(QStringLiteral("cd.zol")));
    QString chosen = f.editorDir.path();
    if (!spelling.isEmpty()) {
        chosen = f.dest.filePath(spelling);
        // Creates the link inside dest, pointing at the editor folder. The test fails here if the
        // link cannot be made.
        QVERIFY(QFile::link(f.editorDir.path(), chosen));
    }
    QVERIFY(f.form->selectDestination(chosen));
    // Captured before Create; the refusal message ends with the destination exactly as the dialog
    // shows it, link spelling included.
    const QString shown = f.form->destination();
    f.form->OKbtnClick();
    QVERIFY(f.form->result() != int(QDialog::Accepted));
    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Plain);
    QCOMPARE(f.services.dialogs.lastBox().text,
             QStringLiteral("Please select a destination folder other than the editor's own folder:\r") + shown);
    // Nothing is written beside the editor.
    QVERIFY(!QFile::exists(f.editorDir.filePath(QStringLiteral("AutoRun.inf"))));
    // None of the medium's files may appear in the editor folder after the refusal.
    QVERIFY(!QFile::exists(f.editorDir.filePath(QStringLiteral("autorun.sh"))));
    QVERIFY(!QFile::exists(f.editorDir.filePath(QStringLiteral("cd.zol"))));
}

// With no shell in the editor folder, the build reports it by full path, still copies the rest,
// and is not accepted.
void TestShellBuilder::missingShellIsNamed()
{
    Fixture f(false);
    f.edit("edShell")->setText(f.sources.filePath(QStringLiteral("cd.zol")));
    QVERIFY(f.form->selectDestination(f.dest.path()));
    f.form->OKbtnClick();
    // Not announced as complete, and the dialog stays open to put it right.
    QVERIFY(f.form->result() != int(QDialog::Accepted));
    // The expected path is the shell's place in the editor folder, with native separators, as the
    // warning names it.
    const QString shell = QDir::toNativeSeparators(QDir(f.editorDir.path()).filePath(MediumLayout::shellName()));
    QCOMPARE(f.services.dialogs.texts(),
             QStringList{QStringLiteral("Not all files were created in:\r") + f.form->destination()
                         + QStringLiteral("\rNot copied: ") + shell + BareEnd});
    // A partial build is a Warning box, while a full one is Plain.
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Warning);
    // The catalogue is still copied, so one missing file does not stop the others.
    QCOMPARE(readAll(f.dest.filePath(QStringLiteral("cd.zol"))), QByteArray("catalogue"));
}

// Rows: interface language, whether the Windows programs are present, and the expected end of the
// completion text. With the Windows programs the "Linux only" note is dropped.
void TestShellBuilder::runtimeAndWindowsAreTold_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("end");
    QTest::newRow("runtime, Linux only")
        << false << false << "\rThe runtime for Linux adds 1.5 MB.\rThis medium starts automatically on Linux only.";
    QTest::newRow("runtime and Windows") << false << true << "\rThe runtime for Linux adds 1.5 MB.";
    QTest::newRow("italiano") << true << false
                              << "\rIl runtime per Linux aggiunge 1.5 MB."
                                 "\rQuesto supporto si avvia automaticamente solo su Linux.";
}

// The language is chosen before the fixture is built, so the form starts in it. The scope guard
// restores English even when a QVERIFY returns early.
void TestShellBuilder::runtimeAndWindowsAreTold()
{
    QFETCH(bool, italian);
    QFETCH(bool, windows);
    QFETCH(QString, end);
    const auto backToEnglish = qScopeGuard([] { zolix::platform::InterfaceLanguage::selectItalian(false); });
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(italian));
    Fixture f;
    const QDir editor(f.editorDir.path());
    // mkpath creates the runtime folder and its lib subfolder in one call.
    QVERIFY(editor.mkpath(MediumLayout::runtimeFolderName() + QStringLiteral("/lib")));
    writeFile(editor.filePath(QStringLiteral("runtime/ZOLIXShell")), "shell");
    // 1.5 MB in all: 1572864 bytes.
    writeFile(editor.filePath(QStringLiteral("runtime/lib/libQt6Core.so.6")), QByteArray(1572864 - 5, 'q'));
    if (windows) {
        // The Windows launcher and the shell it starts, as the Windows build leaves them.
        writeFile(editor.filePath(QStringLiteral("ZOLIX.exe")), "MZ");
        writeFile(editor.filePath(QStringLiteral("ZOLIXShell.exe")), "MZ");
    }
    f.edit("edShell")->setText(f.sources.filePath(QStringLiteral("cd.zol")));
    QVERIFY(f.form->selectDestination(f.dest.path()));
    // Create, then Cancel at once, which acts as Close on the built medium.
    auto done = runWhenModal([&](QWidget *) {
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        // The dialog stays open on the new medium until it is closed.
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(f.form->run());
    QTRY_VERIFY(*done);

    const QString created = italian ? QStringLiteral("Tutti i file sono stati creati nella cartella:\r")
                                    : QStringLiteral("All files created in:\r");
    // One message: the localised completion line, the destination, and the row's ending.
    QCOMPARE(f.services.dialogs.texts(), QStringList{created + f.form->destination() + end});
    // The runtime is copied under dest with its folder structure.
    QCOMPARE(readAll(f.dest.filePath(QStringLiteral("runtime/ZOLIXShell"))), QByteArray("shell"));
    // ZOLIX.exe reaches the medium only when it exists beside the editor.
    QCOMPARE(QFile::exists(f.dest.filePath(QStringLiteral("ZOLIX.exe"))), windows);
}

// Rows: a catalogue name in sources, and whether a folder of that name stands in its place.
void TestShellBuilder::missingCatalogueIsReported_data()
{
    QTest::addColumn<QString>("catalogue"); // in the sources folder
    QTest::addColumn<bool>("folder");       // a folder of that name instead of a file
    QTest::newRow("missing") << "gone.zol" << false;
    QTest::newRow("a folder, not a file") << "dir.zol" << true;
}

// A catalogue path that is missing, or that names a folder, is reported like a failed copy. The
// other files are still written and run() ends false.
void TestShellBuilder::missingCatalogueIsReported()
{
    QFETCH(QString, catalogue);
    QFETCH(bool, folder);
    Fixture f;
    const QString path = QDir::toNativeSeparators(f.sources.filePath(catalogue));
    if (folder)
        QVERIFY(QDir(f.sources.path()).mkdir(catalogue));
    f.edit("edShell")->setText(path);
    QVERIFY(f.form->selectDestination(f.dest.path()));
    auto done = runWhenModal([&](QWidget *w) {
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*done);
    QCOMPARE(f.services.dialogs.texts(),
             QStringList{QStringLiteral("Not all files were created in:\r") + f.form->destination()
                         + QStringLiteral("\rNot copied: ") + path + BareEnd});
    // lastResult() keeps the build's outcome after the dialog closes, and its not-copied list
    // holds exactly the catalogue path.
    QCOMPARE(f.form->lastResult().notCopied, QStringList{path});
    // The launcher and the shell are there; the catalogue is not.
    QCOMPARE(readAll(f.dest.filePath(MediumLayout::shellName())), QByteArray("shell"));
    // isFile is used so that neither a file nor anything posing as one named like the catalogue
    // reaches dest.
    QVERIFY(!QFileInfo(f.dest.filePath(catalogue)).isFile());
}

// After a build in a deeply nested folder, reopening the dialog must select that folder again and
// scroll the tree so it is visible.
void TestShellBuilder::startsOnLastFolderInView()
{
    Fixture f;
    // A destination deep enough that the tree has to scroll to show it.
    const QString deep = f.dest.filePath(QStringLiteral("a/b/c/d/e/f/g/medium"));
    QVERIFY(QDir().mkpath(deep));
    f.edit("edShell")->setText(f.sources.filePath(QStringLiteral("cd.zol")));
    // The same tree widget serves both runs, so the pointer stays valid across them.
    zolix::platform::FolderTree *tree = f.form->dirTree();
    auto built = runWhenModal([&](QWidget *) {
        // The destination is chosen inside the modal session, as a user would.
        QVERIFY(f.form->selectDestination(deep));
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(f.form->run());
    QTRY_VERIFY(*built);
    QVERIFY(QFileInfo::exists(QDir(deep).filePath(QStringLiteral("AutoRun.inf"))));

    auto again = runWhenModal([&](QWidget *) {
        QCOMPARE(QDir(f.form->destination()).canonicalPath(), QDir(deep).canonicalPath());
        // The selected folder is on screen, not somewhere below the tree's window.
        QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*again);
}

// A directory named AutoRun.inf makes writing that file fail. The build stops with one Error box
// and copies nothing, so the failure ends it before any copy is made.
void TestShellBuilder::autorunFailureKeepsDialogOpen()
{
    Fixture f;
    // A folder in the way of AutoRun.inf: no one can write that file, not even root.
    QVERIFY(QDir(f.dest.path()).mkdir(QStringLiteral("AutoRun.inf")));
    f.edit("edShell")->setText(f.sources.filePath(QStringLiteral("cd.zol")));
    QVERIFY(f.form->selectDestination(f.dest.path()));

    auto done = runWhenModal([&](QWidget *w) {
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*done);

    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Error);
    const QString text = f.services.dialogs.lastBox().text;
    // The message names the blocked file's native path.
    QVERIFY2(text.contains(QDir::toNativeSeparators(f.dest.filePath(QStringLiteral("AutoRun.inf")))), qPrintable(text));
    // section returns the text after the first "AutoRun.inf: ", and it must not be empty, so a
    // reason for the failure follows the path.
    QVERIFY2(text.section(QStringLiteral("AutoRun.inf: "), 1).size() > 0, qPrintable(text));
    // Nothing was copied.
    QVERIFY(!QFile::exists(f.dest.filePath(QStringLiteral("cd.zol"))));
    QVERIFY(!QFile::exists(f.dest.filePath(MediumLayout::launcherName())));
}

// The same form is run twice. Values set during the first session and then cancelled must still be
// there at the start of the second.
void TestShellBuilder::fieldsPersistBetweenOpenings()
{
    Fixture f;
    auto first = runWhenModal([&](QWidget *) {
        // The path need not exist, since nothing is built in either session.
        f.edit("edShell")->setText(QStringLiteral("/x/cd.zol"));
        f.edit("edDIR")->setText(QStringLiteral("MENU\\"));
        f.child<QCheckBox>("Italian")->setChecked(true);
        QVERIFY(f.form->selectDestination(f.dest.path()));
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*first);

    auto second = runWhenModal([&](QWidget *) {
        QCOMPARE(f.edit("edShell")->text(), QStringLiteral("/x/cd.zol"));
        QCOMPARE(f.edit("edDIR")->text(), QStringLiteral("MENU\\"));
        QVERIFY(f.child<QCheckBox>("Italian")->isChecked());
        QCOMPARE(QDir(f.form->destination()).canonicalPath(), QDir(f.dest.path()).canonicalPath());
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*second);
}

// Rows: object name, English text, Italian text. The "TForm6" row stands for the form itself and
// compares its window title. & marks the mnemonic letter. The numbers and the Italian checkbox
// read the same in both languages.
void TestShellBuilder::italianTexts_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    QTest::newRow("caption") << "TForm6"
                             << "Create CD-R Shell"
                             << "Crea CD-R Shell";
    QTest::newRow("Label2") << "Label2"
                            << "Select your .&ZOL file:"
                            << "Scegli il file .&ZOL:";
    QTest::newRow("Label4") << "Label4"
                            << "Select &destination folder:"
                            << "Scegli cartella di &destinazione:";
    QTest::newRow("Label5") << "Label5"
                            << "Set options:"
                            << "Scegli le opzioni:";
    QTest::newRow("Label8") << "Label8"
                            << "&CD subdirectory for ZOLIX Shell files:"
                            << "&SubDirectory per i file della Shell:";
    QTest::newRow("Label7") << "Label7"
                            << "Use Ic&on for CD:"
                            << "Usa questa ic&ona per il CD-R:";
    QTest::newRow("Label9") << "Label9"
                            << "Use &WAV file:"
                            << "Usa file &WAV:";
    QTest::newRow("Label10") << "Label10"
                             << "Use Default i&mage:"
                             << "Usa i&mmagine di default:";
    QTest::newRow("OKbtn") << "OKbtn"
                           << "C&reate"
                           << "C&rea";
    QTest::newRow("Cancelbtn") << "Cancelbtn"
                               << "Cancel"
                               << "Annulla";
    QTest::newRow("Label1") << "Label1"
                            << "1."
                            << "1.";
    QTest::newRow("Label3") << "Label3"
                            << "2."
                            << "2.";
    QTest::newRow("Label6") << "Label6"
                            << "3."
                            << "3.";
    QTest::newRow("Italian") << "Italian"
                             << "Shell in &Italiano"
                             << "Shell in &Italiano";
    QTest::newRow("Label11") << "Label11"
                             << "4."
                             << "4.";
    QTest::newRow("Label12") << "Label12"
                             << "Check the medium, test its menu, write its disc image:"
                             << "Controlla il supporto, prova il menu, scrivi l'immagine del disco:";
    QTest::newRow("Checkbtn") << "Checkbtn"
                              << "Chec&k"
                              << "Contro&lla";
    QTest::newRow("Testbtn") << "Testbtn"
                             << "&Test menu"
                             << "&Prova il menu";
    QTest::newRow("Isobtn") << "Isobtn"
                            << "Create ISO ima&ge…"
                            << "Cre&a immagine ISO…";
    QTest::newRow("IsoCancelbtn") << "IsoCancelbtn"
                                  << "Cancel"
                                  << "Annulla";
    QTest::newRow("LabelVolume") << "LabelVolume"
                                 << "&Volume label:"
                                 << "&Etichetta del volume:";
}

// Labels are tried first and then any QAbstractButton, which covers push, tool and check buttons.
// Anything else, the form here, is read through its window title.
static QString shownText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return w->windowTitle();
}

// Switches the language after the form exists, so the widgets have to retranslate live, and then
// switches back to check that they return to English.
void TestShellBuilder::italianTexts()
{
    QFETCH(QString, widget);
    QFETCH(QString, english);
    QFETCH(QString, italian);
    Fixture f;
    // The form is not its own child, so its row is taken directly rather than through findChild.
    QWidget *w = widget == QLatin1String("TForm6") ? f.form.get() : f.form->findChild<QWidget *>(widget);
    QVERIFY(w);
    QCOMPARE(shownText(w), english);

    const auto backToEnglish = qScopeGuard([] { zolix::platform::InterfaceLanguage::selectItalian(false); });
    // Qt posts the language change to each window.
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(true));
    // QTRY_COMPARE waits because the language-change event arrives only after the event loop runs.
    QTRY_COMPARE(shownText(w), italian);
    // Explicit switch back to English. The guard still restores English if a comparison fails
    // first.
    zolix::platform::InterfaceLanguage::selectItalian(false);
    QTRY_COMPARE(shownText(w), english);
}

// With Italian on and no shell, one modal session triggers every file-dialog title and three
// messages in a known order. Both lists are then compared.
void TestShellBuilder::italianMessages()
{
    const auto backToEnglish = qScopeGuard([] { zolix::platform::InterfaceLanguage::selectItalian(false); });
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(true));
    Fixture f(false);
    QString ownFolder;

    // The file dialogs' titles.
    auto picks = runWhenModal([&](QWidget *) {
        // No file name is queued, so each picker is cancelled, but its request and title are still
        // recorded.
        for (const char *name : {"loadbtn1", "loadicon", "loadwav", "loadimage"})
            QTest::mouseClick(f.child<QToolButton>(name), Qt::LeftButton);
        // Empty catalogue path.
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        // Filling the catalogue after the empty-path message lets the next Create reach the
        // destination check.
        f.edit("edShell")->setText(f.sources.filePath(QStringLiteral("cd.zol")));
        // The editor's own folder.
        QVERIFY(f.form->selectDestination(f.editorDir.path()));
        // Captured as the dialog shows it, because the refusal message ends with that text.
        ownFolder = f.form->destination();
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        QVERIFY(f.form->selectDestination(f.dest.path()));
        // Building in dest without the shell gives the partial-build warning, so the dialog stays
        // open for the Cancel that follows.
        QTest::mouseClick(f.child<QPushButton>("OKbtn"), Qt::LeftButton);
        // Without the shell the medium is not complete: the dialog stays open.
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*picks);
    // The messages were already recorded in Italian, so English can be restored before comparing.
    zolix::platform::InterfaceLanguage::selectItalian(false);

    QStringList titles;
    // Titles in the order the pickers were clicked.
    for (const auto &r : f.services.dialogs.fileRequests())
        titles << r.title;
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Apri file .ZOL..."), QStringLiteral("Apri icona..."),
                          QStringLiteral("Apri WAV..."), QStringLiteral("Apri Immagine...")}));
    const QString shell = QDir::toNativeSeparators(QDir(f.editorDir.path()).filePath(MediumLayout::shellName()));
    QCOMPARE(f.services.dialogs.texts(),
             (QStringList{QStringLiteral("Specificare un file .ZOL!"),
                          QStringLiteral("Scegliere una cartella di destinazione diversa da quella dell'editor:\r")
                              + ownFolder,
                          QStringLiteral("Non tutti i file sono stati creati nella cartella:\r") + f.form->destination()
                              + QStringLiteral("\rNon copiato: ") + shell + BareEndItalian}));
}

QTEST_MAIN(TestShellBuilder)
#include "tst_shellbuilder.moc"
