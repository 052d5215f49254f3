// Keyboard and eye in the editor's dialogs: access keys, Enter in the import tree, the medium
// dialog's Tab order, label field and stale findings, readable colours in a dark theme, and
// the disc burners found from desktop files.
#include "editor/CatalogueTableModel.h"
#include "editor/DiscBurners.h"
#include "editor/EditorDialogs.h"
#include "platform/widgets/FolderModel.h"
#include "platform/widgets/FolderTree.h"
#include "editor/GridDelegate.h"
#include "medium/MediumBuilder.h"
#include "tests/support/MediumFixture.h"
#include "catalogue/MediumLayout.h"
#include "platform/StartFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using zolix::TableKind;
using zolix::editor::DiscBurners;
using zolix::editor::TForm1;
using zolix::test::TestServices;
using Kind = zolix::platform::Dialogs::Kind;

namespace {

// The letter after a single '&' in a caption, or a null character.
QChar accessKey(const QString &caption)
{
    // The loop stops one character short of the end, so caption.at(i + 1) is always in range and a
    // lone '&' at the very end yields no key. For example, "Save && &Load" skips the doubled pair
    // and returns 'l'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // A doubled "&&" shows a literal ampersand and marks no key. Stepping over both
            // characters means "&&x" yields nothing rather than 'x'.
            if (caption.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            // The key is lower-cased so "&S" and "&s" count as the same key in the duplicate check
            // of accessKeysInEveryDialog.
            return caption.at(i + 1).toLower();
        }
    }
    // A default QChar is the null character, which the caller tests with isNull() to report a
    // caption without a key.
    return {};
}

// Gives the relative luminance of a colour, from 0 for black to 1 for white. Each channel is
// scaled to 0..1, linearised, and then weighted, with green counting most.
double luminance(const QColor &c)
{
    // Very dark channel values lie on a straight line. Everything above the small threshold goes
    // through the power curve instead.
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white gives exactly 1.0 and black gives 0.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Contrast ratio as the web's accessibility guidelines measure it: 1 (none) to 21.
double contrast(const QColor &a, const QColor &b)
{
    const double x = luminance(a);
    const double y = luminance(b);
    // The lighter luminance always goes on top, whatever the argument order. The 0.05 added to
    // both sides keeps pure black from dividing by zero. White on black gives 1.05 / 0.05 = 21.
    // The dark palette's text (240) on its base (30) gives roughly 0.871 + 0.05 over 0.013 + 0.05,
    // about 14.6.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A dark theme: light text on near-black window, base and button colours. darkPaletteStaysReadable
// installs it as the application palette before building the window, so every widget starts from
// it.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor text(240, 240, 240);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // AlternateBase reuses the window colour, so striped rows also sit on a dark background.
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(38, 79, 120));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // The placeholder colour is what an empty line edit draws its hint in.
    // darkPaletteStaysReadable checks an empty field as well as a filled one.
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    return p;
}

// Re-exports GridDelegate's protected initStyleOption so the test can read the colours the
// delegate picks for a cell without painting anything.
class DelegateProbe : public zolix::editor::GridDelegate
{
public:
    using GridDelegate::GridDelegate;
    using GridDelegate::initStyleOption;
};

} // namespace

class TestEditorKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void accessKeysInEveryDialog_data();
    void accessKeysInEveryDialog();
    void enterInImportTreeOpensFolder();
    void importTreeStartsAtHomeExpanded();
    void mediumStepsTabOrder();
    void mediumDialogStartsFromOpenCatalogue();
    void volumeLabelRefusedWhenTooLong_data();
    void volumeLabelRefusedWhenTooLong();
    void checkListClearsWhenFolderChanges();
    void treeKeepsFolderInViewAfterCreate();
    void imageAfterFailedCheckAsksFirst_data();
    void imageAfterFailedCheckAsksFirst();
    void darkPaletteStaysReadable();
    void notesTipsAreCapped();
    void burnersFromDesktopFiles();
    void execLines_data();
    void execLines();

