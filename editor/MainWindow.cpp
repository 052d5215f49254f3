/*
 * Main editor window for a catalogue of three tables, each shown in its own grid through a
 * CatalogueTableModel built over the shared m_catalogue. Every edit runs through changeCatalogue:
 * it snapshots the catalogue, cursors and active tab before and after the change, and pushes a
 * CatalogueChange only when the catalogue really differs. The undo stack's clean state therefore
 * tracks "saved", and it drives both the title's modified mark and maybeSave. Loading and saving
 * run as a TaskJob with a delayed progress window, and a failed load leaves the screen untouched.
 * An event filter on the grids and on the marked drop targets turns keys, right clicks and dropped
 * files into the same commands that the menus and buttons call. Row editing, Ins.Dir, drops and
 * shell making go through hooks and do nothing when the hook is unset.
 */
#include "editor/MainWindow.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/CursorMove.h"
#include "catalogue/Job.h"
#include "catalogue/MediumPath.h"
#include "editor/AboutBox.h"
#include "editor/CatalogueChange.h"
#include "editor/CatalogueTableModel.h"
#include "editor/EditorSettings.h"
#include "editor/FindDialog.h"
#include "editor/Glyphs.h"
#include "editor/GridDelegate.h"
#include "editor/Import.h"
#include "editor/RowClipboard.h"
#include "editor/RowFinder.h"
#include "platform/LoadingProgress.h"
#include "platform/InterfaceLanguage.h"
#include "platform/StartFolder.h"
#include "platform/WebPages.h"
#include "platform/widgets/Centre.h"
#include "platform/widgets/KeyboardAccess.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUndoStack>

#include <algorithm>

namespace zolix::editor {

using zolix::CatalogueTable;
using zolix::TableKind;

namespace {

// Fixed client size. The window height adds the menu bar's height on top of it.
constexpr int ClientWidth = 556;
constexpr int ClientHeight = 313;
// Serves both as the height of every grid row and, plus 2, as the header height.
constexpr int RowHeight = 15;
// One width per column in column order, 514 pixels in all. That fits inside the 556-pixel client
// area, which is why the horizontal scroll bar can stay off.
constexpr std::array<int, zolix::ColumnCount> ColumnWidths{103, 124, 48, 73, 72, 32, 62};
constexpr int ToolGlyphSize = 24;
constexpr int RowGlyphSize = 18;
// The popup opens this far below the pointer, clear of the row it was opened on.
constexpr int GridMenuDrop = 100;
// Dynamic property marking the widgets whose drag and drop events eventFilter handles itself. The
// grid views carry the filter too, but only their viewports carry this mark.
const char DropTargetProperty[] = "zolixDropTarget";
// Key under which StartFolder keeps the folder used by the load and save pickers, shared by both.
const char CataloguePicker[] = "catalogue";

// Sized in pixels, not points, so the text keeps to the 15-pixel rows whatever the screen's
// scaling.
QFont gridFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

QString zolFilter()
{
    return TForm1::tr("ZOL files (*.zol)");
}

} // namespace

// Flags leave out the maximize button, to match the fixed size set below.
TForm1::TForm1(zolix::platform::Services services, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_services(services)
    , m_arguments(arguments)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TForm1"));
    setWindowIcon(Glyphs::productPicture(64));

    // Grids are set up first: the drop targets further down need their viewports, and FormCreate
    // needs the models stored in m_models.
    setupGrid(TableKind::Games, m_ui->GrigliaG);
    setupGrid(TableKind::Utilities, m_ui->GrigliaU);
    setupGrid(TableKind::Other, m_ui->GrigliaO);

    Glyphs::apply(m_ui->Newbtn, QStringLiteral("New"), ToolGlyphSize);
    Glyphs::apply(m_ui->Loadbtn, QStringLiteral("Open"), ToolGlyphSize);
    Glyphs::apply(m_ui->Savebtn, QStringLiteral("Save"), ToolGlyphSize);
    Glyphs::apply(m_ui->IEButton2, QStringLiteral("Edit"), ToolGlyphSize);
    Glyphs::apply(m_ui->MakeShbtn, QStringLiteral("MakeShell"), ToolGlyphSize);
    Glyphs::apply(m_ui->Helpbtn, QStringLiteral("Help"), ToolGlyphSize);
    Glyphs::apply(m_ui->Sortbtn, QStringLiteral("Sort"), RowGlyphSize);
    Glyphs::apply(m_ui->insdirbtn, QStringLiteral("InsDir"), RowGlyphSize);
    Glyphs::apply(m_ui->Addbtn, QStringLiteral("Insert"), RowGlyphSize);
    Glyphs::apply(m_ui->Delbtn, QStringLiteral("Delete"), RowGlyphSize);
    Glyphs::apply(m_ui->upbtn, QStringLiteral("Up"), RowGlyphSize);
    Glyphs::apply(m_ui->downbtn, QStringLiteral("Down"), RowGlyphSize);
    // The row commands show their caption on the left of the glyph.
    for (QToolButton *b : {m_ui->Sortbtn, m_ui->insdirbtn, m_ui->Addbtn, m_ui->Delbtn})
        b->setLayoutDirection(Qt::RightToLeft);

    // The grid popup holds the row commands. createEditMenu later appends the clipboard actions to
    // it, so the popup must exist first.
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("GridMenu"));
    m_gridMenu->addAction(m_ui->Edit1);
    m_gridMenu->addSeparator();
    m_gridMenu->addAction(m_ui->RemoveImages1);
    m_gridMenu->addAction(m_ui->Remove1subdirectorylevel1);

