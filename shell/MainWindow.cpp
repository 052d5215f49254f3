#include "shell/MainWindow.h"

#include "shell/ProgramList.h"

#include "shell/AboutBox.h"
#include "install/ArchiveKind.h"
#include "install/ArchiveSize.h"
#include "platform/widgets/Centre.h"
#include "platform/widgets/FolderTree.h"
#include "platform/InterfaceLanguage.h"
#include "platform/widgets/KeyboardAccess.h"
#include "platform/widgets/LabelElision.h"
#include "platform/widgets/Led.h"
#include "catalogue/MediumLayout.h"
#include "platform/widgets/PathLabel.h"
#include "shell/ShellResources.h"
#include "platform/WebPages.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace zolix::shell {

namespace {

const QColor Lime(0, 255, 0);
const QColor Face(63, 63, 63);
const QColor Silver(192, 192, 192);
const QColor Sage(175, 185, 162);
const QColor DarkGrey(64, 64, 64);

QString buttonStyle(bool small)
{
    // A shaded round face: light from the upper middle falling off to the window's grey.
    QString radius = small ? QStringLiteral("border-radius: 9px;")
                           : QStringLiteral("border-top-left-radius: 28px 16px;"
                                            "border-top-right-radius: 28px 16px;"
                                            "border-bottom-left-radius: 28px 16px;"
                                            "border-bottom-right-radius: 28px 16px;");
    return QStringLiteral("QPushButton { color: silver; border: 1px solid rgb(25,25,25); %1"
                          " background: qradialgradient(cx:0.5, cy:0.3, radius:0.8, fx:0.5, fy:0.2,"
                          " stop:0 rgb(135,135,135), stop:1 rgb(63,63,63)); }"
                          "QPushButton:pressed { background: qradialgradient(cx:0.5, cy:0.7, radius:0.8,"
                          " fx:0.5, fy:0.8, stop:0 rgb(110,110,110), stop:1 rgb(45,45,45)); }"
                          "QPushButton:disabled { color: rgb(110,110,110); }")
        .arg(radius);
}

QString focusFrameStyle(const QString &widgetClass)
{
    return QStringLiteral("%1 { border: 1px solid rgb(25,25,25); padding: 1px; }"
                          "%1:focus { border: 2px solid %2; padding: 0px; }")
        .arg(widgetClass, TForm1::FocusColour.name());
}

QString withTrailingSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString notesText(QString text)
{
    // Notes typed on Windows keep CR LF line ends; the memo wants plain line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TForm1::TForm1(platform::Services services, ShellCatalogue catalogue, const QString &exeFolder, bool italiano,
               QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_services(services)
    , m_catalogue(std::move(catalogue))
    , m_exeFolder(withTrailingSlash(exeFolder))
    , m_italiano(italiano)
{
    initShellResources();
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(540, 402);
    styleWindow();
    buildMenu();
    m_about = std::make_unique<TForm2>(this);

    // The window starts with the lamp, Install and the table buttons hidden; the loaded
    // catalogue shows what it has below.
    m_ui->Led1->hide();
    m_ui->Installbtn->hide();
    m_install1->setEnabled(false);
    m_ui->Gamesbtn->hide();
    m_ui->Utilbtn->hide();
    m_ui->Otherbtn->hide();
    m_ui->ImageEn1->hide();

    m_timer1.setInterval(BlinkMs);
    connect(&m_timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    m_timer1.start();

    connect(m_ui->Gamesbtn, &QPushButton::clicked, this, &TForm1::GamesbtnClick);
    connect(m_ui->Utilbtn, &QPushButton::clicked, this, &TForm1::UtilbtnClick);
    connect(m_ui->Otherbtn, &QPushButton::clicked, this, &TForm1::OtherbtnClick);
    connect(m_ui->Installbtn, &QPushButton::clicked, this, &TForm1::InstallbtnClick);
    connect(m_ui->Listbtn, &QPushButton::clicked, this, &TForm1::ListbtnClick);
    connect(m_ui->Aboutbtn, &QPushButton::clicked, this, &TForm1::AboutbtnClick);
    connect(m_ui->Quitbtn, &QPushButton::clicked, this, &TForm1::QuitbtnClick);
    connect(m_ui->Xbtn, &QPushButton::clicked, this, &TForm1::XbtnClick);
    connect(m_ui->Minbtn, &QPushButton::clicked, this, &TForm1::MinbtnClick);
    connect(m_ui->Menubtn, &QPushButton::clicked, this, &TForm1::MenubtnClick);
    connect(m_ui->ProgList, &ProgramList::currentRowChanged, this, &TForm1::ProgListClick);
    connect(m_ui->ProgList, &ProgramList::rowDoubleClicked, this, &TForm1::InstallbtnClick);
    connect(m_ui->DirTree1, &platform::FolderTree::selectionChangedTo, this, &TForm1::DirTree1Change);
    m_ui->ProgList->installEventFilter(this);
    // The keys stay with the list (arrows, Enter, double click act as before); the field only
    // shows what is being looked for.
    m_searchField = new QLineEdit(m_ui->ProgList->parentWidget());
    m_searchField->setObjectName(QStringLiteral("SearchField"));
    m_searchField->setFocusPolicy(Qt::NoFocus);
    m_searchField->setReadOnly(true);
    m_searchField->hide();
    placeSearchField();
    m_ui->Panel1->installEventFilter(this);
    m_ui->Image6->installEventFilter(this);

    // The menu button takes no focus; these keys reach the menu from anywhere in the window.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_M)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(QStringLiteral("MenuKey"));
        connect(shortcut, &QShortcut::activated, this, &TForm1::MenubtnClick);
    }
    m_mnemonics = new platform::Mnemonics(this, QStringLiteral("M"));
    platform::elideOverflow(m_ui->Typelbl);
    platform::elideOverflow(m_ui->HDlbl); // "not on this medium" may not fit in every language

    // The loaded catalogue: Install and the lamp become available.
    m_ui->Installbtn->show();
    m_ui->Led1->show();
    m_install1->setEnabled(true);

    // CD title: the label of the volume the shell runs from.
    m_ui->CDlabel->setText(m_services.volumes.label(mediumRoot()));

    // The music starts once the window is on screen: the sound libraries are loaded on first
    // play, and reading them from a slow disc must not keep the window from showing.
    m_music = findBeside(m_exeFolder, QStringLiteral("Zolix.wav"));

    // Shown in reverse so that the first table with rows is the one left in CurrentTable.
    int first = 0;
    if (m_catalogue.has[tableIndex(TableKind::Other)]) {
        first = 3;
        m_ui->Otherbtn->show();
    }
    if (m_catalogue.has[tableIndex(TableKind::Utilities)]) {
        first = 2;
        m_ui->Utilbtn->show();
    }
    if (m_catalogue.has[tableIndex(TableKind::Games)]) {
        first = 1;
        m_ui->Gamesbtn->show();
    }

    m_defaultPicture = loadDefaultPicture(m_exeFolder);
    if (m_defaultPicture.isNull())
        m_defaultPicture = QImage(QStringLiteral(":/shell/default.png"), "png").convertToFormat(QImage::Format_RGB32);
    m_ui->DefaultBMP->setPixmap(QPixmap::fromImage(m_defaultPicture));

    m_currentTable = 0;
    if (first > 0)
        initTable(AllTableKinds[first - 1]);

    // First destination: the user's home folder, so the lamp tells at once whether the
    // program would fit there.
    m_ui->DirTree1->selectPath(QDir::homePath());

    retranslateUi();
    centre();
}

TForm1::~TForm1() = default;

QString TForm1::mediumRoot() const
{
    return m_services.volumes.rootOf(m_exeFolder);
}

std::optional<TableKind> TForm1::currentKind() const
{
    if (m_currentTable < 1 || m_currentTable > TableCount)
        return std::nullopt;
    return AllTableKinds[m_currentTable - 1];
}

int TForm1::selectedRow() const
{
    const int index = m_ui->ProgList->currentRow();
    return index < 0 ? 0 : index + 1;
}

QString TForm1::destinationFolder() const
{
    return m_ui->DirTree1->selectedPath();
}

bool TForm1::lampIsGreen() const
{
    return m_hasRoom;
}

bool TForm1::installAllowed() const
{
    return m_hasRoom;
}

ProgramList *TForm1::ProgList() const
{
    return m_ui->ProgList;
}

platform::FolderTree *TForm1::DirTree1() const
{
    return m_ui->DirTree1;
}

platform::Led *TForm1::Led1() const
{
    return m_ui->Led1;
}

QString TForm1::findBeside(const QString &folder, const QString &name)
{
    // The medium's names are matched as Windows would: without regard to case.
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(candidate);
    }
    return {};
}

QImage TForm1::loadDefaultPicture(const QString &folder)
{
    static const struct {
        const char *name;
        const char *format;
    } candidates[] = {{"Zolix.bmp", "bmp"}, {"Zolix.gif", "gif"}, {"Zolix.jpg", "jpg"}};
    for (const auto &c : candidates) {
        const QString path = findBeside(folder, QString::fromLatin1(c.name));
        if (path.isEmpty())
            continue;
        // The first that exists is the one; a file that does not decode leaves the built-in
        // picture rather than reaching for the next name.
        QImageReader reader(path, c.format);
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        return image.scaled(200, 140, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

void TForm1::styleWindow()
{
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    setFont(font);

    QPalette pal(Face);
    pal.setColor(QPalette::Window, Face);
    pal.setColor(QPalette::WindowText, Silver);
    pal.setColor(QPalette::ButtonText, Silver);
    m_ui->Panel1->setPalette(pal);
    m_ui->Panel1->setAutoFillBackground(true);

    QPalette sage = pal;
    sage.setColor(QPalette::Base, Sage);
    sage.setColor(QPalette::Window, Sage);
    sage.setColor(QPalette::Text, DarkGrey);
    sage.setColor(QPalette::WindowText, DarkGrey);
    m_ui->ProgList->setPalette(sage);
    m_ui->notesmemo->setPalette(sage);
    m_ui->CDlabel->setPalette(sage);
    m_ui->CDlabel->setAutoFillBackground(true);

    // The tree keeps the system's light colours (not the panel's grey) with black text, and
    // its selection stays highlighted while the focus is elsewhere.
    const QPalette system = QApplication::palette(m_ui->DirTree1);
    QPalette tree;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Light, QPalette::Midlight,
                                     QPalette::Mid, QPalette::Dark, QPalette::Shadow})
        tree.setColor(role, system.color(QPalette::Active, role));
    tree.setColor(QPalette::Base, Qt::white);
    tree.setColor(QPalette::Text, Qt::black);
    tree.setColor(QPalette::WindowText, Qt::black);
    tree.setColor(QPalette::ButtonText, Qt::black);
    tree.setColor(QPalette::Highlight, system.color(QPalette::Active, QPalette::Highlight));
    tree.setColor(QPalette::HighlightedText, system.color(QPalette::Active, QPalette::HighlightedText));
    m_ui->DirTree1->setPalette(tree);

    // Where the keys go shows as a gold frame; the frame of the others keeps its place, so
    // nothing moves as the focus does.
    m_ui->ProgList->setStyleSheet(focusFrameStyle(QStringLiteral("QListView"))
                                  + QStringLiteral("QListView::item { height: 14px; }"));
    m_ui->notesmemo->setStyleSheet(focusFrameStyle(QStringLiteral("QPlainTextEdit")));
    m_ui->DirTree1->setStyleSheet(focusFrameStyle(QStringLiteral("QTreeView")));

    QFont plain = font;
    plain.setBold(false);
    m_ui->Typelbl->setFont(plain);
    m_ui->HDlbl->setFont(plain);
    m_ui->DirLabel->setFont(plain);
    m_ui->DirTree1->setFont(plain);

    // Each picture with its format named: without it, Qt loads every image format plugin to
    // ask which one reads the file, all of them from the medium before the window shows.
    m_ui->Image6->setPixmap(QPixmap(QStringLiteral(":/shell/title.png"), "png"));
    m_ui->Menubtn->setIcon(QIcon(QPixmap(QStringLiteral(":/shell/menu.png"), "png")));
    m_ui->Minbtn->setIcon(QIcon(QPixmap(QStringLiteral(":/shell/minimize.png"), "png")));
    m_ui->Xbtn->setIcon(QIcon(QPixmap(QStringLiteral(":/shell/close.png"), "png")));
    for (QPushButton *b : {m_ui->Menubtn, m_ui->Minbtn, m_ui->Xbtn}) {
        b->setIconSize(QSize(11, 11));
        b->setStyleSheet(buttonStyle(true));
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QPushButton *b : {m_ui->Installbtn, m_ui->Listbtn, m_ui->Aboutbtn, m_ui->Quitbtn, m_ui->Gamesbtn,
                           m_ui->Utilbtn, m_ui->Otherbtn})
        b->setStyleSheet(buttonStyle(false));
    const QPixmap bar(QStringLiteral(":/shell/bar.png"), "png");
    for (QLabel *l : m_ui->Panel1->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Bar\\d$"))))
        l->setPixmap(bar);
    m_ui->ImageEn1->setAlignment(Qt::AlignCenter);
}

void TForm1::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("Menu"));
    auto add = [this](QMenu *menu, const char *name, void (TForm1::*slot)()) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_close1 = add(m_menu, "Close1", &TForm1::Close1Click);
    m_minimize1 = add(m_menu, "Minimize1", &TForm1::Minimize1Click);
    m_menu->addSeparator();
    m_install1 = add(m_menu, "Install1", &TForm1::Install1Click);
    m_list1 = add(m_menu, "List1", &TForm1::List1Click);
    m_menu->addSeparator();
    m_intheWeb1 = m_menu->addMenu(QString());
    m_intheWeb1->setObjectName(QStringLiteral("IntheWeb1"));
    m_intheWeb1->menuAction()->setObjectName(QStringLiteral("IntheWeb1Action"));
    m_tarvo1 = add(m_intheWeb1, "Tarvo1", &TForm1::Tarvo1Click);
    m_tarvoContactPage1 = add(m_intheWeb1, "TarvoContactPage1", &TForm1::TarvoContactPage1Click);
    m_intheWeb1->addSeparator();
    m_zolixHomePage1 = add(m_intheWeb1, "ZOLIXHomePage1", &TForm1::ZOLIXHomePage1Click);
    m_intheWeb1->addSeparator();
    m_sendmilforsupport1 = add(m_intheWeb1, "Sendmilforsupport1", &TForm1::Sendmilforsupport1Click);
    m_about1 = add(m_menu, "About1", &TForm1::About1Click);
}

void TForm1::retranslateUi()
{
    m_ui->retranslateUi(this);
    // Designer files cannot carry a carriage return, which these two hints hold.
    // The Italian hint breaks its line with a bare carriage return, which a tool tip would
    // not show as a break.
    QString listTip = tr("Programs List\r\n[Doubleclick] or [Enter] to Install");
    listTip.replace(QRegularExpression(QStringLiteral("\r(?!\n)")), QStringLiteral("\r\n"));
    m_ui->ProgList->setToolTip(listTip);
    m_ui->Installbtn->setToolTip(tr("Install / UnZip current program\r\n         (if led is green!)"));
    m_close1->setText(tr("Close"));
    m_minimize1->setText(tr("Minimize"));
    m_install1->setText(tr("Install"));
    m_list1->setText(tr("List..."));
    m_intheWeb1->setTitle(tr("In the Web"));
    m_tarvo1->setText(tr("Tarvo HomePage"));
    m_tarvoContactPage1->setText(tr("Tarvo Contact Page"));
    m_zolixHomePage1->setText(tr("ZOLIX HomePage"));
    m_sendmilforsupport1->setText(tr("Send m@il to technical support..."));
    m_about1->setText(tr("About"));
    if (m_searchField)
        m_searchField->setAccessibleName(tr("Program search: type a name in the list"));
    if (!m_mnemonics)
        return; // still being built
    m_mnemonics->assign({m_ui->Installbtn, m_ui->Listbtn, m_ui->Aboutbtn, m_ui->Quitbtn, m_ui->Gamesbtn, m_ui->Utilbtn,
                         m_ui->Otherbtn});
    platform::nameControlsFromTips(this);
    // The size field may hold a note in the language just left.
    if (selectedRow() > 0)
        showRow(selectedRow());
}

void TForm1::TraduciItaliano()
{
    m_italiano = true;
    platform::InterfaceLanguage::selectItalian(true);
}

void TForm1::changeEvent(QEvent *event)
{
    m_language.changeEvent(event);
    QWidget::changeEvent(event);
}

void TForm1::centre()
{
    platform::centreOnScreen(this);
}

void TForm1::showEvent(QShowEvent *event)
{
    if (m_italiano)
        TraduciItaliano();
    QWidget::showEvent(event);
    if (!m_music.isEmpty() && windowHandle())
        windowHandle()->installEventFilter(this); // the music waits for the first expose
}

void TForm1::playMusicOnceExposed()
{
    windowHandle()->removeEventFilter(this);
    const QString wav = std::exchange(m_music, QString());
    // Once the exposed window has been painted; a window closed before then plays nothing.
    QTimer::singleShot(0, this, [this, wav] {
        if (isVisible())
            m_services.sound.play(wav, m_catalogue.musicLoop());
    });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    m_services.sound.stop();
    QWidget::closeEvent(event);
}

// ---- program browser ----

void TForm1::InitGames()
{
    initTable(TableKind::Games);
}

void TForm1::InitUtil()
{
    initTable(TableKind::Utilities);
}

void TForm1::InitOther()
{
    initTable(TableKind::Other);
}

void TForm1::initTable(TableKind kind)
{
    const int number = tableIndex(kind) + 1;
    // Pressing the button of the table on show keeps the list and its selection.
    if (!m_catalogue.has[tableIndex(kind)] || m_currentTable == number)
        return;
    m_currentTable = number;

    const ShellTable &table = m_catalogue.table(kind);
    if (m_searchField)
        m_searchField->hide();
    {
        // Names are taken from the catalogue as lines are drawn: no copy of them is kept.
        const QSignalBlocker blocker(m_ui->ProgList);
        m_ui->ProgList->setRows(table.rowCount(), [&table](int index) { return table.cell(index + 1, Name); });
    }
    showRow(1);
    {
        const QSignalBlocker blocker(m_ui->ProgList);
        m_ui->ProgList->setCurrentRow(0);
    }
    CheckLED();
}

void TForm1::showRow(int row)
{
    const std::optional<TableKind> kind = currentKind();
    if (!kind)
        return;
    const ShellTable &table = m_catalogue.table(*kind);
    m_shownRow = row;
    // Install stays silent about an archive that is not there; the size field tells why.
    const QString path = table.cell(row, Path);
    const QString file = path.isEmpty() ? QString() : MediumLayout(m_exeFolder, mediumRoot()).find(path);
    const bool missing = !path.isEmpty() && file.isEmpty();
    m_shownArchiveBytes = missing ? std::nullopt : archiveSize(file);
    const QString sizeCell = table.cell(row, SizeMB);
    const qint64 catalogueMB = MediumLayout::sizeOfCell(sizeCell);
    QString sizeText = sizeCell;
    QString sizeTip;
    if (missing) {
        sizeText = tr("not on this medium");
    } else if (m_shownArchiveBytes && MediumLayout::megabytesFor(*m_shownArchiveBytes) != catalogueMB) {
        // The catalogue's figure is kept in sight: the user may know it from the disc's cover.
        const QString shownCell = sizeCell.trimmed().isEmpty() ? QStringLiteral("0") : sizeCell.trimmed();
        const qint64 bytes = *m_shownArchiveBytes;
        if (bytes < MediumLayout::Megabyte / 10) {
            // A tenth of a megabyte would read "0.0 MB".
            const QString kilobytes = QLocale().toString((bytes + 1023) / 1024);
            sizeText = tr("%1 (unpacks to %2 KB)").arg(shownCell, kilobytes);
            sizeTip = tr("The catalogue gives %1 MB, but the archive unpacks to %2 KB. The lamp and Install count "
                         "the larger size.")
                          .arg(catalogueMB)
                          .arg(kilobytes);
        } else {
            const QString megabytes = QLocale().toString(double(bytes) / double(MediumLayout::Megabyte), 'f', 1);
            sizeText = tr("%1 (unpacks to %2 MB)").arg(shownCell, megabytes);
            sizeTip = tr("The catalogue gives %1 MB, but the archive unpacks to %2 MB. The lamp and Install count "
                         "the larger size.")
                          .arg(catalogueMB)
                          .arg(megabytes);
        }
    }
    m_ui->HDlbl->setText(sizeText);
    m_ui->HDlbl->setToolTip(sizeTip);
    m_ui->Typelbl->setText(table.cell(row, Category));
    m_ui->notesmemo->setPlainText(notesText(table.cell(row, Notes)));

    // Read from the catalogue file now: start-up only noted where each picture lies.
    const QImage picture = m_catalogue.picture(*kind, row);
    if (picture.isNull()) {
        // No picture, or bytes that do not decode: the default picture underneath shows.
        m_ui->ImageEn1->hide();
        m_ui->ImageEn1->clear();
    } else {
        m_ui->ImageEn1->setPixmap(QPixmap::fromImage(picture));
        m_ui->ImageEn1->show();
    }
}

std::optional<qint64> TForm1::archiveSize(const QString &file)
{
    if (file.isEmpty())
        return std::nullopt;
    const std::optional<install::ArchiveKind> kind = install::kindForPath(file);
    if (!kind)
        return std::nullopt;
    // Read once per archive: on a slow disc every row shown again would otherwise cost a seek.
    const auto known = m_archiveSizes.constFind(file);
    if (known != m_archiveSizes.cend())
        return *known;
    const std::optional<qint64> size = install::unpackedSize(file, *kind);
    m_archiveSizes.insert(file, size);
    return size;
}

qint64 TForm1::neededMB() const
{
    const std::optional<TableKind> kind = currentKind();
    const QString sizeCell = kind && m_shownRow > 0 ? m_catalogue.table(*kind).cell(m_shownRow, SizeMB) : QString();
    return MediumLayout::neededMB(MediumLayout::sizeOfCell(sizeCell), m_shownArchiveBytes);
}

void TForm1::ProgListClick()
{
    const int row = selectedRow();
    if (m_currentTable == 0 || row == 0)
        return;
    showRow(row);
    CheckLED();
}

void TForm1::CheckLED()
{
    const QString folder = destinationFolder();
    const qint64 freeBytes = folder.isEmpty() ? -1 : m_services.volumes.freeBytes(folder);
    const bool writable = !folder.isEmpty() && m_services.volumes.isWritable(folder);
    m_hasRoom = MediumLayout::hasRoom(neededMB(), freeBytes, writable);
    if (m_hasRoom) {
        m_timer1.stop();
        m_ui->Led1->setOnColor(Lime);
        m_ui->Led1->setOn(true);
    } else {
        m_ui->Led1->setOnColor(Qt::black);
        if (!m_timer1.isActive())
            m_timer1.start();
    }
}

void TForm1::setSearch(const QString &text)
{
    if (m_currentTable == 0)
        return;
    m_ui->ProgList->setSearch(text);
    if (text.isEmpty()) {
        m_searchField->hide();
        m_searchField->clear();
        return;
    }
    m_searchField->setText(text);
    // Nothing found shows in red, so that the empty list is not taken for an empty table.
    QPalette pal = m_searchField->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::Text, m_ui->ProgList->shownCount() > 0 ? QColor(Qt::black) : QColor(200, 0, 0));
    }
    m_searchField->setPalette(pal);
    m_searchField->setToolTip(m_ui->ProgList->shownCount() > 0
                                  ? tr("Programs whose name holds \"%1\". Escape shows them all again.").arg(text)
                                  : tr("No program name holds \"%1\". Escape shows them all again.").arg(text));
    placeSearchField();
    m_searchField->show();
    m_searchField->raise();
}

