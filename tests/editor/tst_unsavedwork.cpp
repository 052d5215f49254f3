// The editor never drops unsaved work without asking: the modified state, the title's mark,
// the Save / Discard / Cancel question before every command that replaces the catalogue, and
// Open refusing a file that is no catalogue.
#include "catalogue/CatalogueFile.h"
#include "editor/EditorDialogs.h"
#include "platform/InterfaceLanguage.h"
#include "editor/MainWindow.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ShownTitle.h"
#include "tests/support/TestServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using zolix::Catalogue;
using zolix::CatalogueFile;
using zolix::PreviewImage;
using zolix::ProgramEntry;
using zolix::TableKind;
using zolix::editor::TForm1;
using zolix::test::ScriptedDialogs;
using zolix::test::TestServices;
using Kind = zolix::platform::Dialogs::Kind;

namespace {

// Bundles scripted test services with a main window built on them, so each test drives the real
// window while dialogs answer from a queue and record what they showed.
struct Editor {
    // The arguments reach the window as its command line; none by default.
    explicit Editor(const QStringList &arguments = {})
        : form(std::make_unique<TForm1>(services.services(), arguments))
    {}
    // Must stay declared before form: members are built in declaration order and form's
    // initializer reads services.services(), and they are destroyed in reverse, so the window goes
    // before the services it uses.
    TestServices services;
    std::unique_ptr<TForm1> form;

    // The queue of scripted answers and file names, and the record of every box and file request,
    // that the tests fill and inspect.
    ScriptedDialogs &dialogs() { return services.dialogs; }
    zolix::CatalogueTable &games() { return form->catalogue().table(TableKind::Games); }
    // Rows are counted from 1; after New or Close this reads an empty name.
    QString firstGame() { return games().cell(1, zolix::Name); }
    // The user edits row 1 of Games in the entry dialog and presses OK.
    void editFirstGame(const QString &name)
    {
        // The hook stands in for the entry dialog: it writes the name into the Name column of the
        // row being edited and returns true as if OK were pressed. The name is captured by value
        // because the hook stays on the form after this method returns.
        form->setEditRowHook([this, name](TableKind kind, int row) {
            form->catalogue().table(kind).setCell(row, zolix::Name, name);
            return true;
        });
        // Edit1Click works on the active table's current row, so both are set before it.
        form->setActiveTable(TableKind::Games);
        form->setCurrentCell(TableKind::Games, 1);
        form->Edit1Click();
    }
};

// Builds a Games row whose path has one folder level, e.g. entry("Bravo") gives the path
// \DIR\Bravo.ZIP and size 1, which the subdirectory test relies on.
ProgramEntry entry(const QString &name)
{
    ProgramEntry e;
    e.setCell(zolix::Name, name);
    e.setCell(zolix::Path, QStringLiteral("\\DIR\\") + name + QStringLiteral(".ZIP"));
    e.setCell(zolix::SizeMB, QStringLiteral("1"));
    return e;
}

// The first name goes into row 1 and the rest are appended, so {"Bravo", "Alpha", "Charlie"} fills
// rows 1 to 3 in that order. Failures only warn, and the later comparisons then fail with the real
// difference. The path is returned so a test can write the file and keep its name in one
// statement.
QString writeCatalogue(const QString &path, const QStringList &games)
{
    Catalogue cat;
    for (int i = 0; i < games.size(); ++i) {
        if (i == 0)
            cat.table(TableKind::Games).setEntry(1, entry(games.at(i)));
        else if (!cat.table(TableKind::Games).appendRow(entry(games.at(i))))
            qWarning() << "the test catalogue is full";
    }
    if (const zolix::Status saved = CatalogueFile::save(cat, path); !saved.ok())
        qWarning() << saved.message();
    return path;
}

// Reads the file back into a fresh catalogue and lists the Games names row by row. An unreadable
// file gives the single marker "<unreadable>", so a comparison with expected names fails visibly
// rather than matching an empty list.
QStringList gamesIn(const QString &path)
{
    Catalogue back;
    if (!CatalogueFile::loadEditor(path, back, nullptr))
        return {QStringLiteral("<unreadable>")};
    QStringList names;
    for (int r = 1; r <= back.table(TableKind::Games).rowCount(); ++r)
        names << back.table(TableKind::Games).cell(r, zolix::Name);
    return names;
}

// A solid red image of the preview's own size, used wherever a test needs a row that has a
// picture.
PreviewImage picture()
{
    QImage image(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return PreviewImage::fromImage(image);
}

const QString AppTitle = QStringLiteral("Tarvo ZOLIX Maker");

} // namespace

class TestUnsavedWork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void discardingCommands_data();
    void discardingCommands();
    void unchangedCatalogueAsksNothing_data();
    void unchangedCatalogueAsksNothing();
    void newCatalogueIsNamedInTheQuestion();
    void commandsMarkModified_data();
    void commandsMarkModified();
    void entryDialogPictureMarksModified();
    void italianQuestion();
    void wrongSignatureKeepsCatalogue_data();
    void wrongSignatureKeepsCatalogue();

private:
    // A fresh temporary folder for each test row, made in init and removed with its files in
    // cleanup.
    QTemporaryDir *m_dir = nullptr;
    QString file(const QString &name) const { return m_dir->filePath(name); }
};

