// The steps after Create in the medium dialog TForm6: the check list, Test menu through the
// platform's program starter, and the ISO image with its progress, Cancel and the burner offer.
#include "platform/widgets/FolderTree.h"
#include "platform/InterfaceLanguage.h"
#include "medium/MediumBuilder.h"
#include "tests/support/MediumFixture.h"
#include "catalogue/MediumLayout.h"
#include "tests/support/ModalDriver.h"
#include "editor/ShellBuilderDialog.h"
#include "tests/support/TestServices.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using zolix::MediumLayout;
using zolix::TableKind;
using zolix::editor::TForm6;
using zolix::medium::MediumBuilder;
using zolix::test::MediumFixture;
using zolix::test::MediumRow;
using zolix::test::TestServices;
using Kind = zolix::platform::Dialogs::Kind;
using zolix::test::readAll;

namespace {

// Lists every entry in a folder, hidden ones included but not "." and "..", sorted. This lets a
// test check that only the expected files were left behind.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// One Games row whose archive is at \GAMES\RACER.ZIP with size "1", matching the sample file the
// fixture places there.
QList<MediumRow> rows()
{
    return {{TableKind::Games, QStringLiteral("Racer"), QStringLiteral("\\GAMES\\RACER.ZIP"), QStringLiteral("1"),
             QString()}};
}

// The dialog over a good medium (the destination) and an editor folder with stand-in programs.
struct Fixture {
    // Puts the sample archive and a catalogue of rows() on the medium, and writes small files
    // named as the launcher and the shell into the editor folder. It then builds the dialog over
    // that folder and picks the medium as the destination. A failing QVERIFY returns from the
    // constructor, leaving the later steps undone.
    Fixture()
    {
        QVERIFY(medium.putSample(QStringLiteral("normal.zip"), QStringLiteral("GAMES/RACER.ZIP")));
        QVERIFY(medium.writeCatalogue(rows()));
        QFile launcher(QDir(editorDir.path()).filePath(MediumLayout::launcherName()));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write("launcher");
        QFile shell(QDir(editorDir.path()).filePath(MediumLayout::shellName()));
        QVERIFY(shell.open(QIODevice::WriteOnly));
        shell.write("shell");
        form = std::make_unique<TForm6>(handles, editorDir.path());
        QVERIFY(form->selectDestination(medium.path()));
    }

    // Finds a child of the dialog by objectName; the result is null when no child matches.
    template<typename T> T *child(const char *name) const { return form->findChild<T *>(QLatin1String(name)); }
    // What the check list shows, compared whole so a failure prints every line.
    void expectListed(const QStringList &expected) const
    {
        const QStringList lines = listed();
        QVERIFY2(lines == expected, qPrintable(QStringLiteral("listed:\n") + lines.join(QLatin1Char('\n'))
                                                + QStringLiteral("\nfor ") + form->destination()));
    }

