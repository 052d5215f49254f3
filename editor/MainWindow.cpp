#include "MainWindow.h"

#include "AboutBox.h"
#include "CatalogueFile.h"
#include "CatalogueTableModel.h"
#include "Centre.h"
#include "CursorMove.h"
#include "Glyphs.h"
#include "GridDelegate.h"
#include "KeyboardAccess.h"
#include "LoadingProgress.h"
#include "MediumPath.h"
#include "QtTranslations.h"
#include "StartFolder.h"
#include "WebPages.h"
#include "ui_MainWindow.h"

#include <QApplication>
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
#include <QTranslator>

#include <algorithm>

namespace zolix::editor {

using zolix::CatalogueTable;
using zolix::TableKind;

namespace {

constexpr int ClientWidth = 556;
constexpr int ClientHeight = 313;
constexpr int RowHeight = 15;
constexpr std::array<int, zolix::ColumnCount> ColumnWidths{103, 124, 48, 73, 72, 32, 62};
constexpr int ToolGlyphSize = 24;
constexpr int RowGlyphSize = 18;
// The popup opens this far below the pointer, clear of the row it was opened on.
constexpr int GridMenuDrop = 100;
const char DropTargetProperty[] = "zolixDropTarget";
const char TranslationFile[] = ":/i18n/zolixmaker_it.qm";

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

    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("GridMenu"));
    m_gridMenu->addAction(m_ui->Edit1);
    m_gridMenu->addSeparator();
    m_gridMenu->addAction(m_ui->RemoveImages1);
    m_gridMenu->addAction(m_ui->Remove1subdirectorylevel1);

    // Files dropped on the tab strip or on a table become rows of the active table.
    for (QWidget *target :
         {static_cast<QWidget *>(m_ui->PageControl1), static_cast<QWidget *>(m_ui->PageControl1->tabBar()),
          m_ui->TabSheet1, m_ui->TabSheet2, m_ui->TabSheet3, m_ui->GrigliaG->viewport(), m_ui->GrigliaU->viewport(),
          m_ui->GrigliaO->viewport()}) {
        target->setAcceptDrops(true);
        target->setProperty(DropTargetProperty, true);
        target->installEventFilter(this);
    }

    m_about = new TForm3(this);
    nameControls();

    connectCommands();

    // A fixed client area below the menu bar.
    m_ui->centralwidget->setFixedSize(ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    zolix::platform::centreOnScreen(this);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    m_helpFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZOLIXMaker.html"));
    m_italiano = false;
    m_catalogue.setMusicLoop(true);
    showMusicGlyph();
    // Every table starts as one blank row reading "0" under Size(MB), every slot empty.
    m_catalogue.clear(true);
    for (TableKind kind : zolix::AllTableKinds)
        placeCursor(kind, 1);
    setActiveTable(TableKind::Games);
    updateTitle();
}

void TForm1::setupGrid(TableKind kind, QTableView *view)
{
    auto *model = new CatalogueTableModel(m_catalogue, kind, this);
    m_models[zolix::tableIndex(kind)] = model;
    view->setModel(model);
    view->setItemDelegate(new GridDelegate(view));
    view->setFont(gridFont());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView *titles = view->horizontalHeader();
    titles->setFont(gridFont());
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);
    titles->setMinimumSectionSize(8);
    titles->setFixedHeight(RowHeight + 2);
    for (int c = 0; c < zolix::ColumnCount; ++c)
        titles->resizeSection(c, ColumnWidths[c]);

    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // The current row's Name is painted apart, so the whole column repaints when it moves.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view->viewport(),
            qOverload<>(&QWidget::update));
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { GrigliaGDblClickCell(index.row() + 1, index.column()); });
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
    if (argument.toUpper() == QLatin1String("ITA"))
        CheckItaliano();
    if (QFileInfo(argument).isFile() && maybeSave())
        LoadZOL(argument);
}

void TForm1::CheckItaliano()
{
    m_italiano = true;
    if (!m_translator) {
        // Installed once for the whole run; there is no way back to English.
        m_translator = std::make_unique<QTranslator>();
        if (m_translator->load(QString::fromLatin1(TranslationFile)))
            QCoreApplication::installTranslator(m_translator.get());
        platform::installQtItalian();
    }
    // Every window of the editor re-reads its texts now, before the user can act, so that each
    // dialog is Italian from its first use: the language-change events the translator posted
    // are delivered at once, and windows that offer a retranslateUi() slot are called directly
    // (a window reached both ways simply does it twice).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    retranslateUi();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w != this && w->metaObject()->indexOfMethod("retranslateUi()") >= 0)
            QMetaObject::invokeMethod(w, "retranslateUi", Qt::DirectConnection);
    }
}

