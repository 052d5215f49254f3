// The shell's window: frame, layout, dragging, minimise and close, the menu and its web links,
// the About box, and the interface language.
#include "platform/InterfaceLanguage.h"
#include "platform/WebPages.h"
#include "shell/AboutBox.h"
#include "shell/CdListDialog.h"
#include "shell/Language.h"
#include "shell/MainWindow.h"
#include "shell/ProgramList.h"
#include "shell/RunDialog.h"
#include "tests/shell/ShellTestKit.h"
#include "tests/support/LanguageCheck.h"
#include "tests/support/ModalDriver.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace zolix;
using namespace zolix::test;
using zolix::shell::TForm1;

namespace {

// The text a control shows for one of: caption, hint, title.
QString textOf(QObject *o, const QString &what)
{
    // A hint is the tooltip, read from the widget when the object is one and otherwise from it as
    // a QAction.
    if (what == "hint") {
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->toolTip();
        return qobject_cast<QAction *>(o)->toolTip();
    }
    // A title is the window title, used for the main form and the About box, which both match by
    // object name.
    if (what == "title")
        return qobject_cast<QWidget *>(o)->windowTitle();
    // Captions are tried as button, label, action and then menu title. A submenu such as IntheWeb1
    // is a QMenu, not a QAction, so it reaches the last case.
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    // None of the expected texts equals this marker, so an object of an unhandled kind fails the
    // comparison and gives no empty match.
    return QStringLiteral("<unknown control>");
}

} // namespace

// Each test builds its own main form through startForm.
class TestShellWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and row. It turns the process-wide Italian selection back
    // off, so a row that switched language does not leak into the next one.
    void cleanup() { platform::InterfaceLanguage::selectItalian(false); }

    void frame();
    void layout_data();
    void layout();
    void colours();
    void dragging_data();
    void dragging();
    void minimise_data();
    void minimise();
    void closing_data();
    void closing();
    void menu();
    void webLinks_data();
    void webLinks();
    void aboutRestartsText();
    void checkItaliano_data();
    void checkItaliano();
    void italianPairs_data();
    void italianPairs();
    void startsItalian();
    void italianReachesEveryWindowOnce();

private:
    // Kept as a member so a test can reach the setup's test doubles and recorded message boxes
    // after the form has started. It is replaced on every startForm call.
    std::unique_ptr<ShellSetup> m_setup;
    std::unique_ptr<TForm1> startForm(bool italiano = false);
};

// Makes a fresh setup with one catalogue file holding one game, one utility and one other entry,
// then starts the main form, in Italian when asked. It returns null if the catalogue cannot be
// added, and every caller turns that into a failure with QVERIFY(form).
std::unique_ptr<TForm1> TestShellWindow::startForm(bool italiano)
{
    m_setup = std::make_unique<ShellSetup>();
    if (!m_setup->addCatalogue("cd.zol",
                               makeCatalogue({{"Racer", "1", "Car Racing", "", Qt::red}}, {{"Tool"}}, {{"Other"}})))
        return nullptr;
    return m_setup->start(italiano);
}

// Minimum, maximum and actual size are all equal, so the frameless window cannot be resized. The
// one-pixel tolerance on the centre absorbs the rounding of integer halving on either rectangle.
void TestShellWindow::frame()
{
    auto form = startForm();
    QVERIFY(form);
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form->size(), QSize(540, 402));
    QCOMPARE(form->minimumSize(), QSize(540, 402));
    QCOMPARE(form->maximumSize(), QSize(540, 402));
    QCOMPARE(form->windowTitle(), QStringLiteral("Tarvo ZOLIX"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(form->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form->geometry().center().y() - screen.center().y()) <= 1);
}

