// Tests of the editor's main window TForm1 and its About box TForm3, driven headless with the
// scripted dialogs: start-up, command line, New/Close/Exit, Open and Save, table commands,
// the popup menu, Help, web links, About, drops and the Italian interface.
#include "catalogue/CatalogueFile.h"
#include "editor/AboutBox.h"
#include "editor/Banner.h"
#include "editor/CatalogueTableModel.h"
#include "editor/EditorDialogs.h"
#include "editor/EntryDialog.h"
#include "editor/FindDialog.h"
#include "editor/ImportDialog.h"
#include "editor/MainWindow.h"
#include "editor/ShellBuilderDialog.h"
#include "platform/InterfaceLanguage.h"
#include "platform/WebPages.h"
#include "tests/support/LanguageCheck.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ShownTitle.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using zolix::Catalogue;
using zolix::CatalogueFile;
using zolix::PreviewImage;
using zolix::ProgramEntry;
using zolix::TableKind;
using zolix::editor::CatalogueTableModel;
using zolix::editor::TForm1;
using zolix::test::ScriptedDialogs;
using zolix::test::TestServices;
using Kind = zolix::platform::Dialogs::Kind;
namespace WebPages = zolix::platform::WebPages;

// Registers TableKind as a metatype so it can be a column in the data-driven tests.
Q_DECLARE_METATYPE(TableKind)

namespace {

// A row of a table, as the Edit command hands it to the entry dialog.
struct RowRequest {
    TableKind kind;
    int row;
    // The defaulted equality compares kind and then row, which lets tests check a recorded request
    // with QVERIFY(==).
    friend bool operator==(const RowRequest &, const RowRequest &) = default;
};

// A window with its doubles; the doubles outlive the window.
struct Editor {
    // The member declared first, services, is constructed first, so the window can be built from
    // its handles. Because form is a unique_ptr, a test can destroy the window early while the
    // services remain.
    explicit Editor(const QStringList &arguments = {})
        : form(std::make_unique<TForm1>(services.services(), arguments))
    {}
    TestServices services;
    std::unique_ptr<TForm1> form;

    ScriptedDialogs &dialogs() { return services.dialogs; }
    Catalogue &cat() { return form->catalogue(); }
    zolix::CatalogueTable &table(TableKind k) { return form->catalogue().table(k); }
    // Looks up a named child of the window. A missing name logs a warning naming it and returns
    // null.
    template<typename T> T *child(const char *name) const
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no child %s", name);
        return w;
    }
};

// A flat picture of PreviewImage's fixed size, so any pixel read back gives this colour.
PreviewImage picture(const QColor &colour)
{
    QImage image(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
    image.fill(colour);
    return PreviewImage::fromImage(image);
}

// The colour of a row's picture, or an invalid colour when the row has none.
QColor pictureColour(const Catalogue &cat, TableKind kind, int row)
{
    // The picture is fetched first; whether the row owns a slot is checked next.
    const PreviewImage p = cat.picture(kind, row);
    // A slot of -1 means the row has no picture slot. An emptied picture also counts as none. Both
    // give an invalid QColor, which equals QColor() in the expected lists.
    if (cat.table(kind).slot(row) == -1 || p.isEmpty())
        return QColor();
    // Pixel (10, 10) is read; any pixel would do, since pictures are one flat colour.
    return QColor(p.image().pixel(10, 10));
}

// A row with only name, path and size set. Size defaults to "1" so filled rows differ from the
// blank row's "0".
ProgramEntry entry(const QString &name, const QString &path = QString(), const QString &size = QStringLiteral("1"))
{
    ProgramEntry e;
    e.setCell(zolix::Name, name);
    e.setCell(zolix::Path, path);
    e.setCell(zolix::SizeMB, size);
    return e;
}

// Replaces a table's rows by the named ones; a colour in `colours` gives that row a picture.
void fill(Catalogue &cat, TableKind kind, const QStringList &names, const QList<QColor> &colours = {})
{
    // Clears the table down to one row, appends the named rows after it, and then removes that
    // leftover row. For example, fill(cat, Games, {"A", "B"}, {Red}) gives A with a red picture
    // and B with none.
    zolix::CatalogueTable &t = cat.table(kind);
    // Rows are removed from the bottom until one remains.
    while (t.rowCount() > 1)
        cat.removeRow(kind, t.rowCount());
    // Removing the last remaining row does not shrink the table (see deleteOnlyRow). It leaves a
    // blank row, which the appended rows then follow.
    cat.removeRow(kind, 1);
    QList<ProgramEntry> entries;
    for (const QString &n : names)
        entries.append(entry(n, QStringLiteral("\\DIR\\") + n + QStringLiteral(".ZIP")));
    QVERIFY(t.appendRows(entries));
    cat.removeRow(kind, 1); // the blank row the table kept
    // Colours apply by position to rows 1, 2 and so on. An invalid colour, or a list shorter than
    // the names, leaves those rows without a picture.
    for (int i = 0; i < colours.size() && i < names.size(); ++i)
        if (colours.at(i).isValid())
            cat.attachPicture(kind, i + 1, picture(colours.at(i)));
}

// Reads the Name column over the table's 1-based rows.
QStringList names(const Catalogue &cat, TableKind kind)
{
    QStringList result;
    for (int r = 1; r <= cat.table(kind).rowCount(); ++r)
        result << cat.table(kind).cell(r, zolix::Name);
    return result;
}

// Reads each row's picture colour, with QColor() for rows that have none.
QList<QColor> colours(const Catalogue &cat, TableKind kind)
{
    QList<QColor> result;
    for (int r = 1; r <= cat.table(kind).rowCount(); ++r)
        result << pictureColour(cat, kind, r);
    return result;
}

// A catalogue file with one Games row, written as the editor writes it.
QString writeCatalogue(const QString &path, const QString &gamesName, bool music = true)
{
    // Builds a catalogue with one Games row and the music switch set, then saves it through
    // CatalogueFile.
    Catalogue cat;
    cat.setMusicLoop(music);
    cat.table(TableKind::Games).setEntry(1, entry(gamesName));
    // A failed save only logs a warning. The path is returned either way, and later loads expose
    // any failure.
    if (const zolix::Status saved = CatalogueFile::save(cat, path); !saved.ok())
        qWarning() << saved.message();
    return path;
}

// The helper takes a 1-based table row; the model is 0-based, so it subtracts one.
QString modelText(TForm1 &form, TableKind kind, int row, int column)
{
    return form.model(kind)->index(row - 1, column).data().toString();
}

// The colours are all different, so a picture that moves shows which row it belongs to.
const QColor Red(200, 0, 0), Green(0, 160, 0), Blue(0, 0, 200), Grey(90, 90, 90), Gold(220, 180, 0);

} // namespace

// Notes each progress window that shows: its title and text, and where its bar stood when it
// went away.
class ProgressWatch : public QObject
{
public:
    // What was seen of one progress window. The bar fields stay -1 until that window hides.
    struct Seen {
        QString title;
        QString text;
        int barAtHide = -1;
        int barMaximum = -1;
    };
    QList<Seen> seen;

    // The filter is installed on the application, so it sees progress windows created inside
    // SaveZOL and LoadZOL. The destructor removes it, so a watch only counts inside its own scope.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    // Only widgets named LoadingProgress are noted. Show adds an entry with the title and text;
    // Hide writes the bar's state into the latest entry, so windows are expected one at a time.
    // The filter always returns false, so every event still reaches its widget.
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (o->objectName() != QLatin1String("LoadingProgress") || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (ev->type() == QEvent::Show) {
            seen.append({w->windowTitle(), w->findChild<QLabel *>("ProgressText")->text()});
        } else if (ev->type() == QEvent::Hide && !seen.isEmpty()) {
            const auto *bar = w->findChild<QProgressBar *>("ProgressBar");
            seen.last().barAtHide = bar->value();
            seen.last().barMaximum = bar->maximum();
        }
        return false;
    }
};

class TestEditorMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState();
    void windowLayout();
    void menus();
    void buttons_data();
    void buttons();
    void gridLook();
    void cellPainting_data();
    void cellPainting();
    void cellsCannotBeTyped();

    void commandLine_data();
    void commandLine();

    void newCancelledChangesNothing();
    void newResets();
    void closeWithCancelledSave();
    void closeSavesThenClears();
    void exitClosesWindow();

    void saveOpenRoundTrip();
    void saveDialogAndOverwrite_data();
    void saveDialogAndOverwrite();
    void saveFailureKeepsTitle();
    void openAndSaveShowProgress();
    void openCancelledOrMissing_data();
    void openCancelledOrMissing();
    void openDamaged_data();
    void openDamaged();
    void openSetsMusicGlyph_data();
    void openSetsMusicGlyph();

    void insertKeepsPicturesWithRows();
    void insertRefusedOnFullTable();
    void deleteRowWithPicture();
    void deleteOnlyRow();
    void upAndDown();
    void sortExample();
    void sortSingleRow();
    void commandsTouchActiveTableOnly_data();
    void commandsTouchActiveTableOnly();
    void removeImagesOfSelection();
    void removeFirstSubdirOverSelection();
    void musicLoopTwice();
    void modelContractThroughCommands_data();
    void modelContractThroughCommands();
    void selectionFollowsRowsWithoutRestore();

    void editChain_data();
    void editChain();
    void editOnTitleRowDoesNothing();
    void editHookRefreshesGrid();
    void keysInsertAndDelete();
    void popupMenu();
    void popupMenuItemsActOnActiveTable();
    void otherDialogHooks();
    void drops_data();
    void drops();

    void help();
    void helpFileMissing();
    void manualBesideProgram();
    void webLinks_data();
    void webLinks();
    void aboutBox();
    void aboutClosesOnAnyClick_data();
    void aboutClosesOnAnyClick();

    void italianPairs_data();
    void italianPairs();
    void italianReachesEveryWindowOnce();
    void italianKeepsShortcutsAndEnglishQuestion();
    void italianTitlesSurviveNewAndOpen();

private:
    // A fresh folder is created in init and deleted in cleanup, so each test function writes to
    // its own empty folder.
    QTemporaryDir *m_dir = nullptr;
    // commandLine moves the working directory into the folder so relative names resolve there.
    // cleanup moves it back.
    QString m_savedCwd;
    // Builds a path inside the current test function's temporary folder.
    QString file(const QString &name) const { return m_dir->filePath(name); }
};

void TestEditorMain::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_savedCwd = QDir::currentPath();
}

void TestEditorMain::cleanup()
{
    // Italian is switched off first, so a function that changed the language does not leave the
    // next one in Italian.
    zolix::platform::InterfaceLanguage::selectItalian(false);
    // The working directory is restored before the folder is deleted, since it may be that folder.
    QDir::setCurrent(m_savedCwd);
    delete m_dir;
    m_dir = nullptr;
}

// --- Start-up -----------------------------------------------------------------------------

void TestEditorMain::startState()
{
    // A fresh window shows the plain title, Games active, English, music on, no pictures, and one
    // blank row per table.
    Editor e;
    // The window is shown before checking, because the command line is only acted on when the
    // window is shown.
    e.form->show();
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("Tarvo ZOLIX Maker"));
    QCOMPARE(e.form->activeTable(), TableKind::Games);
    QVERIFY(!e.form->italiano());
    QVERIFY(e.cat().musicLoop());
    QCOMPARE(e.child<QToolButton>("Musicbtn")->property("glyph").toString(), QStringLiteral("MusicOn"));
    QCOMPARE(e.cat().images().count(), 0);
    for (TableKind k : zolix::AllTableKinds) {
        // The blank row's Size reads "0", it has no picture slot, and the cursor sits on row 1.
        QCOMPARE(e.table(k).rowCount(), 1);
        QCOMPARE(e.form->model(k)->rowCount(), 1);
        QCOMPARE(modelText(*e.form, k, 1, zolix::SizeMB), QStringLiteral("0"));
        QCOMPARE(modelText(*e.form, k, 1, zolix::Name), QString());
        QCOMPARE(e.table(k).slot(1), -1);
        QCOMPARE(e.form->currentRow(k), 1);
    }
    QVERIFY(e.dialogs().boxes().isEmpty());
}

