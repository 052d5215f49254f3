// Start-up of the shell: finding the catalogue, reading it where it lies (nothing written to a
// temporary folder, not even by a shell killed half-way), the loading outcomes, pictures read
// when shown, the loading window, sound, CD title and the first list.
#include "shell/CatalogueLoader.h"
#include "platform/InterfaceLanguage.h"
#include "shell/MainWindow.h"
#include "shell/ProgramList.h"
#include "catalogue/Secrets.h"
#include "tests/shell/ShellTestKit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace zolix;
using namespace zolix::test;
using zolix::shell::CatalogueLoader;
using zolix::shell::StartupResult;

// Runs the shell's start-up against catalogues built by the test kit in a scratch folder. Most
// cases call CatalogueLoader::load directly and inspect the StartupResult and the scripted dialog
// boxes. The rest start the main window through ShellSetup::start, or run the built program as a
// child process. QtTest runs the private slots in the order they are declared.
class TestShellStartup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function, passed or failed. An Italian selection made
    // by one case therefore cannot change the language of the next.
    void cleanup() { platform::InterfaceLanguage::selectItalian(false); }

    void failures_data();
    void failures();
    void loadsAndLeavesNothing();
    void picksCatalogue_data();
    void picksCatalogue();
    void utilitiesOnly();
    void strayMarkerSkipped();
    void pictureIndexesAcrossTables();
    void damagedCatalogue_data();
    void damagedCatalogue();
    void noTemporaryFolderNeeded();
    void killedDuringStartupLeavesNothing();
    void picturesReadWhenShown();
    void undecodablePictureShowsDefault();
    void loadingWindow_data();
    void loadingWindow();
    void loadingWindowGoneBeforeBox();
    void quickLoadShowsNoWindow();
    void pictureClaimingTooMuchIsNamed();
    void damagedCauseInItalian();
    void sound_data();
    void sound();
    void cdTitle();
    void moreThanThousandRows();
};

// Three ways the medium can fail: NoFile writes no catalogue at all, BadSignature spoils the
// opening bytes, and Empty writes a catalogue with no rows in any table. Q_DECLARE_METATYPE lets
// it be a QTest data column.
enum class Setup { NoFile, BadSignature, Empty };
Q_DECLARE_METATYPE(Setup)

void TestShellStartup::failures_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<QString>("text");
    // The expected outcome is kept as an int, and the result's enum is cast to int before
    // comparing.
    QTest::addColumn<int>("outcome");

    // Each failure appears once per language, and the message is compared word for word, both in
    // the result and in the box.
    QTest::newRow("none en") << Setup::NoFile << false << "No .ZOL files found!"
                             << int(StartupResult::Outcome::NoCatalogue);
    QTest::newRow("none it") << Setup::NoFile << true << "Nessun file .ZOL trovato!"
                             << int(StartupResult::Outcome::NoCatalogue);
    QTest::newRow("signature en") << Setup::BadSignature << false
                                  << "The ZOL file has an error: contact technical support!"
                                  << int(StartupResult::Outcome::BadSignature);
    QTest::newRow("signature it") << Setup::BadSignature << true
                                  << "Il file ZOL ha un errore: contatta il supporto tecnico!"
                                  << int(StartupResult::Outcome::BadSignature);
    QTest::newRow("empty en") << Setup::Empty << false << ".ZOL File empty!" << int(StartupResult::Outcome::Empty);
    QTest::newRow("empty it") << Setup::Empty << true << "File .ZOL vuoto!" << int(StartupResult::Outcome::Empty);
}

