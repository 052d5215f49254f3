// What a medium looks like: a catalogue path found in any letter case, the root and the medium
// folder found from either end, the CD subdirectory read and refused.
#include "catalogue/MediumLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zolix;

namespace {

// The helper first creates every missing parent folder, then truncates and writes. It returns true
// only when the whole array was written, and the default "x" just makes the file exist.
bool put(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestMediumLayout : public QObject
{
    Q_OBJECT

private slots:
    void letterCase_data();
    void letterCase();
    void neverLeavesTheBase_data();
    void neverLeavesTheBase();
    void rootAndFolder_data();
    void rootAndFolder();
    void subdirOfAutorunInf_data();
    void subdirOfAutorunInf();
    void subdirFolder_data();
    void subdirFolder();
    void runFileBeside();
    void names();
};

void TestMediumLayout::letterCase_data()
{
    QTest::addColumn<QStringList>("files"); // on the medium, relative to its root
    QTest::addColumn<QString>("path");      // as the catalogue names it
    QTest::addColumn<QString>("found");     // relative to the root, "-" for none
    // Catalogue paths use back slashes from the root. Each part is matched against the names on
    // the medium regardless of letter case, and the result is the name as stored on disk.
    QTest::newRow("exact") << QStringList{"GAMES/RACER.ZIP"} << "\\GAMES\\RACER.ZIP"
                           << "GAMES/RACER.ZIP";
    QTest::newRow("disc shown in lower case") << QStringList{"games/racer.zip"} << "\\GAMES\\RACER.ZIP"
                                              << "games/racer.zip";
    QTest::newRow("stick with mixed case") << QStringList{"Games/Racer.Zip"} << "\\GAMES\\RACER.ZIP"
                                           << "Games/Racer.Zip";
    QTest::newRow("catalogue in lower case") << QStringList{"GAMES/RACER.ZIP"} << "\\games\\racer.zip"
                                             << "GAMES/RACER.ZIP";
    QTest::newRow("only the folder differs") << QStringList{"games/RACER.ZIP"} << "\\GAMES\\RACER.ZIP"
                                             << "games/RACER.ZIP";
    QTest::newRow("deep") << QStringList{"a/B/c/D.rar"} << "\\A\\b\\C\\d.RAR"
                          << "a/B/c/D.rar";
    // When the exact spelling exists, it is preferred over a name that differs only in case.
    QTest::newRow("exact wins over a case twin")
        << QStringList{"GAMES/racer.zip", "GAMES/RACER.ZIP"} << "\\GAMES\\RACER.ZIP"
        << "GAMES/RACER.ZIP";
    // The folder GAMES matches "games" but does not hold the file, so the search goes on to the
    // folder Games instead of stopping at the first folder that matched.
    QTest::newRow("a case twin folder without the file is passed by")
        << QStringList{"GAMES/other.zip", "Games/RACER.ZIP"} << "\\games\\racer.zip"
        << "Games/RACER.ZIP";
    // Case matching covers non-ASCII letters too, so à matches À.
    QTest::newRow("accented letters") << QStringList{QString::fromUtf8("GIOCHI/CITTÀ.ZIP")}
                                      << QString::fromUtf8("\\giochi\\città.zip")
                                      << QString::fromUtf8("GIOCHI/CITTÀ.ZIP");
    QTest::newRow("forward slashes") << QStringList{"games/racer.zip"} << "/GAMES/RACER.ZIP"
                                     << "games/racer.zip";
    QTest::newRow("missing") << QStringList{"GAMES/OTHER.ZIP"} << "\\GAMES\\RACER.ZIP"
                             << "-";
    // A folder carrying the file's name is not returned as the file.
    QTest::newRow("a folder of that name is no file") << QStringList{"GAMES/RACER.ZIP/inside"} << "\\GAMES\\RACER.ZIP"
                                                      << "-";
    // An empty path finds nothing rather than the root itself.
    QTest::newRow("empty path") << QStringList{"GAMES/RACER.ZIP"} << ""
                                << "-";
}

void TestMediumLayout::letterCase()
{
    QFETCH(QStringList, files);
    QFETCH(QString, path);
    QFETCH(QString, found);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = QDir(dir.path()).filePath("disc");
    // The start file at disc and the catalogue file in ZOLIX make disc a medium. From ZOLIX, the
    // layout has to climb one level to reach that root.
    QVERIFY(put(QDir(root).filePath("AutoRun.inf"), "[Autorun]\ropen=\\ZOLIX.exe\r"));
    QVERIFY(put(QDir(root).filePath("ZOLIX/cd.zol")));
    for (const QString &file : files)
        QVERIFY(put(QDir(root).filePath(file), file.toUtf8()));
    // The same rule from the root and from the shell's folder below it.
    for (const QString &from : {root, QDir(root).filePath("ZOLIX")}) {
        MediumLayout medium(from);
        QCOMPARE(medium.root(), QDir::cleanPath(root));
        const QString result = medium.find(path);
        // "-" stands for no match and is expected as an empty string. Matches are compared as full
        // paths under root.
        QCOMPARE(result, found == "-" ? QString() : QDir(root).filePath(found));
    }
}

// Every row climbs above the root with .. parts. secret.zip really exists one level above disc, so
// a lookup that followed .. would find it.
void TestMediumLayout::neverLeavesTheBase_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("up from the root") << "\\..\\secret.zip";
    QTest::newRow("up inside") << "\\GAMES\\..\\..\\secret.zip";
    QTest::newRow("dot parts") << "\\.\\..\\secret.zip";
}

void TestMediumLayout::neverLeavesTheBase()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("secret.zip")));
    const QString root = dir.filePath("disc");
    // autorun.sh alone is enough to mark disc as a medium root.
    QVERIFY(put(QDir(root).filePath("autorun.sh")));
    QVERIFY(put(QDir(root).filePath("GAMES/x.zip")));
    MediumLayout medium(root);
    QCOMPARE(medium.find(path), QString());
    // findIn, given the root explicitly, keeps the same limit.
    QCOMPARE(medium.findIn(root, path), QString());
}