    // The texts of the CheckList items, in list order.
    QStringList listed() const
    {
        QStringList out;
        const QListWidget *list = child<QListWidget>("CheckList");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    MediumFixture medium;
    QTemporaryDir editorDir;
    QTemporaryDir out;
    TestServices services;
    // Initialised from services, which is declared above it; members are built in declaration
    // order, so moving this line up would read an unbuilt object.
    zolix::platform::Services handles = services.services();
    // Built last in the constructor, after the editor folder holds the launcher and the shell.
    std::unique_ptr<TForm6> form;
};

} // namespace

class TestMediumSteps : public QObject
{
    Q_OBJECT

private slots:
    void checkAfterCreate();
    void checkOnDemand();
    void checkInItalian();
    void testMenuStartsAutorunAsTheDesktopDoes();
    void testMenuWithoutScript();
    void testMenuStartFailureIsShown();
    void isoWrittenAndBurnerOffered();
    void isoWithoutBurnerSaysWhatToDo_data();
    void isoWithoutBurnerSaysWhatToDo();
    void isoOverwriteRefused();
    void isoCancelLeavesNothing();
};

void TestMediumSteps::checkAfterCreate()
{
    Fixture f;
    QTemporaryDir dest;
    MediumFixture catalogueSource;
    QVERIFY(catalogueSource.writeCatalogue(rows()));
    // edShell is pointed at another folder's catalogue and the destination at an empty folder.
    // Create therefore builds a new medium that lacks the row's archive and the runtime, and the
    // check runs right after Create.
    f.form->findChild<QLineEdit *>(QStringLiteral("edShell"))->setText(catalogueSource.file(QStringLiteral("cd.zol")));
    QVERIFY(f.form->selectDestination(dest.path()));
    f.form->OKbtnClick();
    QVERIFY(f.form->lastResult().ok());
    // The new medium lacks the row's archive and the runtime: both are listed at once.
    const QStringList lines = f.listed();
    QVERIFY2(lines.contains(QStringLiteral("error: Games, \"Racer\", \\GAMES\\RACER.ZIP: the archive is not on the "
                                           "medium")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(QStringLiteral("error: \\runtime: the runtime folder with the shell's libraries is not "
                                           "on the medium")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    // The last line is the summary of the counts; the number of errors must match lastCheck.
    QCOMPARE(lines.last(), QStringLiteral("Errors: 2, warnings: 0."));
    QCOMPARE(f.form->lastCheck().errorCount(), 2);
    // After Create, the Cancel button reads Close.
    QCOMPARE(f.child<QPushButton>("Cancelbtn")->text(), QStringLiteral("Close"));
}

void TestMediumSteps::checkOnDemand()
{
    Fixture f;
    QTest::mouseClick(f.child<QPushButton>("Checkbtn"), Qt::LeftButton);
    f.expectListed(QStringList{QStringLiteral("No problems found.")});
    // Check reports its results only in the list; no message box is shown.
    QVERIFY(f.services.dialogs.boxes().isEmpty());

    // Broken afterwards, checked again: the list follows the medium.
    QVERIFY(QFile::remove(f.medium.file(MediumFixture::shellOnMedium())));
    QTest::mouseClick(f.child<QPushButton>("Checkbtn"), Qt::LeftButton);
    f.expectListed((QStringList{QStringLiteral("error: \\") + MediumLayout::runtimeFolderName() + QStringLiteral("\\")
                              + MediumLayout::shellName() + QStringLiteral(": the shell is not on the medium"),
                          QStringLiteral("Errors: 1, warnings: 0.")}));
}

void TestMediumSteps::checkInItalian()
{
    const auto backToEnglish = qScopeGuard([] { zolix::platform::InterfaceLanguage::selectItalian(false); });
    // Italian is chosen before the dialog is built, so its texts and the check lines are in
    // Italian; the guard restores English whatever happens.
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(true));
    Fixture f;
    QVERIFY(QFile::remove(f.medium.file(QStringLiteral("GAMES/RACER.ZIP"))));
    // A 70-character name under DOCS draws a warning against the 64-character Joliet limit, next
    // to the error for the removed archive.
    QVERIFY(f.medium.put(QStringLiteral("DOCS/") + QString(70, QLatin1Char('x')), "x"));
    // The clicks happen once run has shown the dialog modally. Cancel closes it so run returns and
    // the list can then be read.
    auto done = zolix::test::runWhenModal([&](QWidget *) {
        QTest::mouseClick(f.child<QPushButton>("Checkbtn"), Qt::LeftButton);
        QTest::mouseClick(f.child<QPushButton>("Cancelbtn"), Qt::LeftButton);
    });
    f.form->run();
    QTRY_VERIFY(*done);
    f.expectListed(
        (QStringList{QStringLiteral("errore: Giochi, \"Racer\", \\GAMES\\RACER.ZIP: l'archivio non è sul supporto"),
                     QStringLiteral("avviso: \\DOCS\\") + QString(70, QLatin1Char('x'))
                         + QStringLiteral(": il nome ha 70 caratteri; un'immagine Joliet ne contiene al massimo 64"),
                     QStringLiteral("Errori: 1, avvisi: 1.")}));
}

void TestMediumSteps::testMenuStartsAutorunAsTheDesktopDoes()
{
    Fixture f;
    QTest::mouseClick(f.child<QPushButton>("Testbtn"), Qt::LeftButton);
    // The menu is started through the program starter, not run to completion, since runs() stays
    // empty. It uses sh with autorun.sh in the medium folder.
    QCOMPARE(f.services.programs.starts().size(), 1);
    const auto &start = f.services.programs.starts().first();
    QCOMPARE(start.program, QStringLiteral("sh"));
    QCOMPARE(start.arguments, QStringList{QStringLiteral("autorun.sh")});
    // Canonical paths are compared because the temporary path may reach the same folder through a
    // link.
    QCOMPARE(QDir(start.workingDir).canonicalPath(), QDir(f.medium.path()).canonicalPath());
    QVERIFY(f.services.programs.runs().isEmpty());
    QVERIFY(f.services.dialogs.boxes().isEmpty());
}

void TestMediumSteps::testMenuWithoutScript()
{
    Fixture f;
    QVERIFY(QFile::remove(f.medium.file(QStringLiteral("autorun.sh"))));
    QTest::mouseClick(f.child<QPushButton>("Testbtn"), Qt::LeftButton);
    // Without autorun.sh nothing is started, and one warning names the destination.
    QVERIFY(f.services.programs.starts().isEmpty());
    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Warning);
    QCOMPARE(f.services.dialogs.lastBox().text,
             QStringLiteral("There is no autorun.sh in %1. Create the medium "
                            "there first.")
                 .arg(f.form->destination()));
}

void TestMediumSteps::testMenuStartFailureIsShown()
{
    Fixture f;
    // setFailure makes the fake starter fail with that reason; the start is attempted once, and
    // its reason is shown in a single error box.
    f.services.programs.setFailure(QStringLiteral("No such file or directory"));
    QTest::mouseClick(f.child<QPushButton>("Testbtn"), Qt::LeftButton);
    QCOMPARE(f.services.programs.starts().size(), 1);
    QCOMPARE(f.services.dialogs.texts(),
             QStringList{QStringLiteral("The menu could not be started: No such file or directory")});
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Error);
}

void TestMediumSteps::isoWrittenAndBurnerOffered()
{
    Fixture f;
    // One program that burns discs, and one that opens disc images but burns nothing.
    QTemporaryDir applications;
    // Writes a desktop entry into the temporary applications folder. The burner is the entry whose
    // categories include DiscBurning; the mounter handles the same image type but has no such
    // category.
    const auto desktopFile = [&](const QString &name, const QByteArray &body) {
        QFile file(QDir(applications.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
    };
    desktopFile(QStringLiteral("burner.desktop"),
                "[Desktop Entry]\nType=Application\nName=Disc Writer\n"
                "Exec=discwriter --image %f\nMimeType=application/x-cd-image;\n"
                "Categories=AudioVideo;DiscBurning;\n");
    desktopFile(QStringLiteral("mounter.desktop"),
                "[Desktop Entry]\nType=Application\nName=Image Mounter\n"
                "Exec=mounter %U\nMimeType=application/x-cd-image;\n"
                "Categories=System;\n");
    // The dialog looks for programs only in the folders given here.
    f.form->setApplicationFolders({applications.path()});
    QStringList offered;
    QString offerText;
    // The chooser receives the burners and the message text; returning 0 picks the first burner.
    f.form->setBurnerChooser([&](const QList<zolix::editor::DiscBurner> &burners, const QString &message) {
        for (const auto &b : burners)
            offered << b.name;
        offerText = message;
        return 0;
    });

    const QString iso = f.out.filePath(QStringLiteral("racers.iso"));
    f.services.dialogs.setNextFileName(iso);
    QTest::mouseClick(f.child<QPushButton>("Isobtn"), Qt::LeftButton);
    // The image is written while the event loop keeps running, so the test waits, up to a minute,
    // until writingImage is false.
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->writingImage(), 60000);

    QCOMPARE(f.services.dialogs.fileRequests().size(), 1);
    const auto &request = f.services.dialogs.fileRequests().first();
    QCOMPARE(request.title, QStringLiteral("Create ISO image..."));
    QCOMPARE(request.filter, QStringLiteral("ISO images (*.iso)"));
    // Suggested beside the medium, named after the label, which comes from the catalogue.
    QCOMPARE(QFileInfo(request.dir).fileName(), QStringLiteral("CD.iso"));
    QCOMPARE(QFileInfo(request.dir).dir().canonicalPath(), QFileInfo(f.medium.path()).dir().canonicalPath());

    const QByteArray image = readAll(iso);
    QVERIFY(image.size() > 32 * 2048);
    // Sector 16, at 2048 bytes per sector, is the ISO 9660 primary volume descriptor. Its volume
    // identifier at offset 40 is 32 bytes padded with spaces, so the label CD must appear there.
    QCOMPARE(image.mid(16 * 2048 + 40, 32), QByteArray("CD").leftJustified(32, ' '));
    QCOMPARE(f.form->lastImage(), iso);
    QCOMPARE(filesIn(f.out.path()), QStringList{QStringLiteral("racers.iso")});
    // The burner is offered by its name; the image viewer is not a burner.
    QCOMPARE(offered, QStringList{QStringLiteral("Disc Writer")});
    QVERIFY2(offerText.endsWith(QStringLiteral("Burn the image with:")), qPrintable(offerText));
    QVERIFY(offerText.contains(QStringLiteral("label CD")));
    QVERIFY(f.services.dialogs.boxes().isEmpty());
    QCOMPARE(f.services.programs.starts().size(), 1);
    QCOMPARE(f.services.programs.starts().first().program, QStringLiteral("discwriter"));
    // The %f in the burner's Exec line is replaced by the image's absolute path.
    QCOMPARE(f.services.programs.starts().first().arguments,
             (QStringList{QStringLiteral("--image"), QFileInfo(iso).absoluteFilePath()}));
    QVERIFY(f.services.browser.urls().isEmpty());
    QVERIFY(!f.child<QProgressBar>("IsoProgress")->isVisibleTo(f.form.get()));
    QVERIFY(f.child<QPushButton>("Isobtn")->isEnabled());

    // A burner that cannot be started says so.
    f.services.programs.setFailure(QStringLiteral("No such program"));
    f.services.dialogs.setNextFileName(f.out.filePath(QStringLiteral("again.iso")));
    f.form->IsobtnClick();
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->writingImage(), 60000);
    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Error);
    QCOMPARE(f.services.dialogs.lastBox().text, QStringLiteral("Disc Writer could not be started: No such program"));
}

