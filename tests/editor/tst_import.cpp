// Tests of the directory import dialog TForm4, of rows made from files, and of dropped files.
#include "catalogue/Catalogue.h"
#include "editor/Import.h"
#include "editor/ImportDialog.h"
#include "platform/InterfaceLanguage.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestServices.h"

#include "platform/widgets/FolderTree.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using zolix::Catalogue;
using zolix::CatalogueTable;
using zolix::ProgramEntry;
using zolix::TableKind;
using zolix::editor::TForm4;

namespace {

// The folder every import test works in: it is also the root of a volume for FixedVolumes, so
// the medium paths read "\GAMES\A.EXE" as they would on a drive D:.
class Medium
{
public:
    // The GAMES folder is made at once, so every test can put files in it and select it without
    // preparing it first. The temporary folder and everything in it go away when the Medium is
    // destroyed.
    Medium() { QDir(m_dir.path()).mkpath(QStringLiteral("GAMES")); }
    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString games() const { return m_dir.filePath(QStringLiteral("GAMES")); }
    // Returns the full path with native separators, the same form that filesToImport and
    // rowsForFiles report, so tests can compare against it directly. For example, "GAMES/A.EXE"
    // gives "<root>/GAMES/A.EXE" with its slashes turned to the platform's separator.
    QString file(const QString &relative) const { return QDir::toNativeSeparators(m_dir.filePath(relative)); }

    // Writes a file holding the given bytes, a single "x" by default. It returns true only when
    // the file opened and every byte was written. Any folders on the way must already exist,
    // because the file is opened directly.
    bool make(const QString &relative, const QByteArray &bytes = "x") const
    {
        QFile f(m_dir.filePath(relative));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    bool makeFolder(const QString &relative) const { return QDir(m_dir.path()).mkpath(relative); }

private:
    QTemporaryDir m_dir;
};

// Builds a row with a name, a path of a backslash plus the name, size "3" and category "Arcade",
// so it cannot be mistaken for an imported row, which has size "0" and no category. For example,
// "Racer" gives the path "\Racer".
ProgramEntry filledRow(const QString &name)
{
    ProgramEntry e;
    e.setCell(zolix::Name, name);
    e.setCell(zolix::Path, QStringLiteral("\\") + name);
    e.setCell(zolix::SizeMB, QStringLiteral("3"));
    e.setCell(zolix::Category, QStringLiteral("Arcade"));
    return e;
}

// Collects the Name cell of each row. Rows are numbered from 1 to rowCount inclusive, so a table
// holding only its blank first row yields one empty string.
QStringList names(const CatalogueTable &table)
{
    QStringList result;
    for (int r = 1; r <= table.rowCount(); ++r)
        result << table.cell(r, zolix::Name);
    return result;
}

// A 10 by 10 image filled with one colour, so reading a pixel later tells which picture a row
// still holds.
zolix::PreviewImage solidPicture(QColor colour)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(colour);
    return zolix::PreviewImage::fromImage(image);
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // TForm4: the lists and what Done imports.
    void nothingBeforeAFolderIsChosen();
    void listsShowMatchingOrdinaryFilesSortedWithoutCase();
    void filesToImportGoExeThenZipThenRar();
    void clearedBoxesAreLeftOutAndPaintedSilver_data();
    void clearedBoxesAreLeftOutAndPaintedSilver();
    void boxesAreCheckedAtFirst();
    void runReturnsTrueOnlyOnDone_data();
    void runReturnsTrueOnlyOnDone();
    void folderAndBoxesStayBetweenUses();
    void runShowsFilesAddedSinceLastUse();

    // Rows made from files.
    void rowsCarryNameMediumPathAndZeroSize_data();
    void rowsCarryNameMediumPathAndZeroSize();
    void rowsOfFilesWithRefusedCharactersAreSkipped();
    void rowsOfFilesOnTwoVolumesTakeEachItsRoot();

    // The import flow of Ins.Dir.
    void importAppendsAfterTheLastRow();
    void importWithZipClearedAddsExeAndRar();
    void importIntoEmptyTableKeepsTheBlankRow();
    void importTwiceDoublesTheRows();
    void importLeavesOtherTablesPicturesAlone();
    void importBeyondTheBoundAddsNothing();
    void importWithNothingToImportChangesNothing();
    void skippedNamesAreListedInOneMessage();

    // Dropped files.
    void dropExtension_data();
    void dropExtension();
    void acceptedDropsFilterAndKeepOrder();
    void acceptedDropsSkipFolders();
    void namesFromDropReverseTheReportedOrder();
    void dropOnOtherPageAppendsProgramsOnly();

