// Start-up of the shell: finding the catalogue, the private temporary copy, the loading outcomes,
// sound, CD title and the first list.
#include "CatalogueLoader.h"
#include "Language.h"
#include "MainWindow.h"
#include "Secrets.h"
#include "ShellTestKit.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

using namespace zolix;
using namespace zolix::test;
using zolix::shell::CatalogueLoader;
using zolix::shell::StartupResult;

class TestShellStartup : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { shell::ShellLanguage::select(false); }

    void failures_data();
    void failures();
    void loadsAndLeavesNothing();
    void picksCatalogue_data();
    void picksCatalogue();
    void utilitiesOnly();
    void strayMarkerSkipped();
    void pictureIndexesAcrossTables();
    void damagedCatalogue();
    void pictureClaimingTooMuchIsNamed();
    void noTemporaryFolder();
    void tempBaseFollowsTEMP();
    void sound_data();
    void sound();
    void cdTitle();
    void moreThanThousandRows();
};

enum class Setup { NoFile, BadSignature, Empty };
Q_DECLARE_METATYPE(Setup)

void TestShellStartup::failures_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");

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
    if (setup != Setup::NoFile) {
        QFile f(s.exePath("cd.zol"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        onMedium = f.readAll();
    }

    // The copy must already be gone when the message shows.
    QStringList leftAtBox{"not called"};
    s.dialogs.onBox = [&](const ScriptedDialogs::Box &) { leftAtBox = s.tempLeftovers(); };

    const StartupResult r = CatalogueLoader::load(s.exeFolder(), s.tempBase(), italiano, s.services());
    QCOMPARE(int(r.outcome), outcome);
    QVERIFY(!r.loaded());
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
    const QDateTime stamp = QFileInfo(medium).lastModified();

    // The private folder and the copy exist while the copy is read, and are gone afterwards.
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), s.tempBase(), false, s.services());
    QVERIFY(r.loaded());
    QCOMPARE(r.exitCode(), 0);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(QFileInfo(r.catalogueFile).fileName(), QStringLiteral("cd.zol"));
    QCOMPARE(s.dialogs.boxes().size(), 0);
    QCOMPARE(s.tempLeftovers(), QStringList());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(QFileInfo(medium).lastModified(), stamp);
    QCOMPARE(r.catalogue.catalogue.table(TableKind::Games).cell(1, Name), QStringLiteral("Racer"));
    QVERIFY(r.catalogue.has[0]);
    QVERIFY(!r.catalogue.has[1]);
    QVERIFY(!r.catalogue.has[2]);
}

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
    for (const QString &name : files) // each catalogue's one row is named after its file
        QVERIFY(s.addCatalogue(name, makeCatalogue({{name}}, {}, {})));

    const StartupResult r = CatalogueLoader::load(s.exeFolder(), s.tempBase(), false, s.services());
    if (picked.isEmpty()) {
        QCOMPARE(r.outcome, StartupResult::Outcome::NoCatalogue);
        return;
    }
    QVERIFY(r.loaded());
    QCOMPARE(QFileInfo(r.catalogueFile).fileName(), picked);
    QCOMPARE(r.catalogue.catalogue.table(TableKind::Games).cell(1, Name), picked);
}

void TestShellStartup::utilitiesOnly()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({}, {{"Tool A"}, {"Tool B"}}, {})));
    auto form = s.start();
    QVERIFY(form);
    QCOMPARE(form->CurrentTable(), 2);
    QVERIFY(form->findChild<QPushButton *>("Gamesbtn")->isHidden());
    QVERIFY(!form->findChild<QPushButton *>("Utilbtn")->isHidden());
    QVERIFY(form->findChild<QPushButton *>("Otherbtn")->isHidden());
    QCOMPARE(form->ProgList()->count(), 2);
    QCOMPARE(form->ProgList()->item(0)->text(), QStringLiteral("Tool A"));
    QCOMPARE(form->ProgList()->currentRow(), 0);
    // The tables without rows hold one blank row under their title row.
    for (TableKind kind : {TableKind::Games, TableKind::Other}) {
        const CatalogueTable &t = form->catalogue().catalogue.table(kind);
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
    const qsizetype second = plain.indexOf(marker, 8);
    QVERIFY(second > 7);
    QByteArray stray = plain;
    stray.insert(second, "x");

    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", stray));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), s.tempBase(), false, s.services());
    QVERIFY(r.loaded());
    const CatalogueTable &games = r.catalogue.catalogue.table(TableKind::Games);
    QCOMPARE(games.rowCount(), 2);
    QCOMPARE(games.cell(1, Name), QStringLiteral("First"));
    QCOMPARE(games.cell(2, Name), QStringLiteral("Second"));
    QVERIFY(!r.catalogue.has[1]);
    QVERIFY(!r.catalogue.has[2]);
}