void TestMediumSteps::isoWithoutBurnerSaysWhatToDo_data()
{
    QTest::addColumn<bool>("folderShown");
    QTest::newRow("folder shown") << true;
    QTest::newRow("no file manager either") << false;
}

void TestMediumSteps::isoWithoutBurnerSaysWhatToDo()
{
    QFETCH(bool, folderShown);
    Fixture f;
    QTemporaryDir noApplications;
    f.form->setApplicationFolders({noApplications.path()});
    bool chooserAsked = false;
    // The chooser must not be asked when no burner was found.
    f.form->setBurnerChooser([&](const QList<zolix::editor::DiscBurner> &, const QString &) {
        chooserAsked = true;
        return 0;
    });
    const QString iso = f.out.filePath(QStringLiteral("racers.iso"));
    f.services.dialogs.setNextFileName(iso);
    // setResult decides whether showing the folder succeeds; when it fails, the box must also say
    // the folder could not be shown.
    f.services.browser.setResult(folderShown);
    f.form->IsobtnClick();
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->writingImage(), 60000);
    QVERIFY(!chooserAsked);
    QVERIFY(f.services.programs.starts().isEmpty());
    // The folder that holds the image is shown, and the box says why.
    QCOMPARE(f.services.browser.urls(), QList<QUrl>{QUrl::fromLocalFile(QFileInfo(iso).absolutePath())});
    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Info);
    const QString text = f.services.dialogs.lastBox().text;
    QVERIFY2(text.contains(QStringLiteral("No disc burner was found on this PC")), qPrintable(text));
    QVERIFY(text.contains(QDir::toNativeSeparators(iso)));
    QCOMPARE(text.contains(QStringLiteral("could not be shown")), !folderShown);
    QVERIFY(QFileInfo(iso).size() > 0);
}

