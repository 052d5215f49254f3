// The tools of everyday editing: undo and redo of every change, rows through the clipboard,
// Find, the relative-path save, remembered places and the manual without a browser.
#include "catalogue/CatalogueFile.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorSettings.h"
#include "editor/FindDialog.h"
#include "editor/MainWindow.h"
#include "editor/RowClipboard.h"
#include "tests/support/ShownTitle.h"
#include "platform/StartFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using zolix::Catalogue;
using zolix::CatalogueFile;
using zolix::PreviewImage;
using zolix::ProgramEntry;
using zolix::TableKind;
using zolix::editor::EditorSettings;
using zolix::editor::RowClipboard;
using zolix::editor::TForm1;
using zolix::test::TestServices;
using Kind = zolix::platform::Dialogs::Kind;

namespace {

// Builds a row with every column filled. With no path given, the path comes from the name, so
// "Mid" gets "\GAMES\MID.ZIP". Run is built the same way ("\RUN\MID.EXE"), which the paste test
// checks cell for cell.
ProgramEntry entry(const QString &name, const QString &path = QString())
{
    ProgramEntry e;
    e.setCell(zolix::Name, name);
    e.setCell(zolix::Path,
              path.isEmpty() ? QStringLiteral("\\GAMES\\") + name.toUpper() + QStringLiteral(".ZIP") : path);
    e.setCell(zolix::SizeMB, QStringLiteral("1"));
    e.setCell(zolix::Category, QStringLiteral("Racing"));
    e.setCell(zolix::Notes, QStringLiteral("Notes of ") + name);
    e.setCell(zolix::Run, QStringLiteral("\\RUN\\") + name.toUpper() + QStringLiteral(".EXE"));
    return e;
}

// Fills a preview-sized image with one colour and converts it. Red and blue give different bytes,
// so tests compare bmpBytes to tell which picture travelled with which row.
PreviewImage picture(Qt::GlobalColor colour)
{
    QImage image(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
    image.fill(colour);
    return PreviewImage::fromImage(image);
}

// Games: Zeta (red picture), Alpha, Mid (blue picture); Utilities: one row.
void fill(Catalogue &c)
{
    // Empties the catalogue first so that each call leaves the same three game rows in the same
    // order, Zeta, Alpha, Mid.
    c.clear(false);
    auto &games = c.table(TableKind::Games);
    // Rows are numbered from 1. The first row is written in place with setEntry; the two appended
    // rows become rows 2 and 3.
    games.setEntry(1, entry(QStringLiteral("Zeta"), QStringLiteral("\\GAMES\\ZETA\\ZETA.ZIP")));
    c.attachPicture(TableKind::Games, 1, picture(Qt::red));
    // Two rows always fit under the bound.
    (void)games.appendRow(entry(QStringLiteral("Alpha"), QStringLiteral("\\GAMES\\ALPHA\\ALPHA.ZIP")));
    (void)games.appendRow(entry(QStringLiteral("Mid")));
    // Mid is row 3 after the two appends, so only rows 1 and 3 carry pictures and Alpha has none.
    c.attachPicture(TableKind::Games, 3, picture(Qt::blue));
    // Gives Utilities a single row, so saved fixtures have content in more than one table.
    c.table(TableKind::Utilities).setEntry(1, entry(QStringLiteral("Tool")));
}

// Couples the fake services with an editor window built on them. services is declared before form,
// so it is constructed first and destroyed last, and outlives the window that uses it.
struct Editor {
    explicit Editor(const QStringList &arguments = {})
        : form(std::make_unique<TForm1>(services.services(), arguments))
    {
        form->setProgressDelay(60000);
    }
    TestServices services;
    std::unique_ptr<TForm1> form;

    // What a save would write, and the rows it leaves out (blank ones) as counts.
    QByteArray bytes() const
    {
        // Appends each table's row count after the serialized file, separated by spaces. Two
        // catalogues that would save identically but hold different numbers of rows then still
        // compare unequal, e.g. "3 " against "4 ".
        QByteArray out = CatalogueFile::serialize(form->catalogue());
        for (TableKind kind : zolix::AllTableKinds)
            out += QByteArray::number(form->catalogue().table(kind).rowCount()) + ' ';
        return out;
    }
    zolix::CatalogueTable &games() { return form->catalogue().table(TableKind::Games); }
    // Lists the Name column from row 1 to rowCount, in table order; tests compare it to see
    // inserts, moves and sorts.
    QStringList names(TableKind kind = TableKind::Games)
    {
        QStringList out;
        const auto &t = form->catalogue().table(kind);
        for (int r = 1; r <= t.rowCount(); ++r)
            out << t.cell(r, zolix::Name);
        return out;
    }
};

using zolix::test::shownTitle;

} // namespace

// QtTest runs init before and cleanup after each private slot, and runs each _data slot to supply
// the rows for the slot of the same name.
class TestEditorTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoRedoEveryChange_data();
    void undoRedoEveryChange();
    void undoBackToSavedIsClean();
    void sortOfSortedTableChangesNothing();
    void editMenuKeys_data();
    void editMenuKeys();