void TForm1::retranslateUi()
{
    m_ui->retranslateUi(this);
    for (CatalogueTableModel *model : m_models)
        model->retranslate();
    nameControls();
    updateTitle();
}

void TForm1::nameControls()
{
    // Each grid is known by its tab's caption, a glyph-only button by its tip.
    for (int page = 0; page < m_ui->PageControl1->count(); ++page) {
        if (auto *view = m_ui->PageControl1->widget(page)->findChild<QTableView *>())
            view->setAccessibleName(m_ui->PageControl1->tabText(page).remove(QLatin1Char('&')));
    }
    zolix::platform::nameControlsFromTips(this);
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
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
    const QString title = m_currentFile.isEmpty() ? plainTitle() : titleFor(m_currentFile);
    setWindowTitle(m_modified ? QLatin1Char('*') + title : title);
}

void TForm1::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    updateTitle();
}

void TForm1::markModified()
{
    setModified(true);
}

int TForm1::totalRows() const
{
    int rows = 0;
    for (TableKind kind : zolix::AllTableKinds)
        rows += m_catalogue.table(kind).rowCount();
    return rows;
}

bool TForm1::maybeSave()
{
    if (!m_modified)
        return true;
    const QString text = m_currentFile.isEmpty() ? tr("Save changes to the new catalogue?")
                                                 : tr("Save changes to %1?").arg(QFileInfo(m_currentFile).fileName());
    switch (m_services.dialogs.question(this, QString(), text,
                                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save: return SaveZOL();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void TForm1::showMusicGlyph()
{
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
    return m_ui->GrigliaG;
}

CatalogueTableModel *TForm1::model(TableKind kind) const
{
    return m_models[zolix::tableIndex(kind)];
}

TableKind TForm1::activeTable() const
{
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
    const QModelIndex current = grid(kind)->currentIndex();
    const int rows = m_catalogue.table(kind).rowCount();
    return std::clamp(current.isValid() ? current.row() + 1 : 1, 1, rows);
}

std::pair<int, int> TForm1::selectedRows() const
{
    const QItemSelection selection = grid(activeTable())->selectionModel()->selection();
    if (selection.isEmpty()) {
        const int r = currentRow();
        return {r, r};
    }
    int top = std::numeric_limits<int>::max();
    int bottom = 0;
    for (const QItemSelectionRange &range : selection) {
        top = std::min(top, range.top() + 1);
        bottom = std::max(bottom, range.bottom() + 1);
    }
    return {top, bottom};
}

void TForm1::setCurrentCell(TableKind kind, int row, int column)
{
    QTableView *view = grid(kind);
    const QModelIndex index = model(kind)->index(row - 1, std::clamp(column, 0, zolix::ColumnCount - 1));
    if (!index.isValid())
        return;
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index);
}

void TForm1::selectRows(TableKind kind, int top, int bottom)
{
    CatalogueTableModel *m = model(kind);
    setCurrentCell(kind, top, 0);
    const QItemSelection range(m->index(top - 1, 0), m->index(bottom - 1, zolix::ColumnCount - 1));
    grid(kind)->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void TForm1::placeCursor(TableKind kind, int row)
{
    const QModelIndex current = grid(kind)->currentIndex();
    setCurrentCell(kind, std::clamp(row, 1, m_catalogue.table(kind).rowCount()),
                   current.isValid() ? current.column() : 0);
}

// --- File menu ----------------------------------------------------------------------------

void TForm1::clearCatalogue(bool zeroSize)
{
    m_currentFile.clear();
    m_modified = false;
    updateTitle();
    m_catalogue.clear(zeroSize);
    emit catalogueCleared();
    for (TableKind kind : zolix::AllTableKinds)
        placeCursor(kind, 1);
}

void TForm1::NewbtnClick()
{
    if (m_modified) {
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
    clearCatalogue(true);
}

void TForm1::Close1Click()
{
    if (m_modified) {
        // Unsaved changes are dropped only when the user says so or once they are saved.
        if (!maybeSave())
            return;
    } else {
        // Nothing would be lost: the save dialog is offered and the tables cleared whatever
        // the user does with it.
        SaveZOL();
    }
    clearCatalogue(false);
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::LoadbtnClick()
{
    if (!maybeSave())
        return;
    const QString name = m_services.dialogs.openFileName(this, tr("Load ZOL file..."),
                                                         zolix::platform::StartFolder::resolve(m_currentFile),
                                                         zolFilter(), QStringLiteral("zol"));
    zolix::platform::StartFolder::remember(name);
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return;
    LoadZOL(name);
}

void TForm1::Open1Click()
{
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
    QString error;
    bool loaded = false;
    bool notCatalogue = false;
    {
        platform::LoadingProgress progress(plainTitle(), tr("Opening the catalogue…"), this, m_progressDelayMs);
        loaded = zolix::CatalogueFile::loadEditor(
            path, m_catalogue, &error, nullptr, [&progress](qint64 done, qint64 total) { progress.step(done, total); },
            &notCatalogue);
    }
    if (!loaded) {
        if (notCatalogue)
            error = tr("%1 is not a catalogue file.").arg(QDir::toNativeSeparators(path));
        m_services.dialogs.error(this, QString(), error);
        return false;
    }
    emit catalogueCleared();
    m_currentFile = path;
    m_modified = false;
    updateTitle();
    showMusicGlyph();
    for (TableKind kind : zolix::AllTableKinds)
        placeCursor(kind, 1);
    return true;
}

bool TForm1::SaveZOL()
{
    const QString name = m_services.dialogs.saveFileName(this, tr("Save ZOL file..."),
                                                         zolix::platform::StartFolder::resolve(m_currentFile),
                                                         zolFilter(), QStringLiteral("zol"));
    zolix::platform::StartFolder::remember(name);
    if (name.isEmpty())
        return false;
    if (QFileInfo::exists(name)
        && m_services.dialogs.warning(this, QString(), tr("File Exists: Overwrite?"),
                                      QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No)
        return false;
    // The file is replaced only once the new one is complete; a failed save keeps the former
    // file and the former title.
    QString error;
    bool saved = false;
    {
        platform::LoadingProgress progress(plainTitle(), tr("Saving the catalogue…"), this, m_progressDelayMs);
        saved = zolix::CatalogueFile::save(m_catalogue, name, &error,
                                           [&progress](qint64 done, qint64 total) { progress.step(done, total); });
    }
    if (!saved) {
        m_services.dialogs.error(this, QString(), error);
        return false;
    }
    m_currentFile = name;
    m_modified = false;
    updateTitle();
    return true;
}

void TForm1::MakeShbtnClick()
{
    if (m_makeShellHook)
        m_makeShellHook();
}

// --- Help menu ----------------------------------------------------------------------------

void TForm1::HelpbtnClick()
{
    const QFileInfo help(m_helpFile);
    if (!help.isFile()) {
        m_services.dialogs.error(this, QString(),
                                 tr("The help file %1 cannot be found.").arg(QDir::toNativeSeparators(m_helpFile)));
        return;
    }
    QUrl url = QUrl::fromLocalFile(help.absoluteFilePath());
    url.setFragment(QStringLiteral("topic1"));
    m_services.browser.open(url);
}

void TForm1::Contents1Click()
{
    HelpbtnClick();
}

void TForm1::About1Click()
{
    m_about->restartBanner();
    m_about->exec();
}

void TForm1::openWebPage(const QUrl &url)
{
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
    const TableKind kind = activeTable();
    const int r = currentRow();
    QString error;
    if (!m_catalogue.table(kind).insertBlankRow(r, &error)) {
        m_services.dialogs.warning(this, QString(), error);
        return;
    }
    placeCursor(kind, zolix::CursorMove::afterInsert(r));
    markModified();
}

void TForm1::DelbtnClick()
{
    const TableKind kind = activeTable();
    const int r = currentRow();
    m_catalogue.removeRow(kind, r);
    placeCursor(kind, zolix::CursorMove::afterDelete(r, m_catalogue.table(kind).rowCount()));
    markModified();
}

void TForm1::upbtnClick()
{
    const TableKind kind = activeTable();
    const int r = currentRow();
    const int to = zolix::CursorMove::afterUp(r);
    if (to == r)
        return;
    m_catalogue.table(kind).swapRows(r, to);
    placeCursor(kind, to);
    markModified();
}

void TForm1::downbtnClick()
{
    const TableKind kind = activeTable();
    const int r = currentRow();
    const int to = zolix::CursorMove::afterDown(r, m_catalogue.table(kind).rowCount());
    if (to == r)
        return;
    m_catalogue.table(kind).swapRows(r, to);
    placeCursor(kind, to);
    markModified();
}

void TForm1::SortbtnClick()
{
    BubbleSort();
}

void TForm1::BubbleSort()
{
    // The rows move with their pictures; the cursor keeps its position, not its row.
    const TableKind kind = activeTable();
    m_catalogue.table(kind).bubbleSort();
    markModified();
}

void TForm1::editRow(TableKind kind, int row)
{
    if (m_editRowHook && m_editRowHook(kind, row))
        markModified();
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
    if (!m_catalogue.table(kind).isValidRow(row))
        return;
    editRow(kind, row);
}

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
    if (button != Qt::RightButton)
        return;
    const QPoint point(x() + pos.x(), y() + pos.y() + GridMenuDrop);
    m_gridMenu->popup(point);
    emit gridMenuOpened(point);
}

void TForm1::GridMenuKey()
{
    // From the keyboard the popup opens on the current cell, where the user's eyes are.
    QTableView *view = grid(activeTable());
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
    const auto [top, bottom] = selectedRows();
    bool removed = false;
    for (int r = top; r <= bottom; ++r) {
        if (m_catalogue.table(kind).slot(r) != -1) {
            m_catalogue.releasePicture(kind, r);
            removed = true;
        }
    }
    if (removed)
        markModified();
}

void TForm1::Remove1subdirectorylevel1Click()
{
    const TableKind kind = activeTable();
    CatalogueTable &table = m_catalogue.table(kind);
    const auto [top, bottom] = selectedRows();
    bool changed = false;
    for (int r = top; r <= bottom; ++r) {
        const QString path = table.cell(r, zolix::Path);
        const QString shorter = zolix::MediumPath::withoutFirstFolder(path);
        if (shorter != path) {
            table.setCell(r, zolix::Path, shorter);
            changed = true;
        }
    }
    if (changed)
        markModified();
}

void TForm1::MusicbtnClick()
{
    m_catalogue.setMusicLoop(!m_catalogue.musicLoop());
    showMusicGlyph();
    markModified();
}

void TForm1::insdirbtnClick()
{
    if (m_insDirHook) {
        // Imported files are appended as rows, so a longer table is the sign of a change.
        const int before = totalRows();
        m_insDirHook();
        if (totalRows() != before)
            markModified();
    }
}

void TForm1::DroppedFilesDroped(const QStringList &names)
{
    if (m_dropHook) {
        const int before = totalRows();
        m_dropHook(names);
        if (totalRows() != before)
            markModified();
    }
}

// --- Keys, mouse and drops on the grids ---------------------------------------------------

bool TForm1::acceptsDrop(const QEvent *event) const
{
    const QMimeData *data = static_cast<const QDropEvent *>(event)->mimeData();
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); });
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        for (TableKind kind : zolix::AllTableKinds) {
            if (watched == grid(kind)) {
                const auto *key = static_cast<QKeyEvent *>(event);
                if (key->key() == Qt::Key_Menu
                    || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
                    GridMenuKey();
                    return true;
                }
                if (GrigliaGKeyDown(key->key()))
                    return true;
                break;
            }
        }
        break;
    case QEvent::ContextMenu:
        // The platform may turn the Menu key into a context-menu request of its own.
        for (TableKind kind : zolix::AllTableKinds) {
            if (watched == grid(kind)
                && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
                GridMenuKey();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            break;
        for (TableKind kind : zolix::AllTableKinds) {
            QTableView *view = grid(kind);
            if (watched != view->viewport())
                continue;
            // The right button leaves the selection alone: the popup's commands act on it.
            if (event->type() == QEvent::MouseButtonRelease)
                GrigliaGMouseUp(Qt::RightButton, view->viewport()->mapTo(view, mouse->position().toPoint()));
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (watched->property(DropTargetProperty).toBool()) {
            auto *drag = static_cast<QDropEvent *>(event);
            if (acceptsDrop(event))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        break;
    case QEvent::Drop:
        if (watched->property(DropTargetProperty).toBool()) {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!acceptsDrop(event)) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // The names go to the handler last-first: the reverse of the order the system lists them in.
            QStringList names;
            const QList<QUrl> urls = drop->mimeData()->urls();
            for (auto it = urls.rbegin(); it != urls.rend(); ++it) {
                if (it->isLocalFile())
                    names.append(QDir::toNativeSeparators(it->toLocalFile()));
            }
            DroppedFilesDroped(names);
            return true;
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zolix::editor