void TestEditorMain::windowLayout()
{
    Editor e;
    e.form->show();
    QWidget *client = e.form->centralWidget();
    // The client area has a fixed size, and equal minimum and maximum sizes keep the window from
    // being resized.
    QCOMPARE(client->size(), QSize(556, 313));
    QCOMPARE(e.form->minimumSize(), e.form->maximumSize());
    QVERIFY(!(e.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(e.form->windowFlags() & Qt::WindowMinimizeButtonHint);

    auto *tabs = e.child<QTabWidget>("PageControl1");
    QVERIFY(tabs);
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);
    QCOMPARE(tabs->count(), 3);
    const QStringList captions{QStringLiteral("Games"), QStringLiteral("Utilities"), QStringLiteral("Other")};
    const char *gridNames[] = {"GrigliaG", "GrigliaU", "GrigliaO"};
    // Each tab page holds its own grid, and grid(k) in AllTableKinds order returns that same grid.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(tabs->tabText(i), captions.at(i));
        auto *grid = e.child<QTableView>(gridNames[i]);
        QCOMPARE(grid, e.form->grid(zolix::AllTableKinds[i]));
        QCOMPARE(tabs->widget(i)->findChild<QTableView *>(), grid);
    }
    // The tool bar above the tables, the row commands below them, left to right in order.
    const int tabsTop = tabs->geometry().top();
    const QStringList top{"Newbtn", "Loadbtn", "Savebtn", "IEButton2", "Musicbtn", "MakeShbtn", "Helpbtn"};
    int lastX = -1;
    for (const QString &n : top) {
        auto *b = e.form->findChild<QToolButton *>(n);
        QVERIFY2(b, qPrintable(n));
        QVERIFY(b->mapTo(client, QPoint(0, 0)).y() + b->height() <= tabsTop);
        QVERIFY(b->mapTo(client, QPoint(0, 0)).x() > lastX);
        lastX = b->mapTo(client, QPoint(0, 0)).x();
    }
    // The row commands sit at or below the tabs' bottom edge, again strictly left to right.
    const QStringList bottom{"Sortbtn", "insdirbtn", "Addbtn", "Delbtn", "upbtn", "downbtn"};
    lastX = -1;
    for (const QString &n : bottom) {
        auto *b = e.form->findChild<QToolButton *>(n);
        QVERIFY2(b, qPrintable(n));
        QVERIFY(b->mapTo(client, QPoint(0, 0)).y() >= tabs->geometry().bottom());
        QVERIFY(b->mapTo(client, QPoint(0, 0)).x() > lastX);
        lastX = b->mapTo(client, QPoint(0, 0)).x();
    }
}

void TestEditorMain::menus()
{
    Editor e;
    struct Item {
        QString text;
        QString shortcut;
    };
    // Separators become "-" and an action without a shortcut gives an empty string, so one list
    // describes both text and shortcut.
    auto itemsOf = [](QMenu *menu) {
        QList<Item> items;
        for (QAction *a : menu->actions())
            items.append({a->isSeparator() ? QStringLiteral("-") : a->text(), a->shortcut().toString()});
        return items;
    };
    auto *bar = e.form->menuBar();
    QCOMPARE(bar->actions().size(), 3);
    QCOMPARE(bar->actions().at(0)->text(), QStringLiteral("&File"));
    QCOMPARE(bar->actions().at(1)->text(), QStringLiteral("&Edit"));
    QCOMPARE(bar->actions().at(2)->text(), QStringLiteral("&Help"));

    const QList<Item> file = itemsOf(bar->actions().at(0)->menu());
    const QList<Item> expectedFile{{"&New...", "Ctrl+N"}, {"&Open...", "Ctrl+O"},     {"&Save", "Ctrl+S"},
                                   {"&Close", "Ctrl+C"},  {"&Recent Catalogues", ""}, {"-", ""},
                                   {"&Exit", "Ctrl+X"}};
    QCOMPARE(file.size(), expectedFile.size());
    for (int i = 0; i < file.size(); ++i) {
        QCOMPARE(file.at(i).text, expectedFile.at(i).text);
        QCOMPARE(file.at(i).shortcut, expectedFile.at(i).shortcut);
    }

    const QList<Item> edit = itemsOf(bar->actions().at(1)->menu());
    const QList<Item> expectedEdit{
        {"&Undo", "Ctrl+Z"},        {"&Redo", "Ctrl+Y"},          {"-", ""}, {"Cu&t Rows", "Shift+Del"},
        {"&Copy Rows", "Ctrl+Ins"}, {"&Paste Rows", "Shift+Ins"}, {"-", ""}, {"&Find...", "Ctrl+F"},
        {"Find &Next", "F3"}};
    QCOMPARE(edit.size(), expectedEdit.size());
    for (int i = 0; i < edit.size(); ++i) {
        QCOMPARE(edit.at(i).text, expectedEdit.at(i).text);
        QCOMPARE(edit.at(i).shortcut, expectedEdit.at(i).shortcut);
    }

    QMenu *help = bar->actions().at(2)->menu();
    const QList<Item> helpItems = itemsOf(help);
    const QStringList expectedHelp{"&Contents", "On the Web...", "-", "About"};
    QCOMPARE(helpItems.size(), expectedHelp.size());
    for (int i = 0; i < helpItems.size(); ++i)
        QCOMPARE(helpItems.at(i).text, expectedHelp.at(i));
    // The second Help item carries a submenu holding the web links.
    QMenu *web = help->actions().at(1)->menu();
    QVERIFY(web);
    const QList<Item> webItems = itemsOf(web);
    const QStringList expectedWeb{"Tarvo on-line (Main Page)", "Tarvo on-line (Contact Page)", "-",
                                  "Tarvo ZOLIX Official Page"};
    QCOMPARE(webItems.size(), expectedWeb.size());
    for (int i = 0; i < webItems.size(); ++i)
        QCOMPARE(webItems.at(i).text, expectedWeb.at(i));

    // The grid's popup reuses the Edit menu's row commands, with the same texts.
    const QList<Item> popup = itemsOf(e.form->gridMenu());
    const QStringList expectedPopup{"Edit...", "-",         "Remove Images", "Remove first subdir",
                                    "-",       "Cu&t Rows", "&Copy Rows",    "&Paste Rows"};
    QCOMPARE(popup.size(), expectedPopup.size());
    for (int i = 0; i < popup.size(); ++i)
        QCOMPARE(popup.at(i).text, expectedPopup.at(i));
}

// Each row gives a tool button's caption, tooltip and the glyph property naming its icon.
// insdirbtn's hint ends with a space and is compared as it stands.
void TestEditorMain::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("glyph");
    QTest::newRow("Newbtn") << "Newbtn"
                            << "New"
                            << "Create a new ZOL file"
                            << "New";
    QTest::newRow("Loadbtn") << "Loadbtn"
                             << "Open"
                             << "Load a saved .ZOL file"
                             << "Open";
    QTest::newRow("Savebtn") << "Savebtn"
                             << "Save"
                             << "Save current tables in a .ZOL file"
                             << "Save";
    QTest::newRow("IEButton2") << "IEButton2"
                               << "Edit"
                               << "Edit current row"
                               << "Edit";
    QTest::newRow("Musicbtn") << "Musicbtn"
                              << "MusicLoop"
                              << "Enable Music Loop in the Shell"
                              << "MusicOn";
    QTest::newRow("MakeShbtn") << "MakeShbtn"
                               << "MakeShell"
                               << "Create all files for the CD-Shell"
                               << "MakeShell";
    QTest::newRow("Helpbtn") << "Helpbtn"
                             << "Help"
                             << "Launch the on-line HELP"
                             << "Help";
    QTest::newRow("Sortbtn") << "Sortbtn"
                             << "Sort"
                             << "Sorts the current Table by Name"
                             << "Sort";
    QTest::newRow("insdirbtn") << "insdirbtn"
                               << "Ins.Dir"
                               << "Insert all files from a directory "
                               << "InsDir";
    QTest::newRow("Addbtn") << "Addbtn"
                            << "Insert"
                            << "Insert a file"
                            << "Insert";
    QTest::newRow("Delbtn") << "Delbtn"
                            << "Delete"
                            << "Delete current row"
                            << "Delete";
    // Up and down have no caption; buttons checks that they show only their icon.
    QTest::newRow("upbtn") << "upbtn"
                           << ""
                           << "Moves current row UP"
                           << "Up";
    QTest::newRow("downbtn") << "downbtn"
                             << ""
                             << "Moves current row DOWN"
                             << "Down";
}

void TestEditorMain::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, glyph);
    Editor e;
    auto *b = e.form->findChild<QToolButton *>(name);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    QCOMPARE(b->property("glyph").toString(), glyph);
    QVERIFY(!b->icon().isNull());
    // Buttons without a caption show only the icon; the rest also show text.
    if (caption.isEmpty())
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    else
        QVERIFY(b->toolButtonStyle() != Qt::ToolButtonIconOnly);
}

void TestEditorMain::gridLook()
{
    Editor e;
    // Expected column widths in pixels, in column order, the same for all three grids.
    const int widths[] = {103, 124, 48, 73, 72, 32, 62};
    const QStringList titles{"Name", "Path", "Size(MB)", "Category", "Notes", "Image", "Run"};
    for (TableKind k : zolix::AllTableKinds) {
        QTableView *g = e.form->grid(k);
        QCOMPARE(g->model()->columnCount(), 7);
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(g->columnWidth(c), widths[c]);
            QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), titles.at(c));
        }
        // Rows are 15 pixels high, which is why wrapping is turned off.
        QCOMPARE(g->rowHeight(0), 15);
        QVERIFY(!g->verticalHeader()->isVisible());
        QCOMPARE(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!g->wordWrap()); // a wrapped path would hide its file name in a 15-pixel row
        QCOMPARE(g->font().pixelSize(), 11);
        QCOMPARE(g->font().family(), QStringLiteral("Arial"));
        // Contiguous selection keeps a selection to one run of rows, which selectRows and
        // selectedRows work with.
        QCOMPARE(g->selectionMode(), QAbstractItemView::ContiguousSelection);
    }
}

// Name and Image have their own background colours, and Path and Size are right-aligned. An
// invalid QColor means the model gives no background at all.
void TestEditorMain::cellPainting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("alignment");
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    QTest::newRow("Name") << 0 << QColor(255, 255, 0) << left;
    QTest::newRow("Path") << 1 << QColor() << right;
    QTest::newRow("Size(MB)") << 2 << QColor() << right;
    QTest::newRow("Category") << 3 << QColor() << left;
    QTest::newRow("Notes") << 4 << QColor() << left;
    QTest::newRow("Image") << 5 << QColor(0, 255, 255) << left;
    QTest::newRow("Run") << 6 << QColor() << left;
}

void TestEditorMain::cellPainting()
{
    QFETCH(int, column);
    QFETCH(QColor, background);
    QFETCH(int, alignment);
    Editor e;
    // Utilities gets two rows with a picture on the first, so each column is checked on a row with
    // a picture and on one without.
    fill(e.cat(), TableKind::Utilities, {"One", "Two"}, {Red});
    for (int row = 1; row <= 2; ++row) {
        const QModelIndex idx = e.form->model(TableKind::Utilities)->index(row - 1, column);
        QCOMPARE(idx.data(Qt::BackgroundRole).value<QColor>(), background);
        QCOMPARE(idx.data(Qt::TextAlignmentRole).value<Qt::Alignment>().toInt(), alignment);
    }
    // The picture mark: "X" on the row with a picture only.
    QCOMPARE(modelText(*e.form, TableKind::Utilities, 1, zolix::Image), QStringLiteral("X"));
    QCOMPARE(modelText(*e.form, TableKind::Utilities, 2, zolix::Image), QString());
}

void TestEditorMain::cellsCannotBeTyped()
{
    Editor e;
    e.form->show();
    QTableView *g = e.form->grid(TableKind::Games);
    // No trigger opens an editor, the index is not editable, and setData refuses, so typing cannot
    // change a cell.
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QModelIndex idx = g->model()->index(0, 0);
    QVERIFY(!(idx.flags() & Qt::ItemIsEditable));
    QVERIFY(!g->model()->setData(idx, QStringLiteral("typed")));
    g->setFocus();
    // setCurrentCell takes a 1-based table row and a column.
    e.form->setCurrentCell(TableKind::Games, 1, 0);
    // Typed letters and F2 must leave the cell empty and open no editor widget.
    QTest::keyClicks(g, QStringLiteral("abc"));
    QTest::keyClick(g, Qt::Key_F2);
    QCOMPARE(e.table(TableKind::Games).cell(1, zolix::Name), QString());
    QVERIFY(!g->indexWidget(idx));
}

// --- Command line -------------------------------------------------------------------------