    // The stack must exist before createEditMenu, which connects Undo and Redo to it. Its clean
    // state becomes the "[*]" mark in the title.
    m_undo = new QUndoStack(this);
    connect(m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    createEditMenu();

    // Files dropped on the tab strip or on a table become rows of the active table.
    for (QWidget *target :
         {static_cast<QWidget *>(m_ui->PageControl1), static_cast<QWidget *>(m_ui->PageControl1->tabBar()),
          m_ui->TabSheet1, m_ui->TabSheet2, m_ui->TabSheet3, m_ui->GrigliaG->viewport(), m_ui->GrigliaU->viewport(),
          m_ui->GrigliaO->viewport()}) {
        // Each target accepts drops, and the property lets eventFilter tell it apart from the grid
        // views, which share the same filter.
        target->setAcceptDrops(true);
        target->setProperty(DropTargetProperty, true);
        target->installEventFilter(this);
    }

    m_about = new TForm3(this);
    nameControls();

    connectCommands();

    // A fixed client area below the menu bar.
    m_ui->centralwidget->setFixedSize(ClientWidth, ClientHeight);
    // Fixing the outer size too keeps the window from being resized around the fixed central
    // widget.
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    zolix::platform::centreOnScreen(this);

    // Runs last because it places cursors in the grids and sets the title, which need every part
    // built above.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    // The manual is looked for beside the executable, whatever the current folder.
    m_helpFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZOLIXMaker.html"));
    m_catalogue.setMusicLoop(true);
    showMusicGlyph();
    // Every table starts as one blank row reading "0" under Size(MB), every slot empty.
    m_catalogue.clear(true);
    // Puts each table's cursor on its only row.
    for (TableKind kind : zolix::AllTableKinds)
        placeCursor(kind, 1);
    setActiveTable(TableKind::Games);
    updateTitle();
}

void TForm1::setupGrid(TableKind kind, QTableView *view)
{
    // Each model is stored by table index so that model(kind) and retranslateUi can reach it
    // later.
    auto *model = new CatalogueTableModel(m_catalogue, kind, this);
    m_models[zolix::tableIndex(kind)] = model;
    view->setModel(model);
    view->setItemDelegate(new GridDelegate(view));
    view->setFont(gridFont());
    // Cells are never edited in place: double click and Enter open the whole row through editRow,
    // so each edit is one undo step.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // ContiguousSelection lets selectedRows treat the selection as one block of rows for Remove
    // Images, Cut and Copy.
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One line per 15-pixel row: a wrapped path would show its first folders and lose the
    // file name; unwrapped, the delegate elides it on the left.
    view->setWordWrap(false);
    // Arrow keys move between cells; Tab goes on to the buttons below.
    view->setTabKeyNavigation(false);
    view->setCornerButtonEnabled(false);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);

    QHeaderView *rows = view->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(RowHeight);
    rows->setDefaultSectionSize(RowHeight);
    // Fixed rows keep every row at 15 pixels; the user cannot drag them taller.
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView *titles = view->horizontalHeader();
    titles->setFont(gridFont());
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);
    titles->setMinimumSectionSize(8);
    titles->setFixedHeight(RowHeight + 2);
    for (int c = 0; c < zolix::ColumnCount; ++c)
        titles->resizeSection(c, ColumnWidths[c]);

    // The view gets key and context-menu events, and its viewport gets mouse and drop events.
    // eventFilter handles both.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // The current row's Name is painted apart, so the whole column repaints when it moves.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view->viewport(),
            qOverload<>(&QWidget::update));
    // The model's rows count from 0 and the catalogue's from 1, hence the + 1.
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { GrigliaGDblClickCell(index.row() + 1, index.column()); });
}

// Each action is a direct child of the window with its own object name. retranslateEditMenu finds
// actions by that name to set their texts, so names and texts must match here and there.
void TForm1::createEditMenu()
{
    m_editMenu = new QMenu(this);
    m_editMenu->setObjectName(QStringLiteral("EditMenu"));
    const auto add = [this](const char *name, const QList<QKeySequence> &keys, void (TForm1::*slot)()) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        m_editMenu->addAction(action);
        return action;
    };
    QAction *undo = add("UndoAction", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TForm1::UndoClick);
    QAction *redo = add("RedoAction",
                        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                        &TForm1::RedoClick);
    // Disabled at first because the stack starts empty. From then on they follow canUndo and
    // canRedo.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(m_undo, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_undo, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    m_editMenu->addSeparator();
    // Ctrl+C and Ctrl+X are Close and Exit: the rows take the keys that sit beside Insert and
    // Delete, and the Shift forms of Ctrl+C, Ctrl+X and Ctrl+V.
    QAction *cut = add("CutRowsAction",
                       {QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
                       &TForm1::CutRowsClick);
    QAction *copy = add("CopyRowsAction",
                        {QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                        &TForm1::CopyRowsClick);
    QAction *paste = add("PasteRowsAction",
                         {QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
                         &TForm1::PasteRowsClick);
    m_editMenu->addSeparator();
    add("FindAction", {QKeySequence(Qt::CTRL | Qt::Key_F)}, &TForm1::FindClick);
    add("FindNextAction", {QKeySequence(Qt::Key_F3)}, &TForm1::FindNextClick);
    // Placed before the Help menu, so Edit sits between the window's own menus and Help.
    menuBar()->insertMenu(m_ui->Help1->menuAction(), m_editMenu);

    m_gridMenu->addSeparator();
    m_gridMenu->addAction(cut);
    m_gridMenu->addAction(copy);
    m_gridMenu->addAction(paste);

    m_recentMenu = new QMenu(this);
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // The recent list goes before the File menu's first separator, or before Exit when the menu
    // has none.
    const QList<QAction *> fileActions = m_ui->File1->actions();
    const auto separator = std::find_if(fileActions.begin(), fileActions.end(),
                                        [](QAction *a) { return a->isSeparator(); });
    m_ui->File1->insertMenu(separator != fileActions.end() ? *separator : m_ui->Exit1, m_recentMenu);

    m_find = new FindDialog(this);
    // A change to the search text searches again from the current row itself, so typing more
    // letters can stay on the row already found.
    connect(m_find, &FindDialog::searchChanged, this, [this] { findFrom(currentRow(), true); });
    connect(m_find, &FindDialog::findNext, this, &TForm1::FindNextClick);
    retranslateEditMenu();
    refreshRecentMenu();
}

void TForm1::retranslateEditMenu()
{
    m_editMenu->setTitle(tr("&Edit"));
    // Texts are kept apart from createEditMenu so that a language change can set them again
    // without rebuilding the actions.
    const std::pair<const char *, QString> texts[] = {
        {"UndoAction", tr("&Undo")},
        {"RedoAction", tr("&Redo")},
        {"CutRowsAction", tr("Cu&t Rows")},
        {"CopyRowsAction", tr("&Copy Rows")},
        {"PasteRowsAction", tr("&Paste Rows")},
        {"FindAction", tr("&Find...")},
        {"FindNextAction", tr("Find &Next")},
    };
    // Every name here must match one given in createEditMenu, or editAction returns null.
    for (const auto &[name, text] : texts)
        editAction(QString::fromLatin1(name))->setText(text);
    m_recentMenu->setTitle(tr("&Recent Catalogues"));
    refreshRecentMenu();
}

QAction *TForm1::editAction(const QString &objectName) const
{
    return findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
}

void TForm1::setSettings(EditorSettings *settings)
{
    m_settings = settings;
    // StartFolder keeps its folders in the same settings file. Null settings hand it an empty
    // path.
    zolix::platform::StartFolder::keepIn(settings ? settings->file() : QString());
    refreshRecentMenu();
}

void TForm1::refreshRecentMenu()
{
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    const QStringList files = m_settings ? m_settings->recentFiles() : QStringList();
    // Numbers start at 1. "C:/a&b.zol" becomes "&1 C:\a&&b.zol", so the digit is the access key
    // and the '&' shows as itself.
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // The number is the menu's own access key; the full path tells two same names apart.
        QAction *action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QLatin1String("&&"))));
        // The path is captured by value, so each action keeps its own file after this loop ends.
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentClick(path); });
    }
    // An empty list leaves the submenu greyed rather than hidden.
    m_recentMenu->setEnabled(!files.isEmpty());
}