void TestShellStartup::failures()
{
    QFETCH(Setup, setup);
    QFETCH(bool, italiano);
    QFETCH(QString, text);
    QFETCH(int, outcome);

    ShellSetup s;
    QVERIFY(s.isValid());
    QByteArray onMedium;
    // XOR with 0x55 changes four bits of any byte, so each of the first four bytes is sure to
    // differ from the expected one. A single matching byte cannot let the check pass by chance.
    if (setup == Setup::BadSignature) {
        // All four bytes the shell tests differ from its expected ones.
        QByteArray plain = plainBytes(makeCatalogue({{"Racer"}}, {}, {}));
        const QByteArray expected = secrets::shellSignatureBytes();
        for (int i = 0; i < 4; ++i)
            plain[i] = char(expected.at(i) ^ 0x55);
        QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    } else if (setup == Setup::Empty) {
        QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({}, {}, {})));
    }
    // The medium's bytes are kept here so that the end of the test can prove the failed load left
    // the file untouched.
    if (setup != Setup::NoFile) {
        QFile f(s.exePath("cd.zol"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        onMedium = f.readAll();
    }

    // The copy must already be gone when the message shows.
    QStringList leftAtBox{"not called"};
    // The hook runs while the box is up, so it records what was left in the temporary folder at
    // that moment, not after load returns.
    s.dialogs.onBox = [&](const ScriptedDialogs::Box &) { leftAtBox = s.tempLeftovers(); };

    const StartupResult r = CatalogueLoader::load(s.exeFolder(), italiano, s.services());
    QCOMPARE(int(r.outcome), outcome);
    QVERIFY(!r.loaded());
    // Every failure outcome must give a non-zero exit code, while a good load gives 0 (see
    // loadsAndLeavesNothing).
    QVERIFY(r.exitCode() != 0);
    QCOMPARE(r.message, text);
    QCOMPARE(s.dialogs.boxes().size(), 1);
    const auto &box = s.dialogs.lastBox();
    QCOMPARE(box.kind, platform::Dialogs::Kind::Error);
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(leftAtBox, QStringList());
    QCOMPARE(s.tempLeftovers(), QStringList());
    if (setup != Setup::NoFile) {
        QFile f(s.exePath("cd.zol"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), onMedium);
    }
}

void TestShellStartup::loadsAndLeavesNothing()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer", "12", "Car Racing", "fast", Qt::red}}, {}, {})));
    const QString medium = s.exePath("cd.zol");
    QFile f(medium);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The modification time is checked as well as the bytes, so even a rewrite with identical
    // content would be caught.
    const QDateTime stamp = QFileInfo(medium).lastModified();

    // The private folder and the copy exist while the copy is read, and are gone afterwards.
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services());
    QVERIFY(r.loaded());
    QCOMPARE(r.exitCode(), 0);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(QFileInfo(r.catalogueFile).fileName(), QStringLiteral("cd.zol"));
    QCOMPARE(s.dialogs.boxes().size(), 0);
    QCOMPARE(s.tempLeftovers(), QStringList());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(QFileInfo(medium).lastModified(), stamp);
    // Row 0 of a table is its title row, so row 1 holds the first program.
    QCOMPARE(r.catalogue.table(TableKind::Games).cell(1, Name), QStringLiteral("Racer"));
    // Only the first of the three table flags is set, because only the Games list was given rows.
    QVERIFY(r.catalogue.has[0]);
    QVERIFY(!r.catalogue.has[1]);
    QVERIFY(!r.catalogue.has[2]);
}

// The expected pick is the first name in case-insensitive order: "A.zol" before "b.zol", and
// "m.Zol" before "Z.ZOL". Names starting with a dot are skipped, and only an extension of exactly
// "zol", in any case, counts.
void TestShellStartup::picksCatalogue_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("picked");

    QTest::newRow("case ignored") << QStringList{"b.zol", "A.zol"} << "A.zol";
    QTest::newRow("extension any case") << QStringList{"Z.ZOL", "m.Zol"} << "m.Zol";
    QTest::newRow("hidden ignored") << QStringList{".a.zol", "c.zol"} << "c.zol";
    QTest::newRow("only hidden") << QStringList{".a.zol"} << "";
    QTest::newRow("other extensions") << QStringList{"a.zo", "a.zoll", "k.zol"} << "k.zol";
}

