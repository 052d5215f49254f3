// Tests of the real message boxes and file dialogs, driven while they are modal.
#include "tests/support/ModalDriver.h"
#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using zolix::platform::Dialogs;
using zolix::platform::QtDialogs;
using zolix::test::runWhenModal;

class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void defaultSuffix_data();
    void defaultSuffix();
    void boxCaptionsAndIcons_data();
    void boxCaptionsAndIcons();
    void lineBreaks_data();
    void lineBreaks();
    void questionReturnsClickedButton();
    void saveQuestionAnswersByAltLetter_data();
    void saveQuestionAnswersByAltLetter();
    void boxWithoutShownParentIsCentred();
    void saveAddsSuffixAndNeverAsksToOverwrite_data();
    void saveAddsSuffixAndNeverAsksToOverwrite();
    void cancelledSaveIsEmpty();
    void openCompletesTypedNameWithSuffix();
};

void TestQtDialogs::defaultSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");
    // A suffix is added only when the file name itself has none: a dot in a folder name such as
    // "v1.2" does not count, a leading dot in the suffix is not doubled, and an empty name stays
    // empty so a cancelled dialog still reads as cancelled.
    QTest::newRow("added") << "/d/cat"
                           << "zol"
                           << "/d/cat.zol";
    QTest::newRow("dot given") << "/d/cat"
                               << ".zol"
                               << "/d/cat.zol";
    QTest::newRow("own suffix kept") << "/d/cat.txt"
                                     << "zol"
                                     << "/d/cat.txt";
    QTest::newRow("dotted folder") << "/d/v1.2/cat"
                                   << "zol"
                                   << "/d/v1.2/cat.zol";
    QTest::newRow("no default") << "/d/cat"
                                << ""
                                << "/d/cat";
    QTest::newRow("cancelled") << ""
                               << "zol"
                               << "";
}

void TestQtDialogs::defaultSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(QtDialogs::withDefaultSuffix(name, suffix), expected);
}

void TestQtDialogs::boxCaptionsAndIcons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("icon");
    // Without a title, error and warning boxes take "Error" and "Warning" as captions, while a
    // given title is used as it stands; kinds and icons go through int columns and are cast back
    // when compared.
    QTest::newRow("error without title") << int(Dialogs::Kind::Error) << ""
                                         << "Error" << int(QMessageBox::Critical);
    QTest::newRow("warning without title") << int(Dialogs::Kind::Warning) << ""
                                           << "Warning" << int(QMessageBox::Warning);
    QTest::newRow("info with title") << int(Dialogs::Kind::Info) << "Install"
                                     << "Install" << int(QMessageBox::Information);
    QTest::newRow("plain") << int(Dialogs::Kind::Plain) << "ZOLIX"
                           << "ZOLIX" << int(QMessageBox::NoIcon);
}

void TestQtDialogs::boxCaptionsAndIcons()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, expectedTitle);
    QFETCH(int, icon);

    QtDialogs dialogs;
    // error(), warning(), info() and plain() block until the box closes, so the checks run from
    // inside its modal loop; a failed QVERIFY or QCOMPARE here returns only from this lambda, and
    // *done is waited on after the call returns.
    auto done = runWhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), expectedTitle);
        QCOMPARE(box->text(), QStringLiteral("Disk full"));
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // No minimise or maximise button, whatever the window manager would add by default.
        const Qt::WindowFlags flags = box->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // defaultButton() returns a QPushButton pointer and button() a QAbstractButton pointer;
        // the cast gives QCOMPARE two pointers of the same type.
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Ok));
        box->button(QMessageBox::Ok)->click();
    });
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    switch (Dialogs::Kind(kind)) {
    case Dialogs::Kind::Error: answer = dialogs.error(nullptr, title, QStringLiteral("Disk full")); break;
    case Dialogs::Kind::Warning: answer = dialogs.warning(nullptr, title, QStringLiteral("Disk full")); break;
    case Dialogs::Kind::Info: answer = dialogs.info(nullptr, title, QStringLiteral("Disk full")); break;
    // Plain is the only kind left in the table, so default stands for it.
    default: answer = dialogs.plain(nullptr, title, QStringLiteral("Disk full")); break;
    }
    QTRY_VERIFY(*done);
    QCOMPARE(answer, QMessageBox::Ok);
}