void TestEditorMain::commandLine_data()
{
    // Each row gives the arguments, whether a catalogue file named "ita" exists, and the expected
    // language, title and first Games name.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("makeFileNamedIta");
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstGame");

    const QString plain = QStringLiteral("Tarvo ZOLIX Maker");
    const QString aTitle = QStringLiteral("a.zol - Tarvo ZOLIX Maker");
    const QString bTitle = QStringLiteral("b.zol - Tarvo ZOLIX Maker");
    QTest::newRow("none") << QStringList() << false << false << plain << "";
    QTest::newRow("ita") << QStringList{"ita"} << false << true << plain << "";
    // The language switch ignores case but must match the whole argument, so "itax" does not
    // count.
    QTest::newRow("Ita") << QStringList{"Ita"} << false << true << plain << "";
    QTest::newRow("ITA") << QStringList{"ITA"} << false << true << plain << "";
    QTest::newRow("itax is not ITA") << QStringList{"itax"} << false << false << plain << "";
    QTest::newRow("catalogue") << QStringList{"a.zol"} << false << false << aTitle << "Alpha";
    QTest::newRow("ITA, catalogue") << QStringList{"ITA", "a.zol"} << false << true << aTitle << "Alpha";
    QTest::newRow("catalogue, ita") << QStringList{"a.zol", "ita"} << false << true << aTitle << "Alpha";
    QTest::newRow("two catalogues: the second stays")
        << QStringList{"a.zol", "b.zol"} << false << false << bTitle << "Beta";
    // With three arguments these rows expect only the first to act. "a.zol ITA b.zol" opens a.zol
    // in English, while "ITA a.zol b.zol" switches to Italian and opens nothing.
    QTest::newRow("three arguments, ITA second: English")
        << QStringList{"a.zol", "ITA", "b.zol"} << false << false << aTitle << "Alpha";
    QTest::newRow("three arguments, ITA first") << QStringList{"ITA", "a.zol", "b.zol"} << false << true << plain << "";
    QTest::newRow("unknown name ignored") << QStringList{"missing.zol"} << false << false << plain << "";
    QTest::newRow("unknown name, then ita") << QStringList{"missing.zol", "ita"} << false << true << plain << "";
    // When a file named ita exists, the one argument both switches to Italian and opens that file.
    QTest::newRow("a file named ita is also opened") << QStringList{"ita"} << true << true << "ita - Tarvo ZOLIX Maker"
                                                     << "Itala";
}

void TestEditorMain::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, makeFileNamedIta);
    QFETCH(bool, italian);
    QFETCH(QString, title);
    QFETCH(QString, firstGame);

    // Both catalogues always exist, so only the arguments decide what opens.
    writeCatalogue(file("a.zol"), QStringLiteral("Alpha"));
    writeCatalogue(file("b.zol"), QStringLiteral("Beta"));
    if (makeFileNamedIta)
        writeCatalogue(file("ita"), QStringLiteral("Itala"));
    // Relative names in the arguments resolve against the temporary folder.
    QVERIFY(QDir::setCurrent(m_dir->path()));

    Editor e(arguments);
    QVERIFY(!e.form->italiano()); // nothing happens before the window is shown
    e.form->show();
    QCOMPARE(e.form->italiano(), italian);
    QCOMPARE(zolix::test::shownTitle(e.form.get()), title);
    QCOMPARE(e.table(TableKind::Games).cell(1, zolix::Name), firstGame);
    QCOMPARE(modelText(*e.form, TableKind::Games, 1, zolix::Name), firstGame);
    QCOMPARE(e.child<QTabWidget>("PageControl1")->tabText(0),
             italian ? QStringLiteral("Giochi") : QStringLiteral("Games"));
    // On failure the texts of any boxes shown are joined into the message.
    QVERIFY2(e.dialogs().boxes().isEmpty(), qPrintable(e.dialogs().texts().join('|')));

    // Shown again later (restored from the task bar): the command line is not read twice.
    e.form->hide();
    e.form->show();
    QCOMPARE(zolix::test::shownTitle(e.form.get()), title);
}

// --- New, Close, Exit ---------------------------------------------------------------------

void TestEditorMain::newCancelledChangesNothing()
{
    // Cancelling the New question leaves rows, pictures, title and the music switch as they were.
    Editor e;
    fill(e.cat(), TableKind::Games, {"A", "B"}, {Red, Green});
    e.cat().setMusicLoop(false);
    // Saving first gives the title a file name, so an unwanted reset would be visible in it.
    e.dialogs().setNextFileName(file("keep.zol"));
    QVERIFY(e.form->SaveZOL());
    const QString title = zolix::test::shownTitle(e.form.get());

    e.dialogs().setNextAnswer(QMessageBox::Cancel);
    e.form->NewbtnClick();
    QCOMPARE(e.dialogs().boxes().size(), 1);
    const ScriptedDialogs::Box box = e.dialogs().lastBox();
    QCOMPARE(box.kind, Kind::Warning);
    QCOMPARE(box.text, QStringLiteral("Are you sure to reset?"));
    // The question offers OK and Cancel; the scripted answer here is Cancel.
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);

    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"A", "B"}));
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({Red, Green}));
    QCOMPARE(e.cat().images().count(), 2);
    QCOMPARE(zolix::test::shownTitle(e.form.get()), title);
    QVERIFY(!e.cat().musicLoop());
}

// New empties every table and the picture list and drops the file name. It keeps the music switch
// as it was, here off.
void TestEditorMain::newResets()
{
    Editor e;
    // catalogueCleared must fire exactly once for one New.
    QSignalSpy cleared(e.form.get(), &TForm1::catalogueCleared);
    fill(e.cat(), TableKind::Games, {"A", "B"}, {Red, Green});
    fill(e.cat(), TableKind::Other, {"C"}, {Blue});
    e.form->MusicbtnClick();
    e.dialogs().setNextFileName(file("x.zol"));
    QVERIFY(e.form->SaveZOL());

    e.form->NewbtnClick(); // the double answers OK
    QCOMPARE(cleared.size(), 1);
    for (TableKind k : zolix::AllTableKinds) {
        QCOMPARE(e.table(k).rowCount(), 1);
        QCOMPARE(e.form->model(k)->rowCount(), 1);
        // After New the blank row's Size cell is "0" in the table itself, not just in the view.
        QCOMPARE(e.table(k).cell(1, zolix::SizeMB), QStringLiteral("0"));
        QCOMPARE(e.table(k).cell(1, zolix::Name), QString());
        QCOMPARE(e.table(k).slot(1), -1);
    }
    QCOMPARE(e.cat().images().count(), 0);
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("Tarvo ZOLIX Maker"));
    QVERIFY(!e.cat().musicLoop());
    QCOMPARE(e.child<QToolButton>("Musicbtn")->property("glyph").toString(), QStringLiteral("MusicOff"));
}

// Close asks for a save file. Even when that dialog is cancelled, the tables and pictures are
// cleared.
void TestEditorMain::closeWithCancelledSave()
{
    Editor e;
    fill(e.cat(), TableKind::Utilities, {"U1", "U2"}, {Red});
    // No file name is scripted, so the save dialog returns nothing.
    e.form->Close1Click(); // nothing scripted: the save dialog is cancelled
    QCOMPARE(e.dialogs().fileRequests().size(), 1);
    QCOMPARE(e.dialogs().fileRequests().at(0).kind, ScriptedDialogs::FileKind::Save);
    QCOMPARE(e.dialogs().fileRequests().at(0).title, QStringLiteral("Save ZOL file..."));
    for (TableKind k : zolix::AllTableKinds) {
        QCOMPARE(e.table(k).rowCount(), 1);
        for (int c = 0; c < zolix::ColumnCount; ++c)
            QCOMPARE(modelText(*e.form, k, 1, c), QString());
    }
    QCOMPARE(e.cat().images().count(), 0);
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("Tarvo ZOLIX Maker"));
}

// Close saves to the chosen file before clearing. The cleared Size cell is empty, unlike New's
// "0". Reloading the file shows the row and its picture.
void TestEditorMain::closeSavesThenClears()
{
    Editor e;
    fill(e.cat(), TableKind::Games, {"Kept"}, {Gold});
    e.dialogs().setNextFileName(file("closed.zol"));
    e.form->Close1Click();
    QCOMPARE(e.table(TableKind::Games).cell(1, zolix::Name), QString());
    QCOMPARE(e.table(TableKind::Games).cell(1, zolix::SizeMB), QString());
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("Tarvo ZOLIX Maker"));

    Catalogue back;
    const zolix::Status loaded = CatalogueFile::loadEditor(file("closed.zol"), back);
    QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
    QCOMPARE(names(back, TableKind::Games), QStringList{"Kept"});
    QCOMPARE(pictureColour(back, TableKind::Games, 1), Gold);
}

// Exit hides the window at once, asking nothing even with an unsaved row.
void TestEditorMain::exitClosesWindow()
{
    Editor e;
    fill(e.cat(), TableKind::Games, {"Unsaved"});
    e.form->show();
    QVERIFY(e.form->isVisible());
    e.child<QAction>("Exit1")->trigger();
    QVERIFY(!e.form->isVisible());
    QVERIFY(e.dialogs().boxes().isEmpty());
    QVERIFY(e.dialogs().fileRequests().isEmpty());
}

// --- Open and Save ------------------------------------------------------------------------

void TestEditorMain::saveOpenRoundTrip()
{
    // Saving and reopening keeps every cell, every picture, and the music switch, across all three
    // tables.
    Editor e;
    // The middle row has no picture, so the picture slots must line up with the right rows after
    // reading.
    fill(e.cat(), TableKind::Games, {"Racer", "Blank-free", "Chess"}, {Red, QColor(), Green});
    fill(e.cat(), TableKind::Utilities, {"Tool"}, {Blue});
    fill(e.cat(), TableKind::Other, {"Misc", "More"}, {QColor(), Grey});
    // Notes with a CR LF line break and a name with an accented letter check that text survives
    // the file.
    e.table(TableKind::Games).setCell(1, zolix::Notes, QStringLiteral("line one\r\nline two"));
    e.table(TableKind::Games).setCell(1, zolix::Category, QStringLiteral("Car Racing"));
    e.table(TableKind::Games).setCell(1, zolix::Run, QStringLiteral("RACER.EXE"));
    e.table(TableKind::Other).setCell(2, zolix::Name, QStringLiteral("Città"));
    e.form->MusicbtnClick(); // off

    const QString path = file("round.zol");
    e.dialogs().setNextFileName(path);
    e.child<QToolButton>("Savebtn")->click();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("round.zol - Tarvo ZOLIX Maker"));
    QCOMPARE(e.form->currentFile(), path);
    const ScriptedDialogs::FileRequest save = e.dialogs().fileRequests().last();
    QCOMPARE(save.kind, ScriptedDialogs::FileKind::Save);
    QCOMPARE(save.title, QStringLiteral("Save ZOL file..."));
    QCOMPARE(save.filter, QStringLiteral("ZOL files (*.zol)"));
    QCOMPARE(save.defaultSuffix, QStringLiteral("zol"));
    // The saved bytes are kept to prove later that opening never rewrites the file.
    const QByteArray bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // A fresh window opens it through the Open button.
    Editor other;
    other.dialogs().setNextFileName(path);
    other.child<QToolButton>("Loadbtn")->click();
    const ScriptedDialogs::FileRequest open = other.dialogs().fileRequests().last();
    QCOMPARE(open.kind, ScriptedDialogs::FileKind::Open);
    QCOMPARE(open.title, QStringLiteral("Load ZOL file..."));
    QCOMPARE(open.filter, QStringLiteral("ZOL files (*.zol)"));
    QCOMPARE(open.defaultSuffix, QStringLiteral("zol"));
    QVERIFY(other.dialogs().boxes().isEmpty());
    QCOMPARE(zolix::test::shownTitle(other.form.get()), QStringLiteral("round.zol - Tarvo ZOLIX Maker"));
    for (TableKind k : zolix::AllTableKinds) {
        QCOMPARE(names(other.cat(), k), names(e.cat(), k));
        QCOMPARE(colours(other.cat(), k), colours(e.cat(), k));
        // Each cell shown by the new window's model is compared with the source table, covering
        // all columns.
        for (int r = 1; r <= e.table(k).rowCount(); ++r)
            for (int c = 0; c < zolix::ColumnCount; ++c)
                QCOMPARE(modelText(*other.form, k, r, c), e.table(k).cell(r, zolix::CatalogueColumn(c)));
    }
    QVERIFY(!other.cat().musicLoop());
    QCOMPARE(other.child<QToolButton>("Musicbtn")->property("glyph").toString(), QStringLiteral("MusicOff"));
    // Opening never writes the file.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);

    // The menu entry does the same as the button.
    Editor third;
    third.dialogs().setNextFileName(path);
    third.child<QAction>("Open1")->trigger();
    QCOMPARE(names(third.cat(), TableKind::Games), names(e.cat(), TableKind::Games));
}

// The answer to "File Exists: Overwrite?" decides whether the old file is replaced.
void TestEditorMain::saveDialogAndOverwrite_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("No keeps the file") << QMessageBox::No << false;
    QTest::newRow("Yes replaces it") << QMessageBox::Yes << true;
}

void TestEditorMain::saveDialogAndOverwrite()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, written);
    const QString path = writeCatalogue(file("exists.zol"), QStringLiteral("Old"));
    Editor e;
    fill(e.cat(), TableKind::Games, {"New one"});
    e.dialogs().setNextFileName(path);
    e.dialogs().setNextAnswer(answer);
    e.child<QAction>("Save1")->trigger();
    QCOMPARE(e.dialogs().boxes().size(), 1);
    QCOMPARE(e.dialogs().lastBox().kind, Kind::Warning);
    QCOMPARE(e.dialogs().lastBox().text, QStringLiteral("File Exists: Overwrite?"));
    // The overwrite question offers Yes and No.
    QCOMPARE(e.dialogs().lastBox().buttons, QMessageBox::Yes | QMessageBox::No);
    Catalogue back;
    QVERIFY(CatalogueFile::loadEditor(path, back, nullptr));
    // Reading the file back shows whether the new row or the old one is in it.
    QCOMPARE(back.table(TableKind::Games).cell(1, zolix::Name), written ? QStringLiteral("New one") : "Old");
    // The title takes the file name only when the write happened.
    QCOMPARE(zolix::test::shownTitle(e.form.get()),
             written ? QStringLiteral("exists.zol - Tarvo ZOLIX Maker") : QStringLiteral("Tarvo ZOLIX Maker"));
}