void TForm1::placeSearchField()
{
    const QRect list = m_ui->ProgList->geometry();
    const int height = m_searchField->sizeHint().height();
    const int width = std::min(list.width() - 4, 140);
    m_searchField->setGeometry(list.right() - width - 1, list.bottom() - height - 1, width, height);
}

bool TForm1::searchKey(QKeyEvent *key)
{
    const QString typed = m_ui->ProgList->search();
    if (key->key() == Qt::Key_Escape) {
        if (typed.isEmpty())
            return false;
        setSearch(QString());
        return true;
    }
    if (key->key() == Qt::Key_Backspace) {
        if (typed.isEmpty())
            return false;
        setSearch(typed.chopped(1));
        return true;
    }
    // Letters typed with Alt or Ctrl are the window's keys, not a search.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // A leading space would find nothing visible; it keeps its use in the list.
    if (typed.isEmpty() && text.trimmed().isEmpty())
        return false;
    setSearch(typed + text);
    return true;
}

void TForm1::DirTree1Change()
{
    m_ui->DirLabel->setPath(destinationFolder());
    CheckLED();
}

void TForm1::Timer1Timer()
{
    m_ui->Led1->toggle();
}

// ---- commands ----

void TForm1::InstallbtnClick()
{
    // A search that found nothing leaves no row to install.
    if (!installAllowed() || selectedRow() == 0)
        return;
    if (m_installHook)
        m_installHook();
}

