// The shell by keyboard and by eye: keys to the menu and the buttons, the destination tree
// that shows its folder, elided texts with tips, a missing archive explained, names for
// screen readers, Escape, and where the CD list goes.
#include "shell/AboutBox.h"
#include "tests/support/AccessKit.h"
#include "shell/CdListDialog.h"
#include "platform/widgets/FolderModel.h"
#include "platform/widgets/FolderTree.h"
#include "shell/Installer.h"
#include "platform/InterfaceLanguage.h"
#include "platform/widgets/LabelElision.h"
#include "shell/MainWindow.h"
#include "tests/support/ModalDriver.h"
#include "platform/widgets/PathLabel.h"
#include "shell/ProgramList.h"
#include "shell/ProgressDialog.h"
#include "shell/RunDialog.h"
#include "tests/shell/ShellTestKit.h"
#include "platform/StartFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

using namespace zolix;
using namespace zolix::test;
using zolix::shell::TForm1;

namespace {

// Whether the tree has read the folders beside the user's home (and so pushed it down).
bool crowdRead(const platform::FolderTree *tree, const QString &top)
{
    // init creates a00 to a59 plus zz-home, 61 entries in all. The count reaches 61 only after the
    // model has loaded the top folder's children, so callers poll this with QTRY_VERIFY before
    // they judge where the home row sits.
    return tree->fileSystemModel()->rowCount(tree->fileSystemModel()->index(top)) == 61;
}

// Returns true when the first selected row lies wholly inside the tree's viewport, and false when
// nothing is selected.
bool rowInView(const platform::FolderTree *tree)
{
    const QModelIndexList rows = tree->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return false;
    const QRect row = tree->visualRect(rows.first());
    // visualRect is in viewport coordinates. A row scrolled above the view has a negative top, and
    // one below it has a bottom past the viewport height.
    return !row.isEmpty() && row.top() >= 0 && row.bottom() <= tree->viewport()->height();
}

} // namespace

// Each test builds its own ShellSetup and shell. init and cleanup move HOME to a crowded temporary
// folder and back again.
class TestShellAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void escapeClosesTheMenu();
    void destinationInViewAtStart();
    void destinationInViewAfterInstall();
    void runDialogTreeInViewWhenOpenedAgain();
    void longCategoryElided();
    void longProgramNameElided();
    void missingArchiveExplained_data();
    void missingArchiveExplained();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void escapeCancelsDialogs_data();
    void escapeCancelsDialogs();
    void cdListGoesHomeNotToTheMedium();
    void focusIsVisible_data();
    void focusIsVisible();
    void dialogsHaveDefaultsAndNoMinMax_data();
    void dialogsHaveDefaultsAndNoMinMax();
    void enterInTheFileBoxSaves();

private:
    // Returns null when the setup is invalid or the catalogue cannot be added; otherwise returns
    // the started shell, in Italian when asked.
    std::unique_ptr<TForm1> startShell(ShellSetup &setup, bool italiano = false);

    QTemporaryDir m_top;
    QString m_home;
    QByteArray m_oldHome;
};

// zz-home sorts after all sixty a-folders, so the home row can be seen only if the tree scrolls
// down to it.
void TestShellAccess::init()
{
    // The user's home among many folders that sort before it: without scrolling, the tree
    // would show it far below its last visible row.
    QVERIFY(m_top.isValid());
    QDir top(m_top.path());
    for (int i = 0; i < 60; ++i)
        QVERIFY(top.mkpath(QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'))));
    m_home = top.filePath(QStringLiteral("zz-home"));
    QVERIFY(top.mkpath(m_home));
    // The old HOME is kept so cleanup can restore it. StartFolder::forget is called after each
    // change of HOME, here and in cleanup.
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home));
    platform::StartFolder::forget();
}

void TestShellAccess::cleanup()
{
    qputenv("HOME", m_oldHome);
    platform::StartFolder::forget();
    platform::InterfaceLanguage::selectItalian(false);
}