// A save or open that outlasts the progress delay shows a window whose bar ends full. With a long
// delay, none shows.
void TestEditorMain::openAndSaveShowProgress()
{
    Editor e;
    QStringList rowNames;
    QList<QColor> colours;
    // 200 rows with hues 0 to 199 give rows with different picture colours, making the file large
    // enough to report progress.
    for (int i = 0; i < 200; ++i) {
        rowNames.append(QStringLiteral("Program %1").arg(i));
        colours.append(QColor::fromHsv(i, 255, 255).toRgb());
    }
    fill(e.cat(), TableKind::Games, rowNames, colours);
    const QString path = file("big.zol");

    // Quick work shows nothing.
    {
        ProgressWatch watch;
        // A 60-second delay is longer than the work, so no window may show.
        e.form->setProgressDelay(60000);
        e.dialogs().setNextFileName(path);
        QVERIFY(e.form->SaveZOL());
        QVERIFY(e.form->LoadZOL(path));
        QCOMPARE(watch.seen.size(), 0);
    }
    // Work that lasts longer than the delay (none here) shows the window until it is done.
    ProgressWatch watch;
    e.form->setProgressDelay(0);
    e.dialogs().setNextFileName(path);
    // The second save hits the file the first one wrote, so the overwrite question needs a Yes.
    e.dialogs().setNextAnswer(QMessageBox::Yes); // overwrite
    QVERIFY(e.form->SaveZOL());
    QVERIFY(e.form->LoadZOL(path));
    // One window for the save and one for the open, in that order.
    QCOMPARE(watch.seen.size(), 2);
    QCOMPARE(watch.seen.at(0).title, QStringLiteral("Tarvo ZOLIX Maker"));
    QCOMPARE(watch.seen.at(0).text, QString::fromUtf8("Saving the catalogue\u2026"));
    QCOMPARE(watch.seen.at(1).text, QString::fromUtf8("Opening the catalogue\u2026"));
    for (const ProgressWatch::Seen &s : watch.seen) {
        // Bytes done of the file's size: all of them by the end.
        QVERIFY(s.barMaximum > 0);
        QCOMPARE(s.barAtHide, s.barMaximum);
    }
    QCOMPARE(names(e.cat(), TableKind::Games).size(), 200);
    // The last row's picture came back with its own colour, compared as RGB values.
    QCOMPARE(pictureColour(e.cat(), TableKind::Games, 200).rgb(), colours.last().rgb());
}

// A failed save shows an error naming the path and leaves the title, file name and rows as they
// were.
void TestEditorMain::saveFailureKeepsTitle()
{
    Editor e;
    fill(e.cat(), TableKind::Games, {"Game"}, {Red});
    e.dialogs().setNextFileName(file("first.zol"));
    QVERIFY(e.form->SaveZOL());
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("first.zol - Tarvo ZOLIX Maker"));

    // A folder that does not exist cannot take the file.
    const QString bad = file("no/such/folder/second.zol");
    e.dialogs().setNextFileName(bad);
    // The parent folder does not exist, so SaveZOL returns false.
    QVERIFY(!e.form->SaveZOL());
    QCOMPARE(e.dialogs().boxes().size(), 1);
    QCOMPARE(e.dialogs().lastBox().kind, Kind::Error);
    QVERIFY2(e.dialogs().lastBox().text.contains(QDir::toNativeSeparators(bad)),
             qPrintable(e.dialogs().lastBox().text));
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("first.zol - Tarvo ZOLIX Maker"));
    QCOMPARE(e.form->currentFile(), file("first.zol"));
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList{"Game"});

    // A catalogue file that is a folder cannot be replaced either; the folder survives.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("dir.zol")));
    e.dialogs().setNextFileName(file("dir.zol"));
    e.dialogs().setNextAnswer(QMessageBox::Yes);
    QVERIFY(!e.form->SaveZOL());
    QCOMPARE(e.dialogs().lastBox().kind, Kind::Error);
    QVERIFY(QFileInfo(file("dir.zol")).isDir());
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("first.zol - Tarvo ZOLIX Maker"));
}

// Three ways an Open yields nothing: the dialog is cancelled, the file does not exist, or the path
// is the folder itself.
void TestEditorMain::openCancelledOrMissing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancelled") << QString();
    QTest::newRow("missing file") << QStringLiteral("missing.zol");
    QTest::newRow("a folder") << QStringLiteral(".");
}

void TestEditorMain::openCancelledOrMissing()
{
    QFETCH(QString, answer);
    Editor e;
    fill(e.cat(), TableKind::Games, {"Stay"}, {Red});
    // An empty answer cancels the dialog; any other answer names something inside the temporary
    // folder.
    e.dialogs().setNextFileName(answer.isEmpty() ? QString() : file(answer));
    e.form->LoadbtnClick();
    QCOMPARE(e.dialogs().fileRequests().size(), 1);
    // None of these cases shows a message box, and the catalogue on screen stays.
    QVERIFY(e.dialogs().boxes().isEmpty());
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList{"Stay"});
    QCOMPARE(pictureColour(e.cat(), TableKind::Games, 1), Red);
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("Tarvo ZOLIX Maker"));
}

void TestEditorMain::openDamaged_data()
{
    // keep cuts the file to that many bytes; flipAt inverts one byte.
    QTest::addColumn<int>("keep");   // bytes kept of a good file (-1: all)
    QTest::addColumn<int>("flipAt"); // a byte inverted (-1: none)
    QTest::newRow("empty file") << 0 << -1;
    QTest::newRow("shorter than the signature") << 4 << -1;
    QTest::newRow("truncated record") << 20 << -1;
    QTest::newRow("truncated size field") << 30 << -1;
    QTest::newRow("truncated picture") << 3000 << -1;
    // The picture of the one record starts at byte 32: without its "BM" it is no bitmap.
    QTest::newRow("bytes that are no BMP") << -1 << 32;
}

void TestEditorMain::openDamaged()
{
    QFETCH(int, keep);
    QFETCH(int, flipAt);
    // A good catalogue with a picture, cut short.
    Catalogue good;
    // One Games row with a picture, so the file holds both a record and an image.
    good.table(TableKind::Games).setEntry(1, entry(QStringLiteral("Broken"), QStringLiteral("\\B.ZIP")));
    good.attachPicture(TableKind::Games, 1, picture(Blue));
    const QString path = file("damaged.zol");
    QVERIFY(CatalogueFile::save(good, path, nullptr));
    QByteArray bytes;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const QByteArray intact = bytes;
    // Truncation happens first, then the flip, each only when its value is not -1.
    if (keep >= 0)
        bytes = bytes.left(keep);
    if (flipAt >= 0)
        bytes[flipAt] = char(~bytes.at(flipAt));
    // The damaged bytes must differ from the intact ones, or the row would test nothing.
    QVERIFY(bytes != intact);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    Editor e;
    fill(e.cat(), TableKind::Games, {"On screen"}, {Red});
    fill(e.cat(), TableKind::Other, {"Other row"}, {Green});
    // Saving first gives the window a file name, so the test can show that a failed open keeps the
    // old title.
    e.dialogs().setNextFileName(file("fine.zol"));
    QVERIFY(e.form->SaveZOL());

    e.dialogs().setNextFileName(path);
    e.form->Open1Click();
    QCOMPARE(e.dialogs().boxes().size(), 1);
    const ScriptedDialogs::Box box = e.dialogs().lastBox();
    QCOMPARE(box.kind, Kind::Error);
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
    // The catalogue on screen stays, with its pictures and title; the file is not touched.
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList{"On screen"});
    QCOMPARE(pictureColour(e.cat(), TableKind::Games, 1), Red);
    QCOMPARE(pictureColour(e.cat(), TableKind::Other, 1), Green);
    QCOMPARE(modelText(*e.form, TableKind::Games, 1, zolix::Name), QStringLiteral("On screen"));
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("fine.zol - Tarvo ZOLIX Maker"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The damaged file is read back unchanged: a failed open writes nothing.
    QCOMPARE(f.readAll(), bytes);
}

// Covers files saved with the music switch on and off.
void TestEditorMain::openSetsMusicGlyph_data()
{
    QTest::addColumn<bool>("music");
    QTest::newRow("Y") << true;
    QTest::newRow("N") << false;
}

void TestEditorMain::openSetsMusicGlyph()
{
    QFETCH(bool, music);
    const QString path = writeCatalogue(file("m.zol"), QStringLiteral("Tune"), music);
    Editor e;
    // A new window starts with music on. For the "on" case it is switched off first, so opening
    // must turn it back on.
    if (music) {
        e.form->MusicbtnClick(); // start from the other glyph
        // The switch is an unsaved change: Open asks first.
        e.dialogs().setNextAnswer(QMessageBox::Discard);
    }
    e.dialogs().setNextFileName(path);
    e.form->LoadbtnClick();
    // No scripted answer may be left over. The question is asked only when the switch was changed,
    // and only then is an answer scripted.
    QCOMPARE(e.dialogs().pendingAnswers(), 0);
    QCOMPARE(e.cat().musicLoop(), music);
    QCOMPARE(e.child<QToolButton>("Musicbtn")->property("glyph").toString(),
             music ? QStringLiteral("MusicOn") : QStringLiteral("MusicOff"));
    // Tables without records get one wholly blank row.
    QCOMPARE(e.table(TableKind::Utilities).rowCount(), 1);
    // A table with no records in the file comes back with one wholly blank row, with Size empty
    // rather than "0".
    QCOMPARE(e.table(TableKind::Utilities).cell(1, zolix::SizeMB), QString());
}

// --- Table commands -----------------------------------------------------------------------

void TestEditorMain::insertKeepsPicturesWithRows()
{
    // Insert adds a blank row above the current row, with Size "0" and no picture. Existing
    // pictures move with their rows, and the cursor keeps its row number and column.
    Editor e;
    fill(e.cat(), TableKind::Games, {"One", "Two"}, {Red, Green});
    // The cursor is on row 1, column 2. After the insert it must still be there, now on the new
    // blank row.
    e.form->setCurrentCell(TableKind::Games, 1, 2);
    e.child<QToolButton>("Addbtn")->click();
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"", "One", "Two"}));
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({QColor(), Red, Green}));
    QCOMPARE(modelText(*e.form, TableKind::Games, 1, zolix::SizeMB), QStringLiteral("0"));
    QCOMPARE(modelText(*e.form, TableKind::Games, 1, zolix::Image), QString());
    QCOMPARE(modelText(*e.form, TableKind::Games, 2, zolix::Image), QStringLiteral("X"));
    QCOMPARE(e.form->currentRow(), 1);
    QCOMPARE(e.form->grid(TableKind::Games)->currentIndex().column(), 2);

    // In the middle: the new row takes the current row's place.
    e.form->setCurrentCell(TableKind::Games, 3);
    e.form->AddbtnClick();
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"", "One", "", "Two"}));
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({QColor(), Red, QColor(), Green}));
    QCOMPARE(e.form->currentRow(), 3);
    QVERIFY(e.dialogs().boxes().isEmpty());
}

// On a table already at EditorMaxRows, Insert warns with the bound message and changes neither the
// table nor the model.
void TestEditorMain::insertRefusedOnFullTable()
{
    Editor e;
    zolix::CatalogueTable &t = e.table(TableKind::Utilities);
    QList<ProgramEntry> many;
    // The loop starts at the current row count of 1 and appends P1 to P1999. That makes 2000 rows,
    // with P4 on row 5.
    for (int i = t.rowCount(); i < zolix::CatalogueTable::EditorMaxRows; ++i)
        many.append(entry(QStringLiteral("P%1").arg(i)));
    QVERIFY(t.appendRows(many));
    QCOMPARE(t.rowCount(), 2000);
    e.form->setActiveTable(TableKind::Utilities);
    e.form->setCurrentCell(TableKind::Utilities, 5);
    e.form->AddbtnClick();
    QCOMPARE(t.rowCount(), 2000);
    QCOMPARE(e.form->model(TableKind::Utilities)->rowCount(), 2000);
    // Row 5 still holds P4, so nothing was inserted above it.
    QCOMPARE(t.cell(5, zolix::Name), QStringLiteral("P4"));
    QCOMPARE(e.dialogs().boxes().size(), 1);
    QCOMPARE(e.dialogs().lastBox().kind, Kind::Warning);
    QCOMPARE(e.dialogs().lastBox().text, zolix::CatalogueTable::boundMessage(2000));
    QVERIFY(e.dialogs().lastBox().text.contains(QStringLiteral("2000")));
}