    void copyPasteBetweenEditors();
    void cutAndPasteWithinTable();
    void pasteIntoFullTableIsRefused();
    void clipboardRefusesDamagedRows_data();
    void clipboardRefusesDamagedRows();

    void findOver2000Rows();

    void relativePathSavesWhereItCameFrom();
    void droppedCatalogueOpensAfterQuestion();

    void settingsRoundTrip();
    void vanishedRecentCatalogueIsDropped();

    void helpWithoutBrowserNamesTheManual();
    void makeShellAsksToSaveFirst_data();
    void makeShellAsksToSaveFirst();

private:
    // Owned here. init creates it fresh for every test and cleanup deletes it, so each test's
    // files start and end in an empty folder.
    QTemporaryDir *m_dir = nullptr;
    // Valid only between init and cleanup, because m_dir is null outside that span.
    QString file(const QString &name) const { return m_dir->filePath(name); }
    QString saveFixture(const QString &name);
};

// Clears remembered picker folders so that a folder stored by one test cannot steer a later test's
// file requests.
void TestEditorTools::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    zolix::platform::StartFolder::forget();
}

// Clears the remembered folders again after the test, so state stored during the test does not
// reach the next one.
void TestEditorTools::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
    zolix::platform::StartFolder::forget();
    zolix::platform::StartFolder::keepIn(QString());
}

// Writes the three-game catalogue from fill to a file in the test folder. A failed save is only
// logged and the path is still returned; the failure then shows up when the caller's LoadZOL
// returns false.
QString TestEditorTools::saveFixture(const QString &name)
{
    Catalogue c;
    fill(c);
    const QString path = file(name);
    if (const zolix::Status saved = CatalogueFile::save(c, path); !saved.ok())
        qWarning() << saved.message();
    return path;
}