void TForm1::connectCommands()
{
    connect(m_ui->New1, &QAction::triggered, this, &TForm1::NewbtnClick);
    connect(m_ui->Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(m_ui->Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(m_ui->Close1, &QAction::triggered, this, &TForm1::Close1Click);
    connect(m_ui->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(m_ui->Contents1, &QAction::triggered, this, &TForm1::Contents1Click);
    connect(m_ui->MainPage1, &QAction::triggered, this, &TForm1::MainPage1Click);
    connect(m_ui->ContactPage1, &QAction::triggered, this, &TForm1::ContactPage1Click);
    connect(m_ui->ProductPage1, &QAction::triggered, this, &TForm1::ProductPage1Click);
    connect(m_ui->About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(m_ui->Edit1, &QAction::triggered, this, &TForm1::Edit1Click);
    connect(m_ui->RemoveImages1, &QAction::triggered, this, &TForm1::RemoveImages1Click);
    connect(m_ui->Remove1subdirectorylevel1, &QAction::triggered, this, &TForm1::Remove1subdirectorylevel1Click);

    connect(m_ui->Newbtn, &QToolButton::clicked, this, &TForm1::NewbtnClick);
    connect(m_ui->Loadbtn, &QToolButton::clicked, this, &TForm1::LoadbtnClick);
    connect(m_ui->Savebtn, &QToolButton::clicked, this, &TForm1::SavebtnClick);
    connect(m_ui->IEButton2, &QToolButton::clicked, this, &TForm1::IEButton2Click);
    connect(m_ui->Musicbtn, &QToolButton::clicked, this, &TForm1::MusicbtnClick);
    connect(m_ui->MakeShbtn, &QToolButton::clicked, this, &TForm1::MakeShbtnClick);
    connect(m_ui->Helpbtn, &QToolButton::clicked, this, &TForm1::HelpbtnClick);
    connect(m_ui->Sortbtn, &QToolButton::clicked, this, &TForm1::SortbtnClick);
    connect(m_ui->insdirbtn, &QToolButton::clicked, this, &TForm1::insdirbtnClick);
    connect(m_ui->Addbtn, &QToolButton::clicked, this, &TForm1::AddbtnClick);
    connect(m_ui->Delbtn, &QToolButton::clicked, this, &TForm1::DelbtnClick);
    connect(m_ui->upbtn, &QToolButton::clicked, this, &TForm1::upbtnClick);
    connect(m_ui->downbtn, &QToolButton::clicked, this, &TForm1::downbtnClick);
}

// --- Start-up and language ----------------------------------------------------------------

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Arguments are handled on the first showing only, not on later ones such as a restore from
    // minimized.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    // "ITA" and a catalogue may come in either order. With more than two arguments only the
    // first counts; anything that is neither is ignored without a word.
    const qsizetype k = m_arguments.size();
    if (k == 0)
        return;
    handleArgument(m_arguments.at(0));
    if (k == 2)
        handleArgument(m_arguments.at(1));
}

void TForm1::handleArgument(const QString &argument)
{
    // Compared in upper case, so "ita" and "Ita" count as well.
    if (argument.toUpper() == QLatin1String("ITA"))
        CheckItaliano();
    // A relative name means the folder the editor was started in, not the one it saves to.
    const QFileInfo file(argument);
    // Anything that is not an existing file is ignored. At start the catalogue is unchanged, so
    // maybeSave asks nothing.
    if (file.isFile() && maybeSave())
        LoadZOL(file.absoluteFilePath());
}

void TForm1::CheckItaliano()
{
    // Every window of the editor, open or not yet shown, follows on its own.
    zolix::platform::InterfaceLanguage::selectItalian(true);
}

bool TForm1::italiano() const
{
    return zolix::platform::InterfaceLanguage::isItalian();
}

void TForm1::retranslateUi()
{
    m_ui->retranslateUi(this);
    retranslateEditMenu();
    // The column titles come from the models, so each one is retranslated along with the window's
    // own texts.
    for (CatalogueTableModel *model : m_models)
        model->retranslate();
    nameControls();
    updateTitle();
}

void TForm1::nameControls()
{
    // Each grid is known by its tab's caption, a glyph-only button by its tip.
    for (int page = 0; page < m_ui->PageControl1->count(); ++page) {
        // Each page's first table view takes the tab caption without its access-key '&'.
        if (auto *view = m_ui->PageControl1->widget(page)->findChild<QTableView *>())
            view->setAccessibleName(m_ui->PageControl1->tabText(page).remove(QLatin1Char('&')));
    }
    zolix::platform::nameControlsFromTips(this);
}

void TForm1::changeEvent(QEvent *event)
{
    m_language.changeEvent(event);
    QMainWindow::changeEvent(event);
}

QString TForm1::plainTitle()
{
    return tr("Tarvo ZOLIX Maker");
}

QString TForm1::titleFor(const QString &file)
{
    return tr("%1 - Tarvo ZOLIX Maker").arg(QFileInfo(file).fileName());
}

void TForm1::updateTitle()
{
    // The mark of unsaved changes comes first, where it has always been.
    const QString title = m_currentFile.isEmpty() ? plainTitle() : titleFor(m_currentFile);
    setWindowTitle(QStringLiteral("[*]") + title);
}

bool TForm1::isModified() const
{
    return !m_undo->isClean();
}

void TForm1::setCurrentFile(const QString &path)
{
    // The path is stored absolute, so the title, the recent list and the pickers' start folder do
    // not depend on the current folder.
    m_currentFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    // A save keeps the history: what was saved can still be undone, and is then unsaved again.
    m_undo->setClean();
    // Set directly because setClean emits cleanChanged only when the clean state actually changes.
    setWindowModified(false);
    updateTitle();
    // Only a named file joins the recent list, so New and Close leave the list alone.
    if (m_settings && !m_currentFile.isEmpty()) {
        m_settings->addRecentFile(m_currentFile);
        refreshRecentMenu();
    }
}

// The same snapshot serves as both "before" and "after" of an undo step. It copies the whole
// catalogue plus a 1-based row and a column per table, and the active tab.
CatalogueState TForm1::currentState() const
{
    CatalogueState state;
    state.catalogue = m_catalogue;
    for (TableKind kind : zolix::AllTableKinds) {
        const QModelIndex current = grid(kind)->currentIndex();
        state.cursors[zolix::tableIndex(kind)] = {currentRow(kind), current.isValid() ? current.column() : 0};
    }
    state.active = activeTable();
    return state;
}

void TForm1::applyState(const CatalogueState &state)
{
    // The active tab is set before the cursors, and the music glyph is redrawn, because the loop
    // flag is part of the catalogue.
    m_catalogue = state.catalogue;
    showMusicGlyph();
    setActiveTable(state.active);
    for (TableKind kind : zolix::AllTableKinds) {
        const auto [row, column] = state.cursors[zolix::tableIndex(kind)];
        // Rows are clamped into 1..rowCount of the restored table, so row 9 of a table now holding
        // 4 rows lands on row 4.
        setCurrentCell(kind, std::clamp(row, 1, m_catalogue.table(kind).rowCount()), column);
    }
}

bool TForm1::changeCatalogue(const QString &text, const std::function<void()> &change)
{
    // Taken before the change runs, so cursor moves made inside change belong to the "after"
    // state.
    CatalogueState before = currentState();
    change();
    // A command that changes nothing leaves no undo step and no modified mark. Examples are a
    // refused insert, a sort of an ordered table, or a cancelled dialog that touched nothing.
    if (sameCatalogue(before.catalogue, m_catalogue))
        return false;
    m_undo->push(new CatalogueChange(text, std::move(before), currentState(),
                                     [this](const CatalogueState &state) { applyState(state); }));
    return true;
}

bool TForm1::maybeSave()
{
    if (!isModified())
        return true;
    // The question names the file when there is one.
    const QString text = m_currentFile.isEmpty() ? tr("Save changes to the new catalogue?")
                                                 : tr("Save changes to %1?").arg(QFileInfo(m_currentFile).fileName());
    switch (m_services.dialogs.question(this, QString(), text,
                                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    // Succeeds only if the save completes. Cancelling the save picker or refusing to overwrite
    // counts as Cancel, so the caller stops.
    case QMessageBox::Save: return SaveZOL();
    case QMessageBox::Discard: return true;
    // Cancel, or closing the box, keeps the catalogue and stops the caller.
    default: return false;
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The window closes only once the changes are saved or given up. Exit goes through here via
    // close().
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void TForm1::showMusicGlyph()
{
    // Reflects m_catalogue, so callers must call it whenever the loop flag may have changed: on
    // load, on undo and redo, and on the music button.
    Glyphs::apply(m_ui->Musicbtn, m_catalogue.musicLoop() ? QStringLiteral("MusicOn") : QStringLiteral("MusicOff"),
                  ToolGlyphSize);
    m_ui->Musicbtn->update();
}

// --- Tables and cursor --------------------------------------------------------------------

QTableView *TForm1::grid(TableKind kind) const
{
    switch (kind) {
    case TableKind::Games: return m_ui->GrigliaG;
    case TableKind::Utilities: return m_ui->GrigliaU;
    case TableKind::Other: return m_ui->GrigliaO;
    }
    // Reached only by a value outside the three kinds.
    return m_ui->GrigliaG;
}

CatalogueTableModel *TForm1::model(TableKind kind) const
{
    return m_models[zolix::tableIndex(kind)];
}

TableKind TForm1::activeTable() const
{
    // Clamped so that a tab index of -1 (no current page) still maps to the first table.
    const int page = m_ui->PageControl1->currentIndex();
    return zolix::AllTableKinds[std::clamp(page, 0, zolix::TableCount - 1)];
}

void TForm1::setActiveTable(TableKind kind)
{
    m_ui->PageControl1->setCurrentIndex(zolix::tableIndex(kind));
}

int TForm1::currentRow() const
{
    return currentRow(activeTable());
}

int TForm1::currentRow(TableKind kind) const
{
    // Rows count from 1. No current index gives row 1, and a stale index beyond the table gives
    // its last row: model row 4 in a 3-row table gives 3.
    const QModelIndex current = grid(kind)->currentIndex();
    const int rows = m_catalogue.table(kind).rowCount();
    return std::clamp(current.isValid() ? current.row() + 1 : 1, 1, rows);
}

std::pair<int, int> TForm1::selectedRows() const
{
    // Reads the active grid only. With nothing selected, the current row alone is the span.
    const QItemSelection selection = grid(activeTable())->selectionModel()->selection();
    if (selection.isEmpty()) {
        const int r = currentRow();
        return {r, r};
    }
    int top = std::numeric_limits<int>::max();
    int bottom = 0;
    // Takes the highest top and lowest bottom over all ranges, converted to 1-based rows. Model
    // ranges 2–3 and 6–6 give {3, 7}.
    for (const QItemSelectionRange &range : selection) {
        top = std::min(top, range.top() + 1);
        bottom = std::max(bottom, range.bottom() + 1);
    }
    return {top, bottom};
}

void TForm1::setCurrentCell(TableKind kind, int row, int column)
{
    QTableView *view = grid(kind);
    // Rows above rowCount or below 1 give an invalid index. The call then does nothing, and the
    // cursor stays where it was.
    const QModelIndex index = model(kind)->index(row - 1, std::clamp(column, 0, zolix::ColumnCount - 1));
    if (!index.isValid())
        return;
    // ClearAndSelect leaves the new current cell as the only selected cell.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index);
}

void TForm1::selectRows(TableKind kind, int top, int bottom)
{
    CatalogueTableModel *m = model(kind);
    // The current cell is set first because its ClearAndSelect would wipe a range selected before
    // it. The span is then selected across every column.
    setCurrentCell(kind, top, 0);
    const QItemSelection range(m->index(top - 1, 0), m->index(bottom - 1, zolix::ColumnCount - 1));
    grid(kind)->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void TForm1::placeCursor(TableKind kind, int row)
{
    const QModelIndex current = grid(kind)->currentIndex();
    // Changes only the row; the column the user was in is kept, or column 0 when there was none.
    setCurrentCell(kind, std::clamp(row, 1, m_catalogue.table(kind).rowCount()),
                   current.isValid() ? current.column() : 0);
}

// --- File menu ----------------------------------------------------------------------------

void TForm1::clearCatalogue(bool zeroSize)
{
    // New passes true and Close passes false. The undo history goes, because its steps belong to
    // the catalogue just dropped.
    m_catalogue.clear(zeroSize);
    m_undo->clear();
    // An empty file name gives the plain title and a clean state.
    setCurrentFile(QString());
    // Told before the cursors move, so listeners reset first.
    emit catalogueCleared();
    for (TableKind kind : zolix::AllTableKinds)
        placeCursor(kind, 1);
}

void TForm1::NewbtnClick()
{
    // Modified and unmodified catalogues take different questions, and only one of them is ever
    // shown.
    if (isModified()) {
        // The save question already asks whether the changes may go.
        if (!maybeSave())
            return;
    } else {
        // The question has one text only, English in both interface languages.
        const auto answer = m_services.dialogs.warning(this, QString(), tr("Are you sure to reset?"),
                                                       QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }
    // Passes true, as FormCreate does at start-up.
    clearCatalogue(true);
}

void TForm1::Close1Click()
{
    if (isModified()) {
        // Unsaved changes are dropped only when the user says so or once they are saved.
        if (!maybeSave())
            return;
    } else {
        // Nothing would be lost: the save dialog is offered and the tables cleared whatever
        // the user does with it.
        SaveZOL();
    }
    // Reached after a save, an accepted discard, or the save picker in the unmodified case,
    // whether that save was done or cancelled.
    clearCatalogue(false);
}

void TForm1::Exit1Click()
{
    // Goes through closeEvent, so the save question is asked once, there.
    close();
}

void TForm1::LoadbtnClick()
{
    // Asked before the picker, so cancelling the question never shows the picker.
    if (!maybeSave())
        return;
    const QString name = m_services.dialogs.openFileName(
        this, tr("Load ZOL file..."),
        zolix::platform::StartFolder::resolve(m_currentFile, QString::fromLatin1(CataloguePicker)), zolFilter(),
        QStringLiteral("zol"));
    // Called whatever the user chose, before checking whether a file was picked.
    zolix::platform::StartFolder::remember(name, QString::fromLatin1(CataloguePicker));
    const QFileInfo file(name);
    // A cancelled picker or a name that is not an existing regular file leaves everything as it
    // was.
    if (name.isEmpty() || !file.isFile())
        return;
    LoadZOL(file.absoluteFilePath());
}

void TForm1::Open1Click()
{
    // Menu and toolbar take the same path.
    LoadbtnClick();
}

void TForm1::SavebtnClick()
{
    SaveZOL();
}

void TForm1::Save1Click()
{
    SaveZOL();
}

bool TForm1::LoadZOL(const QString &path)
{
    // The reader is all or nothing and never writes the user's file: when the file cannot be
    // read, the catalogue on screen stays as it was, title included.
    zolix::Status loaded;
    {
        // Read on the job's worker into a catalogue of its own; the one on screen changes only
        // once the whole file has been read.
        zolix::Catalogue read;
        // Stays hidden for m_progressDelayMs, so a quick load shows no window. It closes when this
        // block ends.
        platform::LoadingProgress progress(plainTitle(), tr("Opening the catalogue…"), this, m_progressDelayMs);
        // The worker fills only the local catalogue, so m_catalogue is never half loaded.
        zolix::TaskJob job([&](const zolix::TaskJob::Progress &step) {
            return zolix::CatalogueFile::loadEditor(path, read, nullptr, step);
        });
        progress.watch(job);
        // Waits here until the job has finished, whether it succeeded or failed.
        job.exec();
        loaded = job.status();
        // The screen's catalogue is replaced in one move, and only on success.
        if (loaded.ok())
            m_catalogue = std::move(read);
    }
    if (!loaded.ok()) {
        // A file of the wrong format gets a message naming it; any other failure shows the
        // reader's own message.
        m_services.dialogs.error(this, QString(),
                                 loaded.kind() == zolix::ErrorKind::WrongFormat
                                     ? tr("%1 is not a catalogue file.").arg(QDir::toNativeSeparators(path))
                                     : loaded.message());
        return false;
    }
    // After a load the history and modified mark start afresh. The new file becomes current and
    // goes onto the recent list. The glyph follows the file's music loop, and each cursor goes
    // back to row 1.
    emit catalogueCleared();
    m_undo->clear();
    setCurrentFile(path);
    showMusicGlyph();
    for (TableKind kind : zolix::AllTableKinds)
        placeCursor(kind, 1);
    return true;
}

bool TForm1::SaveZOL()
{
    // The picker opens on every save, even when a file is already current. Save and Save As are
    // one command.
    const QString chosen = m_services.dialogs.saveFileName(
        this, tr("Save ZOL file..."),
        zolix::platform::StartFolder::resolve(m_currentFile, QString::fromLatin1(CataloguePicker)), zolFilter(),
        QStringLiteral("zol"));
    zolix::platform::StartFolder::remember(chosen, QString::fromLatin1(CataloguePicker));
    // An empty name means the picker was cancelled. The false return makes maybeSave and
    // MakeShbtnClick stop.
    if (chosen.isEmpty())
        return false;
    const QString name = QFileInfo(chosen).absoluteFilePath();
    // Asks about an existing file only after the picker, and only No stops the save.
    if (QFileInfo::exists(name)
        && m_services.dialogs.warning(this, QString(), tr("File Exists: Overwrite?"),
                                      QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No)
        return false;
    // The file is replaced only once the new one is complete; a failed save keeps the former
    // file and the former title.
    zolix::Status saved;
    {
        // The worker reads the catalogue while this thread waits in the job's loop, which takes
        // no user input: nothing can change it meanwhile.
        platform::LoadingProgress progress(plainTitle(), tr("Saving the catalogue…"), this, m_progressDelayMs);
        // The worker reads m_catalogue directly, with no copy.
        zolix::TaskJob job([&](const zolix::TaskJob::Progress &step) {
            return zolix::CatalogueFile::save(m_catalogue, name, step);
        });
        progress.watch(job);
        job.exec();
        saved = job.status();
    }
    if (!saved.ok()) {
        m_services.dialogs.error(this, QString(), saved.message());
        return false;
    }
    // The current file, the clean state and the recent list change only after a successful save.
    setCurrentFile(name);
    return true;
}

void TForm1::MakeShbtnClick()
{
    // Without a hook the command does nothing, and no question is asked.
    if (!m_makeShellHook)
        return;
    // The medium takes the catalogue from its file: changes on screen only would be missing.
    if (isModified()) {
        switch (m_services.dialogs.question(
            this, QString(), tr("The medium is made from the saved catalogue file. Save your changes first?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        // A cancelled or failed save stops here, so no medium is made from an old file.
        case QMessageBox::Yes:
            if (!SaveZOL())
                return;
            break;
        // No goes on with the file as it already is on disk.
        case QMessageBox::No: break;
        default: return;
        }
    }
    m_makeShellHook();
}

// --- Help menu ----------------------------------------------------------------------------

void TForm1::HelpbtnClick()
{
    const QFileInfo help(m_helpFile);
    // Checked first, so a missing manual gets its own message rather than a browser error.
    if (!help.isFile()) {
        m_services.dialogs.error(this, QString(),
                                 tr("The help file %1 cannot be found.").arg(QDir::toNativeSeparators(m_helpFile)));
        return;
    }
    QUrl url = QUrl::fromLocalFile(help.absoluteFilePath());
    // Opens the manual at its "topic1" anchor.
    url.setFragment(QStringLiteral("topic1"));
    if (!m_services.browser.open(url)) {
        // Without a browser the manual is still there to be read: say where.
        m_services.dialogs.info(this, QString(),
                                tr("No web browser could show the manual. You can open it yourself: %1")
                                    .arg(QDir::toNativeSeparators(help.absoluteFilePath())));
    }
}

void TForm1::Contents1Click()
{
    HelpbtnClick();
}

void TForm1::About1Click()
{
    // The banner starts again on each opening, because the dialog is kept and reused.
    m_about->restartBanner();
    m_about->exec();
}

void TForm1::openWebPage(const QUrl &url)
{
    // A failure here shows nothing, unlike the manual.
    m_services.browser.open(url);
}

void TForm1::MainPage1Click()
{
    openWebPage(zolix::platform::WebPages::editorPage(zolix::platform::WebPages::Page::Home));
}

void TForm1::ContactPage1Click()
{
    openWebPage(zolix::platform::WebPages::editorPage(zolix::platform::WebPages::Page::Contact));
}

void TForm1::ProductPage1Click()
{
    openWebPage(zolix::platform::WebPages::editorPage(zolix::platform::WebPages::Page::Product));
}

// --- Table commands -----------------------------------------------------------------------

void TForm1::AddbtnClick()
{
    // Table and row are read before the change runs, so the lambda acts on the row the user was
    // on.
    const TableKind kind = activeTable();
    const int r = currentRow();
    changeCatalogue(tr("Insert"), [&] {
        // A refused insert warns inside the change and alters nothing, so no undo step is
        // recorded.
        if (const zolix::Status inserted = m_catalogue.table(kind).insertBlankRow(r); !inserted.ok()) {
            m_services.dialogs.warning(this, QString(), inserted.message());
            return;
        }
        placeCursor(kind, zolix::CursorMove::afterInsert(r));
    });
}

void TForm1::DelbtnClick()
{
    const TableKind kind = activeTable();
    const int r = currentRow();
    changeCatalogue(tr("Delete"), [&] {
        // Goes through the catalogue, not the table. The cursor then moves to the row CursorMove
        // picks for the new row count.
        m_catalogue.removeRow(kind, r);
        placeCursor(kind, zolix::CursorMove::afterDelete(r, m_catalogue.table(kind).rowCount()));
    });
}

void TForm1::upbtnClick()
{
    const TableKind kind = activeTable();
    const int r = currentRow();
    // At the top row afterUp returns the row itself. The command then stops early, with no swap
    // and no undo step.
    const int to = zolix::CursorMove::afterUp(r);
    if (to == r)
        return;
    changeCatalogue(tr("Up"), [&] {
        m_catalogue.table(kind).swapRows(r, to);
        placeCursor(kind, to);
    });
}

void TForm1::downbtnClick()
{
    const TableKind kind = activeTable();
    const int r = currentRow();
    // At the last row afterDown returns the row itself, so nothing changes.
    const int to = zolix::CursorMove::afterDown(r, m_catalogue.table(kind).rowCount());
    if (to == r)
        return;
    changeCatalogue(tr("Down"), [&] {
        m_catalogue.table(kind).swapRows(r, to);
        placeCursor(kind, to);
    });
}

void TForm1::SortbtnClick()
{
    BubbleSort();
}

void TForm1::BubbleSort()
{
    // The rows move with their pictures; the cursor keeps its position, not its row. A table
    // already in order is left as it is: nothing to undo, nothing to save.
    const TableKind kind = activeTable();
    // Runs on the active table only.
    changeCatalogue(tr("Sort"), [&] { m_catalogue.table(kind).bubbleSort(); });
}

// Without a hook nothing happens. The hook's work runs inside changeCatalogue, so everything it
// changes is one "Edit" step.
void TForm1::editRow(TableKind kind, int row)
{
    // The dialog changes the row itself; a picture it loads or removes is a change even when
    // the dialog is then cancelled, so what counts is the catalogue, not the button.
    if (m_editRowHook)
        changeCatalogue(tr("Edit"), [&] { m_editRowHook(kind, row); });
}
void TForm1::IEButton2Click()
{
    Edit1Click();
}

void TForm1::Edit1Click()
{
    editRow(activeTable(), currentRow());
}

void TForm1::GrigliaGDblClickCell(int row, int /*column*/)
{
    // Any column opens the row; the title row is not a row to edit.
    const TableKind kind = activeTable();
    // Rows outside the table, such as one below the last, open nothing.
    if (!m_catalogue.table(kind).isValidRow(row))
        return;
    editRow(kind, row);
}

// True means the key was used. eventFilter then swallows it, so the view does not also act on
// Enter, Insert or Delete.
bool TForm1::GrigliaGKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Edit1Click(); return true;
    case Qt::Key_Insert: AddbtnClick(); return true;
    case Qt::Key_Delete: DelbtnClick(); return true;
    default: return false;
    }
}

void TForm1::GrigliaGMouseUp(Qt::MouseButton button, const QPoint &pos)
{
    // Only the right button opens the popup.
    if (button != Qt::RightButton)
        return;
    // Window position plus the point in view coordinates, plus GridMenuDrop below. With the window
    // at (200, 150) and pos (30, 40), the popup opens at (230, 290).
    const QPoint point(x() + pos.x(), y() + pos.y() + GridMenuDrop);
    m_gridMenu->popup(point);
    emit gridMenuOpened(point);
}

void TForm1::GridMenuKey()
{
    // From the keyboard the popup opens on the current cell, where the user's eyes are.
    QTableView *view = grid(activeTable());
    // With no current cell the rect is invalid, so the popup falls back to the viewport's top-left
    // corner.
    QRect cell = view->visualRect(view->currentIndex());
    if (!cell.isValid())
        cell = QRect(QPoint(0, 0), QSize(1, 1));
    const QPoint point = view->viewport()->mapToGlobal(cell.bottomLeft());
    m_gridMenu->popup(point);
    emit gridMenuOpened(point);
}

void TForm1::RemoveImages1Click()
{
    const TableKind kind = activeTable();
    // The span is read before the change runs, and the loop releases pictures from top to bottom.
    const auto [top, bottom] = selectedRows();
    changeCatalogue(tr("Remove Images"), [&] {
        for (int r = top; r <= bottom; ++r)
            m_catalogue.releasePicture(kind, r);
    });
}

void TForm1::Remove1subdirectorylevel1Click()
{
    const TableKind kind = activeTable();
    // The reference is taken outside the lambda, so the change edits the same table object the
    // lambda captures.
    CatalogueTable &table = m_catalogue.table(kind);
    const auto [top, bottom] = selectedRows();
    changeCatalogue(tr("Remove first subdir"), [&] {
        for (int r = top; r <= bottom; ++r) {
            const QString path = table.cell(r, zolix::Path);
            const QString shorter = zolix::MediumPath::withoutFirstFolder(path);
            // Only rows whose path gets shorter are written. A selection where no path shortens
            // records no undo step.
            if (shorter != path)
                table.setCell(r, zolix::Path, shorter);
        }
    });
}

void TForm1::MusicbtnClick()
{
    // The glyph is redrawn inside the change, so the button shows the new state at once.
    // applyState redraws it again on undo and redo.
    changeCatalogue(tr("MusicLoop"), [this] {
        m_catalogue.setMusicLoop(!m_catalogue.musicLoop());
        showMusicGlyph();
    });
}

void TForm1::insdirbtnClick()
{
    // The whole dialog-driven import is one "Ins.Dir" step. A cancelled dialog adds nothing and
    // records nothing.
    if (m_insDirHook)
        changeCatalogue(tr("Ins.Dir"), [this] { m_insDirHook(); });
}

void TForm1::DroppedFilesDroped(const QStringList &names)
{
    // Every row a drop adds undoes as one "Drop" step.
    if (m_dropHook)
        changeCatalogue(tr("Drop"), [&] { m_dropHook(names); });
}

// --- Edit menu ----------------------------------------------------------------------------

void TForm1::UndoClick()
{
    m_undo->undo();
}

void TForm1::RedoClick()
{
    m_undo->redo();
}

// Each row carries its picture along, in table order from top to bottom.
QList<ClipboardRow> TForm1::selectedClipboardRows() const
{
    const TableKind kind = activeTable();
    const auto [top, bottom] = selectedRows();
    QList<ClipboardRow> rows;
    for (int r = top; r <= bottom; ++r)
        rows.append({m_catalogue.table(kind).entry(r), m_catalogue.picture(kind, r)});
    return rows;
}

void TForm1::CopyRowsClick()
{
    // Replaces whatever the clipboard held.
    QGuiApplication::clipboard()->setMimeData(RowClipboard::toMimeData(selectedClipboardRows()));
}

void TForm1::CutRowsClick()
{
    const TableKind kind = activeTable();
    const auto [top, bottom] = selectedRows();
    // Copied before the removal, while the rows still exist.
    CopyRowsClick();
    changeCatalogue(tr("Cut Rows"), [&] {
        // Removes from the bottom up so the row numbers still to go stay valid. top 3 and bottom 5
        // remove rows 5, 4 and 3.
        for (int r = bottom; r >= top; --r)
            m_catalogue.removeRow(kind, r);
        // placeCursor clamps, so cutting the last rows lands on the new last row.
        placeCursor(kind, top);
    });
}

void TForm1::PasteRowsClick()
{
    QList<ClipboardRow> rows;
    // Any clipboard content that is not rows in this format is refused with a warning, and nothing
    // changes.
    if (!RowClipboard::fromMimeData(QGuiApplication::clipboard()->mimeData(), &rows)) {
        m_services.dialogs.warning(this, QString(), tr("The clipboard holds no catalogue rows to paste."));
        return;
    }
    pasteRows(rows);
}

bool TForm1::pasteRows(const QList<ClipboardRow> &rows)
{
    if (rows.isEmpty())
        return false;
    const TableKind kind = activeTable();
    CatalogueTable &table = m_catalogue.table(kind);
    // A table that is one blank row holds nothing yet: the rows take its place.
    const bool empty = table.rowCount() == 1 && table.entry(1).isBlank() && table.slot(1) == -1;
    // The blank row will be dropped, so the room needed is one less. Pasting 3 rows into an empty
    // table asks canAdd for 2.
    if (const zolix::Status room = table.canAdd(int(rows.size()) - (empty ? 1 : 0)); !room.ok()) {
        m_services.dialogs.warning(this, QString(), room.message());
        return false;
    }
    // The rows go in at the current row, as Insert puts a blank row there.
    const int at = empty ? 1 : currentRow();
    return changeCatalogue(tr("Paste Rows"), [&] {
        for (int i = 0; i < rows.size(); ++i) {
            const int r = at + i;
            // A refused insert ends the paste there. Rows already in stay, and they still make one
            // undo step.
            if (!table.insertBlankRow(r))
                return;
            table.setEntry(r, rows.at(i).entry);
            // Rows copied without a picture get none attached.
            if (!rows.at(i).picture.isEmpty())
                m_catalogue.attachPicture(kind, r, rows.at(i).picture);
        }
        // The blank row has been pushed below the pasted rows to the last place. With 3 rows
        // pasted it sits at row 4, which equals rowCount.
        if (empty)
            m_catalogue.removeRow(kind, table.rowCount());
        // The pasted rows end up selected, ready for a further cut or copy.
        selectRows(kind, at, at + int(rows.size()) - 1);
    });
}

void TForm1::FindClick()
{
    m_find->setStatus(QString());
    m_find->showFind();
}

void TForm1::FindNextClick()
{
    // With no search text, Find Next opens the dialog rather than searching for nothing.
    if (m_find->text().isEmpty()) {
        FindClick();
        return;
    }
    const int rows = m_catalogue.table(activeTable()).rowCount();
    // Starts one row past the current one and wraps. With 10 rows, row 4 starts at 5 and row 10
    // starts at 1.
    findFrom(currentRow() % rows + 1, false);
}

void TForm1::findFrom(int row, bool fromStart)
{
    const TableKind kind = activeTable();
    const QString text = m_find->text();
    if (text.isEmpty()) {
        m_find->setStatus(QString());
        return;
    }
    // A result of 0 means no row holds the text.
    const int found = RowFinder::find(m_catalogue.table(kind), text, row);
    if (found == 0) {
        m_find->setStatus(tr("No row holds “%1”.").arg(text));
        return;
    }
    // Only Find Next reports a wrap. A start at row 8 that finds row 3 has gone past the end and
    // on from row 1.
    const bool wrapped = !fromStart && found < row;
    m_find->setStatus(wrapped ? tr("Row %1: the search went on from the first row.").arg(found) : QString());
    placeCursor(kind, found);
}

void TForm1::OpenRecentClick(const QString &path)
{
    // A missing file is taken off the list and the menu rebuilt before the warning, and no save
    // question is asked.
    if (!QFileInfo(path).isFile()) {
        if (m_settings)
            m_settings->removeRecentFile(path);
        refreshRecentMenu();
        m_services.dialogs.warning(
            this, QString(),
            tr("The catalogue %1 is no longer there. It has been taken off the recent catalogues.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Checked only after the file is known to exist, so the user is never asked to save for a load
    // that cannot happen.
    if (!maybeSave())
        return;
    LoadZOL(path);
}

bool TForm1::openDroppedCatalogue(const QStringList &names)
{
    // A catalogue dropped on the window is opened, not added as a row.
    for (const QString &name : names) {
        // The names come with native separators from namesFromDrop and are turned back before
        // QFileInfo reads them.
        const QFileInfo file(QDir::fromNativeSeparators(name));
        // The suffix is matched in any case. The first .zol file wins and the other names are
        // ignored, with no rows added.
        if (file.isFile() && file.suffix().compare(QLatin1String("zol"), Qt::CaseInsensitive) == 0) {
            if (maybeSave())
                LoadZOL(file.absoluteFilePath());
            // True even when the user cancels the save question, so the drop adds no rows in that
            // case either.
            return true;
        }
    }
    return false;
}

// --- Keys, mouse and drops on the grids ---------------------------------------------------

bool TForm1::acceptsDrop(const QEvent *event) const
{
    // DragEnter and DragMove events are QDropEvent subclasses too, so the cast holds for all three
    // event types this is called with.
    const QMimeData *data = static_cast<const QDropEvent *>(event)->mimeData();
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // One local file is enough to accept the drop. Non-local URLs in it are dropped later by
    // namesFromDrop.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); });
}

bool TForm1::isGrid(const QObject *watched) const
{
    // Matches the views themselves, not their viewports, since key and context-menu events go to
    // the view.
    return std::any_of(zolix::AllTableKinds.begin(), zolix::AllTableKinds.end(),
                       [this, watched](TableKind kind) { return watched == grid(kind); });
}

bool TForm1::gridKeyPress(const QKeyEvent *key)
{
    // The Menu key and Shift+F10 open the popup from the keyboard.
    if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
        GridMenuKey();
        return true;
    }
    // With Shift or Ctrl, Insert and Delete are the clipboard's keys.
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && GrigliaGKeyDown(key->key());
}

bool TForm1::gridRightButton(const QObject *viewport, const QMouseEvent *mouse)
{
    if (mouse->button() != Qt::RightButton)
        return false;
    // Finds the grid whose viewport got the event. Every right-button event there is swallowed so
    // the view does not move the selection.
    for (TableKind kind : zolix::AllTableKinds) {
        QTableView *view = grid(kind);
        if (viewport != view->viewport())
            continue;
        // The right button leaves the selection alone: the popup's commands act on it.
        if (mouse->type() == QEvent::MouseButtonRelease)
            GrigliaGMouseUp(Qt::RightButton, view->viewport()->mapTo(view, mouse->position().toPoint()));
        return true;
    }
    return false;
}

void TForm1::dragOver(QDropEvent *drag)
{
    // Accepting on both enter and move keeps the drop cursor allowed all the way across the
    // target.
    if (acceptsDrop(drag))
        drag->acceptProposedAction();
    else
        drag->ignore();
}

void TForm1::dropped(QDropEvent *drop)
{
    // Checked again at drop time, because the drag's data decides and not what happened during the
    // move.
    if (!acceptsDrop(drop)) {
        drop->ignore();
        return;
    }
    drop->acceptProposedAction();
    // The names go to the handler last-first: the reverse of the order the system lists them in.
    const QStringList names = namesFromDrop(drop->mimeData()->urls());
    // A catalogue in the drop is opened instead of adding rows.
    if (!openDroppedCatalogue(names))
        DroppedFilesDroped(names);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Unhandled keys fall through to the default filter and reach the view as usual.
        if (isGrid(watched) && gridKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::ContextMenu:
        // The platform may turn the Menu key into a context-menu request of its own.
        if (isGrid(watched) && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            GridMenuKey();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (gridRightButton(watched, static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // The property check limits drag handling to the targets marked in the constructor.
        if (watched->property(DropTargetProperty).toBool()) {
            dragOver(static_cast<QDropEvent *>(event));
            return true;
        }
        break;
    case QEvent::Drop:
        if (watched->property(DropTargetProperty).toBool()) {
            dropped(static_cast<QDropEvent *>(event));
            return true;
        }
        break;
    default: break;
    }
    // Events not taken above go on to their widget.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zolix::editor