void TForm1::ListbtnClick()
{
    if (m_listHook)
        m_listHook();
}

void TForm1::AboutbtnClick()
{
    m_about->restartText();
    m_about->exec();
}

void TForm1::MinbtnClick()
{
    showMinimized();
}

void TForm1::MenubtnClick()
{
    const QPoint point(x() + 3, y() + 3);
    m_menu->popup(point);
    emit menuOpened(point);
}

void TForm1::Tarvo1Click()
{
    m_services.browser.open(platform::WebPages::shellPage(platform::WebPages::Page::Home, m_italiano));
}

void TForm1::TarvoContactPage1Click()
{
    m_services.browser.open(platform::WebPages::shellPage(platform::WebPages::Page::Contact, m_italiano));
}

void TForm1::ZOLIXHomePage1Click()
{
    m_services.browser.open(platform::WebPages::shellPage(platform::WebPages::Page::Product, m_italiano));
}

void TForm1::Sendmilforsupport1Click()
{
    m_services.browser.open(platform::WebPages::supportMail());
}

// ---- dragging ----

void TForm1::Panel1MouseDown(QPoint pos)
{
    DragX = pos.x();
    DragY = pos.y();
}

void TForm1::Panel1MouseMove(QPoint pos, Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton))
        return;
    move(x() + pos.x() - DragX, y() + pos.y() - DragY);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && windowHandle()->isExposed() && !m_music.isEmpty())
            playMusicOnceExposed();
        return false;
    }
    if (watched == m_ui->ProgList) {
        const auto isEnter = [event] {
            const int key = static_cast<QKeyEvent *>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        };
        switch (event->type()) {
        case QEvent::KeyPress:
            if (isEnter())
                m_enterDownInList = true;
            else if (searchKey(static_cast<QKeyEvent *>(event)))
                return true;
            return false;
        case QEvent::ShortcutOverride:
            // Escape ends a search before it reaches anything else the window does with it.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !m_ui->ProgList->search().isEmpty())
                event->accept();
            return false;
        case QEvent::KeyRelease:
            // A held key repeats its release; the install waits for the real one.
            if (isEnter() && !static_cast<QKeyEvent *>(event)->isAutoRepeat() && m_enterDownInList) {
                // Cleared first: a message box of the install may hand its own Enter back here.
                m_enterDownInList = false;
                InstallbtnClick();
            }
            return false;
        case QEvent::FocusOut: m_enterDownInList = false; return false;
        default: return false;
        }
    }
    if (watched != m_ui->Panel1 && watched != m_ui->Image6)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        // A press on a label or picture of the panel reaches the panel too: only its bare
        // background and the title strip drag the window.
        if (watched == m_ui->Panel1 && m_ui->Panel1->childAt(pos)) {
            m_dragSurface = nullptr;
            return false;
        }
        // Where the platform moves windows itself (Wayland ignores move()), it takes the drag.
        if (mouse->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) {
            m_dragSurface = nullptr;
            return true;
        }
        m_dragSurface = static_cast<QWidget *>(watched);
        Panel1MouseDown(pos);
        return true;
    }
    case QEvent::MouseMove: {
        if (watched != m_dragSurface)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        Panel1MouseMove(mouse->position().toPoint(), mouse->buttons());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (watched == m_dragSurface) {
            m_dragSurface = nullptr;
            return true;
        }
        return false;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zolix::shell
