// The road of one program, from the editor to the user's disk, through the real windows of both
// programs: the editor's main window, entry dialog and medium builder, then the shell's main
// window, progress dialog and run dialog over the medium the editor built. Only what would ask
// the user or the system (file dialogs, message boxes, free space) is a test double; the run
// file really runs. Once in English and once in Italian.
#include "editor/EditorDialogs.h"
#include "editor/EntryDialog.h"
#include "editor/MainWindow.h"
#include "editor/ShellBuilderDialog.h"
#include "platform/InterfaceLanguage.h"
#include "shell/CatalogueLoader.h"
#include "shell/CdListDialog.h"
#include "shell/Installer.h"
#include "shell/Language.h"
#include "shell/MainWindow.h"
#include "shell/ProgramList.h"
#include "shell/ProgressDialog.h"
#include "shell/RunDialog.h"

#include "platform/widgets/FolderTree.h"
#include "medium/MediumBuilder.h"
#include "catalogue/MediumLayout.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zolix;
using test::RecordingPrograms;
using test::TestServices;
using test::treeOf;
using test::whenShown;
using zolix::medium::MediumBuilder;

namespace {

constexpr qint64 Megabyte = shell::TForm1::LampMegabyte;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A 400x280 picture in four coloured quarters: scaled to 200x140, the centre of each quarter
// keeps its colour, so the picture can be recognised at the far end of the road.
QImage quarters()
{
    QImage image(400, 280, QImage::Format_RGB32);
    const QColor colours[4] = {Qt::red, Qt::blue, Qt::green, Qt::white};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, colours[(y >= 140 ? 2 : 0) + (x >= 200 ? 1 : 0)]);
    return image;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

bool showsQuarters(const QImage &image)
{
    return image.size() == QSize(200, 140) && near(image.pixelColor(50, 35), Qt::red)
        && near(image.pixelColor(150, 35), Qt::blue) && near(image.pixelColor(50, 105), Qt::green)
        && near(image.pixelColor(150, 105), Qt::white);
}

// The arguments that AutoRun.inf hands to the launcher (the words after the program on "open=").
QStringList autorunArguments(const QString &medium)
{
    const QList<QByteArray> lines = contentOf(QDir(medium).filePath(QStringLiteral("AutoRun.inf"))).split('\r');
    for (const QByteArray &line : lines) {
        if (line.startsWith("open=")) {
            QStringList words = QString::fromLatin1(line.mid(5)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            return words.mid(1);
        }
    }
    return {QStringLiteral("<no open= line>")};
}

// Runs a check each time a window is shown (the progress dialog closes by itself, too soon
// for a polling driver).
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(std::function<void()> onShow)
        : m_onShow(std::move(onShow))
    {}
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++shown;
            m_onShow();
        }
        return false;
    }

private:
    std::function<void()> m_onShow;
};

// The shell's dialogs wired to its main window as the program's main() does.
shell::Installer *wireLikeMain(shell::TForm1 &form)
{
    auto *cdList = new shell::TForm4(form.services(), &form);
    form.setListHook([&form, cdList] {
        cdList->setSource(&form.catalogue(), form.catalogue().has, form.services().volumes.label(form.mediumRoot()));
        cdList->run();
    });
    return shell::installInstaller(form);
}

} // namespace

class TestRoad : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { platform::InterfaceLanguage::selectItalian(false); }

    void road_data();
    void road();
};

void TestRoad::road_data()
{
    QTest::addColumn<QStringList>("editorArguments");
    QTest::addColumn<bool>("italianMedium");
    QTest::addColumn<QString>("insertCaption");
    QTest::addColumn<QString>("entryTitle");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("builderTitle");
    QTest::addColumn<QString>("createdText"); // the builder's report, before the folder
    QTest::addColumn<QString>("installCaption");
    QTest::addColumn<QString>("runTitle");
    QTest::addColumn<QString>("runLabel");

    QTest::newRow("English") << QStringList{} << false << "Insert"
                             << "Add/Edit Program"
                             << "Game"
                             << "Create CD-R Shell"
                             << "All files created in:\r"
                             << "Install"
                             << "Run program"
                             << "Select folder to run:";
    QTest::newRow("Italian") << QStringList{"ITA"} << true << "Ins."
                             << "Aggiungi/Edita programma"
                             << "Gioco"
                             << "Crea CD-R Shell"
                             << "Tutti i file sono stati creati nella cartella:\r"
                             << "Installa"
                             << "Esegui programma"
                             << "Scegli cartella per lanciare:";
}