private:
    // One temporary folder stands in for HOME in every test function. It lives as long as the test
    // object, so the folders init creates in it persist between functions.
    QTemporaryDir m_home;
    // Holds the HOME value from before init; cleanup puts it back.
    QByteArray m_oldHome;
};

// Points HOME at the temporary folder so the dialogs' folder trees and start folders open there.
// StartFolder::forget drops any remembered start folder, so each function begins from HOME.
void TestEditorKeys::init()
{
    QVERIFY(m_home.isValid());
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // Games/Racing gives the import tree a folder with a child that can be expanded and collapsed.
    // It also gives the medium dialog a destination that has no catalogue.
    QDir(m_home.path()).mkpath(QStringLiteral("Games/Racing"));
    zolix::platform::StartFolder::forget();
}

void TestEditorKeys::cleanup()
{
    // HOME is restored before forget, so nothing remembered from the temporary folder carries over
    // to the next function.
    qputenv("HOME", m_oldHome);
    zolix::platform::StartFolder::forget();
}

// Each row names a dialog class and the objects in it that must each carry an access key. No two
// of those keys may be the same within one dialog.
void TestEditorKeys::accessKeysInEveryDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("controls"); // object names that must carry an access key
    QTest::newRow("entry dialog") << "TForm2"
                                  << QStringList{"GroupBox1", "GroupBox2", "GroupBox5", "GroupBox4", "GroupBox8",
                                                 "GroupBox6", "GroupBox7", "OKbtn",     "Helpbtn"};
    QTest::newRow("Ins.Dir") << "TForm4" << QStringList{"Label1", "exeon", "zipon", "raron", "OKbtn"};
    QTest::newRow("MakeShell") << "TForm6"
                               << QStringList{"Label2",  "Label4",   "Italian", "Label8",      "Label7", "Label9",
                                              "Label10", "Checkbtn", "Testbtn", "LabelVolume", "Isobtn", "OKbtn"};
}

void TestEditorKeys::accessKeysInEveryDialog()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, controls);
    TestServices services;
    TForm1 window(services.services());
    zolix::editor::EditorDialogs dialogs(window, m_home.path());
    // Maps each class name to its EditorDialogs accessor. Any name other than TForm2 or TForm4
    // falls through to the shell builder.
    QWidget *form = dialog == QLatin1String("TForm2") ? static_cast<QWidget *>(&dialogs.entryDialog())
        : dialog == QLatin1String("TForm4")           ? static_cast<QWidget *>(&dialogs.importDialog())
                                                      : static_cast<QWidget *>(&dialogs.shellBuilder());
    // Maps each key already taken to the caption that took it, so a clash reports both captions.
    QHash<QChar, QString> used;
    for (const QString &name : controls) {
        QWidget *w = form->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QString caption;
        // Labels, group boxes and buttons keep their captions in different properties. A widget of
        // any other type leaves caption empty, and the next check then fails with its name.
        if (auto *label = qobject_cast<QLabel *>(w)) {
            caption = label->text();
            // A label's key goes to the field it names.
            QVERIFY2(label->buddy(), qPrintable(name + QStringLiteral(" has no field")));
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            caption = box->title();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            caption = button->text();
        }
        const QChar key = accessKey(caption);
        QVERIFY2(!key.isNull(), qPrintable(name + QStringLiteral(": ") + caption));
        // Duplicates are only looked for within one dialog; the same letter may appear in another
        // dialog.
        QVERIFY2(!used.contains(key), qPrintable(caption + QStringLiteral(" takes the key of ") + used.value(key)));
        used.insert(key, caption);
    }
    // Alt and the key reach the field: the window's own shortcut map knows each one.
    if (dialog == QLatin1String("TForm6")) {
        // Only the shell builder is driven live. It must be shown and active before the Alt
        // shortcuts reach its shortcut map.
        auto &shell = dialogs.shellBuilder();
        shell.show();
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        QTest::keyClick(&shell, Qt::Key_V, Qt::AltModifier);
        // QTRY_COMPARE polls because the focus change may only land after events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), shell.findChild<QWidget *>(QStringLiteral("edLabel")));
        QTest::keyClick(&shell, Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), shell.findChild<QWidget *>(QStringLiteral("edShell")));
        shell.hide();
    }
}