std::unique_ptr<TForm1> TestShellAccess::startShell(ShellSetup &setup, bool italiano)
{
    if (!setup.isValid())
        return nullptr;
    // Only Racer names an archive path. missingArchiveExplained depends on this, and on Tuner in
    // the utilities table having none.
    const QList<Row> games{Row("Racer", "1", "Car Racing", {}, {}, "\\GAMES\\RACER.zip")};
    const QList<Row> utilities{Row("Tuner", "1", "Disk tools")};
    const QList<Row> other{Row("Notes", "1", "Documents")};
    if (!setup.addCatalogue("cd.zol", makeCatalogue(games, utilities, other)))
        return nullptr;
    // The executable folder is registered as a CD with size 0. The temporary top is a disk with
    // 100 lamp megabytes, so the destination under it has room for the one-megabyte rows.
    setup.doubles.volumes.setVolume(setup.exeFolder(), setup.exeFolder(), "CD", 0);
    setup.doubles.volumes.setVolume(m_top.path(), m_top.path(), "DISK", 100 * TForm1::LampMegabyte);
    return setup.start(italiano);
}

// keys() reads outcome as follows. "menu" means the menu opens. "install" and "list" each fire
// their hook once. "table N" switches to table N. "closed" hides the window. "focus left the list"
// moves the keys elsewhere. Any other text, such as "nothing", expects none of these, with table 1
// still shown.
void TestShellAccess::keys_data()
{
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome");
    const int alt = int(Qt::AltModifier);
    QTest::newRow("F10") << false << int(Qt::Key_F10) << 0 << "menu";
    QTest::newRow("Alt+M") << false << int(Qt::Key_M) << alt << "menu";
    QTest::newRow("Alt+I") << false << int(Qt::Key_I) << alt << "install";
    QTest::newRow("Alt+L") << false << int(Qt::Key_L) << alt << "list";
    QTest::newRow("Alt+U") << false << int(Qt::Key_U) << alt << "table 2";
    QTest::newRow("Alt+O") << false << int(Qt::Key_O) << alt << "table 3";
    QTest::newRow("Alt+Q") << false << int(Qt::Key_Q) << alt << "closed";
    QTest::newRow("Tab") << false << int(Qt::Key_Tab) << 0 << "focus left the list";
    QTest::newRow("ita F10") << true << int(Qt::Key_F10) << 0 << "menu";
    QTest::newRow("ita Alt+M") << true << int(Qt::Key_M) << alt << "menu";
    QTest::newRow("ita Alt+I (Installa)") << true << int(Qt::Key_I) << alt << "install";
    QTest::newRow("ita Alt+L (Lista)") << true << int(Qt::Key_L) << alt << "list";
    QTest::newRow("ita Alt+T (Altri)") << true << int(Qt::Key_T) << alt << "table 3";
    QTest::newRow("ita Alt+E (Esci)") << true << int(Qt::Key_E) << alt << "closed";
    // In Italian, quitting moves to Alt+E (Esci), so Alt+Q must do nothing at all.
    QTest::newRow("ita Alt+Q") << true << int(Qt::Key_Q) << alt << "nothing";
}

// The hooks count install and list requests in place of the shell's own actions. The key goes to
// whichever widget has focus, which the QTRY makes the program list.
void TestShellAccess::keys()
{
    QFETCH(bool, italiano);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, outcome);
    ShellSetup setup;
    std::unique_ptr<TForm1> form = startShell(setup, italiano);
    QVERIFY(form);
    int installs = 0, lists = 0;
    form->setInstallHook([&installs] { ++installs; });
    form->setListHook([&lists] { ++lists; });
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->ProgList()->setFocus();
    QTRY_VERIFY(form->ProgList()->hasFocus());
    // The install row can expect exactly one install only if installing is allowed before the key
    // is sent.
    QVERIFY(form->installAllowed());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (outcome == QLatin1String("menu")) {
        QTRY_VERIFY(form->Menu()->isVisible());
        form->Menu()->close();
    } else {
        // A context-menu request the platform makes of a key arrives as a posted event.
        QCoreApplication::processEvents();
        QVERIFY(!form->Menu()->isVisible());
    }
    QCOMPARE(installs, outcome == QLatin1String("install") ? 1 : 0);
    QCOMPARE(lists, outcome == QLatin1String("list") ? 1 : 0);
    // For example, "table 3" gives mid(6) = "3", so table 3 is expected; every other outcome
    // expects table 1, the games table shown at start.
    const int table = outcome.startsWith(QLatin1String("table ")) ? outcome.mid(6).toInt() : 1;
    QCOMPARE(form->CurrentTable(), table);
    // Only the quit keys may hide the window; every other outcome leaves it shown.
    QCOMPARE(form->isVisible(), outcome != QLatin1String("closed"));
    if (outcome == QLatin1String("focus left the list"))
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != static_cast<QWidget *>(form->ProgList()));
}