void TestRoad::road()
{
    QFETCH(QStringList, editorArguments);
    QFETCH(bool, italianMedium);
    QFETCH(QString, insertCaption);
    QFETCH(QString, entryTitle);
    QFETCH(QString, typeName);
    QFETCH(QString, builderTitle);
    QFETCH(QString, createdText);
    QFETCH(QString, installCaption);
    QFETCH(QString, runTitle);
    QFETCH(QString, runLabel);

    // The author's working folder, the medium (its root holds GAMES beside the shell's files),
    // the user's disk and the folder for the shell's private copy.
    QTemporaryDir work, cd, disk, temp;
    QVERIFY(work.isValid() && cd.isValid() && disk.isValid() && temp.isValid());
    const QString picture = work.filePath(QStringLiteral("racer.bmp"));
    QVERIFY(quarters().save(picture, "BMP"));
    const QString zol = work.filePath(QStringLiteral("RACERS.zol"));

    QVERIFY(QDir().mkpath(cd.filePath(QStringLiteral("GAMES"))));
    QVERIFY(
        QFile::copy(QStringLiteral(ZOLIX_FIXTURES_DIR "/normal.zip"), cd.filePath(QStringLiteral("GAMES/RACER.ZIP"))));
    // The run file leaves the path it was started from in its working folder.
    const QString runSource = cd.filePath(QStringLiteral("GAMES/RACER.EXE"));
    QVERIFY(writeBytes(runSource, "#!/bin/sh\necho \"$0\" > ran.txt\n"));
    QVERIFY(QFile::setPermissions(runSource, QFile::permissions(runSource) | QFile::ExeOwner | QFile::ExeUser));

    // ---- 1-3: the editor ---------------------------------------------------------------
    {
        TestServices doubles;
        auto window = std::make_unique<zolix::editor::TForm1>(doubles.services(), editorArguments);
        zolix::editor::EditorDialogs dialogs(*window, QStringLiteral(ZOLIX_BIN_DIR));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->italiano(), italianMedium);

        // Insert a row into the Games table.
        window->setActiveTable(TableKind::Games);
        auto *addbtn = window->findChild<QToolButton *>(QStringLiteral("Addbtn"));
        QVERIFY(addbtn);
        QCOMPARE(addbtn->text(), insertCaption);
        QTest::mouseClick(addbtn, Qt::LeftButton);
        QCOMPARE(window->catalogue().table(TableKind::Games).rowCount(), 2);
        QCOMPARE(window->currentRow(), 1);

        // Fill it in the entry dialog.
        doubles.dialogs.setNextFileName(picture);
        QString shownTitle, shownType;
        auto filled = test::runWhenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<zolix::editor::TForm2 *>(w);
            QVERIFY(dialog);
            shownTitle = dialog->windowTitle();
            shownType = dialog->findChild<QLabel *>(QStringLiteral("edType"))->text();
            const auto edit = [dialog](const char *name) {
                return dialog->findChild<QLineEdit *>(QLatin1String(name));
            };
            QVERIFY(edit("edName") && edit("edPath") && edit("edSize") && edit("edRUN"));
            QTest::keyClicks(edit("edName"), QStringLiteral("Racer"));
            QTest::keyClicks(edit("edPath"), QStringLiteral("\\GAMES\\RACER.ZIP"));
            QTest::keyClicks(edit("edSize"), QStringLiteral("12"));
            auto *category = dialog->findChild<QComboBox *>(QStringLiteral("edCat"));
            QVERIFY(category);
            const int racing = category->findText(QStringLiteral("Car Racing"));
            QVERIFY(racing >= 0);
            category->setCurrentIndex(racing);
            auto *notes = dialog->findChild<QPlainTextEdit *>(QStringLiteral("edNotes"));
            QVERIFY(notes);
            notes->setFocus();
            QTest::keyClicks(notes, QStringLiteral("Fast laps"));
            QTest::keyClick(notes, Qt::Key_Return);
            QTest::keyClicks(notes, QStringLiteral("Night tracks"));
            QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("loadbtn2")), Qt::LeftButton);
            QVERIFY(showsQuarters(dialog->shownPicture()));
            QTest::keyClicks(edit("edRUN"), QStringLiteral("RACER.EXE"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OKbtn")), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        });
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("IEButton2")), Qt::LeftButton);
        QTRY_VERIFY(*filled);
        QCOMPARE(shownTitle, entryTitle);
        QCOMPARE(shownType, typeName);
        const CatalogueTable &games = window->catalogue().table(TableKind::Games);
        QCOMPARE(games.cell(1, Name), QStringLiteral("Racer"));
        QCOMPARE(games.cell(1, Path), QStringLiteral("\\GAMES\\RACER.ZIP"));
        QCOMPARE(games.cell(1, SizeMB), QStringLiteral("12"));
        QCOMPARE(games.cell(1, Category), QStringLiteral("Car Racing"));
        QCOMPARE(games.cell(1, Notes), QStringLiteral("Fast laps\r\nNight tracks"));
        QCOMPARE(games.cell(1, Image), QStringLiteral("X"));
        QCOMPARE(games.cell(1, Run), QStringLiteral("RACER.EXE"));

        // Save.
        doubles.dialogs.setNextFileName(zol);
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("Savebtn")), Qt::LeftButton);
        QVERIFY2(doubles.dialogs.boxes().isEmpty(), qPrintable(doubles.dialogs.texts().join(QLatin1Char('\n'))));
        QCOMPARE(window->currentFile(), zol);
        QVERIFY(QFileInfo(zol).size() > 84054);

        // MakeShell into the medium's root.
        doubles.dialogs.setNextFileName(zol);
        QString shownBuilderTitle;
        auto built = test::runWhenModal([&](QWidget *w) {
            auto *builder = qobject_cast<zolix::editor::TForm6 *>(w);
            QVERIFY(builder);
            shownBuilderTitle = builder->windowTitle();
            QTest::mouseClick(builder->findChild<QToolButton *>(QStringLiteral("loadbtn1")), Qt::LeftButton);
            QCOMPARE(builder->findChild<QLineEdit *>(QStringLiteral("edShell"))->text(), zol);
            auto *italian = builder->findChild<QCheckBox *>(QStringLiteral("Italian"));
            QVERIFY(italian);
            if (italian->isChecked() != italianMedium)
                italian->click();
            QCOMPARE(italian->isChecked(), italianMedium);
            QVERIFY(builder->selectDestination(cd.path()));
            QTest::mouseClick(builder->findChild<QPushButton *>(QStringLiteral("OKbtn")), Qt::LeftButton);
            // The dialog stays on the new medium for its check; Close ends it.
            QVERIFY(builder->isVisible());
            QTest::mouseClick(builder->findChild<QPushButton *>(QStringLiteral("Cancelbtn")), Qt::LeftButton);
            QVERIFY(!builder->isVisible());
        });
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("MakeShbtn")), Qt::LeftButton);
        QTRY_VERIFY(*built);
        QCOMPARE(shownBuilderTitle, builderTitle);
        const zolix::medium::BuildResult &result = dialogs.shellBuilder().lastResult();
        QVERIFY2(result.ok(), qPrintable(result.status.message()));
        QCOMPARE(result.notCopied, QStringList());
        QCOMPARE(doubles.dialogs.boxes().size(), 1);
        // Then what the medium adds for Linux and whether it starts on Windows.
        const QString told = doubles.dialogs.lastBox().text;
        QVERIFY2(told.startsWith(createdText + dialogs.shellBuilder().destination() + QLatin1Char('\r')),
                 qPrintable(told));
        window->close();
    }

    // What the medium holds: the launcher and the shell can start from it.
    // The shell comes from the runtime folder when the build made one.
    const QString runtime = MediumLayout::runtimeFolderName() + QLatin1Char('/');
    const QString shellOnMedium =
        (QFileInfo::exists(QStringLiteral(ZOLIX_BIN_DIR "/") + runtime + MediumLayout::shellName()) ? runtime
                                                                                                    : QString())
        + MediumLayout::shellName();
    for (const QString &program : {MediumLayout::launcherName(), shellOnMedium}) {
        const QFileInfo copy(cd.filePath(program));
        QVERIFY2(copy.isFile(), qPrintable(copy.filePath()));
        QCOMPARE(copy.size(), QFileInfo(QStringLiteral(ZOLIX_BIN_DIR "/") + program).size());
        QVERIFY2(copy.isExecutable(), qPrintable(copy.filePath() + QStringLiteral(" is not executable")));
    }
    QCOMPARE(contentOf(cd.filePath(QStringLiteral("RACERS.zol"))), contentOf(zol));

    // ---- 4: the shell starts on the medium with the argument AutoRun.inf gives it -------
    const QStringList arguments = autorunArguments(cd.path());
    QCOMPARE(arguments, italianMedium ? QStringList{QStringLiteral("ita")} : QStringList());
    const bool italiano = shell::CheckItaliano(arguments);

    TestServices doubles;
    doubles.volumes.setVolume(cd.path(), cd.path(), QStringLiteral("RACERCD"), 0);
    const QString small = disk.filePath(QStringLiteral("small"));
    const QString big = disk.filePath(QStringLiteral("big"));
    const QString destination = big + QStringLiteral("/RACER");
    const QString runFolder = big + QStringLiteral("/BIN");
    QVERIFY(QDir().mkpath(small) && QDir().mkpath(destination) && QDir().mkpath(runFolder));
    doubles.volumes.setVolume(small, small, QStringLiteral("SMALL"), 5 * Megabyte);
    doubles.volumes.setVolume(big, big, QStringLiteral("DISK"), 100 * Megabyte);
    doubles.programs.setMode(RecordingPrograms::Mode::RunReally);

    // Whatever the shell wrote to a temporary folder would land in temp.
    const QByteArray savedTmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    shell::StartupResult loaded = shell::CatalogueLoader::load(cd.path(), italiano, doubles.services());
    if (savedTmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmpdir);
    QVERIFY2(loaded.loaded(), qPrintable(loaded.message));
    QCOMPARE(QFileInfo(loaded.catalogueFile).fileName(), QStringLiteral("RACERS.zol"));
    QCOMPARE(treeOf(temp.path()), QStringList()); // the catalogue is read where it lies, never copied
    shell::TForm1 form(doubles.services(), std::move(loaded.catalogue), cd.path(), italiano);
    shell::Installer *installer = wireLikeMain(form);
    QVERIFY(installer);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // ---- 5: the row, its picture and notes; the lamp ---------------------------------------
    auto *list = form.ProgList();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->text(0), QStringLiteral("Racer"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRowRect(0).center());
    QCOMPARE(form.selectedRow(), 1);
    // The catalogue's 12 MB stays in sight beside what the archive really unpacks to.
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("HDlbl"))->text().startsWith(QStringLiteral("12 (")));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Typelbl"))->text(), QStringLiteral("Car Racing"));
    QCOMPARE(form.findChild<QPlainTextEdit *>(QStringLiteral("notesmemo"))->toPlainText(),
             QStringLiteral("Fast laps\nNight tracks"));
    const QLabel *preview = form.findChild<QLabel *>(QStringLiteral("ImageEn1"));
    QVERIFY(preview->isVisible());
    QVERIFY(showsQuarters(preview->pixmap().toImage()));

    QVERIFY(form.DirTree1()->selectPath(small));
    QVERIFY(!form.lampIsGreen()); // 5 free megabytes for 12
    QVERIFY(form.DirTree1()->selectPath(destination));
    QVERIFY(form.lampIsGreen());
    QVERIFY(form.installAllowed());

    // ---- 6: Install, the progress dialog, the run dialog, the run file --------------------
    shell::TForm3 &progress = installer->progressDialog();
    QString progressProgram;
    ShowWatcher progressShown([&] { progressProgram = progress.ProgramPanel()->text(); });
    progress.installEventFilter(&progressShown);
    QString shownRunTitle, shownRunLabel, shownRunFile, offeredFolder;
    // The run dialog comes after the whole unpacking: the driver waits up to 30 s for it.
    auto chosen = whenShown<shell::TForm5>(
        [&](shell::TForm5 *d) {
            shownRunTitle = d->windowTitle();
            shownRunLabel = d->Label1()->text();
            shownRunFile = d->filepanel()->text();
            offeredFolder = d->DirTree2()->selectedPath();
            QVERIFY(d->DirTree2()->selectPath(runFolder));
            QTest::mouseClick(d->OKbtn(), Qt::LeftButton);
        },
        30000);
    auto *installbtn = form.findChild<QPushButton *>(QStringLiteral("Installbtn"));
    QVERIFY(installbtn);
    QCOMPARE(installbtn->text(), installCaption);

    QTest::mouseClick(installbtn, Qt::LeftButton);

    QTRY_VERIFY(*chosen);
    QVERIFY2(doubles.dialogs.boxes().isEmpty(), qPrintable(doubles.dialogs.texts().join(QLatin1Char('\n'))));
    QCOMPARE(progressShown.shown, 1);
    QCOMPARE(progressProgram, QStringLiteral("Racer"));
    QVERIFY2(installer->lastResult().ok(), qPrintable(installer->lastResult().status.message()));
    QCOMPARE(progress.Barra1()->value(), progress.Barra1()->maximum());
    QCOMPARE(treeOf(destination),
             (QStringList{"d data", "f data/values.csv 60000", "f empty.txt 0", "f readme.txt 40000"}));

    QCOMPARE(shownRunTitle, runTitle);
    QCOMPARE(shownRunLabel, runLabel);
    QCOMPARE(shownRunFile, QStringLiteral("RACER.EXE"));
    QCOMPARE(QDir(offeredFolder).canonicalPath(), QDir(destination).canonicalPath());
    const QString copy = runFolder + QStringLiteral("/RACER.EXE");
    QCOMPARE(contentOf(copy), contentOf(runSource));
    const auto &runs = doubles.programs.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(QDir::fromNativeSeparators(runs.first().exe), copy);
    QCOMPARE(QDir::fromNativeSeparators(runs.first().workingDir), runFolder);
    QCOMPARE(doubles.programs.lastExitCode(), 0);
    // The copy ran, in the chosen folder.
    QCOMPARE(contentOf(runFolder + QStringLiteral("/ran.txt")), copy.toLocal8Bit() + '\n');
    QCOMPARE(form.destinationFolder(), QDir::toNativeSeparators(destination + QLatin1Char('/')));
    QCOMPARE(treeOf(temp.path()), QStringList());
    form.close();
}

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