// An entry in files may carry its contents after "="; those without one hold "x". The open= line
// of AutoRun.inf names the shell's folder, which becomes the medium folder when it exists below
// the root.
void TestMediumLayout::rootAndFolder_data()
{
    QTest::addColumn<QStringList>("files"); // relative to the test folder
    QTest::addColumn<QString>("from");      // the folder named
    QTest::addColumn<QString>("mount");     // "" for none
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("folder");
    const QString inf = "m/AutoRun.inf";
    QTest::newRow("flat medium from its root") << QStringList{inf, "m/cd.zol", "m/ZOLIX"} << "m"
                                               << ""
                                               << "m"
                                               << "m";
    // open=ZOLIX\ZOLIX.exe ita puts the shell in ZOLIX, so the medium folder is m/ZOLIX while the
    // root stays m. The trailing ita argument plays no part.
    QTest::newRow("subdirectory from the root")
        << QStringList{"m/AutoRun.inf=[Autorun]\ropen=ZOLIX\\ZOLIX.exe ita\r", "m/ZOLIX/cd.zol"} << "m"
        << ""
        << "m"
        << "m/ZOLIX";
    // The folder named ZOLIX in the inf is found on disk as zolix and is returned in its stored
    // case.
    QTest::newRow("subdirectory in another case")
        << QStringList{"m/AUTORUN.INF=[Autorun]\ropen=\\ZOLIX\\ZOLIX.exe\r", "m/zolix/cd.zol"} << "m"
        << ""
        << "m"
        << "m/zolix";
    // Starting inside the subdirectory, the layout climbs to m, where AutoRun.inf lies, and still
    // reports m/ZOLIX.
    QTest::newRow("subdirectory from itself")
        << QStringList{"m/AutoRun.inf=[Autorun]\ropen=ZOLIX\\ZOLIX.exe\r", "m/ZOLIX/cd.zol"} << "m/ZOLIX"
        << ""
        << "m"
        << "m/ZOLIX";
    QTest::newRow("two levels down, script only") << QStringList{"m/autorun.sh", "m/A/B/cd.zol"} << "m/A/B"
                                                  << ""
                                                  << "m"
                                                  << "m/A/B";
    // The inf names SHELL, which does not exist, so the medium folder falls back to the root.
    QTest::newRow("subdirectory missing: files at the root")
        << QStringList{"m/AutoRun.inf=[Autorun]\ropen=SHELL\\ZOLIX.exe\r", "m/cd.zol"} << "m"
        << ""
        << "m"
        << "m";
    // ..\x would lead outside the root, so it is ignored even though x/cd.zol exists, and m is
    // used.
    QTest::newRow("subdirectory leading out is not followed")
        << QStringList{"m/AutoRun.inf=[Autorun]\ropen=..\\x\\ZOLIX.exe\r", "x/cd.zol", "m/cd.zol"} << "m"
        << ""
        << "m"
        << "m";
    // Here the inf sits inside MENU and names MENU itself, so the root is taken as m, the folder
    // above it.
    QTest::newRow("start files inside the subdirectory, as older media had them")
        << QStringList{"m/MENU/AutoRun.inf=[Autorun]\ropen=MENU\\ZOLIX.exe\r", "m/MENU/cd.zol"} << "m/MENU"
        << ""
        << "m"
        << "m/MENU";
    // With no start file anywhere, the folder named is both the root and the medium folder.
    QTest::newRow("copied without start files") << QStringList{"m/cd.zol", "GAMES/X.ZIP"} << "m"
                                                << ""
                                                << "m"
                                                << "m";
    // The AutoRun.inf one level above m lies beyond the mount m, so it is not used and m stays the
    // root.
    QTest::newRow("start files beyond the mount are not the medium's") << QStringList{"AutoRun.inf", "m/cd.zol"} << "m"
                                                                       << "m"
                                                                       << "m"
                                                                       << "m";
}