    // Italian.
    void italianTexts_data();
    void italianTexts();

private:
    // Fake services shared by every test; init clears their recorded dialogs and registers the new
    // medium's volume before each test.
    zolix::test::TestServices m_services;
    // Replaced in init so each test starts with a fresh, empty GAMES folder; the previous
    // temporary folder is removed when the old Medium is destroyed.
    std::unique_ptr<Medium> m_medium;
};

void TestImport::init()
{
    m_services.dialogs.clear();
    m_medium = std::make_unique<Medium>();
    QVERIFY(m_medium->isValid());
    // Registers the temporary folder as a volume whose root is itself, labelled "CD". This is why
    // medium paths are taken relative to that root, so that "<root>/GAMES/A.EXE" becomes
    // "\GAMES\A.EXE".
    m_services.volumes.setVolume(m_medium->root(), m_medium->root(), QStringLiteral("CD"), 0);
}

void TestImport::nothingBeforeAFolderIsChosen()
{
    TForm4 form(m_services);
    QCOMPARE(form.folder(), QString());
    QCOMPARE(form.filesToImport(), QStringList());
    for (auto kind : {TForm4::Kind::Exe, TForm4::Kind::Zip, TForm4::Kind::Rar})
        QCOMPARE(form.listedFiles(kind), QStringList());
}

void TestImport::listsShowMatchingOrdinaryFilesSortedWithoutCase()
{
    // Only ordinary files whose names end in .exe, .zip or .rar, in any letter case, are expected
    // in the lists. setup.com, readme.txt, the bare "exe", the hidden ".hidden.exe" and the folder
    // named folder.exe must all be left out.
    for (const char *f : {"GAMES/c.Exe", "GAMES/A.EXE", "GAMES/b.exe", "GAMES/setup.com", "GAMES/B.ZIP", "GAMES/a.zip",
                          "GAMES/C.RAR", "GAMES/readme.txt", "GAMES/.hidden.exe", "GAMES/exe"})
        QVERIFY(m_medium->make(QString::fromLatin1(f)));
    QVERIFY(m_medium->makeFolder(QStringLiteral("GAMES/folder.exe")));

    TForm4 form(m_services);
    QVERIFY(form.selectFolder(m_medium->games()));
    // folder() reports the chosen folder with native separators and a trailing separator.
    QCOMPARE(form.folder(), QDir::toNativeSeparators(m_medium->games() + QLatin1Char('/')));
    // Sorting ignores letter case, so "A.EXE" comes before "b.exe" and "c.Exe"; a case-sensitive
    // sort would instead put "B.ZIP" before "a.zip".
    QCOMPARE(form.listedFiles(TForm4::Kind::Exe), (QStringList{"A.EXE", "b.exe", "c.Exe"}));
    QCOMPARE(form.listedFiles(TForm4::Kind::Zip), (QStringList{"a.zip", "B.ZIP"}));
    QCOMPARE(form.listedFiles(TForm4::Kind::Rar), (QStringList{"C.RAR"}));
}

void TestImport::filesToImportGoExeThenZipThenRar()
{
    // Files are created out of order to show that filesToImport groups them by kind, EXE first,
    // then ZIP, then RAR. Each group is sorted without regard to case, and full native paths are
    // returned rather than bare names.
    for (const char *f : {"GAMES/Z.RAR", "GAMES/Y.ZIP", "GAMES/X.EXE", "GAMES/A.RAR", "GAMES/b.zip", "GAMES/c.exe"})
        QVERIFY(m_medium->make(QString::fromLatin1(f)));
    TForm4 form(m_services);
    QVERIFY(form.selectFolder(m_medium->games()));
    const QStringList expected{
        m_medium->file("GAMES/c.exe"), m_medium->file("GAMES/X.EXE"), m_medium->file("GAMES/b.zip"),
        m_medium->file("GAMES/Y.ZIP"), m_medium->file("GAMES/A.RAR"), m_medium->file("GAMES/Z.RAR"),
    };
    QCOMPARE(form.filesToImport(), expected);
}

void TestImport::clearedBoxesAreLeftOutAndPaintedSilver_data()
{
    // Each row names a check box and the list it governs by objectName, plus the bare names of the
    // files still imported once that box is cleared.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("exe") << "exeon"
                         << "EXElist" << QStringList{"B.ZIP", "C.RAR"};
    QTest::newRow("zip") << "zipon"
                         << "ZipList" << QStringList{"A.EXE", "C.RAR"};
    QTest::newRow("rar") << "raron"
                         << "RARList" << QStringList{"A.EXE", "B.ZIP"};
}

void TestImport::clearedBoxesAreLeftOutAndPaintedSilver()
{
    QFETCH(QString, box);
    QFETCH(QString, list);
    QFETCH(QStringList, expected);
    for (const char *f : {"GAMES/A.EXE", "GAMES/B.ZIP", "GAMES/C.RAR"})
        QVERIFY(m_medium->make(QString::fromLatin1(f)));
    TForm4 form(m_services);
    // The form is shown and exposed so the mouse click lands on a visible check box.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.selectFolder(m_medium->games()));

    auto *check = form.findChild<QCheckBox *>(box);
    auto *files = form.findChild<QListWidget *>(list);
    QVERIFY(check && files);
    // A checked kind's list has a white base; clearing its box must repaint the base silver, RGB
    // 192, 192, 192.
    QCOMPARE(files->palette().color(QPalette::Base), QColor(Qt::white));

    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isChecked());
    QCOMPARE(files->palette().color(QPalette::Base), QColor(192, 192, 192));
    QStringList imported;
    // filesToImport gives full paths, so only the file names are kept for comparison with the data
    // row.
    for (const QString &f : form.filesToImport())
        imported << QFileInfo(f).fileName();
    QCOMPARE(imported, expected);
    // The list still shows its files; only the import leaves them out.
    QCOMPARE(files->count(), 1);