// Delete removes the current row and its picture, and the following rows move up with their
// pictures.
void TestEditorMain::deleteRowWithPicture()
{
    Editor e;
    fill(e.cat(), TableKind::Games, {"A", "B", "C", "D"}, {Red, Green, QColor(), Blue});
    e.form->setCurrentCell(TableKind::Games, 2);
    e.child<QToolButton>("Delbtn")->click();
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"A", "C", "D"}));
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({Red, QColor(), Blue}));
    // The released picture is emptied in place: the list keeps its length.
    QCOMPARE(e.cat().images().count(), 3);
    // After deleting row 2 the cursor stays on row 2, now holding C.
    QCOMPARE(e.form->currentRow(), 2);
    // Delete on the last row: the cursor stays on the new last row.
    e.form->setCurrentCell(TableKind::Games, 3);
    e.form->DelbtnClick();
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"A", "C"}));
    QCOMPARE(e.form->currentRow(), 2);
}

// Deleting the only row leaves one blank row, with Size "0" and no picture slot.
void TestEditorMain::deleteOnlyRow()
{
    Editor e;
    fill(e.cat(), TableKind::Other, {"Only"}, {Red});
    e.table(TableKind::Other).setCell(1, zolix::Notes, QStringLiteral("n"));
    e.form->setActiveTable(TableKind::Other);
    e.form->DelbtnClick();
    QCOMPARE(e.table(TableKind::Other).rowCount(), 1);
    for (int c = 0; c < zolix::ColumnCount; ++c)
        QCOMPARE(modelText(*e.form, TableKind::Other, 1, c), c == zolix::SizeMB ? QStringLiteral("0") : QString());
    QCOMPARE(e.table(TableKind::Other).slot(1), -1);
}

// Up and down swap the current row with its neighbour, carrying pictures, and the cursor follows.
// At the ends nothing moves.
void TestEditorMain::upAndDown()
{
    Editor e;
    fill(e.cat(), TableKind::Utilities, {"A", "B", "C"}, {Red, QColor(), Blue});
    e.form->setActiveTable(TableKind::Utilities);

    e.form->setCurrentCell(TableKind::Utilities, 1);
    // Up on row 1 changes nothing, and the cursor stays on row 1.
    e.child<QToolButton>("upbtn")->click();
    QCOMPARE(names(e.cat(), TableKind::Utilities), QStringList({"A", "B", "C"}));
    QCOMPARE(e.form->currentRow(), 1);

    // Down on row 1 swaps A and B, and the cursor goes with A to row 2.
    e.child<QToolButton>("downbtn")->click();
    QCOMPARE(names(e.cat(), TableKind::Utilities), QStringList({"B", "A", "C"}));
    QCOMPARE(colours(e.cat(), TableKind::Utilities), QList<QColor>({QColor(), Red, Blue}));
    QCOMPARE(e.form->currentRow(), 2);

    e.form->setCurrentCell(TableKind::Utilities, 3);
    // Up on row 3 swaps A and C, so C sits on row 2 with A below it.
    e.form->upbtnClick();
    QCOMPARE(names(e.cat(), TableKind::Utilities), QStringList({"B", "C", "A"}));
    QCOMPARE(colours(e.cat(), TableKind::Utilities), QList<QColor>({QColor(), Blue, Red}));
    QCOMPARE(e.form->currentRow(), 2);

    e.form->setCurrentCell(TableKind::Utilities, 3);
    // Down on the last row changes nothing, and the cursor stays on row 3.
    e.form->downbtnClick();
    QCOMPARE(names(e.cat(), TableKind::Utilities), QStringList({"B", "C", "A"}));
    QCOMPARE(e.form->currentRow(), 3);
    QCOMPARE(modelText(*e.form, TableKind::Utilities, 2, zolix::Image), QStringLiteral("X"));
}

// Sort orders names by byte value, moves pictures with their rows, keeps equal names in their
// order, and leaves the cursor on the same row number.
void TestEditorMain::sortExample()
{
    Editor e;
    const QColor a1(10, 20, 30), a2(40, 50, 60);
    // Two rows named "a" carry different colours. The result a1 before a2 shows equal names keep
    // their order.
    fill(e.cat(), TableKind::Games, {"b", "B", "a", "", "a"}, {Red, Green, a1, Blue, a2});
    e.form->setCurrentCell(TableKind::Games, 4, 1);
    e.child<QToolButton>("Sortbtn")->click();
    // The empty name sorts first and "B" (66) sorts before "a" (97). Case is not folded.
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"", "B", "a", "a", "b"}));
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({Blue, Green, a1, a2, Red}));
    QCOMPARE(modelText(*e.form, TableKind::Games, 2, zolix::Name), QStringLiteral("B"));
    // The cursor keeps its position, not its row.
    QCOMPARE(e.form->currentRow(), 4);

    // Byte order of Windows-1252: Z before a, a before à (224), shorter prefix first.
    fill(e.cat(), TableKind::Games, {"à", "ab", "a", "Zed"});
    e.form->SortbtnClick();
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"Zed", "a", "ab", "à"}));
}

// Sorting a table of one row leaves that row and its picture alone.
void TestEditorMain::sortSingleRow()
{
    Editor e;
    fill(e.cat(), TableKind::Other, {"Lone"}, {Red});
    e.form->setActiveTable(TableKind::Other);
    e.form->BubbleSort();
    QCOMPARE(names(e.cat(), TableKind::Other), QStringList{"Lone"});
    QCOMPARE(colours(e.cat(), TableKind::Other), QList<QColor>{Red});
}

// Nine commands on Utilities and on Other, plus Sort and Delete on Games: twenty rows in all.
void TestEditorMain::commandsTouchActiveTableOnly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<TableKind>("active");
    const QStringList commands{"Insert",     "Delete",    "Up", "Down", "Sort", "Remove Images", "Remove first subdir",
                               "Insert key", "Delete key"};
    for (const QString &c : commands) {
        for (TableKind k : {TableKind::Utilities, TableKind::Other})
            QTest::newRow(qPrintable(c + (k == TableKind::Utilities ? " on Utilities" : " on Other"))) << c << k;
    }
    QTest::newRow("Sort on Games") << "Sort" << TableKind::Games;
    QTest::newRow("Delete on Games") << "Delete" << TableKind::Games;
}

// Each command may change only the active table. The other two keep their names, pictures, row-2
// paths and cursor.
void TestEditorMain::commandsTouchActiveTableOnly()
{
    QFETCH(QString, command);
    QFETCH(TableKind, active);
    Editor e;
    e.form->show();
    // The same row numbers in all three tables, each with pictures.
    fill(e.cat(), TableKind::Games, {"g3", "g1", "g2"}, {Red, Green, Blue});
    fill(e.cat(), TableKind::Utilities, {"u3", "u1", "u2"}, {Grey, Gold, QColor(1, 2, 3)});
    fill(e.cat(), TableKind::Other, {"o3", "o1", "o2"}, {QColor(4, 5, 6), QColor(7, 8, 9), QColor(10, 11, 12)});
    // Every row gets a path two folders deep, so removing a folder level visibly changes row 2.
    for (TableKind k : zolix::AllTableKinds)
        for (int r = 1; r <= 3; ++r)
            e.table(k).setCell(r, zolix::Path, QStringLiteral("\\TOP\\SUB\\F%1.ZIP").arg(r));
    // Selections everywhere, the cursor on row 2 everywhere: only the active table may move.
    for (TableKind k : zolix::AllTableKinds)
        e.form->selectRows(k, 2, 3);
    // The table is made active after the selections are set, so only setActiveTable decides which
    // table the command sees.
    e.form->setActiveTable(active);

    QMap<TableKind, QStringList> namesBefore;
    QMap<TableKind, QList<QColor>> coloursBefore;
    QMap<TableKind, QString> pathsBefore;
    for (TableKind k : zolix::AllTableKinds) {
        namesBefore[k] = names(e.cat(), k);
        coloursBefore[k] = colours(e.cat(), k);
        pathsBefore[k] = e.table(k).cell(2, zolix::Path);
    }

    if (command == "Insert")
        e.form->AddbtnClick();
    else if (command == "Delete")
        e.form->DelbtnClick();
    else if (command == "Up")
        e.form->upbtnClick();
    else if (command == "Down")
        e.form->downbtnClick();
    else if (command == "Sort")
        e.form->SortbtnClick();
    else if (command == "Remove Images")
        e.form->RemoveImages1Click();
    else if (command == "Remove first subdir")
        e.form->Remove1subdirectorylevel1Click();
    else if (command == "Insert key")
        QTest::keyClick(e.form->grid(active), Qt::Key_Insert);
    else if (command == "Delete key")
        QTest::keyClick(e.form->grid(active), Qt::Key_Delete);

    bool changed = false;
    for (TableKind k : zolix::AllTableKinds) {
        // A table counts as unchanged only if its names, its picture colours and its row-2 path
        // all match.
        const bool same = names(e.cat(), k) == namesBefore[k] && colours(e.cat(), k) == coloursBefore[k]
            && e.table(k).cell(2, zolix::Path) == pathsBefore[k];
        if (k == active) {
            changed = !same;
        } else {
            QVERIFY2(same, qPrintable(QStringLiteral("table %1 changed").arg(zolix::tableIndex(k))));
            QCOMPARE(e.form->currentRow(k), 2);
        }
    }
    // The command must also have done something to the active table, or the test would prove
    // nothing.
    QVERIFY2(changed, "the command did nothing on the active table");
}

// Remove Images empties the pictures of the selected rows only. The rows, the selection and the
// picture list's length stay.
void TestEditorMain::removeImagesOfSelection()
{
    Editor e;
    fill(e.cat(), TableKind::Games, {"A", "B", "C", "D"}, {Red, QColor(), Blue, Green});
    e.form->selectRows(TableKind::Games, 1, 3);
    QCOMPARE(e.form->selectedRows(), std::make_pair(1, 3));
    e.form->RemoveImages1Click();
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({QColor(), QColor(), QColor(), Green}));
    QCOMPARE(modelText(*e.form, TableKind::Games, 1, zolix::Image), QString());
    QCOMPARE(modelText(*e.form, TableKind::Games, 4, zolix::Image), QStringLiteral("X"));
    // The list keeps its three entries; the freed pictures are emptied in place.
    QCOMPARE(e.cat().images().count(), 3);
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"A", "B", "C", "D"}));
    // The selection survives the command.
    QCOMPARE(e.form->selectedRows(), std::make_pair(1, 3));
}

// Removing a folder level acts on the selected rows only. For example, "\A\B\X.ZIP" becomes
// "\B\X.ZIP".
void TestEditorMain::removeFirstSubdirOverSelection()
{
    Editor e;
    fill(e.cat(), TableKind::Other, {"A", "B", "C", "D", "E", "F"});
    const QStringList paths{"\\A\\B\\X.ZIP", "\\C\\Y.ZIP", "D\\Z.ZIP", "\\RACER.ZIP", "\\", "\\K\\L.ZIP"};
    for (int r = 1; r <= 6; ++r)
        e.table(TableKind::Other).setCell(r, zolix::Path, paths.at(r - 1));
    e.form->setActiveTable(TableKind::Other);
    e.form->selectRows(TableKind::Other, 1, 5);
    e.child<QAction>("Remove1subdirectorylevel1")->trigger();
    // "D\Z.ZIP" has no leading backslash but still loses D. "\RACER.ZIP" and "\" have no folder to
    // remove. Row 6 is outside the selection, so it stays.
    const QStringList expected{"\\B\\X.ZIP", "\\Y.ZIP", "\\Z.ZIP", "\\RACER.ZIP", "\\", "\\K\\L.ZIP"};
    for (int r = 1; r <= 6; ++r) {
        QCOMPARE(e.table(TableKind::Other).cell(r, zolix::Path), expected.at(r - 1));
        QCOMPARE(modelText(*e.form, TableKind::Other, r, zolix::Path), expected.at(r - 1));
    }
}

// The music button toggles the switch, the glyph name and the icon, and a second click restores
// the first icon exactly.
void TestEditorMain::musicLoopTwice()
{
    Editor e;
    auto *b = e.child<QToolButton>("Musicbtn");
    // The icon is compared as a 24-pixel image, since QIcon objects have no equality that compares
    // pixels.
    const QImage on = b->icon().pixmap(24).toImage();
    b->click();
    QVERIFY(!e.cat().musicLoop());
    QCOMPARE(b->property("glyph").toString(), QStringLiteral("MusicOff"));
    QVERIFY(b->icon().pixmap(24).toImage() != on);
    b->click();
    QVERIFY(e.cat().musicLoop());
    QCOMPARE(b->property("glyph").toString(), QStringLiteral("MusicOn"));
    QCOMPARE(b->icon().pixmap(24).toImage(), on);
}

// --- Edit and the other dialogs' hooks ----------------------------------------------------