void TestShellStartup::picksCatalogue()
{
    QFETCH(QStringList, files);
    QFETCH(QString, picked);

    ShellSetup s;
    // Naming the only row after its file lets cell(1, Name) show which file was actually read.
    for (const QString &name : files) // each catalogue's one row is named after its file
        QVERIFY(s.addCatalogue(name, makeCatalogue({{name}}, {}, {})));

    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services());
    // An empty expectation means no file qualifies, which must end as NoCatalogue.
    if (picked.isEmpty()) {
        QCOMPARE(r.outcome, StartupResult::Outcome::NoCatalogue);
        return;
    }
    QVERIFY(r.loaded());
    QCOMPARE(QFileInfo(r.catalogueFile).fileName(), picked);
    QCOMPARE(r.catalogue.table(TableKind::Games).cell(1, Name), picked);
}

void TestShellStartup::utilitiesOnly()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({}, {{"Tool A"}, {"Tool B"}}, {})));
    auto form = s.start();
    QVERIFY(form);
    // With no games, the window opens on table number 2, the Utilities list here, and only its
    // button is shown.
    QCOMPARE(form->CurrentTable(), 2);
    QVERIFY(form->findChild<QPushButton *>("Gamesbtn")->isHidden());
    QVERIFY(!form->findChild<QPushButton *>("Utilbtn")->isHidden());
    QVERIFY(form->findChild<QPushButton *>("Otherbtn")->isHidden());
    QCOMPARE(form->ProgList()->count(), 2);
    QCOMPARE(form->ProgList()->text(0), QStringLiteral("Tool A"));
    QCOMPARE(form->ProgList()->currentRow(), 0);
    // The tables without rows hold one blank row under their title row.
    for (TableKind kind : {TableKind::Games, TableKind::Other}) {
        const ShellTable &t = form->catalogue().table(kind);
        QCOMPARE(t.rowCount(), 1);
        QVERIFY(t.entry(1).isBlank());
    }
    // Their buttons do nothing.
    form->InitGames();
    QCOMPARE(form->CurrentTable(), 2);
}

void TestShellStartup::strayMarkerSkipped()
{
    const Catalogue cat = makeCatalogue({{"First"}, {"Second"}}, {}, {});
    const QByteArray plain = plainBytes(cat);
    // Signature and music byte, then the first record: the second starts at the second marker.
    const QByteArray marker(1, secrets::EditorMarkers[0]);
    // Searching from offset 8 skips the first record's marker, which sits at offset 7 (see
    // firstRecord in killedDuringStartupLeavesNothing), and finds the second. A result above 7
    // also rules out -1.
    const qsizetype second = plain.indexOf(marker, 8);
    QVERIFY(second > 7);
    QByteArray stray = plain;
    // A byte that is not a marker is slipped in before the second record. The reader must step
    // over it and still find both rows, without spilling anything into the other tables.
    stray.insert(second, "x");

    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", stray));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services());
    QVERIFY(r.loaded());
    const ShellTable &games = r.catalogue.table(TableKind::Games);
    QCOMPARE(games.rowCount(), 2);
    QCOMPARE(games.cell(1, Name), QStringLiteral("First"));
    QCOMPARE(games.cell(2, Name), QStringLiteral("Second"));
    QVERIFY(!r.catalogue.has[1]);
    QVERIFY(!r.catalogue.has[2]);
}