    // A second click checks the box again, which restores the white base and puts all three files
    // back into the import.
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->isChecked());
    QCOMPARE(files->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(form.filesToImport().size(), 3);
}

void TestImport::boxesAreCheckedAtFirst()
{
    TForm4 form(m_services);
    for (auto kind : {TForm4::Kind::Exe, TForm4::Kind::Zip, TForm4::Kind::Rar})
        QVERIFY(form.isKindChecked(kind));
    // A new form starts with all three kinds checked and with the English caption.
    QCOMPARE(form.windowTitle(), QStringLiteral("Add Directory"));
}

void TestImport::runReturnsTrueOnlyOnDone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Done") << "OKbtn" << true;
    QTest::newRow("Cancel") << "Cancelbtn" << false;
}

void TestImport::runReturnsTrueOnlyOnDone()
{
    QFETCH(QString, button);
    QFETCH(bool, expected);
    TForm4 form(m_services);
    // runWhenModal is given the click to perform once the modal dialog is up. run blocks in the
    // dialog's event loop until a button closes it, and the returned flag is checked afterwards
    // with QTRY_VERIFY to confirm the callback really ran.
    auto done = zolix::test::runWhenModal([button](QWidget *w) {
        auto *b = w->findChild<QPushButton *>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    // Done makes run return true; Cancel makes it return false.
    QCOMPARE(form.run(), expected);
    QTRY_VERIFY(*done);
}

void TestImport::folderAndBoxesStayBetweenUses()
{
    QVERIFY(m_medium->make(QStringLiteral("GAMES/A.EXE")));
    // One form is used for two runs to show that a cancelled run keeps both the chosen folder and
    // the cleared ZIP box instead of resetting them.
    TForm4 form(m_services);
    QVERIFY(form.selectFolder(m_medium->games()));
    // The box is cleared before the first run; the second run's callback then checks that it is
    // still cleared.
    form.findChild<QCheckBox *>(QStringLiteral("zipon"))->setChecked(false);

    auto done = zolix::test::runWhenModal([](QWidget *w) {
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Cancelbtn")), Qt::LeftButton);
    });
    QVERIFY(!form.run());
    QTRY_VERIFY(*done);

    auto again = zolix::test::runWhenModal([](QWidget *w) {
        QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("zipon"))->isChecked());
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("OKbtn")), Qt::LeftButton);
    });
    QVERIFY(form.run());
    QTRY_VERIFY(*again);
    QCOMPARE(form.folder(), QDir::toNativeSeparators(m_medium->games() + QLatin1Char('/')));
    // With ZIP cleared and only A.EXE in the folder, Done leaves just that one file to import.
    QCOMPARE(form.filesToImport(), QStringList{m_medium->file("GAMES/A.EXE")});
    QVERIFY(!form.isKindChecked(TForm4::Kind::Zip));
}

void TestImport::runShowsFilesAddedSinceLastUse()
{
    QVERIFY(m_medium->make(QStringLiteral("GAMES/A.EXE")));
    TForm4 form(m_services);
    QVERIFY(form.selectFolder(m_medium->games()));
    QCOMPARE(form.listedFiles(TForm4::Kind::Exe), QStringList{"A.EXE"});
    // B.EXE is written after selectFolder has read the folder, so it can only appear if run reads
    // the folder again when the dialog is shown.
    QVERIFY(m_medium->make(QStringLiteral("GAMES/B.EXE")));

    auto done = zolix::test::runWhenModal(
        [](QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("OKbtn")), Qt::LeftButton); });
    QVERIFY(form.run());
    QTRY_VERIFY(*done);
    QCOMPARE(form.listedFiles(TForm4::Kind::Exe), (QStringList{"A.EXE", "B.EXE"}));
}