// Each row names a child widget and the geometry it must have relative to its parent. The last
// seven rows describe widgets nested in sub-panels, not placed directly on Panel1.
void TestShellWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // in the coordinates of the control's panel

    const struct {
        const char *name;
        int x, y, w, h;
    } table[] = {
        {"Panel1", 0, 0, 540, 402},
        {"Image6", 4, 4, 533, 26},
        {"Menubtn", 10, 7, 19, 19},
        {"Minbtn", 490, 7, 19, 19},
        {"Xbtn", 511, 7, 19, 19},
        {"CDlabel", 200, 32, 203, 16},
        {"Label5", 64, 48, 73, 14},
        {"Label6", 261, 48, 82, 14},
        {"Label7", 456, 48, 32, 14},
        {"ProgList", 3, 62, 195, 298},
        {"Panel2", 201, 62, 202, 142},
        {"notesmemo", 406, 62, 130, 140},
        {"Panel3", 201, 206, 202, 41},
        {"Installbtn", 408, 226, 57, 33},
        {"Led1", 468, 236, 13, 13},
        {"Label8", 253, 249, 100, 14},
        {"DirTree1", 201, 263, 202, 97},
        {"Listbtn", 432, 266, 57, 33},
        {"Aboutbtn", 456, 306, 57, 33},
        {"Quitbtn", 480, 346, 57, 33},
        {"Panel4", 201, 360, 202, 30},
        {"Gamesbtn", 6, 364, 57, 33},
        {"Utilbtn", 71, 364, 57, 33},
        {"Otherbtn", 136, 364, 57, 33},
        // inside their panels
        {"DefaultBMP", 1, 1, 200, 140},
        {"ImageEn1", 1, 1, 200, 140},
        {"Label1", 6, 5, 60, 14},
        {"Typelbl", 66, 5, 134, 14},
        {"Label4", 6, 21, 60, 14},
        {"HDlbl", 66, 21, 134, 14},
        {"DirLabel", 6, 8, 192, 14},
    };
    // Row names are the object names, so a failing row names the control that is out of place.
    for (const auto &c : table)
        QTest::newRow(c.name) << QString::fromLatin1(c.name) << QRect(c.x, c.y, c.w, c.h);
}

// findChild searches recursively, so nested controls are found too. QWidget::geometry is relative
// to the parent, which is why the table uses panel coordinates.
void TestShellWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    auto form = startForm();
    QVERIFY(form);
    auto *w = form->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), rect);
}

void TestShellWindow::colours()
{
    auto form = startForm();
    QVERIFY(form);
    auto *panel = form->findChild<QWidget *>("Panel1");
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(63, 63, 63));
    QVERIFY(panel->autoFillBackground());
    auto *caption = form->findChild<QLabel *>("Label5");
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    QCOMPARE(caption->font().family(), QStringLiteral("Arial"));
    QCOMPARE(caption->font().pointSize(), 8);
    QVERIFY(caption->font().bold());
    QVERIFY(!form->findChild<QLabel *>("HDlbl")->font().bold());
    // The list and the notes memo are checked on Base, the colour of their text area, and not on
    // Window like the panels.
    for (const char *sage : {"ProgList", "notesmemo"})
        QCOMPARE(form->findChild<QWidget *>(sage)->palette().color(QPalette::Base), QColor(175, 185, 162));
    QCOMPARE(form->findChild<QWidget *>("CDlabel")->palette().color(QPalette::Window), QColor(175, 185, 162));
    QCOMPARE(form->findChild<QWidget *>("DirTree1")->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(form->ProgList()->visualRowRect(0).height(), 14);
}

// Only a left-button drag on bare Panel1 or on the title strip may move the window. Right-button
// drags, and left drags that start on a list, tree, picture, caption or button, leave it in place.
// Points are in the surface's own coordinates.
void TestShellWindow::dragging_data()
{
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");

    // (420, 212) on Panel1 lies between the notes memo and the Install button, where no child
    // widget sits.
    QTest::newRow("panel, left") << "Panel1" << QPoint(420, 212) << Qt::LeftButton << true;
    QTest::newRow("title strip, left") << "Image6" << QPoint(100, 10) << Qt::LeftButton << true;
    QTest::newRow("panel, right") << "Panel1" << QPoint(420, 212) << Qt::RightButton << false;
    QTest::newRow("title strip, right") << "Image6" << QPoint(100, 10) << Qt::RightButton << false;
    QTest::newRow("list") << "ProgList" << QPoint(50, 200) << Qt::LeftButton << false;
    QTest::newRow("tree") << "DirTree1" << QPoint(50, 50) << Qt::LeftButton << false;
    QTest::newRow("picture") << "ImageEn1" << QPoint(50, 50) << Qt::LeftButton << false;
    QTest::newRow("caption") << "Label5" << QPoint(20, 5) << Qt::LeftButton << false;
    QTest::newRow("button") << "Aboutbtn" << QPoint(28, 16) << Qt::LeftButton << false;
}