// One row per editing command. The row name is also the string the test compares against to choose
// which command to run.
void TestEditorTools::undoRedoEveryChange_data()
{
    QTest::addColumn<QString>("command");
    for (const char *c :
         {"entry dialog OK", "entry dialog picture then Cancel", "Insert", "Delete", "Up", "Down", "Sort",
          "Remove Images", "Remove first subdir", "import", "drop", "paste", "cut", "music flag"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// Each command must change what a save would write, mark the window modified and push exactly one
// undo step. Undo must bring back the starting bytes and the clean title, redo the changed ones.
// The hooks stand in for the dialogs and folder pickers the commands would open.
void TestEditorTools::undoRedoEveryChange()
{
    QFETCH(QString, command);
    Editor e;
    QVERIFY(e.form->LoadZOL(saveFixture(QStringLiteral("fixture.zol"))));
    const QString imported = file(QStringLiteral("NEW.ZIP"));
    QVERIFY(zolix::test::writeFile(imported, "zip"));
    // Stands in for the entry dialog. Returning true acts as OK after editing Notes. Returning
    // false acts as Cancel after the picture is taken away, which still changes the catalogue and
    // so must still be undoable.
    e.form->setEditRowHook([&](TableKind kind, int row) {
        if (command == QLatin1String("entry dialog OK")) {
            e.form->catalogue().table(kind).setCell(row, zolix::Notes, QStringLiteral("edited"));
            return true;
        }
        // A picture removed in the dialog stays removed when the dialog is then cancelled.
        e.form->catalogue().releasePicture(kind, row);
        return false;
    });
    // Stands in for the folder import by appending a row named "New" to Games.
    e.form->setInsDirHook(
        [&] { QVERIFY(e.form->catalogue().table(TableKind::Games).appendRow(entry(QStringLiteral("New"))).ok()); });
    // Stands in for file drops by appending one row per file, named after its base name: NEW.ZIP
    // becomes "NEW".
    e.form->setDropHook([&](const QStringList &names) {
        for (const QString &n : names)
            QVERIFY(e.form->catalogue().table(TableKind::Games).appendRow(entry(QFileInfo(n).baseName())).ok());
    });
    // Row 2 (Alpha) is current, so Insert, Delete, Up and Down all act on a middle row that has
    // neighbours on both sides.
    e.form->setActiveTable(TableKind::Games);
    e.form->setCurrentCell(TableKind::Games, 2);
    // Captured after the hooks and the current cell are set, so the only difference afterwards is
    // the command itself.
    const QByteArray before = e.bytes();
    QVERIFY(!e.form->isModified());

    // The dialog cases move to row 1, Zeta, because it has the red picture that the cancel case
    // releases.
    if (command.startsWith(QLatin1String("entry dialog"))) {
        e.form->setCurrentCell(TableKind::Games, 1);
        e.form->Edit1Click();
    } else if (command == QLatin1String("Insert")) {
        e.form->AddbtnClick();
    } else if (command == QLatin1String("Delete")) {
        e.form->DelbtnClick();
    } else if (command == QLatin1String("Up")) {
        e.form->upbtnClick();
    } else if (command == QLatin1String("Down")) {
        e.form->downbtnClick();
    } else if (command == QLatin1String("Sort")) {
        e.form->SortbtnClick();
    } else if (command == QLatin1String("Remove Images")) {
        // Rows 1 to 3 take in both pictured rows, Zeta and Mid.
        e.form->selectRows(TableKind::Games, 1, 3);
        e.form->RemoveImages1Click();
    } else if (command == QLatin1String("Remove first subdir")) {
        // Rows 1 and 2 are the two fixture rows whose paths have a folder below \GAMES\.
        e.form->selectRows(TableKind::Games, 1, 2);
        e.form->Remove1subdirectorylevel1Click();
    } else if (command == QLatin1String("import")) {
        e.form->insdirbtnClick();
    } else if (command == QLatin1String("drop")) {
        e.form->DroppedFilesDroped({imported});
    } else if (command == QLatin1String("paste")) {
        // Copying pushes no step of its own: the single step expected afterwards is the paste of
        // Zeta above Mid.
        e.form->selectRows(TableKind::Games, 1, 1);
        e.form->CopyRowsClick();
        e.form->setCurrentCell(TableKind::Games, 3);
        e.form->PasteRowsClick();
    } else if (command == QLatin1String("cut")) {
        e.form->selectRows(TableKind::Games, 1, 2);
        e.form->CutRowsClick();
    } else if (command == QLatin1String("music flag")) {
        e.form->MusicbtnClick();
    }

    const QByteArray after = e.bytes();
    // The comparison also proves the hooks and commands really ran; a command that did nothing
    // would make undo trivially pass.
    QVERIFY2(after != before, "the command changed nothing");
    QVERIFY(e.form->isModified());
    QVERIFY(e.form->isWindowModified());
    QCOMPARE(shownTitle(e.form.get()), QStringLiteral("*fixture.zol - Tarvo ZOLIX Maker"));
    // Every command counts as one step, even those that touch several rows, like Remove Images
    // over three rows.
    QCOMPARE(e.form->undoStack()->count(), 1);

    // Goes through the Edit menu action rather than UndoClick, so the action's enabled state is
    // checked as well.
    QVERIFY(e.form->editAction(QStringLiteral("UndoAction"))->isEnabled());
    e.form->editAction(QStringLiteral("UndoAction"))->trigger();
    QCOMPARE(e.bytes(), before);
    QVERIFY(!e.form->isModified());
    QCOMPARE(shownTitle(e.form.get()), QStringLiteral("fixture.zol - Tarvo ZOLIX Maker"));

    QVERIFY(e.form->editAction(QStringLiteral("RedoAction"))->isEnabled());
    e.form->editAction(QStringLiteral("RedoAction"))->trigger();
    QCOMPARE(e.bytes(), after);
    QVERIFY(e.form->isModified());

    // The grids show what the catalogue holds after each step.
    e.form->UndoClick();
    const auto *model = e.form->grid(TableKind::Games)->model();
    QCOMPARE(model->rowCount(), e.games().rowCount());
    for (int r = 1; r <= e.games().rowCount(); ++r)
        QCOMPARE(model->index(r - 1, zolix::Name).data().toString(), e.games().cell(r, zolix::Name));
}

// The save marks the history clean at the step after Insert. Moving off that step must make the
// window modified again, and moving back must make it clean.
void TestEditorTools::undoBackToSavedIsClean()
{
    Editor e;
    QVERIFY(e.form->LoadZOL(saveFixture(QStringLiteral("fixture.zol"))));
    e.form->setCurrentCell(TableKind::Games, 1);
    e.form->AddbtnClick();
    const QString saved = file(QStringLiteral("saved.zol"));
    // Queues the name the save picker will return, so SaveZOL writes without a real dialog.
    e.services.dialogs.setNextFileName(saved);
    QVERIFY(e.form->SaveZOL());
    QVERIFY(!e.form->isModified());
    const QByteArray savedBytes = e.bytes();
    // The history outlives the save: undoing it makes the catalogue differ from the file again.
    e.form->UndoClick();
    QVERIFY(e.form->isModified());
    e.form->RedoClick();
    QVERIFY(!e.form->isModified());
    QCOMPARE(e.bytes(), savedBytes);
    // Open starts a new history.
    QVERIFY(e.form->LoadZOL(saved));
    QCOMPARE(e.form->undoStack()->count(), 0);
    QVERIFY(!e.form->editAction(QStringLiteral("UndoAction"))->isEnabled());
}

// The fixture order is Zeta, Alpha, Mid, so the first sort is a real change. Once that is saved,
// sorting again must push no step and leave the window clean.
void TestEditorTools::sortOfSortedTableChangesNothing()
{
    Editor e;
    QVERIFY(e.form->LoadZOL(saveFixture(QStringLiteral("fixture.zol"))));
    e.form->setActiveTable(TableKind::Games);
    e.form->SortbtnClick();
    QCOMPARE(e.names(), (QStringList{"Alpha", "Mid", "Zeta"}));
    QVERIFY(e.form->isModified());
    e.services.dialogs.setNextFileName(file(QStringLiteral("sorted.zol")));
    QVERIFY(e.form->SaveZOL());
    const int steps = e.form->undoStack()->count();
    e.form->SortbtnClick();
    QVERIFY(!e.form->isModified());
    QCOMPARE(e.form->undoStack()->count(), steps);
    // Nothing to save, so closing asks nothing.
    const int boxes = int(e.services.dialogs.boxes().size());
    QVERIFY(e.form->maybeSave());
    QCOMPARE(e.services.dialogs.boxes().size(), boxes);
}

// The expected shortcuts of each Edit action, in the exact order the action must list them,
// written as portable text.
void TestEditorTools::editMenuKeys_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("undo") << "UndoAction" << QStringList{"Ctrl+Z"};
    QTest::newRow("redo") << "RedoAction" << QStringList{"Ctrl+Y", "Ctrl+Shift+Z"};
    QTest::newRow("cut") << "CutRowsAction" << QStringList{"Shift+Del", "Ctrl+Shift+X"};
    QTest::newRow("copy") << "CopyRowsAction" << QStringList{"Ctrl+Ins", "Ctrl+Shift+C"};
    QTest::newRow("paste") << "PasteRowsAction" << QStringList{"Shift+Ins", "Ctrl+Shift+V"};
    QTest::newRow("find") << "FindAction" << QStringList{"Ctrl+F"};
    QTest::newRow("find next") << "FindNextAction" << QStringList{"F3"};
}

// The action's shortcut list must equal the expected one in order, and the action must sit in the
// Edit menu.
void TestEditorTools::editMenuKeys()
{
    QFETCH(QString, action);
    QFETCH(QStringList, keys);
    Editor e;
    QAction *a = e.form->editAction(action);
    QVERIFY(a);
    QStringList shortcuts;
    for (const QKeySequence &k : a->shortcuts())
        shortcuts << k.toString(QKeySequence::PortableText);
    QCOMPARE(shortcuts, keys);
    QVERIFY(e.form->editMenu()->actions().contains(a));
    // Ctrl+C and Ctrl+X stay Close and Exit: no Edit command takes them.
    const QList<QAction *> all = e.form->findChildren<QAction *>();
    // Close1 and Exit1 are skipped because they are the actions allowed to own Ctrl+C and Ctrl+X;
    // every other action in the window is checked.
    for (QAction *other : all) {
        if (other->objectName() == QLatin1String("Close1") || other->objectName() == QLatin1String("Exit1"))
            continue;
        for (const QKeySequence &k : other->shortcuts()) {
            QVERIFY(k != QKeySequence(Qt::CTRL | Qt::Key_C));
            QVERIFY(k != QKeySequence(Qt::CTRL | Qt::Key_X));
        }
    }
    // The row commands are in the grid's popup too.
    if (action.endsWith(QLatin1String("RowsAction")))
        QVERIFY(e.form->gridMenu()->actions().contains(a));
}

// Both editors use the one application clipboard, so a copy in a can be pasted in b. Rows 2 and 3
// are Alpha and Mid.
void TestEditorTools::copyPasteBetweenEditors()
{
    Editor a;
    Editor b;
    QVERIFY(a.form->LoadZOL(saveFixture(QStringLiteral("fixture.zol"))));
    a.form->setActiveTable(TableKind::Games);
    a.form->selectRows(TableKind::Games, 2, 3);
    a.form->CopyRowsClick();

    // What another program gets: the names, one a line.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("Alpha\nMid"));
    // Alongside the plain text, the rows go on the clipboard in the editor's own format, which is
    // what paste reads back.
    QVERIFY(data->hasFormat(QString::fromLatin1(RowClipboard::MimeType)));

    // The other editor takes the rows into its empty Utilities table, pictures and run files too.
    b.form->setActiveTable(TableKind::Utilities);
    b.form->PasteRowsClick();
    const auto &utilities = b.form->catalogue().table(TableKind::Utilities);
    QCOMPARE(b.names(TableKind::Utilities), (QStringList{"Alpha", "Mid"}));
    QCOMPARE(utilities.entry(1), a.games().entry(2));
    QCOMPARE(utilities.entry(2), a.games().entry(3));
    // Alpha had no picture and Mid had the blue one, so only the second pasted row gets a picture,
    // with the same bytes.
    QVERIFY(b.form->catalogue().picture(TableKind::Utilities, 1).isEmpty());
    QCOMPARE(b.form->catalogue().picture(TableKind::Utilities, 2).bmpBytes(),
             a.form->catalogue().picture(TableKind::Games, 3).bmpBytes());
    QCOMPARE(utilities.cell(2, zolix::Run), QStringLiteral("\\RUN\\MID.EXE"));
    QVERIFY(b.form->isModified());
    // The pasted rows are selected.
    QCOMPARE(b.form->selectedRows(), (std::pair<int, int>{1, 2}));

    // A second paste goes in at the current row, above it.
    b.form->setCurrentCell(TableKind::Utilities, 2);
    b.form->PasteRowsClick();
    QCOMPARE(b.names(TableKind::Utilities), (QStringList{"Alpha", "Alpha", "Mid", "Mid"}));
    b.form->UndoClick();
    QCOMPARE(b.names(TableKind::Utilities), (QStringList{"Alpha", "Mid"}));

    // Only text on the clipboard: nothing is pasted, and the user is told.
    QGuiApplication::clipboard()->setText(QStringLiteral("Alpha"));
    const QByteArray before = b.bytes();
    b.form->PasteRowsClick();
    QCOMPARE(b.bytes(), before);
    QCOMPARE(b.services.dialogs.lastBox().kind, Kind::Warning);
    QCOMPARE(b.services.dialogs.lastBox().text, QStringLiteral("The clipboard holds no catalogue rows to paste."));
}

// Cutting Zeta leaves Alpha, Mid. Pasting with row 2 (Mid) current puts Zeta back between them.
// Cut and paste are two separate undo steps.
void TestEditorTools::cutAndPasteWithinTable()
{
    Editor e;
    QVERIFY(e.form->LoadZOL(saveFixture(QStringLiteral("fixture.zol"))));
    const QByteArray zetaPicture = e.form->catalogue().picture(TableKind::Games, 1).bmpBytes();
    e.form->setActiveTable(TableKind::Games);
    e.form->selectRows(TableKind::Games, 1, 1);
    e.form->CutRowsClick();
    QCOMPARE(e.names(), (QStringList{"Alpha", "Mid"}));
    e.form->setCurrentCell(TableKind::Games, 2);
    e.form->PasteRowsClick();
    QCOMPARE(e.names(), (QStringList{"Alpha", "Zeta", "Mid"}));
    // The picture travelled with its row.
    QCOMPARE(e.form->catalogue().picture(TableKind::Games, 2).bmpBytes(), zetaPicture);
    QCOMPARE(e.form->undoStack()->count(), 2);
}

// A fresh editor's Games table has one row, so appending from 2 up to maxRows fills it to the
// bound. Pasting two more rows must change nothing and show the bound message.
void TestEditorTools::pasteIntoFullTableIsRefused()
{
    Editor e;
    auto &games = e.games();
    for (int r = 2; r <= games.maxRows(); ++r)
        QVERIFY(games.appendRow(entry(QStringLiteral("Row %1").arg(r))));
    e.form->setActiveTable(TableKind::Games);
    e.form->selectRows(TableKind::Games, 5, 6);
    e.form->CopyRowsClick();
    const QByteArray before = e.bytes();
    e.form->PasteRowsClick();
    QCOMPARE(e.bytes(), before);
    QCOMPARE(e.services.dialogs.lastBox().kind, Kind::Warning);
    QCOMPARE(e.services.dialogs.lastBox().text, zolix::CatalogueTable::boundMessage(games.maxRows()));
}

// A non-negative value keeps only that many leading bytes of the encoded rows; -1 instead drops
// the last byte.
void TestEditorTools::clipboardRefusesDamagedRows_data()
{
    QTest::addColumn<int>("cut");
    QTest::newRow("no bytes") << 0;
    QTest::newRow("header only") << 12;
    QTest::newRow("half a row") << 40;
    QTest::newRow("last byte missing") << -1;
}

// The whole encoding is first shown to read back correctly, with entry and picture, so that each
// refusal below comes only from the shortened data.
void TestEditorTools::clipboardRefusesDamagedRows()
{
    QFETCH(int, cut);
    Catalogue c;
    fill(c);
    const QList<zolix::editor::ClipboardRow> rows{{c.table(TableKind::Games).entry(1), c.picture(TableKind::Games, 1)}};
    std::unique_ptr<QMimeData> whole(RowClipboard::toMimeData(rows));
    QList<zolix::editor::ClipboardRow> back;
    QVERIFY(RowClipboard::fromMimeData(whole.get(), &back));
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().entry, rows.first().entry);
    QCOMPARE(back.first().picture.bmpBytes(), rows.first().picture.bmpBytes());

    const QByteArray bytes = whole->data(QString::fromLatin1(RowClipboard::MimeType));
    QMimeData damaged;
    damaged.setData(QString::fromLatin1(RowClipboard::MimeType), cut >= 0 ? bytes.left(cut) : bytes.chopped(1));
    // back is cleared before the damaged read, so an empty list afterwards shows that the failed
    // read left nothing behind.
    back.clear();
    QVERIFY(!RowClipboard::fromMimeData(&damaged, &back));
    QVERIFY(back.isEmpty());
}

// 2000 rows fill the table to its bound. Matches are placed at 1500 (Category), 1999 (Notes) and
// 20 (Path), and the search starts from row 100. Matching ignores case, since "PUZZLE" finds both
// "Puzzle" and "puzzle".
void TestEditorTools::findOver2000Rows()
{
    Editor e;
    auto &games = e.games();
    games.setEntry(1, entry(QStringLiteral("Game 1")));
    for (int r = 2; r <= games.maxRows(); ++r)
        QVERIFY(games.appendRow(entry(QStringLiteral("Game %1").arg(r))));
    QCOMPARE(games.rowCount(), 2000);
    games.setCell(1500, zolix::Category, QStringLiteral("Puzzle"));
    games.setCell(1999, zolix::Notes, QStringLiteral("a fine puzzle"));
    games.setCell(20, zolix::Path, QStringLiteral("\\PUZZLES\\P.ZIP"));
    e.form->setActiveTable(TableKind::Games);
    e.form->setCurrentCell(TableKind::Games, 100);

    auto *find = e.form->findDialog();
    e.form->editAction(QStringLiteral("FindAction"))->trigger();
    QVERIFY(find->isVisible());
    // Waits for the dialog window to become active before typing into its line edit.
    QVERIFY(QTest::qWaitForWindowActive(find));
    QLineEdit *text = find->textEdit();
    // Typing alone moves to the first match after the current row, with no Find Next.
    QTest::keyClicks(text, QStringLiteral("PUZZLE"));
    // From the current row on: category, then notes, then around to the path near the top.
    QCOMPARE(e.form->currentRow(), 1500);
    QVERIFY(find->status().isEmpty());
    e.form->editAction(QStringLiteral("FindNextAction"))->trigger();
    QCOMPARE(e.form->currentRow(), 1999);
    // F3 pressed in the dialog's text field also finds the next match. From 1999 the search wraps
    // past the end to row 20 and reports the wrap.
    QTest::keyClick(text, Qt::Key_F3);
    QCOMPARE(e.form->currentRow(), 20);
    QCOMPARE(find->status(), QStringLiteral("Row 20: the search went on from the first row."));
    e.form->FindNextClick();
    QCOMPARE(e.form->currentRow(), 1500);
    // The current row is in view.
    QTableView *grid = e.form->grid(TableKind::Games);
    // The grid is made small so that most rows lie outside the viewport, and the check shows the
    // current row was scrolled into view.
    grid->resize(400, 200);
    QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));

    // Appends to the existing text, so the search is now "PUZZLExyz". With no match the current
    // row stays at 1500 and the status names the text.
    QTest::keyClicks(text, QStringLiteral("xyz"));
    QCOMPARE(e.form->currentRow(), 1500);
    QCOMPARE(find->status(), QStringLiteral("No row holds “PUZZLExyz”."));
    // Finding never changes the catalogue.
    QVERIFY(!e.form->isModified());
}