void TestUnsavedWork::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

// The Italian choice set by the "ITA" argument outlives the window, so without the reset every
// later test would meet Italian texts.
void TestUnsavedWork::cleanup()
{
    // The language belongs to the application, not to one window.
    zolix::platform::InterfaceLanguage::selectItalian(false);
    delete m_dir;
    m_dir = nullptr;
}

// Six commands times five answers gives 30 rows; only Save and Discard let the command go on.
void TestUnsavedWork::discardingCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer"); // Save, Discard, Cancel, save fails, save dialog cancelled
    QTest::addColumn<bool>("goesOn");
    const QStringList commands{"New", "Open", "Close", "Exit", "window close", "command line"};
    for (const QString &command : commands) {
        QTest::addRow("%s, Save", qPrintable(command)) << command << "Save" << true;
        QTest::addRow("%s, Discard", qPrintable(command)) << command << "Discard" << true;
        QTest::addRow("%s, Cancel", qPrintable(command)) << command << "Cancel" << false;
        QTest::addRow("%s, save fails", qPrintable(command)) << command << "fails" << false;
        QTest::addRow("%s, save dialog cancelled", qPrintable(command)) << command << "no name" << false;
    }
}

// Loads a catalogue, edits it, scripts the user's answer, runs one command that would replace or
// close the catalogue, then checks the question asked, what got saved and whether the command went
// on.
void TestUnsavedWork::discardingCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);

    // saved.zol is not created, so whether it exists afterwards shows whether a save happened.
    const QString start = writeCatalogue(file("start.zol"), {"Original"});
    const QString other = writeCatalogue(file("other.zol"), {"Other"});
    const QString saved = file("saved.zol");

    // For the command-line case, other.zol is passed as an argument, and the window opens it when
    // shown, after start.zol is already loaded and edited.
    Editor e(command == "command line" ? QStringList{other} : QStringList{});
    QVERIFY(e.form->LoadZOL(start));
    QVERIFY(!e.form->isModified());
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("start.zol - ") + AppTitle);
    e.editFirstGame(QStringLiteral("Changed"));
    QVERIFY(e.form->isModified());
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("*start.zol - ") + AppTitle);

    // The user's answers, in the order the boxes and file dialogs come.
    if (answer == "Save") {
        // Save is followed by the save dialog, which takes the next queued file name.
        e.dialogs().setNextAnswer(QMessageBox::Save);
        e.dialogs().setNextFileName(saved);
    } else if (answer == "Discard") {
        e.dialogs().setNextAnswer(QMessageBox::Discard);
    } else if (answer == "Cancel") {
        e.dialogs().setNextAnswer(QMessageBox::Cancel);
    } else if (answer == "fails") {
        e.dialogs().setNextAnswer(QMessageBox::Save);
        // A folder that does not exist in the fresh temporary folder, so writing there fails and
        // an error box follows the question.
        e.dialogs().setNextFileName(file("no/such/folder/saved.zol"));
    } else {
        e.dialogs().setNextAnswer(QMessageBox::Save);
        // An empty name models the user cancelling the save dialog.
        e.dialogs().setNextFileName(QString());
    }
    // Queued after any save name, so the save dialog takes its name first and the open dialog the
    // next one; reversed, the catalogue would be saved over other.zol.
    if (command == "Open")
        e.dialogs().setNextFileName(other);

    if (command == "New") {
        e.form->NewbtnClick();
    } else if (command == "Open") {
        e.form->Open1Click();
    } else if (command == "Close") {
        e.form->Close1Click();
    } else if (command == "Exit") {
        e.form->show();
        // The window is shown first so that its visibility afterwards tells whether Exit really
        // closed it.
        e.form->findChild<QAction *>(QStringLiteral("Exit1"))->trigger();
    } else if (command == "window close") {
        e.form->show();
        // Waits until the window is on screen so the close goes through a real shown window.
        QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
        e.form->close();
    } else {
        e.form->show(); // the command line is read once the window shows
    }

    // The first box is always the question, naming the file.
    QVERIFY(!e.dialogs().boxes().isEmpty());
    // Asserted first because every command here must ask before doing anything else.
    const ScriptedDialogs::Box question = e.dialogs().boxes().first();
    QCOMPARE(question.kind, Kind::Question);
    QCOMPARE(question.text, QStringLiteral("Save changes to start.zol?"));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == "fails") {
        QCOMPARE(e.dialogs().boxes().size(), 2);
        QCOMPARE(e.dialogs().lastBox().kind, Kind::Error);
    } else {
        // No second question: New does not ask "Are you sure to reset?" on top.
        QCOMPARE(e.dialogs().boxes().size(), 1);
    }
    // Every queued answer is used, so no second box consumed one.
    QCOMPARE(e.dialogs().pendingAnswers(), 0);
    // For Open, the name of other.zol stays queued whenever the open dialog never came: with
    // Cancel the queue [other] keeps 1, with a cancelled save dialog [empty, other] loses only the
    // empty one, while Save uses both and leaves 0.
    QCOMPARE(e.dialogs().pendingFileNames(), command == "Open" && !goesOn ? 1 : 0);

    // In the failing case the save went to another path, so saved.zol is missing there too.
    if (answer == "Save")
        QCOMPARE(gamesIn(saved), QStringList{"Changed"});
    else
        QVERIFY(!QFileInfo::exists(saved));
    // The file the catalogue came from is never written behind the user's back.
    QCOMPARE(gamesIn(start), QStringList{"Original"});

    // Cancel, a failed save and a cancelled save dialog must all leave the catalogue, its mark and
    // the window untouched.
    if (!goesOn) {
        // Everything stays as it was: rows, mark, window.
        QCOMPARE(e.firstGame(), QStringLiteral("Changed"));
        QVERIFY(e.form->isModified());
        QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("*start.zol - ") + AppTitle);
        if (command == "Exit" || command == "window close" || command == "command line")
            QVERIFY(e.form->isVisible());
        return;
    }
    // New and Close leave an empty unnamed catalogue; Open and the command line show other.zol
    // unmodified; Exit and window close hide the window.
    if (command == "New" || command == "Close") {
        QCOMPARE(e.firstGame(), QString());
        QCOMPARE(zolix::test::shownTitle(e.form.get()), AppTitle);
        QVERIFY(!e.form->isModified());
    } else if (command == "Open" || command == "command line") {
        QCOMPARE(e.firstGame(), QStringLiteral("Other"));
        QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("other.zol - ") + AppTitle);
        QVERIFY(!e.form->isModified());
    } else {
        QVERIFY(!e.form->isVisible());
    }
}