// Return in the import tree expands the current folder instead of accepting the dialog. The keypad
// Enter key then collapses it again.
void TestEditorKeys::enterInImportTreeOpensFolder()
{
    TestServices services;
    TForm1 window(services.services());
    zolix::editor::EditorDialogs dialogs(window, m_home.path());
    auto &import = dialogs.importDialog();
    // selectFolder makes Games the tree's current item, still collapsed, which the first check
    // relies on.
    QVERIFY(import.selectFolder(QDir(m_home.path()).filePath(QStringLiteral("Games"))));
    zolix::platform::FolderTree *tree = import.dirTree();
    const QModelIndex games = tree->currentIndex();
    QVERIFY(!tree->isExpanded(games));
    bool finished = false;
    // finished is set by either accept or reject, so it catches any way the dialog might close on
    // Return.
    connect(&import, &QDialog::finished, this, [&] { finished = true; });
    import.show();
    QVERIFY(QTest::qWaitForWindowExposed(&import));
    // The tree needs focus so the key events go to it rather than to the dialog's default button.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(tree->isExpanded(games));
    // Enter opened the folder; it did not press Done.
    QVERIFY(import.isVisible());
    QVERIFY(!finished);
    QTest::keyClick(tree, Qt::Key_Enter);
    // A second Enter toggles the same folder closed, showing both keys act on the tree.
    QVERIFY(!tree->isExpanded(games));
    import.hide();
}

// The import tree opens on the temporary HOME, already expanded, yet with no folder chosen.
void TestEditorKeys::importTreeStartsAtHomeExpanded()
{
    TestServices services;
    TForm1 window(services.services());
    zolix::editor::EditorDialogs dialogs(window, m_home.path());
    zolix::platform::FolderTree *tree = dialogs.importDialog().dirTree();
    dialogs.importDialog().show();
    // The index is looked up through the file system model. An invalid index would mean HOME was
    // never loaded into the tree.
    const QModelIndex home = tree->fileSystemModel()->index(m_home.path());
    QVERIFY(home.isValid());
    QVERIFY(tree->isExpanded(home));
    // Open there, but nothing chosen: Done imports nothing yet.
    QVERIFY(dialogs.importDialog().folder().isEmpty());
    dialogs.importDialog().hide();
}

// Walks the focus chain from OKbtn, skipping widgets that take no focus, and collects the first
// four focusable names.
void TestEditorKeys::mediumStepsTabOrder()
{
    TestServices services;
    TForm1 window(services.services());
    zolix::editor::EditorDialogs dialogs(window, m_home.path());
    auto &shell = dialogs.shellBuilder();
    QStringList order;
    QWidget *w = shell.findChild<QWidget *>(QStringLiteral("OKbtn"));
    // The loop stops after four names or at the end of the chain, whichever comes first.
    for (int i = 0; i < 4 && w; ++i) {
        order << w->objectName();
        w = w->nextInFocusChain();
        while (w && w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"OKbtn", "Checkbtn", "Testbtn", "edLabel"}));
    // edLabel's immediate successor is checked without skipping, so no widget at all may sit
    // between edLabel and Isobtn.
    QCOMPARE(shell.findChild<QWidget *>(QStringLiteral("edLabel"))->nextInFocusChain()->objectName(),
             QStringLiteral("Isobtn"));
}

