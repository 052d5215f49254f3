// Tests of the test doubles where other tests lean on their exact behaviour.
#include "tests/support/ModalDriver.h"
#include "tests/support/TestServices.h"

#include <QDialog>
#include <QtTest>

using zolix::Status;
using zolix::platform::Dialogs;
using zolix::test::FixedVolumes;
using zolix::test::RecordingPrograms;
using zolix::test::runWhenModal;
using zolix::test::ScriptedDialogs;
using zolix::test::TestServices;

// Each private slot pins one behaviour of ScriptedDialogs, FixedVolumes, RecordingPrograms,
// TestServices or the modal driver that other tests depend on. QTEST_MAIN runs the slots in the
// order they are declared.
class TestDoubles : public QObject
{
    Q_OBJECT

private slots:
    void defaultAnswers_data();
    void defaultAnswers();
    void scriptedAnswersAreUsedInOrder();
    void boxesAreRecordedWithTheirCaption();
    void fileNamesComeFromTheirQueues();
    void volumesMatchWholeComponents_data();
    void volumesMatchWholeComponents();
    void programsRecordAndFail();
    void servicesReachTheDoubles();
    void modalDriverRunsOnTheDialog();
    void modalDriverGivesUpWithoutModal();
};

// Each row pairs a button set with the answer the double gives when no answer is queued. Ok wins
// over Cancel, Yes over No, and No over Cancel, so Cancel is never the default in these rows.
void TestDoubles::defaultAnswers_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("expected");
    QTest::newRow("ok") << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
    QTest::newRow("ok cancel") << (QMessageBox::Ok | QMessageBox::Cancel) << QMessageBox::Ok;
    QTest::newRow("yes no") << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::Yes;
    QTest::newRow("no cancel") << (QMessageBox::No | QMessageBox::Cancel) << QMessageBox::No;
    // An empty button set still yields Ok, so a caller that passes no buttons gets a concrete
    // answer.
    QTest::newRow("none") << QMessageBox::StandardButtons() << QMessageBox::Ok;
}

void TestDoubles::defaultAnswers()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, expected);
    ScriptedDialogs dialogs;
    // Nothing was queued with setNextAnswer, so warning() falls back to the default rule the data
    // rows describe.
    QCOMPARE(dialogs.warning(nullptr, QString(), QStringLiteral("?"), buttons), expected);
}

// question() and warning() draw from one shared first-in first-out queue of answers. Once the
// queue is drained the default rule applies again, so the third call answers Yes for Yes|No.
void TestDoubles::scriptedAnswersAreUsedInOrder()
{
    ScriptedDialogs dialogs;
    dialogs.setNextAnswer(QMessageBox::No);
    // Cancel is queued second and consumed by a warning, not a question, which shows the queue is
    // shared across box kinds.
    dialogs.setNextAnswer(QMessageBox::Cancel);
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    QCOMPARE(dialogs.question(nullptr, QString(), QStringLiteral("1"), yesNo), QMessageBox::No);
    QCOMPARE(dialogs.warning(nullptr, QString(), QStringLiteral("2"), QMessageBox::Ok | QMessageBox::Cancel),
             QMessageBox::Cancel);
    // Both queued answers are used up after two boxes, so pendingAnswers() drops to 0.
    QCOMPARE(dialogs.pendingAnswers(), 0);
    QCOMPARE(dialogs.question(nullptr, QString(), QStringLiteral("3"), yesNo), QMessageBox::Yes);
}

// error() takes no button set and is given an empty title. The double records it as kind Error,
// caption Error and buttons Ok, so tests can check the caption the box would show.
void TestDoubles::boxesAreRecordedWithTheirCaption()
{
    ScriptedDialogs dialogs;
    dialogs.error(nullptr, QString(), QStringLiteral("Cannot read"));
    dialogs.warning(nullptr, QStringLiteral("Install"), QStringLiteral("Are you sure?"),
                    QMessageBox::Ok | QMessageBox::Cancel);

    QCOMPARE(dialogs.boxes().size(), 2);
    const ScriptedDialogs::Box &first = dialogs.boxes().at(0);
    QCOMPARE(first.kind, Dialogs::Kind::Error);
    QCOMPARE(first.title, QStringLiteral("Error"));
    QCOMPARE(first.text, QStringLiteral("Cannot read"));
    QCOMPARE(first.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // lastBox() is the most recent entry of boxes(), here the warning with its own caption kept.
    QCOMPARE(dialogs.lastBox().kind, Dialogs::Kind::Warning);
    QCOMPARE(dialogs.lastBox().title, QStringLiteral("Install"));
    QCOMPARE(dialogs.lastBox().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // texts() holds only the message texts, in the order the boxes were raised.
    QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("Cannot read"), QStringLiteral("Are you sure?")}));
}

