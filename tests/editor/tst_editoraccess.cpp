// The editor by keyboard and by eye: grid keys, Tab, readable cells, the current row,
// Escape in every dialog, accessible names, the file dialogs' start folders.
#include "editor/AboutBox.h"
#include "tests/support/AccessKit.h"
#include "editor/CatalogueTableModel.h"
#include "editor/EditorDialogs.h"
#include "platform/widgets/FolderTree.h"
#include "editor/GridDelegate.h"
#include "platform/InterfaceLanguage.h"
#include "tests/support/ModalDriver.h"
#include "platform/StartFolder.h"
#include "tests/support/TestServices.h"

#include <QDialog>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zolix;
using zolix::editor::GridDelegate;
using zolix::editor::TForm1;

// Each test builds its own editor window on test::TestServices, whose dialogs object the tests
// read back for message boxes, file requests and the next file name to hand out, so nothing here
// waits on a real dialog.
class TestEditorAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gridMenuKeys_data();
    void gridMenuKeys();
    void tabLeavesTheGridArrowsMoveInIt();
    void cellsStayOnOneLineWithTips();
    void currentRowStandsOutInNameColumn();
    void escapeCancelsEveryDialog_data();
    void escapeCancelsEveryDialog();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void fileDialogsStartHomeThenWhereLastUsed();
    void plainBoxTitleWithoutDisplayName();
    void dialogTreesShowTheirFolder_data();
    void dialogTreesShowTheirFolder();

private:
    // Fills the Games table with rows 1 to 3: row 1 already exists in a fresh window and is only
    // filled, while rows 2 and 3 are inserted blank first. The table rows are 1-based, so table
    // row 2 is model row 1, and that model row's path is RACER2.ZIP.
    static void fillGames(TForm1 &window);
    // Stands in for HOME. It lives as long as the test object, so folders one test makes in it,
    // such as the a00 to a59 folders of the tree test, are still there for the tests that follow.
    QTemporaryDir m_home;
    // HOME as it was before init, so cleanup can put it back.
    QByteArray m_oldHome;
};

// Points HOME at the temporary folder and clears the remembered start folder, so each test begins
// with no folder used yet and the file-dialog test can expect its first request to start in this
// home.
void TestEditorAccess::init()
{
    QVERIFY(m_home.isValid());
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    platform::StartFolder::forget();
}

void TestEditorAccess::cleanup()
{
    // The language belongs to the application, not to one window.
    platform::InterfaceLanguage::selectItalian(false);
    // Restored after the language reset, so later tests and the environment see the user's own
    // HOME again.
    qputenv("HOME", m_oldHome);
    platform::StartFolder::forget();
}

void TestEditorAccess::fillGames(TForm1 &window)
{
    CatalogueTable &games = window.catalogue().table(TableKind::Games);
    for (int r = 1; r <= 3; ++r) {
        if (r > 1)
            QVERIFY(games.insertBlankRow(r).ok());
        games.setCell(r, Name, QStringLiteral("Game %1").arg(r));
        games.setCell(r, Path, QStringLiteral("\\GAMES\\Car Racer\\RACER%1.ZIP").arg(r));
        games.setCell(r, Notes, QStringLiteral("Notes of game %1, long enough not to fit their cell at all").arg(r));
    }
}

// Keys and modifiers are stored as plain ints and cast back in the test. Only the Menu key and
// Shift+F10 should open the grid menu, while F10 or Shift on their own must not.
void TestEditorAccess::gridMenuKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
    QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false;
}

// With the current cell on table row 2, column Path, the key must open the grid menu exactly once,
// at the screen position of the current cell's bottom-left corner.
void TestEditorAccess::gridMenuKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    test::TestServices services;
    TForm1 window(services.services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fillGames(window);
    window.setCurrentCell(TableKind::Games, 2, Path);
    QTableView *grid = window.grid(TableKind::Games);
    grid->setFocus();
    // gridMenuOpened carries the point where the menu opens, and the test checks it below.
    QSignalSpy opened(&window, &TForm1::gridMenuOpened);
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (opens) {
        QTRY_VERIFY(window.gridMenu()->isVisible());
        // It opens on the current cell, not somewhere under a pointer.
        const QRect cell = grid->visualRect(grid->currentIndex());
        QCOMPARE(opened.size(), 1);
        // The cell rectangle is in viewport coordinates, so it is mapped to global coordinates
        // before comparing it with the emitted point.
        QCOMPARE(opened.at(0).at(0).toPoint(), grid->viewport()->mapToGlobal(cell.bottomLeft()));
        // Escape closes the menu so it does not stay open over the next data row.
        QTest::keyClick(window.gridMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!window.gridMenu()->isVisible());
    } else {
        // A context-menu request the platform makes of a key arrives as a posted event.
        QCoreApplication::processEvents();
        // After the posted events are processed, no signal and no visible menu means the key
        // really was ignored.
        QCOMPARE(opened.size(), 0);
        QVERIFY(!window.gridMenu()->isVisible());
    }
    // The keys never edit the table.
    QCOMPARE(window.catalogue().table(TableKind::Games).rowCount(), 3);
}