void TestImport::rowsCarryNameMediumPathAndZeroSize_data()
{
    // Each row gives a file path relative to the medium root, the name the row must carry, and the
    // path on the medium written with backslashes and a leading backslash.
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("in a folder") << "GAMES/RACER.ZIP"
                                 << "RACER.ZIP"
                                 << "\\GAMES\\RACER.ZIP";
    QTest::newRow("in the root") << "RACER.ZIP"
                                 << "RACER.ZIP"
                                 << "\\RACER.ZIP";
    QTest::newRow("letter case kept") << "GAMES/Setup.Exe"
                                      << "Setup.Exe"
                                      << "\\GAMES\\Setup.Exe";
    // "Città" has a letter outside ASCII that Windows-1252 can still hold, so the file is kept,
    // unlike the names refused in the next test.
    QTest::newRow("1252 letters") << "GAMES/Città.exe"
                                  << "Città.exe"
                                  << "\\GAMES\\Città.exe";
}

void TestImport::rowsCarryNameMediumPathAndZeroSize()
{
    QFETCH(QString, relative);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QVERIFY(m_medium->make(relative));
    QStringList refused;
    // This overload takes the volume root as a string and fills refused with the files whose names
    // cannot be stored.
    const QList<ProgramEntry> rows = zolix::editor::rowsForFiles({m_medium->file(relative)}, m_medium->root(),
                                                                 &refused);
    QCOMPARE(refused, QStringList());
    QCOMPARE(rows.size(), 1);
    ProgramEntry expected;
    expected.setCell(zolix::Name, name);
    expected.setCell(zolix::Path, path);
    // An imported row carries size "0" and leaves every other cell empty, so the whole entry is
    // compared rather than only these three cells.
    expected.setCell(zolix::SizeMB, QStringLiteral("0"));
    QCOMPARE(rows.first(), expected);

    // The same through the volumes service.
    QCOMPARE(zolix::editor::rowsForFiles({m_medium->file(relative)}, m_services.volumes, nullptr), rows);
}

void TestImport::rowsOfFilesWithRefusedCharactersAreSkipped()
{
    // Ω is outside Windows-1252; È is the catalogue's field terminator.
    const QStringList files{m_medium->file("GAMES/A.EXE"), m_medium->file(QStringLiteral("GAMES/Ωmega.exe")),
                            m_medium->file(QStringLiteral("GAMES/BÈta.zip")), m_medium->file("GAMES/C.RAR")};
    for (const QString &f : files)
        QVERIFY(m_medium->make(QDir::fromNativeSeparators(f).mid(m_medium->root().size() + 1)));
    QStringList refused;
    const QList<ProgramEntry> rows = zolix::editor::rowsForFiles(files, m_medium->root(), &refused);
    // Refused files are reported by full path in input order. The rows that are kept stay in order
    // and close the gap left by the refused ones.
    QCOMPARE(refused, (QStringList{files.at(1), files.at(2)}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).name(), QStringLiteral("A.EXE"));
    QCOMPARE(rows.at(1).name(), QStringLiteral("C.RAR"));
}

void TestImport::rowsOfFilesOnTwoVolumesTakeEachItsRoot()
{
    // The volume is asked once per folder: files of another folder, on another volume, in between.
    QVERIFY(m_medium->makeFolder(QStringLiteral("DISK2")));
    // DISK2 is registered as a second volume rooted at itself. Its files get paths relative to
    // DISK2, such as "\B.ZIP", while GAMES files stay relative to the medium root.
    m_services.volumes.setVolume(m_medium->file("DISK2"), m_medium->file("DISK2"), QStringLiteral("D2"), 0);
    // The order A, B, C, D alternates folders, so each file's folder differs from the one before
    // it.
    const QStringList files{m_medium->file("GAMES/A.EXE"), m_medium->file("DISK2/B.ZIP"), m_medium->file("GAMES/C.RAR"),
                            m_medium->file("DISK2/D.EXE")};
    for (const QString &f : files)
        QVERIFY(m_medium->make(QDir::fromNativeSeparators(f).mid(m_medium->root().size() + 1)));
    const QList<ProgramEntry> rows = zolix::editor::rowsForFiles(files, m_services.volumes, nullptr);
    QStringList paths;
    for (const ProgramEntry &row : rows)
        paths.append(row.cell(zolix::Path));
    QCOMPARE(paths,
             (QStringList{QStringLiteral("\\GAMES\\A.EXE"), QStringLiteral("\\B.ZIP"), QStringLiteral("\\GAMES\\C.RAR"),
                          QStringLiteral("\\D.EXE")}));
}