// F10 opens the menu, and Escape sent to the menu must close only the menu, not the window.
void TestShellAccess::escapeClosesTheMenu()
{
    ShellSetup setup;
    std::unique_ptr<TForm1> form = startShell(setup);
    QVERIFY(form);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F10);
    QTRY_VERIFY(form->Menu()->isVisible());
    QTest::keyClick(form->Menu(), Qt::Key_Escape);
    QTRY_VERIFY(!form->Menu()->isVisible());
    QVERIFY(form->isVisible());
}

// The destination is home with a trailing native separator. The tree must scroll away from zero to
// bring that row into view once the sixty siblings above it have loaded. The path label must show
// the same folder.
void TestShellAccess::destinationInViewAtStart()
{
    ShellSetup setup;
    std::unique_ptr<TForm1> form = startShell(setup);
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->destinationFolder(), QDir::toNativeSeparators(m_home + "/"));
    QTRY_VERIFY(crowdRead(form->DirTree1(), m_top.path()));
    QTRY_VERIFY(rowInView(form->DirTree1()) && form->DirTree1()->verticalScrollBar()->value() > 0);
    QCOMPARE(form->findChild<platform::PathLabel *>("DirLabel")->path(), QDir::toNativeSeparators(m_home + "/"));
}

void TestShellAccess::destinationInViewAfterInstall()
{
    ShellSetup setup;
    std::unique_ptr<TForm1> form = startShell(setup);
    QVERIFY(form);
    QVERIFY(QDir().mkpath(setup.exePath("GAMES")));
    // normal.zip is copied to GAMES/RACER.zip under the executable folder, the archive path that
    // Racer's row names.
    QVERIFY(QFile::copy(QStringLiteral(ZOLIX_FIXTURES_DIR "/normal.zip"), setup.exePath("GAMES/RACER.zip")));
    shell::installInstaller(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    platform::FolderTree *tree = form->DirTree1();
    QTRY_VERIFY(crowdRead(tree, m_top.path()));
    QTRY_VERIFY(rowInView(tree));
    // The user looks elsewhere in the tree, then installs into the chosen folder.
    tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QTRY_VERIFY(!rowInView(tree));

    form->InstallbtnClick();

    // readme.txt in home shows that installing extracted the archive into the chosen folder.
    QVERIFY(QFileInfo(m_home + "/readme.txt").isFile());
    // The tree was read again to show the new folders; the chosen one is in view once more.
    QCOMPARE(form->destinationFolder(), QDir::toNativeSeparators(m_home + "/"));
    QTRY_VERIFY(crowdRead(tree, m_top.path()));
    QTRY_VERIFY(rowInView(tree));
    QVERIFY(tree->verticalScrollBar()->value() > 0);
    // After a further 200 ms the row must still be in view, so a scroll that happens late does not
    // move it out again.
    QTest::qWait(200);
    QVERIFY(rowInView(tree));
}

// The run dialog's tree must put its selected folder back in view each time the dialog is shown,
// not only the first time, even after it was scrolled away while hidden.
void TestShellAccess::runDialogTreeInViewWhenOpenedAgain()
{
    shell::TForm5 dialog;
    platform::FolderTree *tree = dialog.DirTree2();
    QVERIFY(tree->selectPath(m_home));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(crowdRead(tree, m_top.path()));
    QTRY_VERIFY(rowInView(tree));
    dialog.hide();
    tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QTRY_VERIFY(!rowInView(tree));
    dialog.show();
    QTRY_VERIFY(rowInView(tree));
}

// The label's text() keeps the whole category. What it draws ends in an ellipsis, U+2026, and is
// shorter. The full text comes back as a tip.
void TestShellAccess::longCategoryElided()
{
    ShellSetup setup;
    QVERIFY(setup.isValid());
    const QString category = QStringLiteral("Racing, driving and flying simulations of every kind");
    QVERIFY(setup.addCatalogue("cd.zol", makeCatalogue({Row("Racer", "1", category)}, {}, {})));
    std::unique_ptr<TForm1> form = setup.start();
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *label = form->findChild<QLabel *>("Typelbl");
    QCOMPARE(label->text(), category);
    const QString shown = platform::shownText(label);
    QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < category.size(), qPrintable(shown));
    // Sending a QHelpEvent directly raises the tip without moving the mouse. hideText afterwards
    // keeps the tip from carrying into later checks.
    QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), label->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(label, &help);
    QTRY_COMPARE(QToolTip::text(), category);
    QToolTip::hideText();
}