void TestEditorMain::modelContractThroughCommands_data()
{
    // Each row gives a command, the resets it may cause on the Games model, the Games names
    // afterwards and the cursor row.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("resets");        // model resets the command may make in the Games table
    QTest::addColumn<QStringList>("after"); // the Games names afterwards
    QTest::addColumn<int>("cursor");        // the current row afterwards

    // Starting from C, A, B with the cursor on row 2: insert gives C, blank, A, B; delete gives C,
    // B; up gives A, C, B with the cursor on 1; down gives C, B, A with the cursor on 3.
    QTest::newRow("insert") << "insert" << 0 << QStringList{"C", "", "A", "B"} << 2;
    QTest::newRow("delete") << "delete" << 0 << QStringList{"C", "B"} << 2;
    QTest::newRow("up") << "up" << 0 << QStringList{"A", "C", "B"} << 1;
    QTest::newRow("down") << "down" << 0 << QStringList{"C", "B", "A"} << 3;
    QTest::newRow("sort") << "sort" << 0 << QStringList{"A", "B", "C"} << 2;
    QTest::newRow("remove pictures") << "pictures" << 0 << QStringList{"C", "A", "B"} << 2;
    QTest::newRow("remove a folder level") << "subdir" << 0 << QStringList{"C", "A", "B"} << 2;
    QTest::newRow("import") << "import" << 0 << QStringList{"C", "A", "B", "D.ZIP", "E.ZIP"} << 2;
    QTest::newRow("drop") << "drop" << 0 << QStringList{"C", "A", "B", "F.EXE"} << 2;
    QTest::newRow("edit") << "edit" << 0 << QStringList{"C", "Edited", "B"} << 2;
    // New and Open empty or replace the catalogue as a whole: one reset per table.
    QTest::newRow("emptied") << "clear" << 1 << QStringList{""} << 1;
    QTest::newRow("read from a file") << "read" << 1 << QStringList{"Opened"} << 1;
}

void TestEditorMain::modelContractThroughCommands()
{
    QFETCH(QString, command);
    QFETCH(int, resets);
    QFETCH(QStringList, after);
    QFETCH(int, cursor);

    Editor e;
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    // The tester checks every announcement against the model as it answers before and after:
    // a change made before its begin call, or never announced, fails the test.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    // One tester per table, so an announcement missed on any model fails, not just on Games.
    for (TableKind k : zolix::AllTableKinds)
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            e.form->model(k), QAbstractItemModelTester::FailureReportingMode::QtTest));
    // The spy starts before fill, so an expected count of 0 also covers the changes fill makes.
    QSignalSpy resetsSeen(e.form->model(TableKind::Games), &QAbstractItemModel::modelReset);

    fill(e.cat(), TableKind::Games, {"C", "A", "B"}, {Red, Green, QColor()});
    fill(e.cat(), TableKind::Other, {"X"});
    e.form->setActiveTable(TableKind::Games);
    // The cursor starts on row 2 in the Path column; most expectations are measured from it.
    e.form->setCurrentCell(TableKind::Games, 2, zolix::Path);
    // The hooks stand in for the dialogs and write straight to the Games table, so the model must
    // learn of those changes from the catalogue.
    e.form->setInsDirHook([&] { QVERIFY(e.table(TableKind::Games).appendRows({entry("D.ZIP"), entry("E.ZIP")})); });
    e.form->setDropHook([&](const QStringList &) { QVERIFY(e.table(TableKind::Games).appendRow(entry("F.EXE"))); });
    e.form->setEditRowHook([&](TableKind k, int r) {
        e.table(k).setCell(r, zolix::Name, QStringLiteral("Edited"));
        // The edit hook also frees the row's picture, so the picture mark must update along with
        // the name.
        e.cat().releasePicture(k, r);
        return true;
    });
    QTemporaryDir dir;
    const QString file = writeCatalogue(dir.filePath("opened.zol"), QStringLiteral("Opened"));

    if (command == "insert") {
        e.form->AddbtnClick();
    } else if (command == "delete") {
        e.form->DelbtnClick();
    } else if (command == "up") {
        e.form->upbtnClick();
    } else if (command == "down") {
        e.form->downbtnClick();
    } else if (command == "sort") {
        e.form->SortbtnClick();
    } else if (command == "pictures") {
        e.form->selectRows(TableKind::Games, 1, 3);
        e.form->RemoveImages1Click();
        // selectRows may move the cursor, so it is put back on row 2 to match the expected cursor.
        e.form->setCurrentCell(TableKind::Games, 2, zolix::Path);
    } else if (command == "subdir") {
        e.form->Remove1subdirectorylevel1Click();
    } else if (command == "import") {
        e.form->insdirbtnClick();
    } else if (command == "drop") {
        e.form->DroppedFilesDroped({QStringLiteral("/tmp/F.EXE")});
    } else if (command == "edit") {
        e.form->Edit1Click();
    } else if (command == "clear") {
        e.cat().clear(true);
    } else if (command == "read") {
        // Loading goes through CatalogueFile rather than the window, so the model must follow the
        // catalogue on its own.
        const zolix::Status loaded = CatalogueFile::loadEditor(file, e.cat());
        QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
    } else {
        QFAIL("unknown command");
    }
    QCOMPARE(names(e.cat(), TableKind::Games), after);
    QCOMPARE(resetsSeen.size(), resets);
    QCOMPARE(e.form->currentRow(), cursor);
    // Every row the view shows is the catalogue's, picture mark included.
    QAbstractItemModel *m = e.form->model(TableKind::Games);
    QCOMPARE(m->rowCount(), after.size());
    for (int r = 1; r <= after.size(); ++r) {
        QCOMPARE(m->index(r - 1, zolix::Name).data().toString(), after.at(r - 1));
        // The Image mark the view shows must match the table's own Image cell for every row.
        QCOMPARE(m->index(r - 1, zolix::Image).data().toString(), e.table(TableKind::Games).cell(r, zolix::Image));
    }
    // When Games was changed without a reset, the Other table's model still shows its single row.
    if (resets == 0)
        QCOMPARE(e.form->model(TableKind::Other)->rowCount(), 1);
}

// Selections shift with rows inserted above them, stay put when rows are added below, and Sort
// keeps the cursor's position and column.
void TestEditorMain::selectionFollowsRowsWithoutRestore()
{
    Editor e;
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    QAbstractItemModelTester tester(e.form->model(TableKind::Games),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(e.cat(), TableKind::Games, {"A", "B", "C", "D"});
    e.form->selectRows(TableKind::Games, 2, 3);
    // Rows added below by a dialog leave the selection where it was.
    QVERIFY(e.table(TableKind::Games).appendRows({entry("E"), entry("F")}));
    QCOMPARE(e.form->selectedRows(), std::make_pair(2, 3));
    // A row inserted above by another table's command does not touch this one; a row
    // inserted above in this table moves the selection down with its rows.
    QVERIFY(e.table(TableKind::Games).insertBlankRow(1));
    QCOMPARE(e.form->selectedRows(), std::make_pair(3, 4));
    QCOMPARE(e.table(TableKind::Games).cell(3, zolix::Name), QStringLiteral("B"));
    // Sort keeps the cursor's position, not its row.
    e.form->setCurrentCell(TableKind::Games, 4, zolix::Notes);
    e.form->SortbtnClick();
    QCOMPARE(e.form->currentRow(), 4);
    QCOMPARE(e.form->grid(TableKind::Games)->currentIndex().column(), int(zolix::Notes));
}

// Seven ways to ask for Edit, each on all three tables, with varying rows: twenty-one rows in all.
void TestEditorMain::editChain_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<TableKind>("active");
    QTest::addColumn<int>("row");
    for (TableKind k : zolix::AllTableKinds) {
        const QString t = k == TableKind::Games ? " Games" : k == TableKind::Utilities ? " Utilities" : " Other";
        QTest::newRow(qPrintable("Edit button" + t)) << "button" << k << 3;
        QTest::newRow(qPrintable("Edit... item" + t)) << "item" << k << 2;
        QTest::newRow(qPrintable("Enter" + t)) << "enter" << k << 3;
        QTest::newRow(qPrintable("keypad Enter" + t)) << "keypad" << k << 1;
        QTest::newRow(qPrintable("double click on Name" + t)) << "dblName" << k << 2;
        QTest::newRow(qPrintable("double click on Image" + t)) << "dblImage" << k << 3;
        QTest::newRow(qPrintable("double click on Run" + t)) << "dblRun" << k << 1;
    }
}

void TestEditorMain::editChain()
{
    QFETCH(QString, how);
    QFETCH(TableKind, active);
    QFETCH(int, row);
    Editor e;
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    QList<RowRequest> hooked;
    e.form->setEditRowHook([&](TableKind k, int r) {
        hooked.append({k, r});
        return true;
    });
    for (TableKind k : zolix::AllTableKinds)
        fill(e.cat(), k, {"one", "two", "three"}, {Red, QColor(), Green});
    // Different current rows elsewhere: the command must take the active table's.
    for (TableKind k : zolix::AllTableKinds)
        e.form->setCurrentCell(k, k == active ? row : row % 3 + 1);
    e.form->setActiveTable(active);
    QTableView *g = e.form->grid(active);

    if (how == "button") {
        e.child<QToolButton>("IEButton2")->click();
    } else if (how == "item") {
        e.child<QAction>("Edit1")->trigger();
    } else if (how == "enter") {
        QTest::keyClick(g, Qt::Key_Return);
    } else if (how == "keypad") {
        QTest::keyClick(g, Qt::Key_Enter, Qt::KeypadModifier);
    } else {
        // For double clicks the cursor is put on a different row first, so the hook's row must
        // come from the clicked cell.
        e.form->setCurrentCell(active, row % 3 + 1); // a double click takes the clicked row
        // Name, Image and Run are all expected to open the editor on a double click.
        const int column = how == "dblName" ? zolix::Name : how == "dblImage" ? zolix::Image : zolix::Run;
        const QRect cell = g->visualRect(g->model()->index(row - 1, column));
        QVERIFY(cell.isValid());
        // A double click is a press and release followed by the double-click event.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    const RowRequest expected{active, row};
    // Exactly one hook call, naming the active table and the requested row.
    QCOMPARE(hooked.size(), 1);
    QVERIFY(hooked.constFirst() == expected);
}

// Double clicks on a column title, and GrigliaGDblClickCell with row 0, must not reach the edit
// hook.
void TestEditorMain::editOnTitleRowDoesNothing()
{
    Editor e;
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    int calls = 0;
    // The hook counts its calls. ++calls > 0 is always true, so a wrong call would count as
    // accepted.
    e.form->setEditRowHook([&](TableKind, int) { return ++calls > 0; });
    QTableView *g = e.form->grid(TableKind::Games);
    QHeaderView *titles = g->horizontalHeader();
    const QPoint onTitle(titles->sectionPosition(0) + 5, 5);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, onTitle);
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, onTitle);
    e.form->GrigliaGDblClickCell(0, 0);
    QCOMPARE(calls, 0);
}

// The grid shows what the edit hook wrote, including a picture attached during the edit.
void TestEditorMain::editHookRefreshesGrid()
{
    Editor e;
    // The entry dialog writes the row and its picture itself; the grid shows it afterwards.
    e.form->setEditRowHook([&](TableKind k, int r) {
        e.table(k).setCell(r, zolix::Name, QStringLiteral("Edited"));
        e.cat().attachPicture(k, r, picture(Gold));
        return true;
    });
    // Utilities is active and still holds only its blank row 1, which the hook edits.
    e.form->setActiveTable(TableKind::Utilities);
    e.form->Edit1Click();
    QCOMPARE(modelText(*e.form, TableKind::Utilities, 1, zolix::Name), QStringLiteral("Edited"));
    QCOMPARE(modelText(*e.form, TableKind::Utilities, 1, zolix::Image), QStringLiteral("X"));
}

// Insert adds a blank row above the current one, and Delete removes it again. Other keys keep
// their usual grid behaviour.
void TestEditorMain::keysInsertAndDelete()
{
    Editor e;
    e.form->show();
    int edits = 0;
    e.form->setEditRowHook([&edits](TableKind, int) { return ++edits > 0; });
    fill(e.cat(), TableKind::Games, {"A", "B"}, {Red, Green});
    QTableView *g = e.form->grid(TableKind::Games);
    e.form->setCurrentCell(TableKind::Games, 2);
    // Insert on row 2 puts a blank row between A and B, and the cursor stays on row 2, on the
    // blank row.
    QTest::keyClick(g, Qt::Key_Insert);
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"A", "", "B"}));
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({Red, QColor(), Green}));
    // Delete on that blank row restores A and B with their pictures.
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"A", "B"}));
    QCOMPARE(colours(e.cat(), TableKind::Games), QList<QColor>({Red, Green}));
    // Other keys keep the grid's own behaviour: the cursor moves, nothing changes.
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(e.form->currentRow(), 1);
    QCOMPARE(names(e.cat(), TableKind::Games), QStringList({"A", "B"}));
    // No key asked for Edit.
    QCOMPARE(edits, 0);
}