// Picture slots are numbered in file order across all three tables, so G1 gets 0, U1 gets 1 and O2
// gets 2. Rows without a picture get -1 and an empty Image cell. Rows with a picture read "X"
// there.
void TestShellStartup::pictureIndexesAcrossTables()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol",
                           makeCatalogue({{"G1", "1", "", "", Qt::red}, {"G2"}}, {{"U1", "1", "", "", Qt::green}},
                                         {{"O1"}, {"O2", "1", "", "", Qt::blue}})));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services());
    QVERIFY(r.loaded());
    const ShellCatalogue &c = r.catalogue;
    QCOMPARE(c.table(TableKind::Games).slot(1), 0);
    QCOMPARE(c.table(TableKind::Games).slot(2), -1);
    QCOMPARE(c.table(TableKind::Utilities).slot(1), 1);
    QCOMPARE(c.table(TableKind::Other).slot(1), -1);
    QCOMPARE(c.table(TableKind::Other).slot(2), 2);
    QCOMPARE(c.table(TableKind::Games).cell(1, Image), QStringLiteral("X"));
    QCOMPARE(c.table(TableKind::Games).cell(2, Image), QString());
    QCOMPARE(c.pictureCount(), 3);
    // The kit paints each picture in one colour, so a pixel at (100, 70) is enough to tell which
    // picture was decoded.
    QCOMPARE(c.picture(TableKind::Games, 1).pixelColor(100, 70), QColor(Qt::red));
    QVERIFY(c.picture(TableKind::Games, 2).isNull());
    QCOMPARE(c.picture(TableKind::Utilities, 1).pixelColor(100, 70), QColor(Qt::green));
    QVERIFY(c.picture(TableKind::Other, 1).isNull());
    QCOMPARE(c.picture(TableKind::Other, 2).pixelColor(100, 70), QColor(Qt::blue));
}

// Three ways to damage the last picture record, each tied to a phrase the error box must contain.
enum class Damage { PictureRunsPastEnd, PictureWithoutMark, SizeInsideRecord };
Q_DECLARE_METATYPE(Damage)

void TestShellStartup::damagedCatalogue_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("why");
    QTest::newRow("picture runs past the end") << Damage::PictureRunsPastEnd << "runs past the end of the file";
    QTest::newRow("picture is no BMP") << Damage::PictureWithoutMark << "no \"BM\" mark";
    QTest::newRow("file ends in a size") << Damage::SizeInsideRecord << "picture size";
}

void TestShellStartup::damagedCatalogue()
{
    QFETCH(Damage, damage);
    QFETCH(QString, why);

    // The damaged record is the last of many: the catalogue is still refused whole.
    QList<Row> rows;
    // Fifty rows, with a green picture on each odd one, come before the damaged record. This shows
    // that a late fault still throws away the earlier good records.
    for (int i = 0; i < 50; ++i)
        rows.append(Row{QStringLiteral("Program %1").arg(i), "1", "", "", i % 2 ? QColor(Qt::green) : QColor()});
    rows.append(Row{"Racer", "1", "", "", Qt::red});
    QByteArray plain = plainBytes(makeCatalogue(rows, {}, {}));
    // lastIndexOf finds the mark of the last picture, the red one of "Racer", which every damage
    // case works on.
    const qsizetype lastPicture = plain.lastIndexOf("BM");
    QVERIFY(lastPicture > 0);
    switch (damage) {
    // Chopping 1000 bytes cuts into the last picture, so its stated size reaches past the end of
    // the file.
    case Damage::PictureRunsPastEnd: plain.chop(1000); break;
    case Damage::PictureWithoutMark: plain[lastPicture] = 'X'; break;
    // Cutting three bytes before the mark ends the file inside the record, ahead of the picture
    // itself, so the cause reported is about the picture size.
    case Damage::SizeInsideRecord: plain.truncate(lastPicture - 3); break;
    }

    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services());
    QCOMPARE(r.outcome, StartupResult::Outcome::Damaged);
    QVERIFY(r.exitCode() != 0);
    QCOMPARE(s.dialogs.boxes().size(), 1);
    QVERIFY2(s.dialogs.lastBox().text.startsWith("The catalogue "), qPrintable(s.dialogs.lastBox().text));
    QVERIFY(s.dialogs.lastBox().text.contains("cd.zol"));
    QVERIFY2(s.dialogs.lastBox().text.contains(why), qPrintable(s.dialogs.lastBox().text));
    // The refused catalogue comes back with just one blank Games row, not the fifty records that
    // read well.
    QCOMPARE(r.catalogue.table(TableKind::Games).rowCount(), 1);
    QVERIFY(r.catalogue.table(TableKind::Games).entry(1).isBlank());
    QCOMPARE(s.tempLeftovers(), QStringList());
}

