// TForm1: the shell's borderless main window: program browser, destination tree, lamp and menu.
#pragma once

#include "catalogue/CatalogueFile.h"
#include "platform/LanguageFollower.h"
#include "catalogue/MediumLayout.h"
#include "platform/Services.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

class QKeyEvent;
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;

namespace zolix::platform {
class FolderTree;
class Led;
class Mnemonics;
} // namespace zolix::platform

namespace zolix::shell {

class ProgramList;

namespace Ui {
class TForm1;
}
class TForm2;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // A free megabyte as the lamp counts it.
    static constexpr qint64 LampMegabyte = MediumLayout::Megabyte;
    static constexpr int BlinkMs = 500;
    // The frame of the program list, the notes or the folder tree while it has the keys.
    static inline const QColor FocusColour{255, 200, 0};

    // Builds the window over a loaded catalogue and runs the rest of the start-up: CD title,
    // background sound, table buttons, default picture, first list, first destination (the
    // user's home folder).
    TForm1(platform::Services services, ShellCatalogue catalogue, const QString &exeFolder, bool italiano,
           QWidget *parent = nullptr);
    ~TForm1() override;

    // The shell's folder, absolute, with '/' separators and a trailing '/'.
    const QString &exeFolder() const { return m_exeFolder; }
    // The root of the volume that holds the shell (empty when unknown).
    QString mediumRoot() const;
    const ShellCatalogue &catalogue() const { return m_catalogue; }
    bool italiano() const { return m_italiano; }
    platform::Services &services() { return m_services; }

    // 0 none, 1 Games, 2 Utilities, 3 Other.
    int CurrentTable() const { return m_currentTable; }
    std::optional<TableKind> currentKind() const;
    // The selected table row (ProgList's item index + 1), 0 when nothing is selected.
    int selectedRow() const;
    // The selected destination folder with its trailing separator, empty when none.
    QString destinationFolder() const;
    // Whether the lamp is green: the destination has room for the row shown and the user
    // may write there.
    bool lampIsGreen() const;
    // Install acts when the loaded catalogue offered it (button and menu item) and the lamp
    // is green.
    bool installAllowed() const;

    ProgramList *ProgList() const;
    // The small search field over the foot of the program list: it shows while a search is on.
    QLineEdit *searchField() const { return m_searchField; }
    platform::FolderTree *DirTree1() const;
    platform::Led *Led1() const;
    QTimer &Timer1() { return m_timer1; }
    QMenu *Menu() const { return m_menu; }
    TForm2 &aboutBox() { return *m_about; }
    // The picture under the preview: Zolix.bmp/.gif/.jpg beside the shell, or the built-in one.
    const QImage &defaultPicture() const { return m_defaultPicture; }

    // Set by the installer: runs an installation once InstallbtnClick's gate has passed.
    void setInstallHook(std::function<void()> hook) { m_installHook = std::move(hook); }
    bool hasInstallHook() const { return bool(m_installHook); }
    // Set by the CD list: opens the "CD List" window.
    void setListHook(std::function<void()> hook) { m_listHook = std::move(hook); }

    static QString findBeside(const QString &folder, const QString &name);
    // The first of Zolix.bmp, Zolix.gif, Zolix.jpg in folder (any case), stretched to 200x140;
    // a null image when there is none or it cannot be decoded.
    static QImage loadDefaultPicture(const QString &folder);

signals:
    // MenubtnClick opened the menu at this point (screen coordinates).
    void menuOpened(QPoint point);

public slots:
    void InitGames();
    void InitUtil();
    void InitOther();
    void GamesbtnClick() { InitGames(); }
    void UtilbtnClick() { InitUtil(); }
    void OtherbtnClick() { InitOther(); }
    void ProgListClick();
    void CheckLED();
    void DirTree1Change();
    void Timer1Timer();
    // Typing in the program list searches it by name; Escape, a table switch or an empty text
    // ends the search and shows every row again, the current one still selected.
    void setSearch(const QString &text);

    void InstallbtnClick();
    void Install1Click() { InstallbtnClick(); }
    void ListbtnClick();
    void List1Click() { ListbtnClick(); }
    void AboutbtnClick();
    void About1Click() { AboutbtnClick(); }
    void XbtnClick() { close(); }
    void QuitbtnClick() { close(); }
    void Close1Click() { close(); }
    void MinbtnClick();
    void Minimize1Click() { MinbtnClick(); }
    void MenubtnClick();
    void Tarvo1Click();
    void TarvoContactPage1Click();
    void ZOLIXHomePage1Click();
    void Sendmilforsupport1Click();

    // pos in the coordinates of the pressed drag surface (Panel1 or Image6).
    void Panel1MouseDown(QPoint pos);
    void Panel1MouseMove(QPoint pos, Qt::MouseButtons buttons);

    // Switches the whole program to Italian; each window then retranslates itself.
    void TraduciItaliano();
    void retranslateUi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenu();
    bool searchKey(QKeyEvent *key);
    void placeSearchField();
    void playMusicOnceExposed();
    void styleWindow();
    void initTable(TableKind kind);
    void showRow(int row);
    void centre();
    // What the archive of a row unpacks to, read from its headers the first time it is asked.
    std::optional<qint64> archiveSize(const QString &file);
    // The megabytes the row shown needs: the larger of its Size(MB) and its archive's size.
    qint64 neededMB() const;

    std::unique_ptr<Ui::TForm1> m_ui;
    platform::Services m_services;
    ShellCatalogue m_catalogue;
    QString m_exeFolder;
    QString m_music; // played once the window first shows
    bool m_italiano = false;
    int m_currentTable = 0;
    // Return or Enter went down while the program list had the focus: only that key's release
    // installs, not one whose press closed a message box.
    bool m_enterDownInList = false;
    QImage m_defaultPicture;
    QTimer m_timer1;
    std::unique_ptr<TForm2> m_about;

    QMenu *m_menu = nullptr;
    QAction *m_close1 = nullptr;
    QAction *m_minimize1 = nullptr;
    QAction *m_install1 = nullptr;
    QAction *m_list1 = nullptr;
    QMenu *m_intheWeb1 = nullptr;
    QAction *m_tarvo1 = nullptr;
    QAction *m_tarvoContactPage1 = nullptr;
    QAction *m_zolixHomePage1 = nullptr;
    QAction *m_sendmilforsupport1 = nullptr;
    QAction *m_about1 = nullptr;

    platform::Mnemonics *m_mnemonics = nullptr;
    QLineEdit *m_searchField = nullptr;
    // The unpacked size of the shown row's archive (nullopt when unknown), and every archive's
    // size read so far, by file.
    std::optional<qint64> m_shownArchiveBytes;
    QHash<QString, std::optional<qint64>> m_archiveSizes;

    QWidget *m_dragSurface = nullptr;
    int DragX = 0;
    int DragY = 0;
    bool m_centred = false;
    // The table row whose details are shown (0 before any), and what the lamp last decided.
    int m_shownRow = 0;
    bool m_hasRoom = false;

    std::function<void()> m_installHook;
    std::function<void()> m_listHook;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::shell