// Opening the medium dialog with a catalogue loaded fills the source field and derives a volume
// label from it. It also aims the catalogue picker at that catalogue's folder.
void TestEditorKeys::mediumDialogStartsFromOpenCatalogue()
{
    TestServices services;
    TForm1 window(services.services());
    zolix::editor::EditorDialogs dialogs(window, m_home.path());
    zolix::test::MediumFixture medium;
    QVERIFY(medium.writeCatalogue({}, QStringLiteral("My Games.zol")));
    const QString catalogue = medium.file(QStringLiteral("My Games.zol"));
    QVERIFY(window.LoadZOL(catalogue));
    auto &shell = dialogs.shellBuilder();
    auto *edShell = shell.findChild<QLineEdit *>(QStringLiteral("edShell"));
    auto *edLabel = shell.findChild<QLineEdit *>(QStringLiteral("edLabel"));
    QString seen;
    // A zero-delay timer runs only once MakeShbtnClick has entered the dialog's modal loop. The
    // lambda then reads the field, opens the picker with a cancelled answer, and rejects the
    // dialog so MakeShbtnClick can return.
    QTimer::singleShot(0, &shell, [&] {
        seen = edShell->text();
        // The catalogue picker starts in the catalogue's folder.
        services.dialogs.setNextFileName(QString());
        // loadbtn1Click is reached by name through the meta-object system because it is a slot on
        // the dialog.
        QMetaObject::invokeMethod(&shell, "loadbtn1Click");
        shell.reject();
    });
    window.MakeShbtnClick();
    // The field shows the path with the platform's separators, so the expected value is converted
    // the same way.
    QCOMPARE(seen, QDir::toNativeSeparators(catalogue));
    // "My Games.zol" gives "MY GAMES": the extension is dropped and the rest is upper-cased.
    QCOMPARE(edLabel->text(), QStringLiteral("MY GAMES"));
    QCOMPARE(services.dialogs.fileRequests().size(), 1);
    // Canonical paths are compared so a temporary folder reached through a symbolic link still
    // matches.
    QCOMPARE(QDir(services.dialogs.fileRequests().first().dir).canonicalPath(), QDir(medium.path()).canonicalPath());
    // A label the user typed stays when the catalogue changes.
    edLabel->setText(QStringLiteral("MINE"));
    edShell->setText(QStringLiteral("/other/place/Other.zol"));
    QCOMPARE(edLabel->text(), QStringLiteral("MINE"));
}

// The rows sit on both sides of the 32-character limit, in ASCII and with U+00E0. That letter
// takes two bytes in UTF-8, so 32 of them are 64 bytes and must still pass.
void TestEditorKeys::volumeLabelRefusedWhenTooLong_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("refused");
    QTest::newRow("32 characters") << QString(32, QLatin1Char('A')) << false;
    QTest::newRow("33 characters") << QString(33, QLatin1Char('A')) << true;
    // Counted in characters, not in the bytes they take.
    QTest::newRow("accented, 32") << QString(32, QChar(0xE0)) << false;
    QTest::newRow("accented, 33") << QString(33, QChar(0xE0)) << true;
}

// Image with a label over the limit warns and asks for no file. A label within the limit goes on
// to the save dialog, which the scripted dialogs cancel.
void TestEditorKeys::volumeLabelRefusedWhenTooLong()
{
    QFETCH(QString, label);
    QFETCH(bool, refused);
    TestServices services;
    zolix::platform::Services handles = services.services();
    zolix::test::MediumFixture medium;
    QVERIFY(medium.writeCatalogue({}));
    QTemporaryDir editorDir;
    zolix::editor::TForm6 form(handles, editorDir.path());
    // selectDestination must succeed first; the Image step works on the chosen medium.
    QVERIFY(form.selectDestination(medium.path()));
    form.findChild<QLineEdit *>(QStringLiteral("edLabel"))->setText(label);
    services.dialogs.setNextFileName(QString()); // the save dialog, when reached, is cancelled
    form.IsobtnClick();
    if (refused) {
        QCOMPARE(services.dialogs.boxes().size(), 1);
        QCOMPARE(services.dialogs.lastBox().kind, Kind::Warning);
        // The expected text says 33 because both refused rows have exactly 33 characters.
        QCOMPARE(services.dialogs.lastBox().text,
                 QStringLiteral("The label \"%1\" has 33 characters; a disc's label holds at most 32.").arg(label));
        QVERIFY(services.dialogs.fileRequests().isEmpty());
    } else {
        QVERIFY(services.dialogs.boxes().isEmpty());
        QCOMPARE(services.dialogs.fileRequests().size(), 1);
        // The save request's dir holds the suggested file path. Its last component is the label
        // plus ".iso", e.g. 32 A's followed by ".iso".
        QCOMPARE(QFileInfo(services.dialogs.fileRequests().first().dir).fileName(), label + QStringLiteral(".iso"));
    }
}