void TestShellWindow::dragging()
{
    QFETCH(QString, surface);
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);

    auto form = startForm();
    QVERIFY(form);
    // The About button would open its modal box on release: not wanted here.
    form->findChild<QPushButton *>("Aboutbtn")->disconnect();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *w = form->findChild<QWidget *>(surface);
    QVERIFY(w);
    // This makes sure the press reaches Panel1 itself and not a child that would handle it
    // instead.
    if (surface == "Panel1")
        QVERIFY(!w->childAt(at)); // bare background
    QWidget *target = w;
    // Scroll areas such as the list and the tree take their mouse events on the viewport, so the
    // press goes there and not to the frame.
    if (auto *view = qobject_cast<QAbstractScrollArea *>(w))
        target = view->viewport();
    const QPoint start = form->pos();

    // A dragging surface moves the window by exactly the mouse delta. A form at (100, 100) ends at
    // (130, 120) after the 30-by-20 move.
    QTest::mousePress(target, button, {}, at);
    QTest::mouseMove(target, at + QPoint(30, 20));
    QTest::mouseRelease(target, button, {}, at + QPoint(30, 20));
    QCOMPARE(form->pos(), moves ? start + QPoint(30, 20) : start);

    // Moving without a button held never moves the window.
    const QPoint after = form->pos();
    // Calls the handlers directly. After a press, a move reported with Qt::NoButton must still
    // leave the position unchanged.
    form->Panel1MouseDown(QPoint(5, 5));
    form->Panel1MouseMove(QPoint(50, 50), Qt::NoButton);
    QCOMPARE(form->pos(), after);
}

// Both rows reach the same minimise, once through the title-strip button and once through the menu
// item.
void TestShellWindow::minimise_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "Minbtn";
    QTest::newRow("menu") << "Minimize1";
}

void TestShellWindow::minimise()
{
    QFETCH(QString, how);
    auto form = startForm();
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The name is tried first as a push button and otherwise as an action of that object name.
    // Each row's name matches exactly one kind.
    if (auto *b = form->findChild<QPushButton *>(how))
        QTest::mouseClick(b, Qt::LeftButton);
    else
        form->findChild<QAction *>(how)->trigger();
    QVERIFY(form->windowState() & Qt::WindowMinimized);
    // Leaving the minimised state must work too.
    form->showNormal();
    QVERIFY(!(form->windowState() & Qt::WindowMinimized));
}

void TestShellWindow::closing_data()
{
    QTest::addColumn<QString>("how");
    // An empty name stands for a close request from the window system, sent as form->close().
    QTest::newRow("X") << "Xbtn";
    QTest::newRow("Quit") << "Quitbtn";
    QTest::newRow("menu Close") << "Close1";
    QTest::newRow("system") << "";
}

void TestShellWindow::closing()
{
    QFETCH(QString, how);
    auto form = startForm();
    QVERIFY(form);
    // The first start only provides the setup whose executable folder receives the sound file. A
    // RIFF header is enough content, because playback is checked through the sound test double.
    QVERIFY(writeFile(m_setup->exePath("zolix.wav"), "RIFF"));
    form = m_setup->start(); // again, now with a sound to stop
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // QTRY gives the sound time to start after the window is shown.
    QTRY_VERIFY(m_setup->doubles.sound.isPlaying());
    if (how.isEmpty())
        form->close();
    else if (auto *b = form->findChild<QPushButton *>(how))
        QTest::mouseClick(b, Qt::LeftButton);
    else
        form->findChild<QAction *>(how)->trigger();
    // Every way of closing must hide the window, stop the sound and raise no message box.
    // dialogs.boxes() lists the boxes the setup intercepted.
    QVERIFY(!form->isVisible());
    QVERIFY(!m_setup->doubles.sound.isPlaying());
    QCOMPARE(m_setup->dialogs.boxes().size(), 0); // no confirmation
}

void TestShellWindow::menu()
{
    auto form = startForm();
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A known window position makes the popup point predictable: the expected (43, 33) is this
    // position offset by (3, 3).
    form->move(40, 30);

    QMenu *menu = form->Menu();
    QStringList items;
    // Each entry is written as objectName=text, or "-" for a separator, so one comparison checks
    // order, names and captions together.
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + '=' + a->text());
    QCOMPARE(items,
             (QStringList{"Close1=Close", "Minimize1=Minimize", "-", "Install1=Install", "List1=List...", "-",
                          "IntheWeb1Action=In the Web", "About1=About"}));
    QStringList web;
    for (QAction *a : form->findChild<QMenu *>("IntheWeb1")->actions())
        web << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + '=' + a->text());
    QCOMPARE(
        web,
        (QStringList{"Tarvo1=Tarvo HomePage", "TarvoContactPage1=Tarvo Contact Page", "-",
                     "ZOLIXHomePage1=ZOLIX HomePage", "-", "Sendmilforsupport1=Send m@il to technical support..."}));
    // Loading succeeded, so Install is available.
    QVERIFY(form->findChild<QAction *>("Install1")->isEnabled());

    // The spy records the point that menuOpened carries. The first argument of the single emission
    // must be where the popup then appears.
    QSignalSpy opened(form.get(), &shell::TForm1::menuOpened);
    QTest::mouseClick(form->findChild<QPushButton *>("Menubtn"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.constFirst().constFirst().toPoint(), QPoint(43, 33));
    // QTRY lets the popup become visible after the click has returned.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(43, 33));
    // Leaves no popup open when the test ends.
    menu->close();
}