// The editor starts in the test folder with the relative name "rel.zol", while the remembered
// catalogue folder points elsewhere. Saving must target the file the catalogue came from, not that
// folder.
void TestEditorTools::relativePathSavesWhereItCameFrom()
{
    const QString original = saveFixture(QStringLiteral("rel.zol"));
    const QByteArray originalBytes = zolix::test::readAll(original);
    QTemporaryDir elsewhere;
    // The last folder used by a picker is elsewhere: a relative name must not go there.
    zolix::platform::StartFolder::remember(elsewhere.filePath(QStringLiteral("x.zol")), QStringLiteral("catalogue"));
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    Editor e({QStringLiteral("rel.zol")});
    e.form->FormShow();
    // The working folder is restored right after loading, so the rest of the test cannot find the
    // file through the relative name.
    QVERIFY(QDir::setCurrent(oldCwd));

    QCOMPARE(e.form->currentFile(), QFileInfo(original).absoluteFilePath());
    QCOMPARE(e.names(), (QStringList{"Zeta", "Alpha", "Mid"}));
    e.form->setCurrentCell(TableKind::Games, 1);
    e.form->DelbtnClick();
    // Ctrl+S suggests the file it came from; accepted, it is overwritten there.
    e.services.dialogs.setNextFileName(QString());
    QVERIFY(!e.form->SaveZOL());
    QCOMPARE(e.services.dialogs.fileRequests().last().dir, QFileInfo(original).absoluteFilePath());
    e.services.dialogs.setNextFileName(e.services.dialogs.fileRequests().last().dir);
    // The picker returns the suggested path; Yes answers the question about overwriting an
    // existing file.
    e.services.dialogs.setNextAnswer(QMessageBox::Yes);
    QVERIFY(e.form->SaveZOL());
    QVERIFY(zolix::test::readAll(original) != originalBytes);
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("rel.zol"))));
    QCOMPARE(shownTitle(e.form.get()), QStringLiteral("rel.zol - Tarvo ZOLIX Maker"));
    Catalogue back;
    QVERIFY(CatalogueFile::loadEditor(original, back, nullptr));
    // Zeta was deleted, so in the reloaded file Alpha is the first row.
    QCOMPARE(back.table(TableKind::Games).cell(1, zolix::Name), QStringLiteral("Alpha"));
}