void TestMediumLayout::rootAndFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QString, from);
    QFETCH(QString, mount);
    QFETCH(QString, root);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &file : files) {
        const qsizetype eq = file.indexOf('=');
        // indexOf gives -1 when there is no "=", and left(-1) returns the whole string, so such an
        // entry is a plain path.
        QVERIFY(put(dir.filePath(file.left(eq)), eq < 0 ? QByteArray("x") : file.mid(eq + 1).toLatin1()));
    }
    // An empty mount column passes a null QString, which means no mount limit.
    const MediumLayout medium(dir.filePath(from), mount.isEmpty() ? QString() : dir.filePath(mount));
    QCOMPARE(medium.root(), dir.filePath(root));
    QCOMPARE(medium.mediumFolder(), dir.filePath(folder));
    // catalogueFile must be empty exactly when the expected medium folder holds no cd.zol.
    QCOMPARE(medium.catalogueFile().isEmpty(), !QFile::exists(dir.filePath(folder + "/cd.zol")));
}

// subdirOfAutorunInf returns the folder part of the open= program, with back slashes and a
// trailing one. It returns "\" for a program at the root and an empty string when there is no open
// line. Section and key names match in any case, lines end in CR or CR LF, and arguments are
// dropped.
void TestMediumLayout::subdirOfAutorunInf_data()
{
    QTest::addColumn<QByteArray>("inf");
    QTest::addColumn<QString>("subdir");
    QTest::newRow("root") << QByteArray("[Autorun]\ropen=\\ZOLIX.exe\r") << "\\";
    QTest::newRow("no folder") << QByteArray("[Autorun]\ropen=ZOLIX.exe ita\r") << "\\";
    QTest::newRow("subdirectory, Italian")
        << QByteArray("[Autorun]\ropen=SHELL\\ZOLIX.exe ita\ricon=SHELL\\D.ICO\r") << "SHELL\\";
    QTest::newRow("CR LF and capitals") << QByteArray("[autorun]\r\nOPEN=\\A\\B\\ZOLIX.EXE\r\n") << "\\A\\B\\";
    QTest::newRow("no open line") << QByteArray("[Autorun]\ricon=x.ico\r") << "";
}