// A right-button release on a grid opens the popup at a computed point and leaves the selection as
// it was.
void TestEditorMain::popupMenu()
{
    Editor e;
    // The window is moved to a known place, since the expected point is built from its position.
    e.form->move(40, 30);
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    fill(e.cat(), TableKind::Games, {"A", "B", "C"});
    e.form->selectRows(TableKind::Games, 1, 3);
    QTableView *g = e.form->grid(TableKind::Games);
    const QPoint inViewport(30, 20);
    const QPoint inTable = g->viewport()->mapTo(g, inViewport);
    QSignalSpy opened(e.form.get(), &TForm1::gridMenuOpened);
    // Press and release are sent separately; the menu is expected to appear after the release.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, inViewport);
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, inViewport);
    QMenu *menu = e.form->gridMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(opened.size(), 1);
    // The expected point adds the click's position within the grid to the window's position, with
    // 100 more added to y. The signal's argument and the menu's position must both equal it.
    const QPoint expectedAt(e.form->x() + inTable.x(), e.form->y() + inTable.y() + 100);
    QCOMPARE(opened.constFirst().constFirst().toPoint(), expectedAt);
    QCOMPARE(menu->pos(), expectedAt);
    // The right button leaves the selection for the popup's commands.
    QCOMPARE(e.form->selectedRows(), std::make_pair(1, 3));
    menu->hide();

    // The left button opens nothing.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, inViewport);
    QVERIFY(!menu->isVisible());
}

// The popup's Edit, Remove Images and Remove first subdir items act only on the active table, here
// Utilities, even though every table has a selection.
void TestEditorMain::popupMenuItemsActOnActiveTable()
{
    Editor e;
    e.form->show();
    for (TableKind k : zolix::AllTableKinds)
        fill(e.cat(), k, {"A", "B"}, {Red, Green});
    for (TableKind k : zolix::AllTableKinds)
        e.table(k).setCell(1, zolix::Path, QStringLiteral("\\X\\Y.ZIP"));
    e.form->setActiveTable(TableKind::Utilities);
    for (TableKind k : zolix::AllTableKinds)
        e.form->selectRows(k, 1, 2);
    QList<RowRequest> hooked;
    e.form->setEditRowHook([&](TableKind k, int r) {
        hooked.append({k, r});
        // The hook declines the edit by returning false; only the request itself is checked.
        return false;
    });
    // Items 0, 2 and 3 are Edit..., Remove Images and Remove first subdir, in the order menus()
    // checks.
    const QList<QAction *> items = e.form->gridMenu()->actions();
    items.at(0)->trigger(); // Edit...
    items.at(2)->trigger(); // Remove Images
    items.at(3)->trigger(); // Remove first subdir
    QCOMPARE(hooked.size(), 1);
    QVERIFY(hooked.constFirst() == (RowRequest{TableKind::Utilities, 1}));
    QCOMPARE(colours(e.cat(), TableKind::Utilities), QList<QColor>({QColor(), QColor()}));
    QCOMPARE(e.table(TableKind::Utilities).cell(1, zolix::Path), QStringLiteral("\\Y.ZIP"));
    for (TableKind k : {TableKind::Games, TableKind::Other}) {
        QCOMPARE(colours(e.cat(), k), QList<QColor>({Red, Green}));
        QCOMPARE(e.table(k).cell(1, zolix::Path), QStringLiteral("\\X\\Y.ZIP"));
    }
}

// Without hooks, Ins.Dir and MakeShell do nothing. With hooks, the import appends to the active
// table, and MakeShell offers to save the unsaved result before running.
void TestEditorMain::otherDialogHooks()
{
    Editor e;
    // Without the dialogs wired in, the buttons do nothing and show nothing.
    e.child<QToolButton>("insdirbtn")->click();
    e.child<QToolButton>("MakeShbtn")->click();
    QVERIFY(e.dialogs().boxes().isEmpty());

    int shells = 0;
    e.form->setMakeShellHook([&] { ++shells; });
    e.form->setInsDirHook([&] {
        // The import dialog appends its rows to the active table through the catalogue.
        QVERIFY(e.table(e.form->activeTable()).appendRows({entry("A.EXE"), entry("B.ZIP")}));
    });
    e.form->setActiveTable(TableKind::Other);
    e.child<QToolButton>("insdirbtn")->click();
    // The import is unsaved: MakeShell offers to save first; the user goes on without.
    e.dialogs().setNextAnswer(QMessageBox::No);
    e.child<QToolButton>("MakeShbtn")->click();
    QCOMPARE(e.dialogs().boxes().size(), 1);
    QCOMPARE(shells, 1);
    // Other had one blank row, so the two imported rows make three, with B.ZIP last.
    QCOMPARE(e.form->model(TableKind::Other)->rowCount(), 3);
    QCOMPARE(modelText(*e.form, TableKind::Other, 3, zolix::Name), QStringLiteral("B.ZIP"));
    QCOMPARE(e.form->model(TableKind::Games)->rowCount(), 1);
}

// The drop may land on a grid, on the tab strip, or on the tab widget itself.
void TestEditorMain::drops_data()
{
    QTest::addColumn<QString>("target"); // tab bar, a table, the tab control
    QTest::newRow("on the table") << "grid";
    QTest::newRow("on the tab strip") << "tabs";
    QTest::newRow("on the tab control") << "control";
}

// Dropped local files reach the drop hook as native paths sorted by name, and land in the active
// table. A non-local URL or plain text is refused.
void TestEditorMain::drops()
{
    QFETCH(QString, target);
    Editor e;
    e.form->show();
    e.form->setActiveTable(TableKind::Utilities);
    QStringList received;
    e.form->setDropHook([&](const QStringList &n) {
        received = n;
        QList<ProgramEntry> rows;
        for (const QString &name : n)
            rows.append(entry(QFileInfo(name).fileName()));
        QVERIFY(e.table(e.form->activeTable()).appendRows(rows));
    });
    QWidget *w = nullptr;
    if (target == "grid")
        w = e.form->grid(TableKind::Utilities)->viewport();
    else if (target == "tabs")
        w = e.child<QTabWidget>("PageControl1")->tabBar();
    else
        w = e.child<QTabWidget>("PageControl1");

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file("setup.exe")), QUrl::fromLocalFile(file("readme.txt")),
                  QUrl::fromLocalFile(file("game.Zip"))});
    // Each target must accept the drag-enter before the drop is sent.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    QVERIFY(drop.isAccepted());
    // The expected list is game.Zip, readme.txt, setup.exe: sorted, not in drop order.
    const QStringList expected{QDir::toNativeSeparators(file("game.Zip")), QDir::toNativeSeparators(file("readme.txt")),
                               QDir::toNativeSeparators(file("setup.exe"))};
    QCOMPARE(received, expected);
    // Utilities' blank row plus the three dropped files make four rows.
    QCOMPARE(e.form->model(TableKind::Utilities)->rowCount(), 4);
    QCOMPARE(e.form->model(TableKind::Games)->rowCount(), 1);

    // Something that is not a local file is refused.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://www.tarvo.example/x.zip"))});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &refused);
    QVERIFY(!refused.isAccepted());
    QMimeData text;
    text.setText(QStringLiteral("plain text"));
    QDragEnterEvent refusedText(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &refusedText);
    QVERIFY(!refusedText.isAccepted());
}

// --- Help, web, About ---------------------------------------------------------------------

void TestEditorMain::help()
{
    // The help file defaults to ZOLIXMaker.html beside the program. Both the button and the
    // Contents item open it in the browser at the topic1 anchor.
    Editor e;
    QCOMPARE(e.form->helpFile(), QDir(QCoreApplication::applicationDirPath()).filePath("ZOLIXMaker.html"));
    const QString manual = file("ZOLIXMaker.html");
    QFile f(manual);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A minimal page containing the topic1 anchor is enough for the help commands.
    f.write("<html><body id=\"topic1\"></body></html>");
    f.close();
    e.form->setHelpFile(manual);
    e.child<QToolButton>("Helpbtn")->click();
    e.child<QAction>("Contents1")->trigger();
    QCOMPARE(e.services.browser.urls().size(), 2);
    for (const QUrl &url : e.services.browser.urls()) {
        QVERIFY(url.isLocalFile());
        QCOMPARE(QFileInfo(url.toLocalFile()).canonicalFilePath(), QFileInfo(manual).canonicalFilePath());
        QCOMPARE(url.fragment(), QStringLiteral("topic1"));
    }
    QVERIFY(e.dialogs().boxes().isEmpty());
}

// A help file that is missing opens nothing in the browser and shows an error naming the path.
void TestEditorMain::helpFileMissing()
{
    Editor e;
    const QString missing = file("gone/ZOLIXMaker.html");
    e.form->setHelpFile(missing);
    e.form->HelpbtnClick();
    QVERIFY(e.services.browser.urls().isEmpty());
    QCOMPARE(e.dialogs().boxes().size(), 1);
    QCOMPARE(e.dialogs().lastBox().kind, Kind::Error);
    QVERIFY2(e.dialogs().lastBox().text.contains(QDir::toNativeSeparators(missing)),
             qPrintable(e.dialogs().lastBox().text));
}

// The build must have put the real manual beside the programs, with the topic1 anchor and the
// named sections.
void TestEditorMain::manualBesideProgram()
{
    // The build puts the manual beside the programs; topic 1 is an anchor in it.
    QFile f(QStringLiteral(ZOLIX_BIN_DIR "/ZOLIXMaker.html"));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QString html = QString::fromUtf8(f.readAll());
    QVERIFY(html.contains(QStringLiteral("id=\"topic1\"")));
    for (const char *section : {"Add/Edit Program", "Add Directory", "Create CD-R Shell"})
        QVERIFY2(html.contains(QLatin1String(section)), section);
}

// Each web item opens its own page.
void TestEditorMain::webLinks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("main page") << "MainPage1" << WebPages::editorPage(WebPages::Page::Home);
    QTest::newRow("contact page") << "ContactPage1" << WebPages::editorPage(WebPages::Page::Contact);
    QTest::newRow("product page") << "ProductPage1" << WebPages::editorPage(WebPages::Page::Product);
}

// Each web item opens its page over https. A browser that fails to start shows no message.
void TestEditorMain::webLinks()
{
    QFETCH(QString, action);
    QFETCH(QUrl, url);
    Editor e;
    e.form->findChild<QAction *>(action)->trigger();
    QCOMPARE(e.services.browser.urls(), QList<QUrl>{url});
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    // A browser that cannot be started shows nothing.
    e.services.browser.setResult(false);
    e.form->findChild<QAction *>(action)->trigger();
    QVERIFY(e.dialogs().boxes().isEmpty());
    // The three pages differ.
    QCOMPARE(QSet<QUrl>({WebPages::editorPage(WebPages::Page::Home), WebPages::editorPage(WebPages::Page::Contact),
                         WebPages::editorPage(WebPages::Page::Product)})
                 .size(),
             3);
}

// The About box shows its title, version and picture. Its banner scrolls one pixel per 100 ms tick
// from the bottom edge, and any click closes it and stops the scrolling.
void TestEditorMain::aboutBox()
{
    Editor e;
    e.form->show();
    zolix::editor::TForm3 *about = e.form->aboutBox();
    zolix::editor::Banner *banner = about->banner();
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QVERIFY(about->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(about->findChild<QLabel *>("Label1")->text(), QStringLiteral("ZOLIX Maker"));
    QCOMPARE(about->findChild<QLabel *>("Label2")->text(), QStringLiteral("v1.3a"));
    QVERIFY(!about->findChild<QLabel *>("Image1")->pixmap().isNull());
    const QStringList lines = banner->lines();
    QCOMPARE(lines.at(0), QStringLiteral("ZOLIX Maker"));
    QCOMPARE(lines.at(1), QStringLiteral("Version 1.3a"));
    QVERIFY(lines.filter(QStringLiteral("zolix@tarvo.example")).size() >= 2);
    QVERIFY(lines.filter(QStringLiteral("www.tarvo.example")).size() >= 2);
    QCOMPARE(banner->timer().interval(), 100);

    int openings = 0;
    // Runs while About is modal. It checks that the modal window is the About box, waits until the
    // text has moved at least three pixels, then clicks the title to close it.
    auto scrollThenClose = [&](QWidget *modal) {
        QCOMPARE(modal, static_cast<QWidget *>(about));
        ++openings;
        // Each opening starts the text at the bottom edge again and scrolls it up.
        QCOMPARE(banner->offset(), banner->height());
        QVERIFY(banner->isRunning());
        QTRY_VERIFY(banner->offset() <= banner->height() - 3);
        QTest::mouseClick(about->findChild<QLabel *>("Label1"), Qt::LeftButton);
    };
    // runWhenModal returns a shared flag that is set once the callback has run, and QTRY_VERIFY
    // waits on it.
    auto done = zolix::test::runWhenModal(scrollThenClose);
    e.child<QAction>("About1")->trigger();
    QTRY_VERIFY(*done);
    QVERIFY(!about->isVisible());
    QVERIFY(!banner->isRunning());

    done = zolix::test::runWhenModal(scrollThenClose);
    e.form->About1Click();
    QTRY_VERIFY(*done);
    QCOMPARE(openings, 2);

    // One tick moves the text by one pixel; after the last line it comes in from the bottom.
    banner->restart();
    banner->step();
    QCOMPARE(banner->offset(), banner->height() - 1);
    const int travel = banner->height() + int(lines.size()) * banner->lineHeight();
    for (int i = 1; i < travel; ++i)
        banner->step();
    QCOMPARE(banner->offset(), banner->height());
    banner->stop();
}

// Every part of the About box closes it on a click. An empty name means the window itself.
void TestEditorMain::aboutClosesOnAnyClick_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("window") << "";
    QTest::newRow("panel") << "Panel1";
    QTest::newRow("picture") << "Image1";
    QTest::newRow("title") << "Label1";
    QTest::newRow("version") << "Label2";
    QTest::newRow("banner") << "Banner1";
}