void TestQtDialogs::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Each carriage return, alone or before a line feed, becomes a single line feed; a lone line
    // feed is kept, and two bare returns give two line breaks.
    QTest::newRow("bare CR") << "All files created in:\r/media/cd"
                             << "All files created in:\n/media/cd";
    QTest::newRow("CR LF") << "a\r\nb\r\n"
                           << "a\nb\n";
    QTest::newRow("LF kept") << "a\nb"
                             << "a\nb";
    QTest::newRow("CR CR") << "a\r\rb"
                           << "a\n\nb";
}

void TestQtDialogs::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QtDialogs dialogs;
    auto done = runWhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->text(), shown);
        box->button(QMessageBox::Ok)->click();
    });
    // The title is empty here; only the text's line breaks are checked.
    dialogs.info(nullptr, QString(), text);
    QTRY_VERIFY(*done);
}

void TestQtDialogs::questionReturnsClickedButton()
{
    QtDialogs dialogs;
    auto done = runWhenModal([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        // Buttons given by the caller replace the single Ok the plain boxes have.
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // Enter gives the affirmative answer.
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Yes));
        // Clicking No, which is not the default, shows that the answer is the button clicked
        // rather than the default one.
        box->button(QMessageBox::No)->click();
    });
    const auto answer = dialogs.warning(nullptr, QStringLiteral("Confirm"), QStringLiteral("File Exists: Overwrite?"),
                                        QMessageBox::Yes | QMessageBox::No);
    QTRY_VERIFY(*done);
    QCOMPARE(answer, QMessageBox::No);
}

void TestQtDialogs::saveQuestionAnswersByAltLetter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    // The ampersand in each caption makes the letter after it a mnemonic, so Alt with that letter
    // presses the button and ends the box with its answer.
    QTest::newRow("Alt+S") << int(Qt::Key_S) << int(QMessageBox::Save);
    QTest::newRow("Alt+D") << int(Qt::Key_D) << int(QMessageBox::Discard);
    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(QMessageBox::Cancel);
}

void TestQtDialogs::saveQuestionAnswersByAltLetter()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    QtDialogs dialogs;
    auto done = runWhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->button(QMessageBox::Save)->text(), QStringLiteral("&Save"));
        QCOMPARE(box->button(QMessageBox::Discard)->text(), QStringLiteral("&Discard"));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("&Cancel"));
        QTest::keyClick(box, Qt::Key(key), Qt::AltModifier);
    });
    const auto got = dialogs.question(nullptr, QString(), QStringLiteral("Save changes to a.zol?"),
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QTRY_VERIFY(*done);
    QCOMPARE(int(got), answer);
}

void TestQtDialogs::boxWithoutShownParentIsCentred()
{
    QtDialogs dialogs;
    QWidget hidden;
    // The parent is never shown, so it gives the box no place to sit; the box must then be centred
    // on the available area of its screen, within 4 pixels in Manhattan distance to allow for
    // rounding of frame sizes.
    hidden.setGeometry(0, 0, 50, 50);
    QPoint centre;
    QRect screen;
    auto done = runWhenModal([&](QWidget *modal) {
        // Placed once the box is on screen: wait for that, then look.
        QTRY_VERIFY(modal->isVisible());
        // Lets pending move and resize events reach the box before its frame geometry is read.
        QCoreApplication::processEvents();
        centre = modal->frameGeometry().center();
        screen = modal->screen()->availableGeometry();
        qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
    });
    dialogs.error(&hidden, QString(), QStringLiteral("The catalogue cannot be read."));
    QTRY_VERIFY(*done);
    QVERIFY2((centre - screen.center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box centre %1,%2").arg(centre.x()).arg(centre.y())));
}

static void typeAndAccept(QWidget *modal, const QString &name)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    QVERIFY(dialog);
    // The name is typed into the dialog's own name field, found by its object name, as a user
    // would type it, and then accepted.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    // accept() is protected in QFileDialog; it is the slot the dialog's own button calls.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    // A file dialog hides once it takes the name; still being visible means it refused the name or
    // stopped to ask something first.
    QVERIFY2(!dialog->isVisible(), "the file dialog did not take the typed name");
}

void TestQtDialogs::saveAddsSuffixAndNeverAsksToOverwrite_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectedName");
    // old.zol already exists in the folder: typing "old" or "old.zol" must return it without any
    // overwrite question, and a name with another suffix such as ".txt" keeps it.
    QTest::newRow("new name without suffix") << "newcat"
                                             << "newcat.zol";
    QTest::newRow("existing name without suffix") << "old"
                                                  << "old.zol";
    QTest::newRow("existing name with suffix") << "old.zol"
                                               << "old.zol";
    QTest::newRow("other suffix") << "list.txt"
                                  << "list.txt";
}