// A dropped catalogue file must open after the save question, not be added as a row through the
// drop hook. hookGot records any call to that hook.
void TestEditorTools::droppedCatalogueOpensAfterQuestion()
{
    const QString dropped = saveFixture(QStringLiteral("dropped.zol"));
    Editor e;
    QStringList hookGot;
    e.form->setDropHook([&](const QStringList &names) { hookGot = names; });
    e.form->setCurrentCell(TableKind::Games, 1);
    e.form->AddbtnClick();
    QVERIFY(e.form->isModified());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    QWidget *target = e.form->grid(TableKind::Games)->viewport();
    // First the user cancels the save question: nothing changes.
    e.services.dialogs.setNextAnswer(QMessageBox::Cancel);
    // The drag has to be accepted on enter for a drop to follow. The same enter event is sent
    // again before the second drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent cancelled(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &cancelled);
    // Cancel keeps the changes and the empty file name, and only the single question box was
    // shown.
    QCOMPARE(e.services.dialogs.boxes().size(), 1);
    QCOMPARE(e.services.dialogs.lastBox().kind, Kind::Question);
    QVERIFY(e.form->currentFile().isEmpty());
    QVERIFY(e.form->isModified());
    // Then discards the changes: the catalogue opens; it never becomes a row.
    e.services.dialogs.setNextAnswer(QMessageBox::Discard);
    QApplication::sendEvent(target, &enter);
    QDropEvent accepted(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &accepted);
    QCOMPARE(e.form->currentFile(), dropped);
    QCOMPARE(e.names(), (QStringList{"Zeta", "Alpha", "Mid"}));
    QVERIFY(hookGot.isEmpty());
    QVERIFY(!e.form->isModified());
}