// Five commands, each tried on a catalogue just opened and on one changed and then saved, ten rows
// in all.
void TestUnsavedWork::unchangedCatalogueAsksNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("how"); // opened, or changed and then saved
    for (const char *how : {"opened", "saved"}) {
        QTest::addRow("Exit, %s", how) << "Exit" << how;
        QTest::addRow("window close, %s", how) << "window close" << how;
        QTest::addRow("Open, %s", how) << "Open" << how;
        QTest::addRow("New, %s", how) << "New" << how;
        QTest::addRow("Close, %s", how) << "Close" << how;
    }
}

// A catalogue with nothing unsaved must never bring up the save question, whether it was never
// changed or its changes were saved.
void TestUnsavedWork::unchangedCatalogueAsksNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, how);
    const QString start = writeCatalogue(file("start.zol"), {"Original"});
    const QString other = writeCatalogue(file("other.zol"), {"Other"});
    Editor e;
    QVERIFY(e.form->LoadZOL(start));
    // Saving under kept.zol must clear the mark and rename the title; clear then drops the save's
    // own file request so the checks below see only the command's.
    if (how == "saved") {
        e.editFirstGame(QStringLiteral("Changed"));
        QVERIFY(e.form->isModified());
        e.dialogs().setNextFileName(file("kept.zol"));
        QVERIFY(e.form->SaveZOL());
        QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("kept.zol - ") + AppTitle);
        e.dialogs().clear();
    }
    QVERIFY(!e.form->isModified());
    e.form->show();

    // Exit shows neither a box nor a file dialog.
    if (command == "Exit") {
        e.form->findChild<QAction *>(QStringLiteral("Exit1"))->trigger();
        QVERIFY(!e.form->isVisible());
        QVERIFY(e.dialogs().boxes().isEmpty());
        QVERIFY(e.dialogs().fileRequests().isEmpty());
    } else if (command == "window close") {
        QVERIFY(e.form->close());
        QVERIFY(e.dialogs().boxes().isEmpty());
    } else if (command == "Open") {
        e.dialogs().setNextFileName(other);
        // The open button path, which takes the queued name straight away since there is no
        // question to answer first.
        e.form->LoadbtnClick();
        QVERIFY(e.dialogs().boxes().isEmpty());
        QCOMPARE(e.firstGame(), QStringLiteral("Other"));
    } else if (command == "New") {
        // As before: the one reset question, and nothing about saving.
        e.form->NewbtnClick();
        // The queue holds no answer, yet the catalogue is cleared; the only text shown is the
        // reset question.
        QCOMPARE(e.dialogs().texts(), QStringList{"Are you sure to reset?"});
        QCOMPARE(e.firstGame(), QString());
    } else {
        // As before: the save dialog is offered, and the tables are cleared whatever its answer.
        e.form->Close1Click();
        QVERIFY(e.dialogs().boxes().isEmpty());
        // The save dialog appears even though nothing changed, and the tables are cleared anyway.
        QCOMPARE(e.dialogs().fileRequests().size(), 1);
        QCOMPARE(e.dialogs().fileRequests().at(0).kind, ScriptedDialogs::FileKind::Save);
        QCOMPARE(e.firstGame(), QString());
    }
}