void TestShellWindow::webLinks_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<QString>("url");

    // Each page address is built on the site base from WebPages. The Italian pages add an "ita"
    // prefix to the file name, while the mail link is the same in both languages.
    const QString site = platform::WebPages::site();
    QTest::newRow("home en") << "Tarvo1" << false << site + "index.html";
    QTest::newRow("home it") << "Tarvo1" << true << site + "itaindex.html";
    QTest::newRow("contact en") << "TarvoContactPage1" << false << site + "contact.html";
    QTest::newRow("contact it") << "TarvoContactPage1" << true << site + "itacontact.html";
    QTest::newRow("product en") << "ZOLIXHomePage1" << false << site + "zolix.html";
    QTest::newRow("product it") << "ZOLIXHomePage1" << true << site + "itazolix.html";
    QTest::newRow("mail en") << "Sendmilforsupport1" << false << "mailto:support@tarvo.example";
    QTest::newRow("mail it") << "Sendmilforsupport1" << true << "mailto:support@tarvo.example";
}

void TestShellWindow::webLinks()
{
    QFETCH(QString, item);
    QFETCH(bool, italiano);
    QFETCH(QString, url);

    auto form = startForm(italiano);
    QVERIFY(form);
    m_setup->doubles.browser.setResult(false); // no browser: nothing is shown either
    form->findChild<QAction *>(item)->trigger();
    // Even when the browser reports failure, the item must have asked for exactly its own URL,
    // once.
    QCOMPARE(m_setup->doubles.browser.urls(), QList<QUrl>{QUrl(url)});
    QCOMPARE(m_setup->dialogs.boxes().size(), 0);
}

// After checking the box's size and credits, the test opens it twice, from the button and then
// from the menu item. This shows that every opening starts the scroll from the top, even after the
// previous opening has scrolled it.
void TestShellWindow::aboutRestartsText()
{
    auto form = startForm();
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    shell::TForm2 &about = form->aboutBox();
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.size(), QSize(232, 173));
    QVERIFY(about.scrollingText()->text().startsWith("ZOLIX Shell\nVersion 1.3a\n"));
    QVERIFY(about.scrollingText()->text().contains("ZOLIXMaker"));
    QVERIFY(about.scrollingText()->text().contains(platform::WebPages::supportAddress()));

    for (const char *opener : {"Aboutbtn", "About1"}) {
        int offsetAtOpen = -1;
        // runWhenModal runs the lambda once a modal window is up, and done reads true after it has
        // run. Inside, the box must be the About box: its offset at entry is recorded, and after
        // at least three scroll steps a click on the text closes it.
        auto done = runWhenModal([&](QWidget *w) {
            QCOMPARE(w, static_cast<QWidget *>(&about));
            offsetAtOpen = about.scrollOffset();
            // At offset zero the text's top edge sits on the top of its parent's contents area.
            QCOMPARE(about.scrollingText()->y(), about.scrollingText()->parentWidget()->contentsRect().top());
            // Three steps take about 300 ms, well within QTRY's default wait of five seconds.
            QTRY_VERIFY(about.scrollOffset() >= 3); // 1 pixel every 100 ms
            QTest::mouseClick(about.scrollingText(), Qt::LeftButton);
        });
        if (QString(opener) == "Aboutbtn")
            QTest::mouseClick(form->findChild<QPushButton *>(opener), Qt::LeftButton);
        else
            form->findChild<QAction *>(opener)->trigger();
        QTRY_VERIFY(*done);
        // On the second pass, the offset of at least 3 left by the first pass must have been reset
        // to 0, which is why the loop opens the box twice.
        QCOMPARE(offsetAtOpen, 0);
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
        // Closing stops the timer, so nothing keeps scrolling while the box is hidden.
        QVERIFY(!about.scrollTimer().isActive());
    }
}

