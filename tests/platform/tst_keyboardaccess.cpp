// Tests of the keyboard and reading helpers: mnemonic keys, names from tips, elided labels,
// the file dialogs' start folder.
#include "platform/widgets/Centre.h"
#include "platform/widgets/KeyboardAccess.h"
#include "platform/widgets/LabelElision.h"
#include "platform/StartFolder.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

using namespace zolix::platform;

// Checks the widget helpers. Mnemonics picks one Alt letter per button from its caption and clicks
// that button on Alt plus the letter. nameControlsFromTips gives controls accessible names from
// their tool tips, and elideOverflow with shownText handles labels too narrow for their text.
// StartFolder remembers the folder of the last file and resolves where file dialogs start;
// centreOnFirstShow places a dialog once. Each test builds its own widgets, calls a helper, then
// inspects the result or sends keys and events. StartFolder keeps its memory between tests, so
// those tests call forget before and after.
class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private slots:
    void lettersFromCaptions_data();
    void lettersFromCaptions();
    void altLetterClicksButton();
    void hiddenOrDisabledButtonIgnoresKey();
    void reassignFollowsNewCaptions();
    void namesFromTips();
    void longTextElidedWithTip();
    void shortTextUnchanged();
    void startFolder_data();
    void startFolder();
    void forgottenFolderFallsBackHome();
    void dialogCentredOnceThenWhereItWas();
};

void TestKeyboardAccess::lettersFromCaptions_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("reserved");
    QTest::addColumn<QString>("letters");
    // No clashes, so each button takes its first letter.
    QTest::newRow("first letters") << QStringList{"Install", "List", "About", "Quit"} << ""
                                   << "ILAQ";
    // G is taken by Games, so Go moves on to its next letter, O.
    QTest::newRow("taken letter moves on") << QStringList{"Games", "Go"} << ""
                                           << "GO";
    // M is reserved, so Menu moves on to E and Mode to O.
    QTest::newRow("reserved letter skipped") << QStringList{"Menu", "Mode"} << "M"
                                             << "EO";
    // &Print keeps its own mnemonic, so letterOf gives it none, shown as a space; Printer avoids P
    // and takes R.
    QTest::newRow("own mnemonic kept apart") << QStringList{"&Print", "Printer"} << ""
                                             << " R";
    QTest::newRow("italian") << QStringList{"Installa", "Lista", "Informazioni", "Esci"} << "M"
                             << "ILNE";
    // The second A has no letter left and gets a null character, shown as a space.
    QTest::newRow("no letter left") << QStringList{"A", "A"} << ""
                                    << "A ";
}

void TestKeyboardAccess::lettersFromCaptions()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, reserved);
    QFETCH(QString, letters);
    QWidget window;
    QList<QAbstractButton *> buttons;
    for (const QString &caption : captions)
        buttons << new QPushButton(caption, &window);
    Mnemonics mnemonics(&window, reserved);
    mnemonics.assign(buttons);
    QString got;
    for (QAbstractButton *b : buttons) {
        const QChar c = mnemonics.letterOf(b);
        // A null character becomes a space, so each button keeps one position in the compared
        // string.
        got += c.isNull() ? QLatin1Char(' ') : c;
    }
    QCOMPARE(got, letters);
    // The captions the user sees stay as they were.
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(buttons.at(i)->text(), captions.at(i));
}

void TestKeyboardAccess::altLetterClicksButton()
{
    QWidget window;
    auto *install = new QPushButton(QStringLiteral("Install"), &window);
    auto *list = new QPushButton(QStringLiteral("List"), &window);
    list->move(0, 40);
    Mnemonics mnemonics(&window);
    mnemonics.assign({install, list});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy installed(install, &QAbstractButton::clicked);
    QSignalSpy listed(list, &QAbstractButton::clicked);
    // Alt+L clicks only List, and Install stays untouched.
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(listed.count(), 1);
    QCOMPARE(installed.count(), 0);
    QTest::keyClick(&window, Qt::Key_I, Qt::AltModifier);
    QCOMPARE(installed.count(), 1);
}

void TestKeyboardAccess::hiddenOrDisabledButtonIgnoresKey()
{
    QWidget window;
    auto *hidden = new QPushButton(QStringLiteral("Games"), &window);
    auto *disabled = new QPushButton(QStringLiteral("Other"), &window);
    Mnemonics mnemonics(&window);
    mnemonics.assign({hidden, disabled});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    hidden->hide();
    // Hidden and disabled only after assign, so the checks must happen when the key is pressed.
    disabled->setEnabled(false);
    QSignalSpy a(hidden, &QAbstractButton::clicked);
    QSignalSpy b(disabled, &QAbstractButton::clicked);
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(a.count() + b.count(), 0);
}