// Arrow keys move the current cell inside the grid, but Tab must leave it for the row panel's
// buttons without changing the current row.
void TestEditorAccess::tabLeavesTheGridArrowsMoveInIt()
{
    test::TestServices services;
    TForm1 window(services.services());
    window.show();
    // The window has to be active for setFocus and focusWidget to report the grid and, after Tab,
    // the next control.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fillGames(window);
    window.setCurrentCell(TableKind::Games, 1, Name);
    QTableView *grid = window.grid(TableKind::Games);
    grid->setFocus();
    // Focus changes arrive through events, so the check is retried until they take effect.
    QTRY_VERIFY(grid->hasFocus());

    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex().column(), int(Path));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(window.currentRow(), 2);

    // Tab leaves because tab key navigation is off in every grid, as the next test checks.
    QTest::keyClick(grid, Qt::Key_Tab);
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next);
    QVERIFY2(next != grid, "Tab stayed in the grid");
    QVERIFY2(qobject_cast<QToolButton *>(next) && next->parentWidget()->objectName() == QLatin1String("RowPanel"),
             qPrintable(next->objectName()));
    QCOMPARE(window.currentRow(), 2);
}

// The window is never shown, because word wrap, tool tips and the delegate's style options can be
// checked without painting.
void TestEditorAccess::cellsStayOnOneLineWithTips()
{
    test::TestServices services;
    TForm1 window(services.services());
    fillGames(window);
    for (TableKind kind : zolix::AllTableKinds) {
        QVERIFY(!window.grid(kind)->wordWrap());
        QVERIFY(!window.grid(kind)->tabKeyNavigation());
    }
    editor::CatalogueTableModel *model = window.model(TableKind::Games);
    const QString path = QStringLiteral("\\GAMES\\Car Racer\\RACER2.ZIP");
    // Path and Notes cells give their full text as a tool tip, since their text may be elided,
    // while Name and an empty Category give none.
    QCOMPARE(model->data(model->index(1, Path), Qt::ToolTipRole).toString(), path);
    QCOMPARE(model->data(model->index(1, Notes), Qt::ToolTipRole).toString(),
             QStringLiteral("Notes of game 2, long enough not to fit their cell at all"));
    QVERIFY(model->data(model->index(1, Name), Qt::ToolTipRole).isNull());
    QVERIFY(model->data(model->index(1, Category), Qt::ToolTipRole).isNull()); // empty cell

    // The path loses its first folders, never its file name.
    QTableView *grid = window.grid(TableKind::Games);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.widget = grid;
    option.rect = grid->visualRect(model->index(1, Path));
    // Subclassing only makes the protected initStyleOption callable. The check that the grid's
    // delegate is a GridDelegate makes this separate instance stand for the one the grid uses.
    struct Probe : GridDelegate {
        using GridDelegate::initStyleOption;
    } probe;
    QVERIFY(qobject_cast<GridDelegate *>(grid->itemDelegate()));
    probe.initStyleOption(&option, model->index(1, Path));
    QCOMPARE(option.textElideMode, Qt::ElideLeft);
    QVERIFY(!(option.features & QStyleOptionViewItem::WrapText));
    // Elided from the left, the shown path keeps the file name and drops leading folders when the
    // cell is too narrow.
    const QString shown = option.fontMetrics.elidedText(path, option.textElideMode, option.rect.width() - 8);
    QVERIFY2(shown.endsWith(QLatin1String("RACER2.ZIP")), qPrintable(shown));

    // Notes read from their beginning.
    QStyleOptionViewItem notes;
    notes.initFrom(grid);
    notes.widget = grid;
    notes.textElideMode = grid->textElideMode(); // as the view hands it to the delegate
    // For Notes the delegate keeps the view's right elision, so notes show their beginning.
    probe.initStyleOption(&notes, model->index(1, Notes));
    QCOMPARE(notes.textElideMode, Qt::ElideRight);
}