// File names and folders come from separate first-in first-out queues. A queued null string and an
// empty queue both give an empty answer, which callers treat as a cancelled dialog. Every request,
// folders included, is logged in fileRequests().
void TestDoubles::fileNamesComeFromTheirQueues()
{
    ScriptedDialogs dialogs;
    dialogs.setNextFileName(QStringLiteral("/cd/a.zol"));
    // A queued null QString stands for the user cancelling the second file dialog.
    dialogs.setNextFileName(QString());
    dialogs.setNextFolder(QStringLiteral("/dest"));

    QCOMPARE(dialogs.openFileName(nullptr, QStringLiteral("Open .ZOL file..."), QStringLiteral("/e"),
                                  QStringLiteral(".ZOL files (*.zol)"), QStringLiteral(".zol")),
             QStringLiteral("/cd/a.zol"));
    QCOMPARE(dialogs.saveFileName(nullptr, QStringLiteral("Save"), QString(), QString(), QString()), QString());
    // Nothing queued is a cancelled dialog; folders have a queue of their own.
    QCOMPARE(dialogs.saveFileName(nullptr, QStringLiteral("Save"), QString(), QString(), QString()), QString());
    QCOMPARE(dialogs.folder(nullptr, QStringLiteral("Pick"), QStringLiteral("/")), QStringLiteral("/dest"));

    // There are four requests: the open, two saves and the folder. Requests are logged even when
    // the answer was empty.
    QCOMPARE(dialogs.fileRequests().size(), 4);
    const ScriptedDialogs::FileRequest &open = dialogs.fileRequests().at(0);
    QCOMPARE(open.kind, ScriptedDialogs::FileKind::Open);
    QCOMPARE(open.title, QStringLiteral("Open .ZOL file..."));
    QCOMPARE(open.dir, QStringLiteral("/e"));
    QCOMPARE(open.filter, QStringLiteral(".ZOL files (*.zol)"));
    QCOMPARE(open.defaultSuffix, QStringLiteral(".zol"));
    QCOMPARE(dialogs.fileRequests().at(3).kind, ScriptedDialogs::FileKind::Folder);
    // File and folder requests are not recorded as message boxes.
    QVERIFY(dialogs.boxes().isEmpty());
}

// Each row gives a path, the root rootOf should report and the free bytes freeBytes should report.
// Paths match a volume only by whole components, and the longest matching mount wins.
void TestDoubles::volumesMatchWholeComponents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
    QTest::addColumn<qint64>("free");
    QTest::newRow("inside") << "/media/cd/GAMES/"
                            << "/media/cd/" << qint64(0);
    // The mount path without its trailing separator still counts as inside its own volume.
    QTest::newRow("the prefix itself") << "/media/cd"
                                       << "/media/cd/" << qint64(0);
    // The path matches both /media/cd and /media/cd/big. The longer mount is chosen, giving root
    // /big/ and 5000 bytes.
    QTest::newRow("longer prefix wins") << "/media/cd/big/x"
                                        << "/big/" << qint64(5000);
    // /media/cdrom shares its first characters with /media/cd but not a whole component, so the
    // path falls back to / with 100 bytes.
    QTest::newRow("not a component") << "/media/cdrom/x"
                                     << "/" << qint64(100);
    QTest::newRow("back-slashes") << "D:\\GAMES\\"
                                  << "D:/" << qint64(7);
    // No volume covers E:, so rootOf gives an empty string and freeBytes gives -1.
    QTest::newRow("unknown") << "E:/x"
                             << "" << qint64(-1);
}

void TestDoubles::volumesMatchWholeComponents()
{
    QFETCH(QString, path);
    QFETCH(QString, root);
    QFETCH(qint64, free);

    FixedVolumes volumes;
    // The setVolume arguments are the mount path, the root rootOf reports, the label and the free
    // bytes. The rows above depend on this exact set of four volumes.
    volumes.setVolume(QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("disk"), 100);
    volumes.setVolume(QStringLiteral("/media/cd"), QStringLiteral("/media/cd/"), QStringLiteral("ZOLIXCD"), 0);
    volumes.setVolume(QStringLiteral("/media/cd/big"), QStringLiteral("/big/"), QString(), 5000);
    volumes.setVolume(QStringLiteral("D:/"), QStringLiteral("D:/"), QStringLiteral("DATA"), 7);

    QCOMPARE(volumes.rootOf(path), root);
    QCOMPARE(volumes.freeBytes(path), free);
    // Only freeBytes is logged. rootOf was called too, yet the list holds the single path.
    QCOMPARE(volumes.freeBytesQueries(), QStringList{path});
    // label() looks a volume up by its root string, not by its mount path.
    QCOMPARE(volumes.label(QStringLiteral("/media/cd/")), QStringLiteral("ZOLIXCD"));
    // setFreeBytes finds the volume by its mount path and changes what later queries anywhere
    // inside it return.
    volumes.setFreeBytes(QStringLiteral("/media/cd"), 42);
    QCOMPARE(volumes.freeBytes(QStringLiteral("/media/cd/x")), qint64(42));
}