// With no file yet, the question names "the new catalogue" instead of a file; Cancel keeps both
// rows, the one the new catalogue starts with and the inserted one, and keeps the mark.
void TestUnsavedWork::newCatalogueIsNamedInTheQuestion()
{
    Editor e;
    e.form->AddbtnClick();
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QLatin1Char('*') + AppTitle);
    e.dialogs().setNextAnswer(QMessageBox::Cancel);
    e.form->NewbtnClick();
    QCOMPARE(e.dialogs().texts(), QStringList{"Save changes to the new catalogue?"});
    QCOMPARE(e.games().rowCount(), 2);
    QVERIFY(e.form->isModified());
}

// Each command that can change the catalogue is paired with a case where it finds nothing to
// change, which must leave the mark off; Help and MakeShell never change it.
void TestUnsavedWork::commandsMarkModified_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("changes");
    QTest::newRow("Insert") << "insert" << true;
    QTest::newRow("Delete") << "delete" << true;
    QTest::newRow("Up") << "up" << true;
    QTest::newRow("Up on the first row") << "up first" << false;
    QTest::newRow("Down") << "down" << true;
    QTest::newRow("Down on the last row") << "down last" << false;
    QTest::newRow("Sort") << "sort" << true;
    QTest::newRow("Edit, OK") << "edit ok" << true;
    QTest::newRow("Edit, OK without a change") << "edit ok unchanged" << false;
    QTest::newRow("Edit, Cancel") << "edit cancel" << false;
    QTest::newRow("Remove Images") << "remove images" << true;
    QTest::newRow("Remove Images, none there") << "remove no images" << false;
    QTest::newRow("Remove first subdir") << "subdir" << true;
    QTest::newRow("Remove first subdir, none to remove") << "no subdir" << false;
    QTest::newRow("MusicLoop") << "music" << true;
    QTest::newRow("Ins.Dir adding rows") << "insdir" << true;
    QTest::newRow("Ins.Dir adding nothing") << "insdir none" << false;
    QTest::newRow("drop adding rows") << "drop" << true;
    QTest::newRow("Help") << "help" << false;
    QTest::newRow("MakeShell") << "makeshell" << false;
}