// Check findings belong to the folder they were made for. Choosing another destination empties
// both the visible list and the stored result.
void TestEditorKeys::checkListClearsWhenFolderChanges()
{
    TestServices services;
    zolix::platform::Services handles = services.services();
    zolix::test::MediumFixture medium;
    QVERIFY(medium.writeCatalogue({}));
    QTemporaryDir editorDir;
    zolix::editor::TForm6 form(handles, editorDir.path());
    QVERIFY(form.selectDestination(medium.path()));
    // Checking a medium that holds a catalogue produces at least one line in CheckList.
    form.CheckbtnClick();
    auto *list = form.findChild<QListWidget *>(QStringLiteral("CheckList"));
    QVERIFY(list->count() > 0);
    // The new destination is a folder without a catalogue. The old findings must not remain to
    // guide a later Image step.
    QVERIFY(form.selectDestination(QDir(m_home.path()).filePath(QStringLiteral("Games"))));
    QCOMPARE(list->count(), 0);
    QVERIFY(form.lastCheck().findings.isEmpty());
}

// Any key press in the tree stops it following the destination folder. Create turns following back
// on and leaves the destination where it was.
void TestEditorKeys::treeKeepsFolderInViewAfterCreate()
{
    TestServices services;
    zolix::platform::Services handles = services.services();
    zolix::test::MediumFixture source;
    QVERIFY(source.writeCatalogue({}));
    QTemporaryDir editorDir;
    // Creates launcher and shell files in the editor folder so Create has programs to copy. Their
    // contents do not matter.
    for (const QString &name :
         {zolix::MediumLayout::launcherName(), zolix::MediumLayout::shellName()})
        QVERIFY(zolix::test::writeFile(QDir(editorDir.path()).filePath(name), "program"));
    const QString dest = QDir(m_home.path()).filePath(QStringLiteral("Games/Racing"));
    zolix::editor::TForm6 form(handles, editorDir.path());
    // edShell names the catalogue that Create builds the medium from.
    form.findChild<QLineEdit *>(QStringLiteral("edShell"))->setText(source.file(QStringLiteral("cd.zol")));
    QVERIFY(form.selectDestination(dest));
    zolix::platform::FolderTree *tree = form.dirTree();
    // The user has taken over the tree (a key in it), so it no longer follows its folder...
    QTest::keyClick(tree, Qt::Key_Shift);
    QVERIFY(!tree->isRevealing());
    form.OKbtnClick();
    // AutoRun.inf in the destination shows Create actually ran.
    QVERIFY(QFileInfo::exists(QDir(dest).filePath(QStringLiteral("AutoRun.inf"))));
    // ...until Create, whose new files and folders would push the folder out of view.
    QVERIFY(tree->isRevealing());
    // Canonical paths are compared so symbolic links in the temporary folder do not cause a
    // mismatch.
    QCOMPARE(QDir(form.destination()).canonicalPath(), QDir(dest).canonicalPath());
}

void TestEditorKeys::imageAfterFailedCheckAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("yes") << int(QMessageBox::Yes);
}

// An Image step after a check that found errors asks first. No stops before the save dialog; Yes
// goes on to it.
void TestEditorKeys::imageAfterFailedCheckAsksFirst()
{
    QFETCH(int, answer);
    TestServices services;
    zolix::platform::Services handles = services.services();
    zolix::test::MediumFixture medium;
    // A row whose archive is not on the medium: the check reports an error.
    QVERIFY(medium.writeCatalogue({{TableKind::Games, QStringLiteral("Gone"), QStringLiteral("\\GAMES\\GONE.ZIP"),
                                    QStringLiteral("1"), QString()}}));
    QTemporaryDir editorDir;
    zolix::editor::TForm6 form(handles, editorDir.path());
    QVERIFY(form.selectDestination(medium.path()));
    form.CheckbtnClick();
    // This is a precondition: at least one finding must be an error, or the question would never
    // be asked.
    QVERIFY(std::any_of(form.lastCheck().findings.cbegin(), form.lastCheck().findings.cend(),
                        [](const auto &f) { return f.isError(); }));
    // The scripted answer goes to the question. The empty file name then cancels the save dialog
    // if it is reached.
    services.dialogs.setNextAnswer(QMessageBox::StandardButton(answer));
    services.dialogs.setNextFileName(QString());
    form.IsobtnClick();
    QCOMPARE(services.dialogs.boxes().size(), 1);
    QCOMPARE(services.dialogs.lastBox().text,
             QStringLiteral("The check found errors on this medium: a disc made from it may not work. Write the "
                            "image anyway?"));
    // Only a Yes answer reaches the save dialog, exactly once.
    QCOMPARE(services.dialogs.fileRequests().size(), answer == QMessageBox::Yes ? 1 : 0);
}