// The progress dialog's program panel must follow the same rules as the category label: the long
// name is drawn shortened with an ellipsis and shown whole as a tip.
void TestShellAccess::longProgramNameElided()
{
    shell::TForm3 progress;
    const QString name = QStringLiteral("The Grand Collection of Racing Games, Volume Three, Deluxe Edition");
    progress.ProgramPanel()->setText(name);
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    const QString shown = platform::shownText(progress.ProgramPanel());
    QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < name.size(), qPrintable(shown));
    QVERIFY(!progress.ProgramPanel()->grab().isNull());
    QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), progress.ProgramPanel()->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(progress.ProgramPanel(), &help);
    QTRY_COMPARE(QToolTip::text(), name);
    QToolTip::hideText();
}

void TestShellAccess::missingArchiveExplained_data()
{
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("field");
    QTest::newRow("there") << false << true << "1";
    QTest::newRow("missing") << false << false << "not on this medium";
    QTest::newRow("there, Italian") << true << true << "1";
    QTest::newRow("missing, Italian") << true << false << "non presente su questo supporto";
}

// With the archive present, the size field shows the row's size, "1". Without it, the field shows
// a note in the chosen language.
void TestShellAccess::missingArchiveExplained()
{
    QFETCH(bool, italiano);
    QFETCH(bool, present);
    QFETCH(QString, field);
    ShellSetup setup;
    if (present) {
        QVERIFY(QDir().mkpath(setup.exePath("GAMES")));
        QVERIFY(QFile::copy(QStringLiteral(ZOLIX_FIXTURES_DIR "/normal.zip"), setup.exePath("GAMES/RACER.zip")));
    }
    std::unique_ptr<TForm1> form = startShell(setup, italiano);
    QVERIFY(form);
    int installs = 0;
    form->setInstallHook([&installs] { ++installs; });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *size = form->findChild<QLabel *>("HDlbl");
    QCOMPARE(size->text(), field);
    // However narrow the field, the note can be read whole as a tip.
    if (platform::shownText(size) != field) {
        QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), size->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(size, &help);
        QTRY_COMPARE(QToolTip::text(), field);
        QToolTip::hideText();
    }
    // The lamp still weighs the row's size, and Install keeps its own quiet rules.
    QVERIFY(form->lampIsGreen());
    form->InstallbtnClick();
    QCOMPARE(installs, 1);
    QVERIFY(setup.dialogs.boxes().isEmpty());
    // A row without an archive path has nothing to miss.
    form->InitUtil();
    QCOMPARE(form->findChild<QLabel *>("HDlbl")->text(), QStringLiteral("1"));
}

void TestShellAccess::everyControlHasAName_data()
{
    QTest::addColumn<bool>("italiano");
    QTest::newRow("English") << false;
    QTest::newRow("Italian") << true;
}