// Rows start as Bravo, Alpha, Charlie, which is not alphabetical, so a sort has rows to move. Row
// 2 is current and has a picture, so the commands act on a middle row. Attaching the picture
// through the catalogue directly does not set the mark.
void TestUnsavedWork::commandsMarkModified()
{
    QFETCH(QString, command);
    QFETCH(bool, changes);
    const QString start = writeCatalogue(file("start.zol"), {"Bravo", "Alpha", "Charlie"});
    Editor e;
    QVERIFY(e.form->LoadZOL(start));
    e.form->catalogue().attachPicture(TableKind::Games, 2, picture());
    e.form->setActiveTable(TableKind::Games);
    e.form->setCurrentCell(TableKind::Games, 2);
    QVERIFY(!e.form->isModified());

    // Appends n rows named NEW0.EXE, NEW1.EXE and so on to the active table, standing in for what
    // Ins.Dir or a drop would add.
    auto appendRows = [&e](int n) {
        QList<ProgramEntry> rows;
        for (int i = 0; i < n; ++i)
            rows << entry(QStringLiteral("NEW%1.EXE").arg(i));
        QVERIFY(e.form->catalogue().table(e.form->activeTable()).appendRows(rows));
    };
    if (command == "insert") {
        e.form->AddbtnClick();
    } else if (command == "delete") {
        e.form->DelbtnClick();
    } else if (command == "up") {
        e.form->upbtnClick();
    } else if (command == "up first") {
        // Row 1 has nothing above it, and row 3 below has nothing under it, so these moves change
        // nothing.
        e.form->setCurrentCell(TableKind::Games, 1);
        e.form->upbtnClick();
    } else if (command == "down") {
        e.form->downbtnClick();
    } else if (command == "down last") {
        e.form->setCurrentCell(TableKind::Games, 3);
        e.form->downbtnClick();
    } else if (command == "sort") {
        e.form->SortbtnClick();
    } else if (command.startsWith("edit ")) {
        // OK writes the fields into the row; a row whose fields were not touched stays the same.
        const bool ok = command.startsWith("edit ok");
        // Only "edit ok" types into Notes; "edit ok unchanged" presses OK over untouched fields,
        // which must not count as a change.
        const bool typed = command == "edit ok";
        e.form->setEditRowHook([&e, ok, typed](TableKind kind, int row) {
            if (typed)
                e.form->catalogue().table(kind).setCell(row, zolix::Notes, QStringLiteral("typed"));
            return ok;
        });
        e.form->IEButton2Click();
    } else if (command == "remove images") {
        e.form->RemoveImages1Click();
    } else if (command == "remove no images") {
        // Row 3 has no picture, so Remove Images finds nothing.
        e.form->setCurrentCell(TableKind::Games, 3);
        e.form->RemoveImages1Click();
    } else if (command == "subdir") {
        e.form->Remove1subdirectorylevel1Click();
    } else if (command == "no subdir") {
        // A path at the top level has no folder level to remove, unlike \DIR\Alpha.ZIP.
        e.games().setCell(2, zolix::Path, QStringLiteral("\\TOP.ZIP"));
        e.form->Remove1subdirectorylevel1Click();
    } else if (command == "music") {
        e.form->MusicbtnClick();
    } else if (command == "insdir") {
        // The hook replaces picking a folder; here it adds two rows, and in the next case nothing.
        e.form->setInsDirHook([&] { appendRows(2); });
        e.form->insdirbtnClick();
    } else if (command == "insdir none") {
        e.form->setInsDirHook([] {});
        e.form->insdirbtnClick();
    } else if (command == "drop") {
        // One row is added per dropped name, one here.
        e.form->setDropHook([&](const QStringList &names) { appendRows(int(names.size())); });
        e.form->DroppedFilesDroped({file("setup.exe")});
    } else if (command == "help") {
        e.form->HelpbtnClick();
    } else if (command == "makeshell") {
        e.form->setMakeShellHook([] {});
        e.form->MakeShbtnClick();
    }
    // The title's mark must agree with the modified state in every case.
    QCOMPARE(e.form->isModified(), changes);
    QCOMPARE(zolix::test::shownTitle(e.form.get()),
             (changes ? QStringLiteral("*") : QString()) + QStringLiteral("start.zol - ") + AppTitle);
}