void TestShellStartup::pictureIndexesAcrossTables()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol",
                           makeCatalogue({{"G1", "1", "", "", Qt::red}, {"G2"}}, {{"U1", "1", "", "", Qt::green}},
                                         {{"O1"}, {"O2", "1", "", "", Qt::blue}})));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), s.tempBase(), false, s.services());
    QVERIFY(r.loaded());
    const Catalogue &c = r.catalogue.catalogue;
    QCOMPARE(c.table(TableKind::Games).slot(1), 0);
    QCOMPARE(c.table(TableKind::Games).slot(2), -1);
    QCOMPARE(c.table(TableKind::Utilities).slot(1), 1);
    QCOMPARE(c.table(TableKind::Other).slot(1), -1);
    QCOMPARE(c.table(TableKind::Other).slot(2), 2);
    QCOMPARE(c.table(TableKind::Games).cell(1, Image), QStringLiteral("X"));
    QCOMPARE(c.table(TableKind::Games).cell(2, Image), QString());
    QCOMPARE(c.images().count(), 3);
    QCOMPARE(c.images().at(0).image().pixelColor(100, 70), QColor(Qt::red));
    QCOMPARE(c.images().at(1).image().pixelColor(100, 70), QColor(Qt::green));
    QCOMPARE(c.images().at(2).image().pixelColor(100, 70), QColor(Qt::blue));
}

void TestShellStartup::damagedCatalogue()
{
    QByteArray plain = plainBytes(makeCatalogue({{"Racer", "1", "", "", Qt::red}}, {}, {}));
    plain.chop(1000); // the picture runs past the end

    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), s.tempBase(), false, s.services());
    QCOMPARE(r.outcome, StartupResult::Outcome::Damaged);
    QVERIFY(r.exitCode() != 0);
    QCOMPARE(s.dialogs.boxes().size(), 1);
    QVERIFY2(s.dialogs.lastBox().text.startsWith("The catalogue "), qPrintable(s.dialogs.lastBox().text));
    QVERIFY(s.dialogs.lastBox().text.contains("cd.zol"));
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
    qToLittleEndian<qint32>(5700, bmp.data() + 18);
    qToLittleEndian<qint32>(5700, bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    QByteArray size(4, '\0');
    qToLittleEndian<qint32>(qint32(bmp.size()), size.data());
    const char T = char(200);
    QByteArray plain = plainBytes(makeCatalogue({{"Racer"}}, {}, {}));
    for (int i = 0; i < 200; ++i)
        plain += QByteArray("gHuge") + T + T + T + T + T + T + size + T + bmp;

    ShellSetup s;
    QVERIFY(s.addPlainCatalogue("cd.zol", plain));
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), s.tempBase(), false, s.services());
    QCOMPARE(r.outcome, StartupResult::Outcome::Damaged);
    QCOMPARE(s.dialogs.boxes().size(), 1);
    const QString text = s.dialogs.lastBox().text;
    QVERIFY2(text.contains("cd.zol") && text.contains("row 2 of the Games table") && text.contains("5700x5700"),
             qPrintable(text));
}

void TestShellStartup::noTemporaryFolder()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {})));
    const QString missing = s.tempBase() + "/does/not/exist";
    const StartupResult r = CatalogueLoader::load(s.exeFolder(), missing, true, s.services());
    QCOMPARE(r.outcome, StartupResult::Outcome::NoTempFolder);
    QVERIFY(r.exitCode() != 0);
    QCOMPARE(s.dialogs.boxes().size(), 1);
    QVERIFY2(s.dialogs.lastBox().text.startsWith("Impossibile creare una cartella temporanea in "),
             qPrintable(s.dialogs.lastBox().text));
}

void TestShellStartup::tempBaseFollowsTEMP()
{
    const QByteArray saved = qgetenv("TEMP");
    QTemporaryDir dir;
    qputenv("TEMP", QFile::encodeName(dir.path()));
    QCOMPARE(CatalogueLoader::tempBase(), QDir(dir.path()).absolutePath());
    qputenv("TEMP", QFile::encodeName(dir.path() + "/missing"));
    QCOMPARE(CatalogueLoader::tempBase(), QDir::tempPath());
    qunsetenv("TEMP");
    QCOMPARE(CatalogueLoader::tempBase(), QDir::tempPath());
    if (!saved.isNull())
        qputenv("TEMP", saved);
}

void TestShellStartup::sound_data()
{
    QTest::addColumn<QString>("wavName");
    QTest::addColumn<bool>("music");

    QTest::newRow("loop") << "Zolix.wav" << true;
    QTest::newRow("once") << "Zolix.wav" << false;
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
    if (wavName.compare("Zolix.wav", Qt::CaseInsensitive) != 0) {
        QCOMPARE(plays.size(), 0);
    } else {
        QCOMPARE(plays.size(), 1);
        QCOMPARE(plays.first().path, s.exePath(wavName));
        QCOMPARE(plays.first().loop, music);
    }
    form->show();
    form->close();
    QVERIFY(!s.doubles.sound.isPlaying());
    QCOMPARE(s.doubles.sound.stopCount(), 1);
}

void TestShellStartup::cdTitle()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {})));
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
    for (int i = 1; i <= 1500; ++i)
        rows.append(Row{QStringLiteral("Program %1").arg(i), QString::number(i)});
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue(rows, {}, {})));
    auto form = s.start();
    QVERIFY(form);
    QCOMPARE(form->ProgList()->count(), 1500);
    form->ProgList()->setCurrentRow(1499);
    QCOMPARE(form->selectedRow(), 1500);
    QCOMPARE(form->findChild<QLabel *>("HDlbl")->text(), QStringLiteral("1500"));
    QCOMPARE(form->ProgList()->item(1499)->text(), QStringLiteral("Program 1500"));
}

QTEST_MAIN(TestShellStartup)
#include "tst_shellstartup.moc"