// Only the first argument counts, and it must be the whole word "ita" in any letter case. A longer
// word, an empty string or "ita" in second place keeps English.
void TestShellWindow::checkItaliano_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("italian");

    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("ita") << QStringList{"ita"} << true;
    QTest::newRow("ITA") << QStringList{"ITA"} << true;
    QTest::newRow("Ita") << QStringList{"Ita"} << true;
    QTest::newRow("second only") << QStringList{"x", "ita"} << false;
    QTest::newRow("second ignored") << QStringList{"ita", "x"} << true;
    QTest::newRow("longer word") << QStringList{"italiano"} << false;
    QTest::newRow("empty") << QStringList{""} << false;
}

void TestShellWindow::checkItaliano()
{
    QFETCH(QStringList, args);
    QFETCH(bool, italian);
    // No form is needed, since CheckItaliano works on the argument list alone.
    QCOMPARE(shell::CheckItaliano(args), italian);
}

// Rows are named "control what", for example "Installbtn hint", because a control can appear for
// both its caption and its hint. The closing group has equal English and Italian texts, which
// checks that these stay unchanged after the switch.
void TestShellWindow::italianPairs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");

    const struct {
        const char *control, *what, *english, *italian;
    } pairs[] = {
        {"Label5", "caption", "Programs", "Programmi"},
        {"Label6", "caption", "Preview Image", "Immagine"},
        {"Label7", "caption", "Notes", "Note"},
        {"Label8", "caption", "Destination Folder", "Destinazione"},
        {"Label1", "caption", "Category:", "Categoria:"},
        {"Label4", "caption", "HD Space:", "Spazio HD:"},
        {"Installbtn", "caption", "Install", "Installa"},
        {"Listbtn", "caption", "List", "Lista"},
        {"Quitbtn", "caption", "Quit", "Esci"},
        {"ProgList", "hint", "Programs List\r\n[Doubleclick] or [Enter] to Install",
         "Lista programmi\r\n[DoppioClick] o [Invio] installa"},
        {"ImageEn1", "hint", "Preview Image of selected Program", "Immagine del programma corrente"},
        {"DefaultBMP", "hint", "Preview Image of selected Program", "Immagine del programma corrente"},
        {"notesmemo", "hint", "Notes about the selected program", "Note sul programma corrente"},
        {"DirTree1", "hint", "Choose a destination folder...", "Scegli una cartella di destinazione..."},
        {"Installbtn", "hint", "Install / UnZip current program\r\n         (if led is green!)",
         "Installa il programma corrente"},
        {"Listbtn", "hint", "Write the CD-list to Printer/File", "Lista dei programmi su stampante o file"},
        {"Aboutbtn", "hint", "Infos about ZOLIX", "Informazioni su ZOLIX"},
        {"Quitbtn", "hint", "Exit ZOLIX", "Esce da ZOLIX"},
        {"Xbtn", "hint", "Exit ZOLIX", "Esce da ZOLIX"},
        {"Minbtn", "hint", "Minimize ZOLIX", "Minimizza ZOLIX"},
        {"Menubtn", "hint", "Display main menu", "Visualizza il menu"},
        {"CDlabel", "hint", "CD Title", "Titolo del CD"},
        {"Gamesbtn", "hint", "Games List", "Lista dei Giochi"},
        {"Utilbtn", "hint", "Utilities List", "Lista delle Utilità"},
        {"Otherbtn", "hint", "Other programs List", "Lista degli altri programmi"},
        {"Gamesbtn", "caption", "Games", "Giochi"},
        {"Utilbtn", "caption", "Utilities", "Utilità"},
        {"Otherbtn", "caption", "Other", "Altri"},
        {"Close1", "caption", "Close", "Chiudi"},
        {"Minimize1", "caption", "Minimize", "Minimizza"},
        {"Install1", "caption", "Install", "Installa"},
        {"List1", "caption", "List...", "Lista..."},
        {"IntheWeb1", "caption", "In the Web", "Nel Web..."},
        // These stay English.
        {"TForm1", "title", "Tarvo ZOLIX", "Tarvo ZOLIX"},
        {"Aboutbtn", "caption", "About", "About"},
        {"About1", "caption", "About", "About"},
        {"Tarvo1", "caption", "Tarvo HomePage", "Tarvo HomePage"},
        {"TarvoContactPage1", "caption", "Tarvo Contact Page", "Tarvo Contact Page"},
        {"ZOLIXHomePage1", "caption", "ZOLIX HomePage", "ZOLIX HomePage"},
        {"Sendmilforsupport1", "caption", "Send m@il to technical support...", "Send m@il to technical support..."},
        {"TForm2", "title", "About", "About"},
        {"Title", "caption", "ZOLIX Shell", "ZOLIX Shell"},
        {"Version", "caption", "v1.3a", "v1.3a"},
    };
    for (const auto &p : pairs)
        QTest::addRow("%s %s", p.control, p.what) << QString::fromLatin1(p.control) << QString::fromLatin1(p.what)
                                                  << QString::fromUtf8(p.english) << QString::fromUtf8(p.italian);
}

