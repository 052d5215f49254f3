// zolix::editor::TForm1, the editor's main window: menus, tool bar, the three catalogue grids and their commands.
#pragma once

#include "catalogue/Catalogue.h"
#include "platform/LanguageFollower.h"
#include "platform/Services.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QTableView;
class QUndoStack;

namespace zolix::editor {

namespace Ui {
class TForm1;
}
class CatalogueTableModel;
class EditorSettings;
class FindDialog;
class TForm3;
struct CatalogueState;
struct ClipboardRow;

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // The windows of the other commands plug in here. The edit hook shows the entry dialog on
    // (table, row) and returns whether it closed with OK; the window refreshes its grids after
    // each hook has run, since the dialogs change the catalogue directly.
    using EditRowHook = std::function<bool(zolix::TableKind, int)>;
    using CommandHook = std::function<void()>;
    using DropHook = std::function<void(const QStringList &names)>;

    // arguments: the command line without the program's name; FormShow reads it.
    explicit TForm1(zolix::platform::Services services, const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    // --- What the dialogs need of the main window -------------------------------------
    zolix::Catalogue &catalogue() { return m_catalogue; }
    const zolix::Catalogue &catalogue() const { return m_catalogue; }
    zolix::platform::Services &services() { return m_services; }
    // The table whose tab page is showing; every command acts on it.
    zolix::TableKind activeTable() const;
    // The current row (1-based) of the active table, or of the given one.
    int currentRow() const;
    int currentRow(zolix::TableKind kind) const;
    // First and last selected row of the active table (the current row when nothing is selected).
    std::pair<int, int> selectedRows() const;
    // Whether the program shows its texts in Italian.
    bool italiano() const;

    void setEditRowHook(EditRowHook hook) { m_editRowHook = std::move(hook); }
    void setInsDirHook(CommandHook hook) { m_insDirHook = std::move(hook); }
    void setMakeShellHook(CommandHook hook) { m_makeShellHook = std::move(hook); }
    void setDropHook(DropHook hook) { m_dropHook = std::move(hook); }
    // Where recent catalogues and the pickers' folders are kept between runs; none (the
    // default, and what tests get) keeps them for this run only. The window does not own it.
    void setSettings(EditorSettings *settings);
    EditorSettings *settings() const { return m_settings; }

    // --- Views and state, for tests and the screenshot helper --------------------------
    QTableView *grid(zolix::TableKind kind) const;
    CatalogueTableModel *model(zolix::TableKind kind) const;
    QMenu *gridMenu() const { return m_gridMenu; }
    TForm3 *aboutBox() const { return m_about; }
    // Makes (row, column) of a table its current cell and its only selection.
    void setCurrentCell(zolix::TableKind kind, int row, int column = 0);
    // Selects rows top..bottom of a table (all columns), the current cell on top.
    void selectRows(zolix::TableKind kind, int top, int bottom);
    void setActiveTable(zolix::TableKind kind);
    // The catalogue file last opened or saved, empty while none is named.
    QString currentFile() const { return m_currentFile; }
    // Open and Save that take longer than this show a progress window (tests shorten it).
    void setProgressDelay(int ms) { m_progressDelayMs = ms; }
    // Whether the catalogue differs from the one opened, saved, started or cleared: the undo
    // stack is away from its clean state.
    bool isModified() const;
    QUndoStack *undoStack() const { return m_undo; }
    QMenu *editMenu() const { return m_editMenu; }
    QMenu *recentMenu() const { return m_recentMenu; }
    FindDialog *findDialog() const { return m_find; }
    // The Edit menu's commands, by their object names (UndoAction, CopyRowsAction, ...).
    QAction *editAction(const QString &objectName) const;
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString &path) { m_helpFile = path; }
    // The plain window title, and the title while a catalogue file is named.
    static QString plainTitle();
    static QString titleFor(const QString &file);

signals:
    // The catalogue was emptied or replaced (New, Close, Open): dialogs drop what they show of it.
    void catalogueCleared();
    // GrigliaGMouseUp opened GridMenu at this point (screen coordinates).
    void gridMenuOpened(QPoint point);

public slots:
    // Start-up and language.
    void FormShow();
    void CheckItaliano();
    void retranslateUi();

    // File menu and tool bar.
    void NewbtnClick();
    void LoadbtnClick();
    void Open1Click();
    void SavebtnClick();
    void Save1Click();
    void Close1Click();
    void Exit1Click();
    void MakeShbtnClick();