void TestImport::importAppendsAfterTheLastRow()
{
    for (const char *f : {"GAMES/A.EXE", "GAMES/B.ZIP", "GAMES/C.RAR"})
        QVERIFY(m_medium->make(QString::fromLatin1(f)));
    TForm4 form(m_services);
    QVERIFY(form.selectFolder(m_medium->games()));

    Catalogue catalogue;
    // Row 1 is filled beforehand; the three files must follow it as rows 2 to 4, and row 1 must
    // stay exactly as it was.
    catalogue.table(TableKind::Games).setEntry(1, filledRow(QStringLiteral("Racer")));
    QString message;
    QVERIFY(
        zolix::editor::importFiles(catalogue, TableKind::Games, form.filesToImport(), m_services.volumes, &message));
    // On success the message is set to an empty string.
    QCOMPARE(message, QString());

    const CatalogueTable &games = catalogue.table(TableKind::Games);
    QCOMPARE(games.rowCount(), 4);
    QCOMPARE(games.entry(1), filledRow(QStringLiteral("Racer")));
    const QStringList expectedNames{"A.EXE", "B.ZIP", "C.RAR"};
    for (int i = 0; i < 3; ++i) {
        const int row = i + 2;
        QCOMPARE(games.cell(row, zolix::Name), expectedNames.at(i));
        QCOMPARE(games.cell(row, zolix::Path), QStringLiteral("\\GAMES\\") + expectedNames.at(i));
        QCOMPARE(games.cell(row, zolix::SizeMB), QStringLiteral("0"));
        for (auto column : {zolix::Category, zolix::Notes, zolix::Image, zolix::Run})
            QCOMPARE(games.cell(row, column), QString());
        // Each new row has slot -1, unlike the rows that are given pictures through attachPicture
        // in the tests below.
        QCOMPARE(games.slot(row), -1);
    }
}

void TestImport::importWithZipClearedAddsExeAndRar()
{
    for (const char *f : {"GAMES/A.EXE", "GAMES/B.ZIP", "GAMES/C.RAR"})
        QVERIFY(m_medium->make(QString::fromLatin1(f)));
    TForm4 form(m_services);
    QVERIFY(form.selectFolder(m_medium->games()));
    // click toggles the box as a user would, so ZIP files are out of filesToImport before it is
    // read.
    form.findChild<QCheckBox *>(QStringLiteral("zipon"))->click();

    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, filledRow(QStringLiteral("Racer")));
    QVERIFY(zolix::editor::importFiles(catalogue, TableKind::Games, form.filesToImport(), m_services.volumes, nullptr));
    QCOMPARE(names(catalogue.table(TableKind::Games)), (QStringList{"Racer", "A.EXE", "C.RAR"}));
}

void TestImport::importIntoEmptyTableKeepsTheBlankRow()
{
    QVERIFY(m_medium->make(QStringLiteral("GAMES/A.EXE")));
    QVERIFY(m_medium->make(QStringLiteral("GAMES/B.ZIP")));
    Catalogue catalogue;
    // A new catalogue's table holds one blank row. Importing appends after that row instead of
    // filling it, so the names become an empty string, A.EXE and B.ZIP.
    const ProgramEntry blank = catalogue.table(TableKind::Utilities).entry(1);
    QVERIFY(zolix::editor::importFiles(catalogue, TableKind::Utilities,
                                       {m_medium->file("GAMES/A.EXE"), m_medium->file("GAMES/B.ZIP")},
                                       m_services.volumes, nullptr));
    const CatalogueTable &utilities = catalogue.table(TableKind::Utilities);
    QCOMPARE(names(utilities), (QStringList{"", "A.EXE", "B.ZIP"}));
    QCOMPARE(utilities.entry(1), blank);
}

void TestImport::importTwiceDoublesTheRows()
{
    for (const char *f : {"GAMES/A.EXE", "GAMES/B.ZIP"})
        QVERIFY(m_medium->make(QString::fromLatin1(f)));
    TForm4 form(m_services);
    QVERIFY(form.selectFolder(m_medium->games()));
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, filledRow(QStringLiteral("Racer")));
    // importFiles does not look for duplicates, so importing the same two files twice gives two
    // copies of each.
    for (int i = 0; i < 2; ++i)
        QVERIFY(
            zolix::editor::importFiles(catalogue, TableKind::Games, form.filesToImport(), m_services.volumes, nullptr));
    QCOMPARE(names(catalogue.table(TableKind::Games)), (QStringList{"Racer", "A.EXE", "B.ZIP", "A.EXE", "B.ZIP"}));
}