void TestShellStartup::pictureClaimingTooMuchIsNamed()
{
    // A 64-byte picture whose header claims 5700x5700: the catalogue is refused as damaged at
    // once, naming the row, before any window and without decoding the claim.
    QByteArray bmp(54 + 10, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian<qint32>(qint32(bmp.size()), bmp.data() + 2);
    qToLittleEndian<qint32>(54, bmp.data() + 10);
    qToLittleEndian<qint32>(40, bmp.data() + 14);
    // At 24 bits a 5700-pixel row is 17100 bytes, already a multiple of 4. The claim comes to
    // 17100 x 5700 = 97,470,000 bytes against 10 present, which start-up must reject from the
    // header alone.
    qToLittleEndian<qint32>(5700, bmp.data() + 18);
    qToLittleEndian<qint32>(5700, bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    QByteArray size(4, '\0');
    qToLittleEndian<qint32>(qint32(bmp.size()), size.data());
    const char T = char(200);
    QByteArray plain = plainBytes(makeCatalogue({{"Racer"}}, {}, {}));
    // The hand-built record is appended 200 times after the valid "Racer" record. The box must
    // name row 2, the first appended copy, so the check stops at the first bad picture.
    for (int i = 0; i < 200; ++i)
        plain += QByteArray("gHuge") + T + T + T + T + T + T + size + T + bmp;

    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services());
    QCOMPARE(r.outcome, StartupResult::Outcome::Damaged);
    QCOMPARE(s.dialogs.boxes().size(), 1);
    const QString text = s.dialogs.lastBox().text;
    QVERIFY2(text.contains("cd.zol") && text.contains("row 2 of the Games table") && text.contains("5700x5700"),
             qPrintable(text));
}

void TestShellStartup::noTemporaryFolderNeeded()
{
    // The catalogue is read where it lies: a temporary folder that cannot be made is no matter.
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer", "1", "", "", Qt::red}}, {}, {})));
    // Both TMPDIR and TEMP point at a path that does not exist.
    const QByteArray missing = QFile::encodeName(s.tempBase() + "/does/not/exist");
    qputenv("TMPDIR", missing);
    qputenv("TEMP", missing);
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), true, s.services());
    // The variables are restored straight after load, before any QVERIFY can leave the function
    // early, so later cases see the usual folder again.
    qputenv("TMPDIR", QFile::encodeName(s.tempBase()));
    qputenv("TEMP", QFile::encodeName(s.tempBase()));
    QVERIFY(r.loaded());
    QCOMPARE(s.dialogs.boxes().size(), 0);
    QCOMPARE(r.catalogue.picture(TableKind::Games, 1).pixelColor(10, 10), QColor(Qt::red));
    // The load must not have created the missing folder as a way out.
    QVERIFY(!QFileInfo::exists(QFile::decodeName(missing)));
    QCOMPARE(s.tempLeftovers(), QStringList());
}