// Samples one pixel 2 pixels inside the right edge of a Name cell, at its vertical centre, from a
// fresh grab of the viewport, and compares it with the model's Name colour or the delegate's
// current-row colour.
void TestEditorAccess::currentRowStandsOutInNameColumn()
{
    test::TestServices services;
    TForm1 window(services.services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fillGames(window);
    QTableView *grid = window.grid(TableKind::Games);
    auto colourAt = [grid](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, Name));
        const QImage image = grid->viewport()->grab().toImage();
        return QColor(image.pixel(cell.right() - 2, cell.center().y()));
    };
    // The current cell is elsewhere in the row: its name still shows which row it is.
    window.setCurrentCell(TableKind::Games, 2, Notes);
    QCOMPARE(colourAt(1), GridDelegate::CurrentNameColour);
    QCOMPARE(colourAt(0), editor::CatalogueTableModel::NameColour);
    QCOMPARE(colourAt(2), editor::CatalogueTableModel::NameColour);
    // Down moves the current cell to table row 3, so the highlight follows to model row 2.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(colourAt(1), editor::CatalogueTableModel::NameColour);
    QCOMPARE(colourAt(2), GridDelegate::CurrentNameColour);
}

void TestEditorAccess::escapeCancelsEveryDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("entry") << "entry";
    QTest::newRow("import") << "import";
    QTest::newRow("shell builder") << "builder";
    QTest::newRow("about") << "about";
}