// runAndWait is logged and passed to the onRun hook on every call. After setFailure, runs return a
// failed Status that carries the given message.
void TestDoubles::programsRecordAndFail()
{
    RecordingPrograms programs;
    QStringList seen;
    programs.setOnRun([&seen](const RecordingPrograms::Run &run) { seen << run.exe; });
    QVERIFY(programs.runAndWait(QStringLiteral("/cd/SETUP.EXE"), QStringLiteral("/cd")));
    programs.setFailure(QStringLiteral("Access is denied."));
    const Status ran = programs.runAndWait(QStringLiteral("/dest/RUN.EXE"), QStringLiteral("/dest"));
    QVERIFY(!ran.ok());
    QCOMPARE(ran.message(), QStringLiteral("Access is denied."));

    QCOMPARE(programs.runs().size(), 2);
    QCOMPARE(programs.runs().at(1).exe, QStringLiteral("/dest/RUN.EXE"));
    QCOMPARE(programs.runs().at(1).workingDir, QStringLiteral("/dest"));
    // The hook saw both executables in call order, the failed run included.
    QCOMPARE(seen, (QStringList{QStringLiteral("/cd/SETUP.EXE"), QStringLiteral("/dest/RUN.EXE")}));
}

// Calls made through the converted platform::Services show up in the records of the doubles that
// TestServices owns.
void TestDoubles::servicesReachTheDoubles()
{
    TestServices doubles;
    const zolix::platform::Services services = doubles;
    services.dialogs.info(nullptr, QString(), QStringLiteral("hello"));
    services.sound.play(QStringLiteral("/cd/ZOLIX.wav"), true);
    // One looping play followed by one stop gives a stop count of 1 and leaves isPlaying false.
    services.sound.stop();
    services.browser.open(QUrl(QStringLiteral("mailto:support@example.com")));

    QCOMPARE(doubles.dialogs.lastBox().text, QStringLiteral("hello"));
    QCOMPARE(doubles.sound.plays().size(), 1);
    QVERIFY(doubles.sound.plays().at(0).loop);
    QCOMPARE(doubles.sound.stopCount(), 1);
    QVERIFY(!doubles.sound.isPlaying());
    QCOMPARE(doubles.browser.urls(), QList<QUrl>{QUrl(QStringLiteral("mailto:support@example.com"))});
}

// runWhenModal arms a callback for the next modal widget and returns a handle; *done turns true
// once the callback has run.
void TestDoubles::modalDriverRunsOnTheDialog()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("TForm4"));
    QString seenName;
    auto done = runWhenModal([&seenName](QWidget *modal) {
        seenName = modal->objectName();
        // The callback has to close the dialog itself, or exec() would never return.
        qobject_cast<QDialog *>(modal)->accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // QTRY_VERIFY keeps the event loop running while it polls the flag, up to its default timeout.
    QTRY_VERIFY(*done);
    QCOMPARE(seenName, QStringLiteral("TForm4"));
}

// With a 50 ms limit and no modal widget, the driver gives up. waitingModalDrivers() counts the
// drivers still watching: at least this one at first, then zero.
void TestDoubles::modalDriverGivesUpWithoutModal()
{
    bool ran = false;
    auto done = runWhenModal([&ran](QWidget *) { ran = true; }, 50);
    QVERIFY(zolix::test::waitingModalDrivers() >= 1);
    QTRY_COMPARE(zolix::test::waitingModalDrivers(), 0);
    // A dialog opened after the driver gave up is not touched.
    QDialog dialog;
    // The timer rejects the dialog after 100 ms, later than the driver's 50 ms limit, so exec()
    // returns without the callback.
    QTimer::singleShot(100, &dialog, &QDialog::reject);
    dialog.exec();
    QVERIFY(!ran);
    QVERIFY(!*done);
}

// QTEST_MAIN builds the application and runs the slots. The .moc include supplies the Q_OBJECT
// code for a class defined in this .cpp file.
QTEST_MAIN(TestDoubles)
#include "tst_testdoubles.moc"