// unnamedControls is joined with commas, so a failing comparison lists the controls that lack an
// accessible name.
void TestShellAccess::everyControlHasAName()
{
    QFETCH(bool, italiano);
    ShellSetup setup;
    std::unique_ptr<TForm1> form = startShell(setup, italiano);
    QVERIFY(form);
    shell::Installer *installer = shell::installInstaller(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(test::unnamedControls(form.get()).join(QLatin1Char(',')), QString());
    for (const char *name : {"Menubtn", "Minbtn", "Xbtn"})
        QVERIFY(!form->findChild<QWidget *>(name)->accessibleName().isEmpty());
    const QString menuName = form->findChild<QWidget *>("Menubtn")->accessibleName();
    // The English name must match exactly; in Italian it must differ from it.
    QCOMPARE(menuName == QStringLiteral("Display main menu"), !italiano);
    QCOMPARE(test::unnamedControls(&form->aboutBox()).join(QLatin1Char(',')), QString());
    QCOMPARE(test::unnamedControls(&installer->runDialog()).join(QLatin1Char(',')), QString());
    QCOMPARE(test::unnamedControls(&installer->progressDialog()).join(QLatin1Char(',')), QString());
    platform::Services services = setup.services();
    shell::TForm4 list(services);
    if (italiano)
        list.retranslateUi();
    QCOMPARE(test::unnamedControls(&list).join(QLatin1Char(',')), QString());
}

void TestShellAccess::escapeCancelsDialogs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("CD list") << "list";
    QTest::newRow("run program") << "run";
    QTest::newRow("about") << "about";
}

// runWhenModal's callback catches whichever dialog becomes modal and sends Escape to its focused
// widget, or to the dialog when no widget has focus. The dialog must then end as rejected without
// raising any message box.
void TestShellAccess::escapeCancelsDialogs()
{
    QFETCH(QString, dialog);
    ShellSetup setup;
    QVERIFY(setup.isValid());
    platform::Services services = setup.services();
    bool accepted = true;
    QPointer<QDialog> seen;
    auto done = runWhenModal([&seen](QWidget *w) {
        seen = qobject_cast<QDialog *>(w);
        QVERIFY(seen);
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
    if (dialog == QLatin1String("list")) {
        shell::TForm4 list(services);
        accepted = list.run();
    } else if (dialog == QLatin1String("run")) {
        shell::TForm5 run;
        run.DirTree2()->selectPath(m_home);
        accepted = run.exec() == QDialog::Accepted;
    } else {
        shell::TForm2 about;
        accepted = about.exec() == QDialog::Accepted;
    }
    // done becomes true once the callback has run, so the test fails if no modal dialog ever
    // appeared.
    QTRY_VERIFY(*done);
    QVERIFY(!accepted);
    QVERIFY(setup.dialogs.boxes().isEmpty());
}

void TestShellAccess::cdListGoesHomeNotToTheMedium()
{
    ShellSetup setup;
    QVERIFY(setup.isValid());
    platform::Services services = setup.services();
    const Catalogue catalogue = makeCatalogue({Row("Racer")}, {}, {});
    shell::TForm4 list(services);
    list.setSource(&catalogue, {true, false, false}, QStringLiteral("CD"));
    list.findChild<QRadioButton *>("FileItem")->setChecked(true);
    auto *edit = list.findChild<QLineEdit *>("FileEdit");
    edit->setText(QStringLiteral("list.txt"));
    QVERIFY(!edit->accessibleName().isEmpty());

    // The "..." button starts at home with the bare name.
    list.Button1Click();
    // fileRequests records each file dialog that was asked for. Its dir is home joined to the bare
    // name, not the working folder.
    QCOMPARE(setup.dialogs.fileRequests().size(), 1);
    QCOMPARE(QDir::fromNativeSeparators(setup.dialogs.fileRequests().at(0).dir), m_home + "/list.txt");

    // OK with the bare name writes the list at home too, never into the working folder.
    list.OKbtnClick();
    QVERIFY(setup.dialogs.boxes().isEmpty());
    QVERIFY(QFileInfo(m_home + "/list.txt").isFile());
    // This passes when no list.txt appeared in the working folder, or when the working folder
    // happens to be home itself.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("list.txt")) || QDir::currentPath() == m_home);

    // Once a folder was chosen in the dialog, the next one starts there.
    QTemporaryDir other;
    QVERIFY(other.isValid());
    // The next file dialog answers with this path. Button1Click copies it into the edit with
    // native separators, and a bare name typed later then starts in that folder.
    setup.dialogs.setNextFileName(other.filePath("cd.txt"));
    list.Button1Click();
    QCOMPARE(edit->text(), QDir::toNativeSeparators(other.filePath("cd.txt")));
    edit->setText(QStringLiteral("again.txt"));
    list.Button1Click();
    QCOMPARE(QDir::fromNativeSeparators(setup.dialogs.fileRequests().constLast().dir), other.path() + "/again.txt");
}

void TestShellAccess::focusIsVisible_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("program list") << "ProgList";
    QTest::newRow("notes") << "notesmemo";
    QTest::newRow("folder tree") << "DirTree1";
}

// edge() samples the pixel at x = 0, half-way down a grab of the widget, where the focus frame is
// drawn.
void TestShellAccess::focusIsVisible()
{
    QFETCH(QString, name);
    ShellSetup setup;
    std::unique_ptr<TForm1> form = startShell(setup);
    QVERIFY(form);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // The left edge, half-way down: part of the frame whatever the widget shows inside.
    const auto edge = [widget] {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(0, image.height() / 2);
    };
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    QCOMPARE(edge(), TForm1::FocusColour);
    // Each of the three shows the frame only while it has the keys.
    for (const char *other : {"ProgList", "notesmemo", "DirTree1"}) {
        if (name == QLatin1String(other))
            continue;
        auto *next = form->findChild<QWidget *>(other);
        next->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(next->hasFocus());
        QVERIFY(edge() != TForm1::FocusColour);
        const QImage image = next->grab().toImage();
        QCOMPARE(image.pixelColor(0, image.height() / 2), TForm1::FocusColour);
    }
}

void TestShellAccess::dialogsHaveDefaultsAndNoMinMax_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("defaultButton"); // empty: a box without buttons
    QTest::newRow("CD list") << "list"
                             << "OKbtn";
    QTest::newRow("run program") << "run"
                                 << "OKbtn";
    QTest::newRow("installing") << "progress"
                                << "STOPbtn";
    QTest::newRow("about") << "about"
                           << "";
}