// runWhenModal calls its function once a modal widget is up, and done turns true after that. The
// function presses Escape on the focused control, or on the dialog if none has focus.
void TestEditorAccess::escapeCancelsEveryDialog()
{
    QFETCH(QString, dialog);
    test::TestServices services;
    TForm1 window(services.services());
    editor::EditorDialogs dialogs(window, m_home.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A QPointer becomes null if the dialog is deleted after closing, so the checks below fail
    // instead of touching a freed object.
    QPointer<QDialog> seen;
    auto done = test::runWhenModal([&seen](QWidget *w) {
        seen = qobject_cast<QDialog *>(w);
        QVERIFY(seen);
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
    if (dialog == QLatin1String("entry"))
        window.IEButton2Click();
    else if (dialog == QLatin1String("import"))
        window.insdirbtnClick();
    else if (dialog == QLatin1String("builder"))
        window.MakeShbtnClick();
    else
        window.About1Click();
    QTRY_VERIFY(*done);
    QVERIFY(seen);
    QVERIFY(!seen->isVisible());
    QCOMPARE(seen->result(), int(QDialog::Rejected));
    // A fresh window has one Games row, so a count of 1 means cancelling added nothing, and the
    // empty box list means no message was shown.
    QCOMPARE(window.catalogue().table(TableKind::Games).rowCount(), 1);
    QVERIFY(services.dialogs.boxes().isEmpty());
}

void TestEditorAccess::everyControlHasAName_data()
{
    QTest::addColumn<bool>("italiano");
    QTest::newRow("English") << false;
    QTest::newRow("Italian") << true;
}

void TestEditorAccess::everyControlHasAName()
{
    QFETCH(bool, italiano);
    test::TestServices services;
    // The ITA argument starts the window in Italian, and the Italian accessible names below depend
    // on it.
    TForm1 window(services.services(), italiano ? QStringList{QStringLiteral("ITA")} : QStringList());
    editor::EditorDialogs dialogs(window, m_home.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.italiano(), italiano);
    // Each table is made active in turn before the search for controls without accessible names,
    // which must come back empty for every table and every dialog.
    for (TableKind kind : zolix::AllTableKinds) {
        window.setActiveTable(kind);
        QCOMPARE(test::unnamedControls(&window).join(QLatin1Char(',')), QString());
    }
    QCOMPARE(window.findChild<QWidget *>("upbtn")->accessibleName(),
             italiano ? QStringLiteral("Sposta SU") : QStringLiteral("Moves current row UP"));
    QCOMPARE(window.grid(TableKind::Games)->accessibleName(),
             italiano ? QStringLiteral("Giochi") : QStringLiteral("Games"));
    QCOMPARE(test::unnamedControls(&dialogs.entryDialog()).join(QLatin1Char(',')), QString());
    QCOMPARE(test::unnamedControls(&dialogs.importDialog()).join(QLatin1Char(',')), QString());
    QCOMPARE(test::unnamedControls(&dialogs.shellBuilder()).join(QLatin1Char(',')), QString());
    QCOMPARE(test::unnamedControls(window.aboutBox()).join(QLatin1Char(',')), QString());
}

// The file requests are recorded in order, and each records the folder the dialog would start in.
void TestEditorAccess::fileDialogsStartHomeThenWhereLastUsed()
{
    test::TestServices services;
    TForm1 window(services.services());
    editor::EditorDialogs dialogs(window, m_home.path());
    const QString home = QDir::toNativeSeparators(m_home.path());

    // Nothing used yet: home, never the working folder (often the medium).
    window.LoadbtnClick();
    QCOMPARE(services.dialogs.fileRequests().size(), 1);
    QCOMPARE(services.dialogs.fileRequests().at(0).dir, home);

    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // The picked file does not exist, so the load fails, yet the following Save request (the
    // third) still starts in that file's folder.
    const QString picked = elsewhere.filePath(QStringLiteral("missing.zol"));
    services.dialogs.setNextFileName(picked); // chosen, though it turns out not to be there
    window.LoadbtnClick();
    window.SavebtnClick(); // cancelled
    QCOMPARE(services.dialogs.fileRequests().size(), 3);
    QCOMPARE(services.dialogs.fileRequests().at(2).dir, QDir::toNativeSeparators(elsewhere.path()));

    // The entry dialog's program picker starts there too until it has a folder of its own.
    dialogs.entryDialog().loadbtn1Click();
    QCOMPARE(services.dialogs.fileRequests().size(), 4);
    QCOMPARE(services.dialogs.fileRequests().at(3).dir, QDir::toNativeSeparators(elsewhere.path()));
}

void TestEditorAccess::plainBoxTitleWithoutDisplayName()
{
    platform::Dialogs::setPlainTitle(QStringLiteral("Tarvo ZOLIX Maker"));
    QCOMPARE(platform::Dialogs::defaultTitle(platform::Dialogs::Kind::Plain), QStringLiteral("Tarvo ZOLIX Maker"));
    // The plain title is cleared again, so later tests see the default title without it.
    platform::Dialogs::setPlainTitle(QString());
}

void TestEditorAccess::dialogTreesShowTheirFolder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Ins.Dir") << "import";
    QTest::newRow("MakeShell") << "builder";
}

// Sixty folders a00 to a59 (the arg pads 7 to a07) sort before zz, which puts zz/Chosen far down
// the tree, where it needs scrolling to be seen.
void TestEditorAccess::dialogTreesShowTheirFolder()
{
    QFETCH(QString, dialog);
    QDir home(m_home.path());
    for (int i = 0; i < 60; ++i)
        QVERIFY(home.mkpath(QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'))));
    QVERIFY(home.mkpath(QStringLiteral("zz/Chosen")));
    const QString chosen = home.filePath(QStringLiteral("zz/Chosen"));

    test::TestServices services;
    TForm1 window(services.services());
    editor::EditorDialogs dialogs(window, m_home.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform::FolderTree *tree = nullptr;
    if (dialog == QLatin1String("import")) {
        QVERIFY(dialogs.importDialog().selectFolder(chosen));
        tree = dialogs.importDialog().dirTree();
    } else {
        QVERIFY(dialogs.shellBuilder().selectDestination(chosen));
        tree = dialogs.shellBuilder().dirTree();
    }
    // True only when a row is selected and its whole rectangle lies inside the tree's viewport.
    auto rowInView = [tree] {
        const QModelIndexList rows = tree->selectionModel()->selectedRows();
        if (rows.isEmpty())
            return false;
        const QRect row = tree->visualRect(rows.first());
        return !row.isEmpty() && row.top() >= 0 && row.bottom() <= tree->viewport()->height();
    };
    // Opened, and opened again after the user scrolled the tree away from the folder.
    for (int round = 0; round < 2; ++round) {
        bool inView = false;
        auto done = test::runWhenModal([&](QWidget *w) {
            QTRY_VERIFY(rowInView());
            // selectedPath is in native separators and ends in a separator, so it is converted and
            // compared with the chosen path plus a slash.
            QCOMPARE(QDir::fromNativeSeparators(tree->selectedPath()), chosen + "/");
            inView = true;
            // Scrolling to the top scrolls the tree away from the folder, as a user would before
            // closing.
            tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
            QTRY_VERIFY(!rowInView());
            test::closeModal(w);
        });
        if (dialog == QLatin1String("import"))
            window.insdirbtnClick();
        else
            window.MakeShbtnClick();
        QTRY_VERIFY(*done);
        QVERIFY2(inView, qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

QTEST_MAIN(TestEditorAccess)
#include "tst_editoraccess.moc"