// XDG_CONFIG_HOME is pointed at a temporary folder, so the default settings file lands there and
// nothing from the user's real settings is read. The old value is put back at the end.
void TestEditorTools::settingsRoundTrip()
{
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString first = saveFixture(QStringLiteral("first.zol"));
    const QString second = saveFixture(QStringLiteral("second.zol"));
    QTemporaryDir pictures;
    {
        EditorSettings settings;
        QCOMPARE(settings.file(), QDir(config.path()).filePath(QStringLiteral("ZOLIX/ZOLIXMaker.conf")));
        Editor e;
        e.form->setSettings(&settings);
        QVERIFY(e.form->LoadZOL(first));
        QVERIFY(e.form->LoadZOL(second));
        // Opening first, second, then first again leaves the recent list newest first with no
        // duplicates: {first, second}.
        QVERIFY(e.form->LoadZOL(first));
        zolix::platform::StartFolder::remember(pictures.filePath(QStringLiteral("a.png")), QStringLiteral("picture"));
        settings.setShellChoice(QStringLiteral("subdir"), QStringLiteral("\\ZOLIX"));
    }
    // Settings and editor went out of scope above, and the config file must now exist. Forgetting
    // here means the picture folder checked below can come only from the settings file.
    zolix::platform::StartFolder::forget();
    QVERIFY(QFileInfo::exists(QDir(config.path()).filePath(QStringLiteral("ZOLIX/ZOLIXMaker.conf"))));

    // The next run finds all of it again.
    EditorSettings settings;
    QCOMPARE(settings.recentFiles(), (QStringList{first, second}));
    Editor e;
    e.form->setSettings(&settings);
    QStringList menu;
    for (QAction *a : e.form->recentMenu()->actions())
        menu << a->text();
    // Menu entries carry an &n accelerator prefix and show paths with native separators.
    QCOMPARE(menu, (QStringList{"&1 " + QDir::toNativeSeparators(first), "&2 " + QDir::toNativeSeparators(second)}));
    QCOMPARE(QDir::fromNativeSeparators(zolix::platform::StartFolder::folder(QStringLiteral("picture"))),
             pictures.path());
    QCOMPARE(settings.shellChoice(QStringLiteral("subdir")).toString(), QStringLiteral("\\ZOLIX"));
    // The list keeps the newest few.
    for (int i = 0; i < EditorSettings::MostRecent + 2; ++i)
        settings.addRecentFile(file(QStringLiteral("c%1.zol").arg(i)));
    QCOMPARE(settings.recentFiles().size(), EditorSettings::MostRecent);
    QCOMPARE(settings.recentFiles().first(), file(QStringLiteral("c%1.zol").arg(EditorSettings::MostRecent + 1)));

    // Opening from the menu.
    settings.addRecentFile(second);
    e.form->setSettings(&settings);
    e.form->recentMenu()->actions().first()->trigger();
    QCOMPARE(e.form->currentFile(), second);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

void TestEditorTools::vanishedRecentCatalogueIsDropped()
{
    QTemporaryDir config;
    // Given an explicit file, the settings do not depend on the environment.
    EditorSettings settings(QDir(config.path()).filePath(QStringLiteral("editor.conf")));
    const QString kept = saveFixture(QStringLiteral("kept.zol"));
    const QString gone = saveFixture(QStringLiteral("gone.zol"));
    settings.addRecentFile(kept);
    // gone is added last, so it is the first menu action; it is then deleted from disk.
    settings.addRecentFile(gone);
    QVERIFY(QFile::remove(gone));
    Editor e;
    e.form->setSettings(&settings);
    QCOMPARE(e.form->recentMenu()->actions().size(), 2);
    // Opening a vanished file shows one box, takes it off the list and off the menu, and opens
    // nothing.
    e.form->recentMenu()->actions().first()->trigger();
    QCOMPARE(e.services.dialogs.boxes().size(), 1);
    QCOMPARE(e.services.dialogs.lastBox().text,
             QStringLiteral("The catalogue %1 is no longer there. It has been taken off the recent catalogues.")
                 .arg(QDir::toNativeSeparators(gone)));
    QCOMPARE(settings.recentFiles(), QStringList{kept});
    QCOMPARE(e.form->recentMenu()->actions().size(), 1);
    QVERIFY(e.form->currentFile().isEmpty());
}

// The fake browser reports failure, so the editor must show the manual's path instead. The browser
// is still asked exactly once.
void TestEditorTools::helpWithoutBrowserNamesTheManual()
{
    Editor e;
    const QString manual = file(QStringLiteral("ZOLIXMaker.html"));
    QVERIFY(zolix::test::writeFile(manual, "<html></html>"));
    e.form->setHelpFile(manual);
    e.services.browser.setResult(false);
    e.form->HelpbtnClick();
    QCOMPARE(e.services.browser.urls().size(), 1);
    QCOMPARE(e.services.dialogs.boxes().size(), 1);
    QCOMPARE(e.services.dialogs.lastBox().kind, Kind::Info);
    QCOMPARE(e.services.dialogs.lastBox().text,
             QStringLiteral("No web browser could show the manual. You can open it yourself: ")
                 + QDir::toNativeSeparators(manual));
    // With a browser nothing more is said.
    e.services.browser.setResult(true);
    e.form->HelpbtnClick();
    QCOMPARE(e.services.dialogs.boxes().size(), 1);

    // F1 in the entry dialog falls back the same way.
    zolix::editor::TForm2 entry(e.services.services());
    entry.setHelpFile(manual);
    e.services.browser.setResult(false);
    entry.HelpbtnClick();
    QCOMPARE(e.services.dialogs.boxes().size(), 2);
    QCOMPARE(e.services.dialogs.lastBox().text,
             QStringLiteral("No web browser could show the manual. You can open it yourself: ")
                 + QDir::toNativeSeparators(manual));
}

// answer is the reply to the save question. saved says whether the file on disk loses the deleted
// row; opened says whether the medium dialog hook runs a second time.
void TestEditorTools::makeShellAsksToSaveFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("opened");
    QTest::newRow("save first") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("go on unsaved") << int(QMessageBox::No) << false << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

// The hook counts runs of the dialog for making the medium. With an unchanged catalogue it must
// run at once and no box is shown.
void TestEditorTools::makeShellAsksToSaveFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, opened);
    const QString path = saveFixture(QStringLiteral("cd.zol"));
    Editor e;
    int runs = 0;
    e.form->setMakeShellHook([&] { ++runs; });
    QVERIFY(e.form->LoadZOL(path));
    // Unchanged: straight to the dialog.
    e.form->MakeShbtnClick();
    QCOMPARE(runs, 1);
    QVERIFY(e.services.dialogs.boxes().isEmpty());

    e.form->setCurrentCell(TableKind::Games, 1);
    e.form->DelbtnClick();
    // The test expects these to be used in the order set: the reply to the save question, then the
    // file name for the picker, then Yes for the overwrite question. With No or Cancel only the
    // first is used.
    e.services.dialogs.setNextAnswer(QMessageBox::StandardButton(answer));
    e.services.dialogs.setNextFileName(path);
    e.services.dialogs.setNextAnswer(QMessageBox::Yes); // overwrite
    e.form->MakeShbtnClick();
    QCOMPARE(e.services.dialogs.boxes().first().kind, Kind::Question);
    QCOMPARE(e.services.dialogs.boxes().first().text,
             QStringLiteral("The medium is made from the saved catalogue file. Save your changes first?"));
    QCOMPARE(runs, opened ? 2 : 1);
    QCOMPARE(e.form->isModified(), !saved);
    Catalogue back;
    QVERIFY(CatalogueFile::loadEditor(path, back, nullptr));
    // The fixture has three games, so a saved delete leaves 2 rows in the file and an unsaved one
    // leaves 3.
    QCOMPARE(back.table(TableKind::Games).rowCount(), saved ? 2 : 3);
}

// Creates the application object the widgets need and runs every test slot of the class.
QTEST_MAIN(TestEditorTools)
#include "tst_editortools.moc"