void TestImport::importLeavesOtherTablesPicturesAlone()
{
    QVERIFY(m_medium->make(QStringLiteral("GAMES/C.RAR")));
    Catalogue catalogue;
    CatalogueTable &games = catalogue.table(TableKind::Games);
    games.setEntry(1, filledRow(QStringLiteral("One")));
    QVERIFY(games.appendRow(filledRow(QStringLiteral("Two"))));
    // Two Games rows get pictures; importing into Utilities and Other must leave Games' slots and
    // pictures untouched.
    catalogue.attachPicture(TableKind::Games, 1, solidPicture(Qt::red));
    catalogue.attachPicture(TableKind::Games, 2, solidPicture(Qt::blue));
    const int slot1 = games.slot(1);
    const int slot2 = games.slot(2);

    for (TableKind kind : {TableKind::Utilities, TableKind::Other}) {
        QVERIFY(
            zolix::editor::importFiles(catalogue, kind, {m_medium->file("GAMES/C.RAR")}, m_services.volumes, nullptr));
        // Row 2 is the row just appended after the table's blank row 1; it gets no picture slot.
        QCOMPARE(catalogue.table(kind).slot(2), -1);
    }
    QCOMPARE(games.rowCount(), 2);
    QCOMPARE(games.slot(1), slot1);
    QCOMPARE(games.slot(2), slot2);
    // A 10 by 10 image has no pixel at 100, 70, so the stored picture is larger than its source.
    // The colour read there shows that each Games row still holds its own picture.
    QCOMPARE(catalogue.picture(TableKind::Games, 1).image().pixelColor(100, 70), QColor(Qt::red));
    QCOMPARE(catalogue.picture(TableKind::Games, 2).image().pixelColor(100, 70), QColor(Qt::blue));
}

void TestImport::importBeyondTheBoundAddsNothing()
{
    QVERIFY(m_medium->make(QStringLiteral("GAMES/A.EXE")));
    QVERIFY(m_medium->make(QStringLiteral("GAMES/B.EXE")));
    Catalogue catalogue;
    CatalogueTable &games = catalogue.table(TableKind::Games);
    QList<ProgramEntry> many;
    // Counting from the current rowCount, which includes the blank row, this adds EditorMaxRows -
    // 1 - rowCount rows. For example, with 1 row and a bound of 100, it adds 98 rows, giving 99.
    for (int i = games.rowCount(); i < CatalogueTable::EditorMaxRows - 1; ++i)
        many << filledRow(QStringLiteral("P%1").arg(i));
    QVERIFY(games.appendRows(many));
    QCOMPARE(games.rowCount(), CatalogueTable::EditorMaxRows - 1);

    QString message;
    // Two files would pass the bound, so neither is added. The call returns false and sets the
    // message built from the bound, and rowCount is unchanged.
    QVERIFY(!zolix::editor::importFiles(catalogue, TableKind::Games,
                                        {m_medium->file("GAMES/A.EXE"), m_medium->file("GAMES/B.EXE")},
                                        m_services.volumes, &message));
    QCOMPARE(message, CatalogueTable::boundMessage(CatalogueTable::EditorMaxRows));
    QCOMPARE(games.rowCount(), CatalogueTable::EditorMaxRows - 1);

    // One more still fits.
    QVERIFY(zolix::editor::importFiles(catalogue, TableKind::Games, {m_medium->file("GAMES/A.EXE")}, m_services.volumes,
                                       &message));
    QCOMPARE(message, QString());
    QCOMPARE(games.rowCount(), CatalogueTable::EditorMaxRows);
    QCOMPARE(games.cell(CatalogueTable::EditorMaxRows, zolix::Name), QStringLiteral("A.EXE"));
}

void TestImport::importWithNothingToImportChangesNothing()
{
    TForm4 form(m_services);
    // An empty folder gives no files. importFiles returns false yet empties the message, so
    // "nothing to import" can be told apart from a refusal, which sets a message.
    QVERIFY(form.selectFolder(m_medium->games())); // an empty folder
    Catalogue catalogue;
    QString message = QStringLiteral("unchanged?");
    QVERIFY(
        !zolix::editor::importFiles(catalogue, TableKind::Games, form.filesToImport(), m_services.volumes, &message));
    QCOMPARE(message, QString());
    QCOMPARE(catalogue.table(TableKind::Games).rowCount(), 1);
    // importRows with an empty list reports ok and adds no row.
    QVERIFY(zolix::editor::importRows(catalogue, TableKind::Games, {}).ok());
    QCOMPARE(catalogue.table(TableKind::Games).rowCount(), 1);
}