void TestShellWindow::italianPairs()
{
    QFETCH(QString, control);
    QFETCH(QString, what);
    QFETCH(QString, english);
    QFETCH(QString, italian);

    auto form = startForm(false);
    QVERIFY(form);
    // findChild searches children only, so the main form is matched by its own name. Controls
    // absent from the main form are looked for on the About box, which itself matches as TForm2.
    QObject *o = control == "TForm1" ? form.get() : form->findChild<QObject *>(control);
    if (!o)
        o = form->aboutBox().objectName() == control ? &form->aboutBox()
                                                     : form->aboutBox().findChild<QObject *>(control);
    QVERIFY2(o, qPrintable(control));
    // The English text is checked first, so a row cannot pass because the control showed Italian
    // from the start.
    QCOMPARE(textOf(o, what), english);
    // Switches the language on the running form; italiano() must then report the switch.
    form->TraduciItaliano();
    QVERIFY(form->italiano());
    QCOMPARE(textOf(o, what), italian);
}

void TestShellWindow::startsItalian()
{
    auto form = startForm(true);
    QVERIFY(form);
    // The language is chosen before the window is made: it is Italian from its first paint.
    QCOMPARE(form->findChild<QLabel *>("Label5")->text(), QStringLiteral("Programmi"));
    // Showing the window must not fall back to English, and the window title stays English either
    // way.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->findChild<QLabel *>("Label5")->text(), QStringLiteral("Programmi"));
    QCOMPARE(form->findChild<QPushButton *>("Gamesbtn")->text(), QStringLiteral("Giochi"));
    QCOMPARE(form->findChild<QAction *>("Close1")->text(), QStringLiteral("Chiudi"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Tarvo ZOLIX"));
}

// Every window of the shell follows a switch once before it returns, however often Qt hands it
// the change (each dialog gets it as a window and again from the main window), and shows
// nothing in the language just left; the same on the way back to English.
void TestShellWindow::italianReachesEveryWindowOnce()
{
    auto form = startForm(false);
    QVERIFY(form);
    // The CD-list and run dialogs get the form as parent, so Qt deletes them together with the
    // form.
    auto *cdList = new shell::TForm4(form->services(), form.get());
    auto *run = new shell::TForm5(form.get());
    // Pairs each window with a call to its own retranslateUi, for checkEachWindowRetranslatesOnce.
    const QList<zolix::test::SwitchedWindow> windows{
        {form.get(), [&] { form->retranslateUi(); }},
        {&form->aboutBox(), [&] { form->aboutBox().retranslateUi(); }},
        {cdList, [&] { cdList->retranslateUi(); }},
        {run, [&] { run->retranslateUi(); }},
    };
    // Italian is reached through the form's own switch, while English goes straight to the
    // platform call, whose result must be true. Both directions then confirm the global language
    // and the games button's caption.
    const auto switchTo = [&](bool italian) {
        if (italian)
            form->TraduciItaliano();
        else
            QVERIFY(platform::InterfaceLanguage::selectItalian(false));
        QCOMPARE(platform::InterfaceLanguage::isItalian(), italian);
        // Ampersands are removed in case a caption carries a mnemonic marker.
        QCOMPARE(form->findChild<QPushButton *>("Gamesbtn")->text().remove(QLatin1Char('&')),
                 italian ? QStringLiteral("Giochi") : QStringLiteral("Games"));
    };
    // The translations folder comes from the build. The English caption "Games" is passed along.
    zolix::test::checkEachWindowRetranslatesOnce(windows, switchTo, QStringLiteral(ZOLIX_TRANSLATIONS_DIR),
                                                 QStringLiteral("Games"));
}

QTEST_MAIN(TestShellWindow)
#include "tst_shellwindow.moc"