void TestShellStartup::killedDuringStartupLeavesNothing()
{
    // Qt's own runtime folder, made before TMPDIR points at the folder under watch.
    QTemporaryDir runtime;
    // The real program, beside a catalogue big enough that a kill can land while it reads.
    ShellSetup s;
    const QString program = s.exePath("ZOLIXShell");
    QVERIFY(QFile::copy(QStringLiteral(ZOLIX_BIN_DIR "/ZOLIXShell"), program));
    QList<Row> rows;
    for (int i = 0; i < 2000; ++i)
        rows.append(Row{QStringLiteral("Program %1").arg(i), "1", "Category", "Some notes",
                        i % 500 == 0 ? QColor(Qt::blue) : QColor()});
    {
        // Ten times the editor's bound of rows: the shell reads any number.
        const QByteArray bytes = plainBytes(makeCatalogue(rows, {}, {}));
        QByteArray plain = bytes;
        // The bytes before offset 7 are the catalogue's header. Everything after it is records,
        // appended nine more times to give ten copies, 20,000 rows in all.
        const qsizetype firstRecord = 7;
        const QByteArray records = bytes.mid(firstRecord);
        for (int i = 1; i < 10; ++i)
            plain += records;
        QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", s.tempBase());
    env.insert("TEMP", s.tempBase());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    // The offscreen platform lets the child run its window without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");

    // Each delay lets the kill land at a different point of start-up. After every kill the
    // temporary folder must hold nothing.
    for (int delayMs : {0, 20, 50, 100, 200, 400}) {
        QProcess shell;
        shell.setProcessEnvironment(env);
        shell.start(program, {});
        QVERIFY(shell.waitForStarted());
        QTest::qWait(delayMs);
        shell.kill();
        QVERIFY(shell.waitForFinished());
        QCOMPARE(s.tempLeftovers(), QStringList());
    }
    // The same program, left to run, does reach its window.
    QProcess shown;
    // With this variable set, the child quits on its own once its window is shown, and prints a
    // "shown_ms=" line to standard output. The 60-second wait gives the 20,000-row load its time.
    env.insert("ZOLIXSHELL_QUIT_WHEN_SHOWN", "1");
    shown.setProcessEnvironment(env);
    shown.start(program, {});
    QVERIFY(shown.waitForFinished(60000));
    // On failure the child's standard error becomes the message.
    QVERIFY2(shown.readAllStandardOutput().contains("shown_ms="), shown.readAllStandardError().constData());
    QCOMPARE(s.tempLeftovers(), QStringList());
}

void TestShellStartup::picturesReadWhenShown()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue(
        "cd.zol", makeCatalogue({{"Red", "1", "", "", Qt::red}, {"None"}, {"Green", "1", "", "", Qt::green}}, {}, {})));
    auto form = s.start();
    QVERIFY(form);
    // The picture source counts how many pictures it has decoded, which shows when a read happens.
    ShellPictureSource *source = form->catalogue().pictureSource();
    QVERIFY(source);
    auto *picture = form->findChild<QLabel *>("ImageEn1");
    QVERIFY(picture);
    // The first row shows on start: its picture, and only its, has been read.
    QCOMPARE(source->reads(), 1);
    QVERIFY(!picture->isHidden());
    QCOMPARE(picture->pixmap().toImage().pixelColor(100, 70), QColor(Qt::red));

    form->ProgList()->setCurrentRow(2);
    QCOMPARE(source->reads(), 2);
    QCOMPARE(picture->pixmap().toImage().pixelColor(100, 70), QColor(Qt::green));
    form->ProgList()->setCurrentRow(1);
    // The "None" row has no picture, so no read is counted and the label is hidden.
    QVERIFY(picture->isHidden()); // no picture: the default one underneath shows
    QCOMPARE(source->reads(), 2);
    // Shown again, from the cache.
    form->ProgList()->setCurrentRow(0);
    QCOMPARE(picture->pixmap().toImage().pixelColor(100, 70), QColor(Qt::red));
    // The red picture comes back without a third read.
    QCOMPARE(source->reads(), 2);
}

void TestShellStartup::undecodablePictureShowsDefault()
{
    QByteArray plain = plainBytes(
        makeCatalogue({{"Odd", "1", "", "", Qt::red}, {"Fine", "1", "", "", Qt::blue}}, {}, {}));
    // A header that passes the start-up check, with a compression no reader knows.
    const qsizetype bmp = plain.indexOf("BM", 7);
    QVERIFY(bmp > 0);
    // Offset 30 of a BMP file is the compression field of its info header. 99 names no method, yet
    // start-up's own check still accepts the header.
    plain[bmp + 30] = char(99);

    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    auto form = s.start();
    QVERIFY(form);
    QCOMPARE(s.dialogs.boxes().size(), 0);
    auto *picture = form->findChild<QLabel *>("ImageEn1");
    // No box appears and the label stays hidden, so the default picture shows. The row's picture
    // comes back null.
    QVERIFY(picture->isHidden());
    QVERIFY(form->catalogue().picture(TableKind::Games, 1).isNull());
    form->ProgList()->setCurrentRow(1);
    // The next row's picture still decodes and shows normally.
    QVERIFY(!picture->isHidden());
    QCOMPARE(picture->pixmap().toImage().pixelColor(100, 70), QColor(Qt::blue));
}