void TestImport::skippedNamesAreListedInOneMessage()
{
    // None of these files is created on disk, so the rows are built from the paths alone. The call
    // still returns true because B.ZIP is added, while the two names that cannot be stored are
    // skipped.
    const QStringList files{m_medium->file(QStringLiteral("GAMES/Ωmega.exe")), m_medium->file("GAMES/B.ZIP"),
                            m_medium->file(QStringLiteral("GAMES/日本.rar"))};
    Catalogue catalogue;
    QString message;
    QVERIFY(zolix::editor::importFiles(catalogue, TableKind::Games, files, m_services.volumes, &message));
    QCOMPARE(names(catalogue.table(TableKind::Games)), (QStringList{"", "B.ZIP"}));
    QVERIFY2(message.contains(files.at(0)) && message.contains(files.at(2)), qPrintable(message));
    QVERIFY(!message.contains(files.at(1)));
    // The message is exactly what skippedMessage builds from the skipped paths in their input
    // order, so all skipped names share one message.
    QCOMPARE(message, zolix::editor::skippedMessage({files.at(0), files.at(2)}));
}

void TestImport::dropExtension_data()
{
    // The expected extension starts at the last dot that follows the last backslash, slash or
    // colon, and is upper-cased; it is empty when no such dot exists. A trailing dot gives ".",
    // and é is not upper-cased.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("lower") << "D:\\GAMES\\setup.exe"
                           << ".EXE";
    QTest::newRow("mixed") << "D:\\GAMES\\game.Zip"
                           << ".ZIP";
    QTest::newRow("two dots") << "D:\\a.b\\archive.tar.gz"
                              << ".GZ";
    QTest::newRow("dot in folder only") << "D:\\GAMES.D\\README"
                                        << "";
    QTest::newRow("dot in folder, slash") << "/home/u/games.d/README"
                                          << "";
    QTest::newRow("after colon") << "D:setup.rar"
                                 << ".RAR";
    QTest::newRow("no dot") << "D:\\GAMES\\Makefile"
                            << "";
    QTest::newRow("trailing dot") << "D:\\GAMES\\odd."
                                  << ".";
    QTest::newRow("non-ASCII stays") << "D:\\x.exé"
                                     << ".EXé";
}

void TestImport::dropExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QCOMPARE(zolix::editor::dropExtension(name), extension);
}

void TestImport::acceptedDropsFilterAndKeepOrder()
{
    // acceptedDrops keeps .zip, .exe and .rar in any case, in dropped order. .txt, a name without
    // an extension, .bak after .exe, and .com are all dropped. None of these files exists, yet the
    // three program files are still accepted.
    const QStringList dropped{
        m_medium->file("GAMES/game.Zip"), m_medium->file("GAMES/readme.txt"), m_medium->file("GAMES/setup.exe"),
        m_medium->file("GAMES/Makefile"), m_medium->file("GAMES/tool.RAR"),   m_medium->file("GAMES/a.exe.bak"),
        m_medium->file("GAMES/dos.com"),
    };
    QCOMPARE(zolix::editor::acceptedDrops(dropped), (QStringList{dropped.at(0), dropped.at(2), dropped.at(4)}));
}

void TestImport::acceptedDropsSkipFolders()
{
    // folder.zip is a directory, so its extension alone does not get it accepted, while the
    // ordinary file of the same kind is.
    QVERIFY(m_medium->makeFolder(QStringLiteral("GAMES/folder.zip")));
    QVERIFY(m_medium->make(QStringLiteral("GAMES/file.zip")));
    QCOMPARE(zolix::editor::acceptedDrops({m_medium->file("GAMES/folder.zip"), m_medium->file("GAMES/file.zip")}),
             QStringList{m_medium->file("GAMES/file.zip")});
}

void TestImport::namesFromDropReverseTheReportedOrder()
{
    // The https URL is dropped because it is not a local file. The local files are kept whatever
    // their extension, including readme.txt, and come out with native separators in the reverse of
    // their URL order.
    const QList<QUrl> urls{QUrl::fromLocalFile(m_medium->games() + QStringLiteral("/setup.exe")),
                           QUrl(QStringLiteral("https://example.org/x.zip")),
                           QUrl::fromLocalFile(m_medium->games() + QStringLiteral("/readme.txt")),
                           QUrl::fromLocalFile(m_medium->games() + QStringLiteral("/game.Zip"))};
    QCOMPARE(zolix::editor::namesFromDrop(urls),
             (QStringList{m_medium->file("GAMES/game.Zip"), m_medium->file("GAMES/readme.txt"),
                          m_medium->file("GAMES/setup.exe")}));
}