// With the dark palette installed, every cell of a selected and an unselected grid row must reach
// the least contrast. So must an edit field and an import list.
void TestEditorKeys::darkPaletteStaysReadable()
{
    // The application palette is saved so it can be restored at the end.
    const QPalette old = QApplication::palette();
    QApplication::setPalette(darkPalette());
    TestServices services;
    TForm1 window(services.services());
    // The table is 1-based, so table rows 1 and 2 are model rows 0 and 1 in the loops below.
    auto &games = window.catalogue().table(TableKind::Games);
    games.setCell(1, zolix::Name, QStringLiteral("Racer"));
    games.setCell(1, zolix::Path, QStringLiteral("\\GAMES\\RACER.ZIP"));
    QVERIFY(games.insertBlankRow(2).ok());
    games.setCell(2, zolix::Name, QStringLiteral("Other"));
    // The current cell sits on table row 1 (model row 0), the row the loop marks as selected.
    window.setActiveTable(TableKind::Games);
    window.setCurrentCell(TableKind::Games, 1, zolix::Path);
    QTableView *grid = window.grid(TableKind::Games);
    // The probe is parented to the grid. Only its initStyleOption is used, on the grid's own
    // model.
    DelegateProbe probe(grid);
    const double least = 4.5;
    // Model row 0 is forced selected and row 1 is left unselected. Every column of both is
    // checked, including the Name and Image columns, which carry their own background colour.
    for (int row : {0, 1}) {
        for (int column = 0; column < zolix::ColumnCount; ++column) {
            QStyleOptionViewItem option;
            // initFrom copies the grid's palette and state, as a view does before asking its
            // delegate.
            option.initFrom(grid);
            option.widget = grid;
            if (row == 0)
                option.state |= QStyle::State_Selected;
            probe.initStyleOption(&option, grid->model()->index(row, column));
            const bool selected = option.state & QStyle::State_Selected;
            // When the delegate sets no background brush, the view paints Highlight for selected
            // cells and Base otherwise, so the test uses the same fallback.
            const QColor back = option.backgroundBrush.style() != Qt::NoBrush
                ? option.backgroundBrush.color()
                : option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
            // The foreground comes from the palette role matching the selection state:
            // HighlightedText for selected cells, Text for the rest.
            const QColor fore = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
            const double ratio = contrast(back, fore);
            QVERIFY2(ratio >= least,
                     qPrintable(QStringLiteral("row %1 column %2: %3 on %4 gives %5")
                                    .arg(row + 1)
                                    .arg(column)
                                    .arg(fore.name(), back.name())
                                    .arg(ratio)));
        }
    }
    // The medium dialog's fields, empty and filled, and the import lists, checked and cleared.
    zolix::editor::EditorDialogs dialogs(window, m_home.path());
    // edIcon is checked both empty and filled, since an empty field may be drawn differently.
    auto *edit = dialogs.shellBuilder().findChild<QLineEdit *>(QStringLiteral("edIcon"));
    for (const QString &text : {QString(), QStringLiteral("/icons/cd.ico")}) {
        edit->setText(text);
        QVERIFY(contrast(edit->palette().color(QPalette::Base), edit->palette().color(QPalette::Text)) >= least);
    }
    auto *exe = dialogs.importDialog().findChild<QAbstractButton *>(QStringLiteral("exeon"));
    auto *list = dialogs.importDialog().findChild<QListWidget *>(QStringLiteral("EXElist"));
    // The import list is checked with exeon both checked and cleared, since the box may change how
    // the list is drawn.
    for (bool on : {true, false}) {
        exe->setChecked(on);
        QVERIFY(contrast(list->palette().color(QPalette::Base), list->palette().color(QPalette::Text)) >= least);
    }
    // Restored last, so later functions see the palette they started with.
    QApplication::setPalette(old);
}