void TestQtDialogs::saveAddsSuffixAndNeverAsksToOverwrite()
{
    QFETCH(QString, typed);
    QFETCH(QString, expectedName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty file is enough to make "old" an existing name in the folder.
    QFile old(dir.filePath(QStringLiteral("old.zol")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    bool secondBox = false;
    QtDialogs dialogs;
    auto done = runWhenModal([&](QWidget *modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("Save catalogue"));
        // Any box the dialog raised on its own would be a second modal window: note and close it.
        auto extra = runWhenModal(
            [&](QWidget *box) {
                secondBox = true;
                zolix::test::closeModal(box);
            },
            1000);
        typeAndAccept(modal, typed);
    });
    // The default suffix is passed with its dot, one of the two forms the defaultSuffix rows
    // accept.
    const QString chosen = dialogs.saveFileName(nullptr, QStringLiteral("Save catalogue"), dir.path(),
                                                QStringLiteral("ZOL files (*.zol)"), QStringLiteral(".zol"));
    QTRY_VERIFY(*done);
    QCOMPARE(chosen, dir.filePath(expectedName));
    // A second box (the overwrite question) would have come inside saveFileName, before it returned.
    QCoreApplication::processEvents();
    QVERIFY(!secondBox);
}

void TestQtDialogs::cancelledSaveIsEmpty()
{
    QTemporaryDir dir;
    QtDialogs dialogs;
    auto done = runWhenModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // reject() takes the same path as the Cancel button.
        dialog->reject();
    });
    const QString chosen = dialogs.saveFileName(nullptr, QStringLiteral("Save"), dir.path(),
                                                QStringLiteral("ZOL files (*.zol)"), QStringLiteral("zol"));
    QTRY_VERIFY(*done);
    // A cancel gives an empty name even though a default suffix was given, as in the "cancelled"
    // row of the suffix table.
    QCOMPARE(chosen, QString());
}

void TestQtDialogs::openCompletesTypedNameWithSuffix()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // games.zol exists, so the typed "games" can only be found once the suffix is added.
    QFile cat(dir.filePath(QStringLiteral("games.zol")));
    QVERIFY(cat.open(QIODevice::WriteOnly));
    cat.close();

    QtDialogs dialogs;
    bool secondBox = false;
    auto done = runWhenModal([&](QWidget *modal) {
        auto extra = runWhenModal(
            [&](QWidget *box) {
                secondBox = true;
                zolix::test::closeModal(box);
            },
            1000);
        // The name is typed without its suffix; the open dialog must complete it to the existing
        // games.zol instead of reporting a missing file in a second box.
        typeAndAccept(modal, QStringLiteral("games"));
    });
    QCOMPARE(dialogs.openFileName(nullptr, QStringLiteral("Open"), dir.path(), QStringLiteral("ZOL files (*.zol)"),
                                  QStringLiteral(".zol")),
             dir.filePath(QStringLiteral("games.zol")));
    QTRY_VERIFY(*done);
    // Checked after the dialog returned, since any second box would have been raised inside
    // openFileName.
    QVERIFY(!secondBox);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