// Finds the top-level window named "LoadingProgress", or returns nullptr. Windows scheduled for
// deletion are removed first, so a closed window from an earlier load is not mistaken for the
// current one. Inside a box hook, dropClosed is false so the window under test is not deleted
// while it is being checked.
QWidget *loadingWindowOnScreen(bool dropClosed = true)
{
    // Windows of earlier loads, closed and waiting to be deleted, go first.
    if (dropClosed)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("LoadingProgress"))
            return w;
    return nullptr;
}

void TestShellStartup::loadingWindow_data()
{
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<QString>("text");
    // Both texts end in an ellipsis character, not three dots.
    QTest::newRow("en") << false << QString::fromUtf8("Loading the catalogue\u2026");
    QTest::newRow("it") << true << QString::fromUtf8("Caricamento del catalogo\u2026");
}

void TestShellStartup::loadingWindow()
{
    QFETCH(bool, italiano);
    QFETCH(QString, text);

    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer", "1", "", "", Qt::red}}, {{"Tool"}}, {})));
    // No delay: any load counts as long.
    StartupResult r = CatalogueLoader::load(s.exeFolder(), italiano, s.services(), nullptr, 0);
    QVERIFY(r.loaded());
    QVERIFY(r.progress);
    QWidget *window = r.progress->window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarvo ZOLIX"));
    QCOMPARE(window->findChild<QLabel *>("ProductName")->text(), QStringLiteral("Tarvo ZOLIX"));
    QCOMPARE(window->findChild<QLabel *>("ProgressText")->text(), text);
    // Bytes read of the file's size: all of it by the end.
    QCOMPARE(r.progress->permille(), 1000);
    // The result owns the window, so resetting the pointer must hide it.
    r.progress.reset();
    QVERIFY(!window->isVisible());
}

void TestShellStartup::loadingWindowGoneBeforeBox()
{
    QByteArray plain = plainBytes(makeCatalogue({{"Racer", "1", "", "", Qt::red}}, {}, {}));
    // Chopping 1000 bytes damages the only picture, so the load fails after the window has come
    // up.
    plain.chop(1000);
    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    // No earlier window is still on screen, so any window found later belongs to this load.
    QVERIFY(!loadingWindowOnScreen());
    bool shownAtBox = true;
    bool existed = false;
    s.dialogs.onBox = [&](const ScriptedDialogs::Box &) {
        QWidget *w = loadingWindowOnScreen(false);
        existed = w != nullptr;
        shownAtBox = w && w->isVisible();
    };
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services(), nullptr, 0);
    QCOMPARE(r.outcome, StartupResult::Outcome::Damaged);
    QVERIFY(existed);
    // The window exists when the box shows, but is already hidden, so it cannot cover the box. The
    // failed result keeps no progress window.
    QVERIFY(!shownAtBox);
    QVERIFY(!r.progress);
}

void TestShellStartup::quickLoadShowsNoWindow()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {})));
    // With a 60-second delay a small catalogue finishes first, so no window is handed back or
    // shown.
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), false, s.services(), nullptr, 60000);
    QVERIFY(r.loaded());
    QVERIFY(!r.progress);
    QVERIFY(!loadingWindowOnScreen() || !loadingWindowOnScreen()->isVisible());
}