void TestKeyboardAccess::reassignFollowsNewCaptions()
{
    QWidget window;
    auto *quit = new QPushButton(QStringLiteral("Quit"), &window);
    Mnemonics mnemonics(&window);
    mnemonics.assign({quit});
    QCOMPARE(mnemonics.letterOf(quit), QLatin1Char('Q'));
    quit->setText(QStringLiteral("Esci"));
    // Assigning again drops the old letter and picks one from the new caption.
    mnemonics.assign({quit});
    QCOMPARE(mnemonics.letterOf(quit), QLatin1Char('E'));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(quit, &QAbstractButton::clicked);
    QTest::keyClick(&window, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(clicked.count(), 0); // the old key is gone
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
}

void TestKeyboardAccess::namesFromTips()
{
    QWidget window;
    auto *icon = new QPushButton(&window);
    icon->setToolTip(QStringLiteral("Display main menu"));
    auto *view = new QTreeView(&window);
    // Only the first line of a tip, before the \r\n, becomes the name.
    view->setToolTip(QStringLiteral("Programs List\r\n[Doubleclick] to Install"));
    auto *named = new QTreeView(&window);
    named->setAccessibleName(QStringLiteral("Chosen"));
    named->setToolTip(QStringLiteral("A tip"));
    auto *captioned = new QPushButton(QStringLiteral("OK"), &window);
    captioned->setToolTip(QStringLiteral("Closes"));
    nameControlsFromTips(&window);
    QCOMPARE(icon->accessibleName(), QStringLiteral("Display main menu"));
    QCOMPARE(view->accessibleName(), QStringLiteral("Programs List"));
    // An accessible name already set is kept over the tip.
    QCOMPARE(named->accessibleName(), QStringLiteral("Chosen"));
    // A button with a caption gets no name from its tip.
    QCOMPARE(captioned->accessibleName(), QString());
    // Tips translated: the names follow.
    icon->setToolTip(QStringLiteral("Mostra il menu principale"));
    // Called again after the tip changes, the name follows the new tip.
    nameControlsFromTips(&window);
    QCOMPARE(icon->accessibleName(), QStringLiteral("Mostra il menu principale"));
}

void TestKeyboardAccess::longTextElidedWithTip()
{
    QWidget window;
    auto *label = new QLabel(&window);
    // 80 pixels are too narrow for the text below.
    label->setGeometry(0, 0, 80, 16);
    const QString text = QStringLiteral("Racing and driving simulations of every kind");
    label->setText(text);
    elideOverflow(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString shown = shownText(label);
    // U+2026 is the horizontal ellipsis.
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY(shown.size() < text.size());
    // Only the painted text is shortened; text() still returns all of it.
    QCOMPARE(label->text(), text);
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());

    // A tool tip event on the elided label must show the full text.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &help);
    QTRY_COMPARE(QToolTip::text(), text);
    QToolTip::hideText();
}

void TestKeyboardAccess::shortTextUnchanged()
{
    QWidget window;
    auto *label = new QLabel(&window);
    label->setGeometry(0, 0, 200, 16);
    label->setText(QStringLiteral("Puzzle"));
    elideOverflow(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(shownText(label), QStringLiteral("Puzzle"));
    // Hides any tip left from before, so an old tip cannot pass the check below.
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &help);
    QCoreApplication::processEvents();
    // A label that fits gets no tip with its own text.
    QVERIFY(QToolTip::text() != QStringLiteral("Puzzle"));
}

void TestKeyboardAccess::startFolder_data()
{
    QTest::addColumn<QString>("remembered"); // a file under the temporary folder, or ""
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("expected"); // "HOME/..." or "LAST/..." or as is
    QTest::newRow("nothing used: home") << ""
                                        << ""
                                        << "HOME";
    QTest::newRow("bare name: home") << ""
                                     << "list.txt"
                                     << "HOME/list.txt";
    QTest::newRow("last used") << "docs/a.zol"
                               << ""
                               << "LAST";
    QTest::newRow("bare name: last used") << "docs/a.zol"
                                          << "list.txt"
                                          << "LAST/list.txt";
    // A path that names a folder is returned unchanged.
    QTest::newRow("a path stays") << "docs/a.zol"
                                  << "/data/cat.zol"
                                  << "/data/cat.zol";
}

void TestKeyboardAccess::startFolder()
{
    QFETCH(QString, remembered);
    QFETCH(QString, suggestion);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("docs")));
    // Clears the shared memory, so one data row cannot leak into the next.
    StartFolder::forget();
    if (!remembered.isEmpty())
        StartFolder::remember(QDir::toNativeSeparators(dir.filePath(remembered)));
    expected.replace(QLatin1String("HOME"), QDir::homePath());
    // LAST is the folder of the remembered file, here docs.
    expected.replace(QLatin1String("LAST"), dir.filePath(QStringLiteral("docs")));
    // Converted back to forward slashes, so the test compares the same form on every platform.
    QCOMPARE(QDir::fromNativeSeparators(StartFolder::resolve(suggestion)), expected);
    StartFolder::forget();
}

void TestKeyboardAccess::forgottenFolderFallsBackHome()
{
    QString gone;
    {
        QTemporaryDir dir;
        gone = dir.filePath(QStringLiteral("x.zol"));
        StartFolder::remember(gone);
        // folder() is the folder of the remembered file, not the file itself.
        QCOMPARE(QDir::fromNativeSeparators(StartFolder::folder()), dir.path());
    }
    // The folder went away: home again rather than a dialog on nothing.
    QCOMPARE(QDir::fromNativeSeparators(StartFolder::folder()), QDir::homePath());
    StartFolder::forget();
}

void TestKeyboardAccess::dialogCentredOnceThenWhereItWas()
{
    QWidget dialog;
    dialog.resize(200, 100);
    centreOnFirstShow(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint centre = dialog.screen()->availableGeometry().center();
    // Up to 4 pixels of difference are allowed, summed over x and y.
    QVERIFY2((dialog.frameGeometry().center() - centre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(dialog.frameGeometry().center().x())
                            .arg(dialog.frameGeometry().center().y())
                            .arg(centre.x())
                            .arg(centre.y())));
    // Shown again (after the user moved it, or the frame became known): it stays put.
    dialog.hide();
    // Moved 150 pixels left and 120 up from the centre, as a user might.
    dialog.move(centre - QPoint(150, 120));
    const QPoint moved = dialog.pos();
    centreOnFirstShow(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The second call must not centre again: the dialog stays where it was moved.
    QCOMPARE(dialog.pos(), moved);
}

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