    // Help menu.
    void HelpbtnClick();
    void Contents1Click();
    void About1Click();
    void MainPage1Click();
    void ContactPage1Click();
    void ProductPage1Click();

    // Table commands, all on the active table.
    void AddbtnClick();
    void DelbtnClick();
    void upbtnClick();
    void downbtnClick();
    void SortbtnClick();
    void BubbleSort();
    void IEButton2Click();
    void Edit1Click();
    void GrigliaGDblClickCell(int row, int column);
    // Enter, Insert and Delete; returns whether the key was one of them.
    bool GrigliaGKeyDown(int key);
    // The right button released at pos (in the grid's coordinates) opens GridMenu.
    void GrigliaGMouseUp(Qt::MouseButton button, const QPoint &pos);
    // The Menu key or Shift+F10 on a grid opens GridMenu at its current cell.
    void GridMenuKey();
    void RemoveImages1Click();
    void Remove1subdirectorylevel1Click();
    void MusicbtnClick();
    void insdirbtnClick();
    void DroppedFilesDroped(const QStringList &names);

    // Edit menu: undo, rows through the clipboard, and finding rows.
    void UndoClick();
    void RedoClick();
    void CopyRowsClick();
    void CutRowsClick();
    void PasteRowsClick();
    void FindClick();
    void FindNextClick();
    // A catalogue of the recent list: opened after the save question, or taken off the list
    // with a message when it is gone.
    void OpenRecentClick(const QString &path);

    // Open and Save. LoadZOL replaces the catalogue with the file's, or leaves it untouched
    // and shows why when the file cannot be read. SaveZOL returns whether a file was written.
    bool LoadZOL(const QString &path);
    bool SaveZOL();

    // Runs a change to the catalogue (a command, a dialog, a drop) and, when it changed
    // anything, puts it on the undo stack. Returns whether the catalogue changed.
    bool changeCatalogue(const QString &text, const std::function<void()> &change);
    // The catalogue now belongs to this file (absolute; empty for none) and holds what it holds:
    // the title names it, the undo stack starts afresh, the file joins the recent catalogues.
    void setCurrentFile(const QString &path);
    // Before the catalogue on screen is dropped: with unsaved changes, asks whether to save
    // them (Save / Discard / Cancel). True when the caller may go on; false when the user
    // cancelled or the save did not happen.
    bool maybeSave();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void setupGrid(zolix::TableKind kind, QTableView *view);
    void connectCommands();
    void handleArgument(const QString &argument);
    void clearCatalogue(bool zeroSize);
    void showMusicGlyph();
    void updateTitle();
    void createEditMenu();
    void retranslateEditMenu();
    void refreshRecentMenu();
    CatalogueState currentState() const;
    void applyState(const CatalogueState &state);
    QList<ClipboardRow> selectedClipboardRows() const;
    bool pasteRows(const QList<ClipboardRow> &rows);
    void findFrom(int row, bool fromStart);
    bool openDroppedCatalogue(const QStringList &names);
    void nameControls();
    void editRow(zolix::TableKind kind, int row);
    void openWebPage(const QUrl &url);
    // Makes `row` (held within the table) the current row of a table and its only selection,
    // in the column the cursor was in.
    void placeCursor(zolix::TableKind kind, int row);
    bool acceptsDrop(const QEvent *event) const;
    // The steps of eventFilter: each says whether it took the event.
    bool isGrid(const QObject *watched) const;
    bool gridKeyPress(const QKeyEvent *key);
    bool gridRightButton(const QObject *viewport, const QMouseEvent *mouse);
    void dragOver(QDropEvent *drag);
    void dropped(QDropEvent *drop);

    std::unique_ptr<Ui::TForm1> m_ui;
    zolix::platform::Services m_services;
    zolix::Catalogue m_catalogue;
    QStringList m_arguments;
    std::array<CatalogueTableModel *, zolix::TableCount> m_models{};
    QMenu *m_gridMenu = nullptr;
    TForm3 *m_about = nullptr;

    bool m_shown = false;
    QString m_currentFile;
    QUndoStack *m_undo = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    FindDialog *m_find = nullptr;
    EditorSettings *m_settings = nullptr;
    int m_progressDelayMs = 300;
    QString m_helpFile;

    EditRowHook m_editRowHook;
    CommandHook m_insDirHook;
    CommandHook m_makeShellHook;
    DropHook m_dropHook;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::editor