// A truncated catalogue in Italian: the box and the cause it names are both Italian.
void TestShellStartup::damagedCauseInItalian()
{
    QByteArray plain = plainBytes(makeCatalogue({{"Racer", "1", "", "", Qt::red}}, {}, {}));
    plain.chop(1000);
    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    QVERIFY(platform::InterfaceLanguage::selectItalian(true));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), true, s.services());
    QCOMPARE(r.outcome, StartupResult::Outcome::Damaged);
    const QString text = s.dialogs.lastBox().text;
    QVERIFY2(text.startsWith(QStringLiteral("Impossibile leggere il catalogo ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("riga 1 della tabella Giochi")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("va oltre la fine del file")), qPrintable(text));
}

void TestShellStartup::sound_data()
{
    QTest::addColumn<QString>("wavName");
    QTest::addColumn<bool>("music");

    QTest::newRow("loop") << "Zolix.wav" << true;
    QTest::newRow("once") << "Zolix.wav" << false;
    // The file name is matched case-insensitively, while "music.wav" is ignored. The catalogue's
    // music flag picks looping over a single play.
    QTest::newRow("upper case") << "ZOLIX.WAV" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("other name") << "music.wav" << true;
}

void TestShellStartup::sound()
{
    QFETCH(QString, wavName);
    QFETCH(bool, music);

    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {}, music)));
    if (!wavName.isEmpty())
        QVERIFY(writeFile(s.exePath(wavName), "RIFF"));
    auto form = s.start();
    QVERIFY(form);
    const auto &plays = s.doubles.sound.plays();
    QCOMPARE(plays.size(), 0); // nothing plays before the window is on screen
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    if (wavName.compare("Zolix.wav", Qt::CaseInsensitive) != 0) {
        // The play is posted from the expose, so the events are run once before checking that
        // nothing played.
        QCoreApplication::processEvents(); // runs what the expose posted
        QCOMPARE(plays.size(), 0);
    } else {
        // QTRY_COMPARE polls for a while, because the play starts from a posted event.
        QTRY_COMPARE(plays.size(), 1);
        QCOMPARE(plays.first().path, s.exePath(wavName));
        QCOMPARE(plays.first().loop, music);
    }
    form->hide();
    // A second show must not add a second play.
    form->show(); // showing again does not start the music again
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    QCOMPARE(plays.size(), wavName.compare("Zolix.wav", Qt::CaseInsensitive) == 0 ? 1 : 0);
    form->close();
    // Closing the window stops the sound exactly once, even when nothing was playing.
    QVERIFY(!s.doubles.sound.isPlaying());
    QCOMPARE(s.doubles.sound.stopCount(), 1);
}

void TestShellStartup::cdTitle()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {})));
    // The volume double reports "GAMES_CD" for the executable's folder, which the window shows as
    // the CD title.
    s.doubles.volumes.setVolume(s.exeFolder(), s.exeFolder(), "GAMES_CD", 0);
    auto form = s.start();
    QVERIFY(form);
    QCOMPARE(form->mediumRoot(), s.exeFolder());
    QCOMPARE(form->findChild<QLabel *>("CDlabel")->text(), QStringLiteral("GAMES_CD"));

    // A volume that cannot be asked leaves the title empty.
    ShellSetup unknown;
    QVERIFY(unknown.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {})));
    auto other = unknown.start();
    QVERIFY(other);
    QCOMPARE(other->findChild<QLabel *>("CDlabel")->text(), QString());
}

void TestShellStartup::moreThanThousandRows()
{
    QList<Row> rows;
    // Rows are numbered from 1, and each carries its own number in the second field.
    for (int i = 1; i <= 1500; ++i)
        rows.append(Row{QStringLiteral("Program %1").arg(i), QString::number(i)});
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue(rows, {}, {})));
    auto form = s.start();
    QVERIFY(form);
    QCOMPARE(form->ProgList()->count(), 1500);
    // List index 1499 is catalogue row 1500, because row 0 of the table is the title row.
    form->ProgList()->setCurrentRow(1499);
    QCOMPARE(form->selectedRow(), 1500);
    // The label shows "1500", the value row 1500 carries in its second field.
    QCOMPARE(form->findChild<QLabel *>("HDlbl")->text(), QStringLiteral("1500"));
    QCOMPARE(form->ProgList()->text(1499), QStringLiteral("Program 1500"));
}

// QTEST_MAIN supplies a main that builds the application object and runs every slot of the class.
QTEST_MAIN(TestShellStartup)
#include "tst_shellstartup.moc"