void TestImport::dropOnOtherPageAppendsProgramsOnly()
{
    // setup.exe, readme.txt and game.Zip dropped on the Other page: two rows, readme.txt ignored.
    for (const char *f : {"GAMES/setup.exe", "GAMES/readme.txt", "GAMES/game.Zip"})
        QVERIFY(m_medium->make(QString::fromLatin1(f)));
    const QList<QUrl> urls{QUrl::fromLocalFile(m_medium->games() + QStringLiteral("/setup.exe")),
                           QUrl::fromLocalFile(m_medium->games() + QStringLiteral("/readme.txt")),
                           QUrl::fromLocalFile(m_medium->games() + QStringLiteral("/game.Zip"))};
    Catalogue catalogue;
    // Other's row 1 is filled and a Games row is given a picture, to check that the drop changes
    // only the Other table and attaches no pictures.
    catalogue.table(TableKind::Other).setEntry(1, filledRow(QStringLiteral("Kept")));
    catalogue.attachPicture(TableKind::Games, 1, solidPicture(Qt::green));

    QString message;
    QVERIFY(zolix::editor::importFiles(catalogue, TableKind::Other,
                                       zolix::editor::acceptedDrops(zolix::editor::namesFromDrop(urls)),
                                       m_services.volumes, &message));
    QCOMPARE(message, QString());
    const CatalogueTable &other = catalogue.table(TableKind::Other);
    // The drop order was setup, readme, game. namesFromDrop reverses it and acceptedDrops removes
    // readme.txt, so game.Zip becomes row 2 and setup.exe row 3.
    QCOMPARE(names(other), (QStringList{"Kept", "game.Zip", "setup.exe"}));
    QCOMPARE(other.cell(2, zolix::Path), QStringLiteral("\\GAMES\\game.Zip"));
    QCOMPARE(other.cell(3, zolix::Path), QStringLiteral("\\GAMES\\setup.exe"));
    QCOMPARE(other.cell(3, zolix::SizeMB), QStringLiteral("0"));
    QCOMPARE(other.slot(2), -1);
    QCOMPARE(other.slot(3), -1);
    QCOMPARE(catalogue.table(TableKind::Games).rowCount(), 1);
    QCOMPARE(catalogue.picture(TableKind::Games, 1).image().pixelColor(0, 0), QColor(Qt::green));

    // A drop of unsuitable files only changes nothing.
    QVERIFY(!zolix::editor::importFiles(catalogue, TableKind::Other,
                                        zolix::editor::acceptedDrops({m_medium->file("GAMES/readme.txt")}),
                                        m_services.volumes, &message));
    // The false return leaves the Other table at three rows.
    QCOMPARE(other.rowCount(), 3);
}

void TestImport::italianTexts_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    // An empty object name stands for the window caption. The three check-box texts are the same
    // in both languages.
    QTest::newRow("caption") << ""
                             << "Add Directory"
                             << "Aggiungi Directory";
    QTest::newRow("Label1") << "Label1"
                            << "Select &Directory:"
                            << "Scegli &Directory";
    QTest::newRow("Label2") << "Label2"
                            << "Import files:"
                            << "Importa files:";
    QTest::newRow("OKbtn") << "OKbtn"
                           << "D&one"
                           << "F&atto";
    QTest::newRow("Cancelbtn") << "Cancelbtn"
                               << "Cancel"
                               << "Annulla";
    QTest::newRow("exeon") << "exeon"
                           << ".&EXE files"
                           << ".&EXE files";
    QTest::newRow("zipon") << "zipon"
                           << ".&ZIP files"
                           << ".&ZIP files";
    QTest::newRow("raron") << "raron"
                           << ".&RAR files"
                           << ".&RAR files";
}

void TestImport::italianTexts()
{
    QFETCH(QString, object);
    QFETCH(QString, english);
    QFETCH(QString, italian);

    TForm4 form(m_services);
    // Returns the caption when the name is empty, otherwise the text of the named label or button.
    // An unknown name yields a text naming it, so the comparison fails with a readable value.
    auto text = [&form, &object]() -> QString {
        if (object.isEmpty())
            return form.windowTitle();
        QObject *o = form.findChild<QObject *>(object);
        if (auto *label = qobject_cast<QLabel *>(o))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(o))
            return button->text();
        return QStringLiteral("<no control %1>").arg(object);
    };
    QCOMPARE(text(), english);

    // The guard switches back to English even when the QVERIFY below returns early, so later tests
    // do not run in Italian.
    const auto backToEnglish = qScopeGuard([] { zolix::platform::InterfaceLanguage::selectItalian(false); });
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(true));
    // After the language is switched, retranslateUi reloads the form's texts.
    form.retranslateUi();
    const QString translated = text();
    // English is restored before comparing, because a failing QCOMPARE returns at once; the guard
    // covers the earlier early return.
    zolix::platform::InterfaceLanguage::selectItalian(false);
    QCOMPARE(translated, italian);
}

QTEST_MAIN(TestImport)
#include "tst_import.moc"