void TestMediumLayout::subdirOfAutorunInf()
{
    QFETCH(QByteArray, inf);
    QFETCH(QString, subdir);
    QCOMPARE(MediumLayout::subdirOfAutorunInf(inf), subdir);
}

// subdirFolder turns that folder into a relative path with forward slashes, dropping leading
// separators, doubled separators and . parts. For a path that climbs above the root or names a
// drive, it returns empty and clears the flag.
void TestMediumLayout::subdirFolder_data()
{
    QTest::addColumn<QString>("subdir");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("ok");
    QTest::newRow("root") << "\\"
                          << "" << true;
    QTest::newRow("empty") << ""
                           << "" << true;
    QTest::newRow("one level") << "SHELL\\"
                               << "SHELL" << true;
    QTest::newRow("leading back-slash") << "\\ZOLIX\\"
                                        << "ZOLIX" << true;
    QTest::newRow("two levels, doubled separators") << "\\A\\\\B\\"
                                                    << "A/B" << true;
    QTest::newRow("dot") << ".\\A\\"
                         << "A" << true;
    QTest::newRow("up") << "..\\A\\"
                        << "" << false;
    QTest::newRow("up inside") << "A\\..\\..\\"
                               << "" << false;
    QTest::newRow("drive") << "C:\\SHELL\\"
                           << "" << false;
}

void TestMediumLayout::subdirFolder()
{
    QFETCH(QString, subdir);
    QFETCH(QString, folder);
    QFETCH(bool, ok);
    // inside starts opposite to the expected value, so the comparison proves that subdirFolder
    // wrote the flag.
    bool inside = !ok;
    QCOMPARE(MediumLayout::subdirFolder(subdir, &inside), folder);
    QCOMPARE(inside, ok);
}

// runFileBeside looks for the run file's name in the archive's folder in any letter case, ignores
// any folder given with the name, and answers with native separators.
void TestMediumLayout::runFileBeside()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("games/racer.zip")));
    QVERIFY(put(dir.filePath("games/setup.exe")));
    const QString archive = dir.filePath("games/racer.zip");
    QCOMPARE(MediumLayout::runFileBeside(archive, "SETUP.EXE"),
             QDir::toNativeSeparators(dir.filePath("games/setup.exe")));
    QCOMPARE(MediumLayout::runFileBeside(archive, "C:\\ELSEWHERE\\setup.exe"),
             QDir::toNativeSeparators(dir.filePath("games/setup.exe")));
    // Not there in any case: the name as given, where it would stand.
    QCOMPARE(MediumLayout::runFileBeside(archive, "GO.SH"), QDir::toNativeSeparators(dir.filePath("games/GO.SH")));
    // A name ending in a separator has no file part, so the result is empty.
    QCOMPARE(MediumLayout::runFileBeside(archive, "SETUP\\"), QString());
}

void TestMediumLayout::names()
{
    // The names come from the build; a medium and its launcher agree on them.
    QCOMPARE(MediumLayout::runtimeFolderName(), QStringLiteral(ZOLIX_TEST_RUNTIME_FOLDER));
    QVERIFY(MediumLayout::shellName().startsWith(MediumLayout::launcherName().section('.', 0, 0)));
    QCOMPARE(MediumLayout::windowsLauncherName(), MediumLayout::launcherName().section('.', 0, 0) + ".exe");
    QCOMPARE(MediumLayout::pictureName("C:\\PIC\\TITLE.JPG"), QStringLiteral("ZOLIX.JPG"));
    // megabytesFor rounds up to whole units of 1048576 bytes. So 1 byte counts as 1, 1048576 bytes
    // as 1, and 1048577 bytes as 2.
    QCOMPARE(MediumLayout::megabytesFor(1), qint64(1));
    QCOMPARE(MediumLayout::megabytesFor(MediumLayout::Megabyte), qint64(1));
    QCOMPARE(MediumLayout::megabytesFor(MediumLayout::Megabyte + 1), qint64(2));
    QCOMPARE(MediumLayout::Megabyte, qint64(1048576));
}

QTEST_GUILESS_MAIN(TestMediumLayout)
#include "tst_mediumlayout.moc"