// Long notes give a tooltip cut to MostTipCharacters, ending in an ellipsis and broken into short
// lines. Short notes appear whole.
void TestEditorKeys::notesTipsAreCapped()
{
    TestServices services;
    TForm1 window(services.services());
    auto &games = window.catalogue().table(TableKind::Games);
    // 400 copies of "word " make 2000 characters, well past any cap the tooltip could have.
    const QString longNotes = QStringLiteral("word ").repeated(400);
    games.setCell(1, zolix::Notes, longNotes);
    const QString tip = window.model(TableKind::Games)->index(0, zolix::Notes).data(Qt::ToolTipRole).toString();
    // The +1 allows for the ellipsis character added after the cut text.
    QVERIFY(tip.size() <= zolix::editor::CatalogueTableModel::MostTipCharacters + 1);
    QVERIFY(tip.endsWith(QChar(0x2026)));
    // Removing the ellipsis and turning line breaks back into spaces must give a prefix of the
    // notes. Wrapping may only replace spaces; it must never add or drop text.
    QVERIFY(longNotes.startsWith(tip.chopped(1).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    // In lines a reader can follow.
    for (const QString &line : tip.split(QLatin1Char('\n')))
        QVERIFY(line.size() <= zolix::editor::CatalogueTableModel::TipLineCharacters + 1);
    // A short note shows whole.
    games.setCell(1, zolix::Notes, QStringLiteral("Fast and fun"));
    QCOMPARE(window.model(TableKind::Games)->index(0, zolix::Notes).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Fast and fun"));
}

// Disc burners are read from desktop files in a list of folders, earliest folder first. Each
// desktop file name counts once. Only visible, runnable burners that accept the disc image are
// kept.
void TestEditorKeys::burnersFromDesktopFiles()
{
    QTemporaryDir user;
    QTemporaryDir system;
    // Writes one desktop file into the given folder and fails the test if the write fails.
    const auto put = [](const QTemporaryDir &dir, const QString &name, const QByteArray &body) {
        QVERIFY(zolix::test::writeFile(QDir(dir.path()).filePath(name), body));
    };
    // The base entry has a plain and a translated Name, an Exec line with %f, the image type among
    // several types, and the DiscBurning category.
    const QByteArray burner = "[Desktop Entry]\nType=Application\nName=Burner\nName[it]=Masterizzatore\n"
                              "Exec=burner %f\nMimeType=text/plain;application/x-cd-image;\n"
                              "Categories=GTK;AudioVideo;DiscBurning;\n";
    put(system, QStringLiteral("burner.desktop"), burner);
    // The user's copy of the same file hides the system's.
    put(user, QStringLiteral("burner.desktop"), QByteArray(burner).replace("Exec=burner %f", "Exec=myburner -i %u"));
    // A program path in quotes with a space in it and no field code, and a MimeType with no
    // trailing semicolon.
    put(system, QStringLiteral("aardvark.desktop"),
        "[Desktop Entry]\nType=Application\nName=Aardvark Disc\nExec=\"/opt/aard vark/run\" --burn\n"
        "MimeType=application/x-cd-image\nCategories=DiscBurning\n");
    // Accepts the image type but is not in DiscBurning, so it is expected to be left out.
    put(system, QStringLiteral("viewer.desktop"),
        "[Desktop Entry]\nType=Application\nName=Archive Viewer\nExec=viewer %f\n"
        "MimeType=application/x-cd-image;\nCategories=Utility;\n");
    // NoDisplay=true is expected to hide the entry.
    put(system, QStringLiteral("hidden.desktop"),
        "[Desktop Entry]\nType=Application\nName=Hidden Burner\nExec=hb %f\nNoDisplay=true\n"
        "MimeType=application/x-cd-image;\nCategories=DiscBurning;\n");
    // TryExec names a program that cannot be found, so the entry is expected to be dropped.
    put(system, QStringLiteral("missing.desktop"),
        "[Desktop Entry]\nType=Application\nName=Missing Burner\nExec=nothere %f\nTryExec=zolix-no-such-program\n"
        "MimeType=application/x-cd-image;\nCategories=DiscBurning;\n");
    // In DiscBurning but only for audio files, so it does not match the image.
    put(system, QStringLiteral("other.desktop"),
        "[Desktop Entry]\nType=Application\nName=Audio Burner\nExec=ab %f\n"
        "MimeType=audio/x-wav;\nCategories=DiscBurning;\n");

    // The space in the image path exercises both the plain argument and the URL form below.
    const QString image = QStringLiteral("/tmp/my disc.iso");
    const QList<zolix::editor::DiscBurner> found = DiscBurners::find({user.path(), system.path()}, image);
    QStringList names;
    for (const auto &b : found)
        names << b.name;
    // The result is sorted by name, so "Aardvark Disc" comes before "Burner". The expected names
    // are the plain Name values.
    QCOMPARE(names, (QStringList{"Aardvark Disc", "Burner"}));
    QCOMPARE(found.at(0).program, QStringLiteral("/opt/aard vark/run"));
    // With no field code in Exec, the image path is appended as the last argument. execLines
    // checks the same rule.
    QCOMPARE(found.at(0).arguments, (QStringList{"--burn", image}));
    QCOMPARE(found.at(1).program, QStringLiteral("myburner"));
    // %u becomes the image as a file URL, with the space percent-encoded.
    QCOMPARE(found.at(1).arguments, (QStringList{"-i", QUrl::fromLocalFile(image).toString()}));
    // desktopFile records which copy won, here the one in the earlier, user folder.
    QCOMPARE(found.at(1).desktopFile, QDir(user.path()).filePath(QStringLiteral("burner.desktop")));
    // A folder that does not exist simply yields no burners.
    QVERIFY(DiscBurners::find({QDir(system.path()).filePath(QStringLiteral("none"))}, image).isEmpty());
}

// Cases for parsing an Exec line against a fixed image path: field codes, missing codes, quoting,
// escaped percent, and input that cannot be parsed.
void TestEditorKeys::execLines_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    const QString f = QStringLiteral("/i/a.iso");
    QTest::newRow("%f") << "brasero --image=x %f" << true << "brasero" << QStringList{"--image=x", f};
    // %i contributes nothing here, and %F stands for the single image.
    QTest::newRow("%F and %i") << "k3b %i %F" << true << "k3b" << QStringList{f};
    QTest::newRow("no code") << "burn" << true << "burn" << QStringList{f};
    // A quoted program path keeps its space, and the escaped quotes inside "x \"y\"" come out as
    // plain quote characters.
    QTest::newRow("quoted") << R"("/a b/c" "x \"y\"" %f)" << true << "/a b/c" << QStringList{"x \"y\"", f};
    // "%%" is a literal percent sign, so "100%%" becomes "100%".
    QTest::newRow("percent") << "b 100%% %f" << true << "b" << QStringList{"100%", f};
    // An opening quote with no closing quote makes the parse fail. So does an empty line.
    QTest::newRow("open quote") << "\"b %f" << false << "" << QStringList{};
    QTest::newRow("empty") << "" << false << "" << QStringList{};
}

void TestEditorKeys::execLines()
{
    QFETCH(QString, exec);
    QFETCH(bool, ok);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QString gotProgram;
    QStringList gotArguments;
    // The outputs are only compared when parsing succeeds; after a failure their contents are not
    // checked.
    QCOMPARE(DiscBurners::parseExec(exec, QStringLiteral("/i/a.iso"), &gotProgram, &gotArguments), ok);
    if (ok) {
        QCOMPARE(gotProgram, program);
        QCOMPARE(gotArguments, arguments);
    }
}

// QTEST_MAIN builds a QApplication, which the widget-based tests need.
QTEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"