void TestUnsavedWork::entryDialogPictureMarksModified()
{
    // The entry dialog changes a picture at once; Cancel afterwards keeps the change, so the
    // window counts it as one.
    Editor e;
    // Gives the form the real dialogs, so Edit1Click shows the actual entry dialog.
    zolix::editor::EditorDialogs dialogs(*e.form, m_dir->path());
    e.form->catalogue().table(TableKind::Games).setEntry(1, entry(QStringLiteral("Racer")));
    e.form->catalogue().attachPicture(TableKind::Games, 1, picture());
    QVERIFY(!e.form->isModified());
    e.form->setActiveTable(TableKind::Games);
    e.form->setCurrentCell(TableKind::Games, 1);
    // Runs once the entry dialog shows: Clear removes the picture at once, then Cancel closes the
    // dialog; done is set when that has happened, and QTRY_VERIFY waits for it.
    auto done = zolix::test::whenShown<zolix::editor::TForm2>([](zolix::editor::TForm2 *d) {
        d->ClearbtnClick();
        d->CancelbtnClick();
    });
    e.form->Edit1Click();
    QTRY_VERIFY(*done);
    QVERIFY(e.form->catalogue().picture(TableKind::Games, 1).isEmpty());
    QVERIFY(e.form->isModified());
    // No file is named, so the marked title is "*" plus the application name alone.
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QLatin1Char('*') + AppTitle);
    // And the picture comes back with Undo.
    e.form->UndoClick();
    QVERIFY(!e.form->catalogue().picture(TableKind::Games, 1).isEmpty());
    QVERIFY(!e.form->isModified());
}

// "ITA" selects Italian, read once the window shows. MusicbtnClick is used only to set the mark,
// as commandsMarkModified shows it does.
void TestUnsavedWork::italianQuestion()
{
    const QString start = writeCatalogue(file("start.zol"), {"Original"});
    const QString wrong = file("notes.zol");
    {
        QFile f(wrong);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("plain text, no catalogue");
    }
    Editor e({QStringLiteral("ITA")});
    e.form->show();
    QVERIFY(e.form->italiano());
    e.form->MusicbtnClick();
    e.dialogs().setNextAnswer(QMessageBox::Cancel);
    e.form->NewbtnClick();
    QCOMPARE(e.dialogs().texts(), QStringList{"Salvare le modifiche al nuovo catalogo?"});

    e.dialogs().clear();
    // Discard drops the MusicLoop change and lets the open go on to load start.zol.
    e.dialogs().setNextAnswer(QMessageBox::Discard);
    e.dialogs().setNextFileName(start);
    e.form->LoadbtnClick();
    QCOMPARE(e.firstGame(), QStringLiteral("Original"));
    e.form->MusicbtnClick();
    e.dialogs().setNextAnswer(QMessageBox::Cancel);
    e.form->Close1Click();
    QCOMPARE(e.dialogs().lastBox().text, QStringLiteral("Salvare le modifiche a start.zol?"));

    // Discard is answered, then the Italian error names the file with the platform's separators.
    e.dialogs().setNextAnswer(QMessageBox::Discard);
    e.dialogs().setNextFileName(wrong);
    e.form->LoadbtnClick();
    QCOMPARE(e.dialogs().lastBox().text, QDir::toNativeSeparators(wrong) + QStringLiteral(" non è un file catalogo."));
}

// Three contents that are no catalogue; the ZIP bytes carry zero bytes, so the length is given, or
// the literal would end at the first zero.
void TestUnsavedWork::wrongSignatureKeepsCatalogue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a text file renamed") << QByteArray("Shopping list:\nbread\nmilk\n");
    QTest::newRow("a ZIP archive renamed") << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    QTest::newRow("four bytes") << QByteArray("abcd");
}

// Discard is answered, yet the edit must survive: the file turns out to be no catalogue, so
// nothing replaces what is on screen, and the error box comes after the question.
void TestUnsavedWork::wrongSignatureKeepsCatalogue()
{
    QFETCH(QByteArray, bytes);
    const QString start = writeCatalogue(file("start.zol"), {"On screen"});
    const QString wrong = file("notes.zol");
    {
        QFile f(wrong);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Editor e;
    QVERIFY(e.form->LoadZOL(start));
    e.editFirstGame(QStringLiteral("Edited"));
    e.dialogs().setNextAnswer(QMessageBox::Discard);
    e.dialogs().setNextFileName(wrong);
    e.form->Open1Click();

    QCOMPARE(e.dialogs().boxes().size(), 2);
    const ScriptedDialogs::Box box = e.dialogs().lastBox();
    QCOMPARE(box.kind, Kind::Error);
    QCOMPARE(box.text, QDir::toNativeSeparators(wrong) + QStringLiteral(" is not a catalogue file."));
    // The catalogue on screen stays, with its name and its unsaved edit.
    QCOMPARE(e.firstGame(), QStringLiteral("Edited"));
    QCOMPARE(e.form->currentFile(), start);
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("*start.zol - ") + AppTitle);
    // A later Save offers the catalogue's own file, not the other one.
    e.form->SaveZOL();
    QCOMPARE(e.dialogs().fileRequests().last().dir, start);
    // The other file is untouched.
    QFile f(wrong);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
}

QTEST_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