void TestMediumSteps::isoOverwriteRefused()
{
    Fixture f;
    const QString iso = f.out.filePath(QStringLiteral("racers.iso"));
    QFile old(iso);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    f.services.dialogs.setNextFileName(iso);
    // Answering No to the overwrite question leaves the old file untouched and writes no image.
    f.services.dialogs.setNextAnswer(QMessageBox::No);
    f.form->IsobtnClick();
    QCOMPARE(f.services.dialogs.texts(), QStringList{QStringLiteral("File Exists: Overwrite?")});
    QCOMPARE(readAll(iso), QByteArray("old"));
}

void TestMediumSteps::isoCancelLeavesNothing()
{
    Fixture f;
    // Enough data that the writing is still going when Cancel is clicked.
    QVERIFY(f.medium.put(QStringLiteral("data/big.bin"), QByteArray(96 * 1024 * 1024, 'b')));
    const QString iso = f.out.filePath(QStringLiteral("racers.iso"));
    f.services.dialogs.setNextFileName(iso);
    bool sawProgress = false;
    bool clicked = false;
    QTimer poll;
    // A zero-interval timer checks on each pass of the event loop. It clicks Cancel once writing
    // is under way and Cancel is visible and enabled, and it also checks that Create ISO and OK
    // are disabled meanwhile.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *cancel = f.child<QPushButton>("IsoCancelbtn");
        if (!clicked && f.form->writingImage() && cancel->isVisibleTo(f.form.get()) && cancel->isEnabled()) {
            sawProgress = f.child<QProgressBar>("IsoProgress")->isVisibleTo(f.form.get());
            QVERIFY(!f.child<QPushButton>("Isobtn")->isEnabled());
            QVERIFY(!f.child<QPushButton>("OKbtn")->isEnabled());
            QTest::mouseClick(cancel, Qt::LeftButton);
            clicked = true;
        }
    });
    poll.start();
    f.form->IsobtnClick();
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->writingImage(), 60000);
    poll.stop();
    QVERIFY(clicked);
    QVERIFY(sawProgress);
    QCOMPARE(f.services.dialogs.texts(),
             QStringList{QStringLiteral("The image was not written: nothing was left behind.")});
    // A cancelled write leaves the output folder empty, records no image and shows no folder.
    QCOMPARE(filesIn(f.out.path()), QStringList());
    QVERIFY(f.form->lastImage().isEmpty());
    QVERIFY(f.services.browser.urls().isEmpty());
    QVERIFY(f.child<QPushButton>("Isobtn")->isEnabled());
}

QTEST_MAIN(TestMediumSteps)
#include "tst_mediumsteps.moc"