void TestEditorMain::aboutClosesOnAnyClick()
{
    QFETCH(QString, target);
    Editor e;
    e.form->show();
    zolix::editor::TForm3 *about = e.form->aboutBox();
    auto done = zolix::test::runWhenModal([&](QWidget *modal) {
        // The click goes 2 pixels inside the chosen widget, so it lands on that widget and not on
        // its parent.
        QWidget *w = target.isEmpty() ? modal : modal->findChild<QWidget *>(target);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    });
    e.form->About1Click();
    QTRY_VERIFY(*done);
    QVERIFY(!about->isVisible());
}

// --- Italian ------------------------------------------------------------------------------

namespace {

// The text of one item of the window, named as "<kind>:<object>".
QString textOf(Editor &e, const QString &what)
{
    const QString kind = what.section(':', 0, 0);
    const QString name = what.section(':', 1);
    if (kind == "action")
        return e.form->findChild<QAction *>(name)->text();
    if (kind == "menu")
        return e.form->findChild<QMenu *>(name)->title();
    if (kind == "caption")
        return e.form->findChild<QToolButton *>(name)->text();
    if (kind == "hint")
        return e.form->findChild<QToolButton *>(name)->toolTip();
    if (kind == "tab")
        return e.form->findChild<QTabWidget *>("PageControl1")->tabText(name.toInt());
    // All three grids must agree on the column title, or a marker string makes the comparison
    // fail.
    if (kind == "column") {
        // All three tables show the same titles.
        const QString g = e.form->grid(TableKind::Games)->model()->headerData(name.toInt(), Qt::Horizontal).toString();
        for (TableKind k : {TableKind::Utilities, TableKind::Other})
            if (e.form->grid(k)->model()->headerData(name.toInt(), Qt::Horizontal).toString() != g)
                return QStringLiteral("<tables differ>");
        return g;
    }
    // The file dialogs' titles are read by opening each one. No file name is scripted, so each is
    // cancelled, and the last request's title is returned.
    if (kind == "dialog") {
        if (name == "LoadGrid")
            e.form->LoadbtnClick();
        else
            e.form->SaveZOL();
        return e.dialogs().fileRequests().last().title;
    }
    if (kind == "about")
        return e.form->aboutBox()->windowTitle();
    // An unknown kind returns a marker that can never match an expected text.
    return QStringLiteral("<unknown %1>").arg(what);
}

} // namespace

void TestEditorMain::italianPairs_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    // Each row is named after the item it checks, so a failure points straight at it.
    auto row = [](const QString &what, const QString &en, const QString &it) {
        QTest::newRow(qPrintable(what)) << what << en << it;
    };
    // Menus and tab pages.
    row("action:New1", "&New...", "Nuovo...");
    row("action:Open1", "&Open...", "Apri...");
    row("action:Save1", "&Save", "Salva...");
    row("action:Close1", "&Close", "Chiudi");
    row("action:Exit1", "&Exit", "Esci");
    row("action:Contents1", "&Contents", "Contenuti");
    row("menu:OntheWeb1", "On the Web...", "Nel Web...");
    row("action:RemoveImages1", "Remove Images", "Rimuovi immagini");
    row("action:Remove1subdirectorylevel1", "Remove first subdir", "Rimuovi prima subdirectory");
    row("tab:0", "Games", "Giochi");
    row("tab:1", "Utilities", QStringLiteral("Utilit\u00e0"));
    row("tab:2", "Other", "Altri");
    // Buttons: captions and hints.
    row("caption:Newbtn", "New", "Nuovo");
    row("hint:Newbtn", "Create a new ZOL file", "Crea nuovo file .ZOL");
    row("caption:Loadbtn", "Open", "Carica");
    row("hint:Loadbtn", "Load a saved .ZOL file", "Carica un file .ZOL");
    row("caption:Savebtn", "Save", "Salva");
    row("hint:Savebtn", "Save current tables in a .ZOL file", "Salva il file corrente");
    row("caption:IEButton2", "Edit", "Edit");
    row("hint:IEButton2", "Edit current row", "Edita la riga corrente");
    row("caption:Musicbtn", "MusicLoop", "MusicLoop");
    row("hint:Musicbtn", "Enable Music Loop in the Shell", "Esegue loop della musica");
    row("caption:MakeShbtn", "MakeShell", "CreaShell");
    row("hint:MakeShbtn", "Create all files for the CD-Shell", "Crea tutti i file della Shell per il CD");
    row("caption:Helpbtn", "Help", "Help");
    row("hint:Helpbtn", "Launch the on-line HELP", "Visualizza l'Help on-line");
    row("caption:Sortbtn", "Sort", "Ordina");
    row("hint:Sortbtn", "Sorts the current Table by Name", "Ordina la tabella per nome");
    row("caption:insdirbtn", "Ins.Dir", "Ins.Dir");
    row("hint:insdirbtn", "Insert all files from a directory ", "Inserisce una Directory");
    row("caption:Addbtn", "Insert", "Ins.");
    row("hint:Addbtn", "Insert a file", "Aggiunge un programma");
    row("caption:Delbtn", "Delete", "Canc.");
    row("hint:Delbtn", "Delete current row", "Cancella la riga corrente");
    row("hint:upbtn", "Moves current row UP", "Sposta SU");
    row("hint:downbtn", "Moves current row DOWN", "Sposta GIU'");
    // File dialogs and column titles.
    row("dialog:LoadGrid", "Load ZOL file...", "Carica file ZOL...");
    row("dialog:SaveGrid", "Save ZOL file...", "Salva file ZOL...");
    row("column:0", "Name", "Nome");
    row("column:1", "Path", "Path");
    row("column:2", "Size(MB)", "Dim(MB)");
    row("column:3", "Category", "Categoria");
    row("column:4", "Notes", "Note");
    row("column:5", "Image", "Imm.");
    row("column:6", "Run", "Run");
    // What keeps its English text.
    row("menu:File1", "&File", "&File");
    row("menu:Help1", "&Help", "&Help");
    row("action:About1", "About", "About");
    row("action:Edit1", "Edit...", "Edit...");
    row("action:MainPage1", "Tarvo on-line (Main Page)", "Tarvo on-line (Main Page)");
    row("action:ContactPage1", "Tarvo on-line (Contact Page)", "Tarvo on-line (Contact Page)");
    row("action:ProductPage1", "Tarvo ZOLIX Official Page", "Tarvo ZOLIX Official Page");
    row("about:TForm3", "About", "About");
}

// Each item shows its English text first, its Italian text after CheckItaliano, and the same
// Italian text after a second call.
void TestEditorMain::italianPairs()
{
    QFETCH(QString, what);
    QFETCH(QString, english);
    QFETCH(QString, italian);
    Editor e;
    QCOMPARE(textOf(e, what), english);
    e.form->CheckItaliano();
    QVERIFY(e.form->italiano());
    QCOMPARE(textOf(e, what), italian);
    // A second call (ITA given twice) changes nothing.
    e.form->CheckItaliano();
    QCOMPARE(textOf(e, what), italian);
}

// Every window of the editor, open or hidden, follows a switch once before it returns, however
// often Qt hands it the change (a dialog gets it as a window and again from the main window),
// and shows nothing in the language just left; the same on the way back to English.
void TestEditorMain::italianReachesEveryWindowOnce()
{
    // Every editor window, shown or hidden, is checked through the shared helper against switches
    // to Italian and back.
    Editor e;
    zolix::editor::EditorDialogs dialogs(*e.form, m_dir->path());
    // The entry dialog is prepared on Games row 1 so it has content while the language changes.
    QVERIFY(dialogs.entryDialog().prepare(e.cat(), TableKind::Games, 1));
    e.form->show();
    // FindClick opens the find dialog, so an open non-modal window is part of the check.
    e.form->FindClick();
    // Each window is paired with the call that retranslates it, so the helper can count how often
    // each one is retranslated.
    const QList<zolix::test::SwitchedWindow> windows{
        {e.form.get(), [&] { e.form->retranslateUi(); }},
        {e.form->aboutBox(), [&] { e.form->aboutBox()->retranslateUi(); }},
        {&dialogs.entryDialog(), [&] { dialogs.entryDialog().retranslateUi(); }},
        {&dialogs.importDialog(), [&] { dialogs.importDialog().retranslateUi(); }},
        {&dialogs.shellBuilder(), [&] { dialogs.shellBuilder().retranslateUi(); }},
        {e.form->findDialog(), [&] { e.form->findDialog()->retranslateUi(); }},
    };
    // Italian is reached through the window's own command and English through InterfaceLanguage.
    // The New caption confirms each switch took effect.
    const auto switchTo = [&](bool italian) {
        if (italian)
            e.form->CheckItaliano();
        else
            QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(false));
        QCOMPARE(e.form->italiano(), italian);
        QCOMPARE(e.child<QToolButton>("Newbtn")->text(), italian ? QStringLiteral("Nuovo") : QStringLiteral("New"));
    };
    zolix::test::checkEachWindowRetranslatesOnce(windows, switchTo, QStringLiteral(ZOLIX_TRANSLATIONS_DIR),
                                                 QStringLiteral("Open"));
    // The dialogs that were open are still open after the switches.
    QVERIFY(dialogs.importDialog().isVisible() && e.form->findDialog()->isVisible());
}

// The "ita" argument switches to Italian with the same shortcuts and no access letters. The reset
// question and the window title stay in English.
void TestEditorMain::italianKeepsShortcutsAndEnglishQuestion()
{
    Editor e({QStringLiteral("ita")});
    e.form->show();
    QVERIFY(e.form->italiano());
    QCOMPARE(e.child<QAction>("New1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(e.child<QAction>("Exit1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    QCOMPARE(e.child<QAction>("Close1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    // No access letters in Italian.
    for (const char *name : {"New1", "Open1", "Save1", "Close1", "Exit1", "Contents1"})
        QVERIFY2(!e.child<QAction>(name)->text().contains('&'), name);
    e.dialogs().setNextAnswer(QMessageBox::Cancel);
    e.form->NewbtnClick();
    // The reset question is compared with its English text while the interface is Italian.
    QCOMPARE(e.dialogs().lastBox().text, QStringLiteral("Are you sure to reset?"));
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("Tarvo ZOLIX Maker"));
    e.dialogs().setNextFileName(file("x.zol"));
    e.form->SaveZOL();
    QCOMPARE(zolix::test::shownTitle(e.form.get()), QStringLiteral("x.zol - Tarvo ZOLIX Maker"));
}

// Italian column titles and tab texts survive New, Open and Close. Once English is selected again,
// a newly built window starts in English.
void TestEditorMain::italianTitlesSurviveNewAndOpen()
{
    const QString path = writeCatalogue(file("it.zol"), QStringLiteral("Gioco"));
    Editor e;
    e.form->CheckItaliano();
    e.form->NewbtnClick();
    QCOMPARE(e.form->grid(TableKind::Games)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    e.dialogs().setNextFileName(path);
    e.form->LoadbtnClick();
    QCOMPARE(e.table(TableKind::Games).cell(1, zolix::Name), QStringLiteral("Gioco"));
    QCOMPARE(e.form->grid(TableKind::Other)->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Imm."));
    e.form->Close1Click();
    QCOMPARE(e.form->grid(TableKind::Utilities)->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Dim(MB)"));
    QCOMPARE(e.child<QTabWidget>("PageControl1")->tabText(1), QStringLiteral("Utilit\u00e0"));

    // Back in English, a window made afterwards starts English.
    e.form.reset();
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(false));
    Editor fresh;
    QCOMPARE(fresh.child<QTabWidget>("PageControl1")->tabText(0), QStringLiteral("Games"));
}

// QTEST_MAIN builds a QApplication, which the widget-based tests need.
QTEST_MAIN(TestEditorMain)
#include "tst_editormain.moc"