// Each dialog needs its own title-bar hints: a close button, with no minimise, maximise or
// context-help buttons. Exactly one push button may be the default, the one named in the row, or
// none for the about box.
void TestShellAccess::dialogsHaveDefaultsAndNoMinMax()
{
    QFETCH(QString, dialog);
    QFETCH(QString, defaultButton);
    ShellSetup setup;
    std::unique_ptr<TForm1> form = startShell(setup);
    QVERIFY(form);
    shell::Installer *installer = shell::installInstaller(*form);
    platform::Services services = setup.services();
    shell::TForm4 list(services);
    QDialog *shown = nullptr;
    if (dialog == QLatin1String("list"))
        shown = &list;
    else if (dialog == QLatin1String("run"))
        shown = &installer->runDialog();
    else if (dialog == QLatin1String("progress"))
        shown = &installer->progressDialog();
    else
        shown = &form->aboutBox();

    const Qt::WindowFlags flags = shown->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QStringList defaults;
    for (const QPushButton *button : shown->findChildren<QPushButton *>()) {
        if (button->isDefault())
            defaults << button->objectName();
    }
    QCOMPARE(defaults, defaultButton.isEmpty() ? QStringList() : QStringList{defaultButton});
}

// The callback runs once the list dialog is shown. It picks file output, types the full path and
// presses Return, which must save and close the dialog: run() returns true and the file exists.
void TestShellAccess::enterInTheFileBoxSaves()
{
    ShellSetup setup;
    QVERIFY(setup.isValid());
    platform::Services services = setup.services();
    const Catalogue catalogue = makeCatalogue({Row("Racer")}, {}, {});
    shell::TForm4 list(services);
    list.setSource(&catalogue, {true, false, false}, QStringLiteral("CD"));
    const QString target = m_home + "/typed.txt";
    auto done = whenShown<shell::TForm4>([&](shell::TForm4 *d) {
        d->findChild<QRadioButton *>("FileItem")->setChecked(true);
        auto *edit = d->findChild<QLineEdit *>("FileEdit");
        edit->setFocus();
        edit->setText(QDir::toNativeSeparators(target));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const bool saved = list.run();
    QTRY_VERIFY(*done);
    QVERIFY(saved);
    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(setup.dialogs.boxes().isEmpty());
}

QTEST_MAIN(TestShellAccess)
#include "tst_shellaccess.moc"
