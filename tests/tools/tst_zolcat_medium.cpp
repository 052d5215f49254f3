// zolcat list and zolcat mkcd, through the real program.
#include "catalogue/CatalogueFile.h"
#include "medium/MediumBuilder.h"
#include "catalogue/MediumLayout.h"
#include "tests/support/TestFiles.h"
#include "catalogue/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace zolix;
using zolix::medium::MediumBuilder;
using zolix::test::readAll;
using zolix::test::writeFile;

namespace {

// What mkcd says last for a tool folder that holds neither a runtime nor the Windows programs.
#ifdef Q_OS_LINUX
const QString BareEnd = QStringLiteral(
    "No runtime for Linux beside zolcat: the medium starts only on PCs that have Qt 6.\n"
    "This medium starts automatically on Linux only.\n");
#elif defined(Q_OS_WIN)
const QString BareEnd;
#else
// Neither Linux nor Windows: only the note about starting automatically.
const QString BareEnd = QStringLiteral("This medium starts automatically on Linux only.\n");
#endif

// Outcome of a child process: the exit code, or -1 after a crash or a timeout, with both output
// streams kept apart.
struct Ran {
    int code;
    QByteArray out, err;
};

// Runs with the test's environment and working folder and waits up to 60 s; a crash gives -1.
Ran runProgram(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Runs the built zolcat from the bin folder.
Ran zolcat(const QStringList &args)
{
    return runProgram(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"), args);
}

// Appends one row with a name, category and size; every row gets the same path \P\X.ZIP, since
// these tests look at the list and the medium folder, not at archives.
void add(Catalogue &c, TableKind kind, const QString &name, const QString &category, const QString &size)
{
    ProgramEntry e;
    e.setCell(Name, name);
    e.setCell(Category, category);
    e.setCell(SizeMB, size);
    e.setCell(Path, QStringLiteral("\\P\\X.ZIP"));
    QVERIFY(c.table(kind).appendRow(e));
}

// A saved catalogue whose first rows are blank, as the editor leaves a fresh table.
QString saveCatalogue(const QString &path, const std::function<void(Catalogue &)> &fill)
{
    // The catalogue is cleared before fill adds its rows, and it is saved in that state.
    Catalogue c;
    c.clear(false);
    fill(c);
    // A failed save is only logged; the path is still returned, so the test then sees zolcat's own
    // error for it.
    if (const zolix::Status saved = CatalogueFile::save(c, path); !saved.ok())
        qWarning() << saved.message();
    return path;
}

} // namespace

// Each slot runs zolcat as a separate process; the mkcd tests mostly run a copy of it placed in a
// tool folder of the test's own.
class TestZolcatMedium : public QObject
{
    Q_OBJECT

private slots:
    void listGamesAndOther();
    void listUtilitiesOnly();
    void listRefusesWhatIsNoCatalogue();
    void listUtf8ForPipes_data();
    void listUtf8ForPipes();
    void mkcdBuildsTheFolder();
    void mkcdReportsMissingShell();
    void mkcdUnwritableDestination();
    void mkcdMakesTheDestination();
    void mkcdIntoTheCataloguesFolder_data();
    void mkcdIntoTheCataloguesFolder();
    void mkcdUsage();
    void mkcdTakesTheNamedWindowsPrograms_data();
    void mkcdTakesTheNamedWindowsPrograms();
    void mkcdSaysWhichLinksItReplaced();
    void mkcdMakesAMissingDestination();

private:
    // zolcat copied beside a stand-in launcher (and shell), so mkcd finds them in its own folder.
    QString toolFolderWithZolcat(const QString &folder, bool withShell);
};

// Two Games rows and one Other row, the last with an accented name, compared byte for byte with a
// reference file.
void TestZolcatMedium::listGamesAndOther()
{
    QTemporaryDir dir;
    const QString zol = saveCatalogue(dir.filePath(QStringLiteral("cd.zol")), [](Catalogue &c) {
        add(c, TableKind::Games, QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2"));
        add(c, TableKind::Games, QStringLiteral("Go"), QString(), QStringLiteral("12"));
        add(c, TableKind::Other, QStringLiteral("Caff\u00e8"), QStringLiteral("Misc"), QStringLiteral("1"));
    });
    const Ran r = zolcat({QStringLiteral("list"), zol});
    QVERIFY2(r.code == 0, r.err.constData());
    // Widths are 17, 6 and 2: every line is 17+1 + 6+1 + 2+1 characters, in Windows-1252.
    const QByteArray want = readAll(QStringLiteral(ZOLIX_TEST_DATA_DIR "/cdlist/games-and-other.lst"));
    QVERIFY(!want.isEmpty());
    QCOMPARE(r.out, want);
}

// "<<< UTILITIES >>>" is 17 characters, which sets the first column's width: each cell is padded
// to its width plus one space, so "Zip" takes 18, "Archive" 8 and "3" 2, and each line ends in CR
// LF.
void TestZolcatMedium::listUtilitiesOnly()
{
    QTemporaryDir dir;
    const QString zol = saveCatalogue(dir.filePath(QStringLiteral("u.zol")), [](Catalogue &c) {
        add(c, TableKind::Utilities, QStringLiteral("Zip"), QStringLiteral("Archive"), QStringLiteral("3"));
    });
    const Ran r = zolcat({QStringLiteral("list"), zol});
    QVERIFY2(r.code == 0, r.err.constData());
    // Widths 17, 7 and 1; the list starts with the empty row before the heading.
    QCOMPARE(r.out,
             QByteArray("                  "
                        "        "
                        "  "
                        "\r\n"
                        "<<< UTILITIES >>> "
                        "        "
                        "  "
                        "\r\n"
                        "Zip               "
                        "Archive "
                        "3 "
                        "\r\n"));
}

// Plain text and a missing file both give exit 1, with the file named on standard error and
// nothing on standard output.
void TestZolcatMedium::listRefusesWhatIsNoCatalogue()
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.zol"));
    writeFile(junk, "this is plain text, not a catalogue");
    Ran r = zolcat({QStringLiteral("list"), junk});
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains("junk.zol"), r.err.constData());

    r = zolcat({QStringLiteral("list"), dir.filePath(QStringLiteral("none.zol"))});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("none.zol"), r.err.constData());
}

// utf8 is the name in UTF-8 followed by the space that pads its column.
void TestZolcatMedium::listUtf8ForPipes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("utf8"); // how the name's line begins in UTF-8
    QTest::newRow("accent") << QStringLiteral("Caff\u00e8") << QByteArray("Caff\xc3\xa8 ");
    QTest::newRow("euro and quotes") << QStringLiteral("\u20ac \u201cQuote\u201d")
                                     << QByteArray("\xe2\x82\xac \xe2\x80\x9cQuote\xe2\x80\x9d ");
    QTest::newRow("ascii") << QStringLiteral("Chess") << QByteArray("Chess ");
}

// --utf8 gives the same list as the default, in UTF-8 with LF line ends; the default stays
// the shell's Windows-1252 with CR LF.
void TestZolcatMedium::listUtf8ForPipes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, utf8);
    QTemporaryDir dir;
    const QString zol = saveCatalogue(dir.filePath(QStringLiteral("cd.zol")), [&](Catalogue &c) {
        add(c, TableKind::Games, name, QStringLiteral("Puzzle"), QStringLiteral("2"));
        add(c, TableKind::Other, QStringLiteral("Go"), QString(), QStringLiteral("12"));
    });
    const Ran plain = zolcat({QStringLiteral("list"), zol});
    const Ran piped = zolcat({QStringLiteral("list"), QStringLiteral("--utf8"), zol});
    QVERIFY2(plain.code == 0 && piped.code == 0, plain.err + piped.err);
    // Each line end in the default output is CR LF; no LF stands alone.
    QVERIFY(plain.out.contains("\r\n"));
    QCOMPARE(plain.out.count('\n'), plain.out.count("\r\n"));
    QVERIFY(!piped.out.contains('\r'));
    // Both forms have the same number of lines.
    QCOMPARE(piped.out.count('\n'), plain.out.count('\n'));
    // The name's bytes follow a line end, so they match only at the start of a row.
    QVERIFY2(piped.out.contains('\n' + utf8), piped.out.constData());
    QVERIFY(QString::fromUtf8(piped.out).contains(name));
    // Line by line the same text.
    const QList<QByteArray> plainLines = plain.out.split('\n');
    const QList<QByteArray> pipedLines = piped.out.split('\n');
    QCOMPARE(pipedLines.size(), plainLines.size());
    // Each UTF-8 line equals the default line read as Windows-1252 with its CR removed, so only
    // the encoding and the line ends differ.
    for (qsizetype i = 0; i < plainLines.size(); ++i)
        QCOMPARE(QString::fromUtf8(pipedLines.at(i)),
                 TextCodec::fromCp1252(plainLines.at(i)).remove(QLatin1Char('\r')));
}

// Copies the built zolcat into folder under its own file name and lets the owner run it, then
// writes short text files named as the launcher and, if withShell, the shell; an empty result
// means the copy failed, and callers check for it.
QString TestZolcatMedium::toolFolderWithZolcat(const QString &folder, bool withShell)
{
    const QString copy = QDir(folder).filePath(QFileInfo(QStringLiteral(ZOLIX_BIN_DIR "/zolcat")).fileName());
    if (!QFile::copy(QStringLiteral(ZOLIX_BIN_DIR "/zolcat"), copy))
        return {};
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
    writeFile(QDir(folder).filePath(MediumLayout::launcherName()), "launcher");
    if (withShell)
        writeFile(QDir(folder).filePath(MediumLayout::shellName()), "shell");
    return copy;
}

// All of mkcd's options at once: --subdir SHELL, --italian, and an icon, a sound and a picture
// from a separate folder.
void TestZolcatMedium::mkcdBuildsTheFolder()
{
    QTemporaryDir tools, sources, dest;
    const QString program = toolFolderWithZolcat(tools.path(), true);
    QVERIFY(!program.isEmpty());
    const QString zol = saveCatalogue(sources.filePath(QStringLiteral("Mine.zol")), [](Catalogue &c) {
        add(c, TableKind::Games, QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2"));
    });
    writeFile(sources.filePath(QStringLiteral("DISC.ICO")), "icon");
    writeFile(sources.filePath(QStringLiteral("song.wav")), "wav");
    writeFile(sources.filePath(QStringLiteral("TITLE.JPG")), "jpg");

    const Ran r = runProgram(program,
                                {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"),
                                 dest.path(), QStringLiteral("--subdir"), QStringLiteral("SHELL"),
                                 QStringLiteral("--italian"), QStringLiteral("--icon"),
                                 sources.filePath(QStringLiteral("DISC.ICO")), QStringLiteral("--wav"),
                                 sources.filePath(QStringLiteral("song.wav")), QStringLiteral("--picture"),
                                 sources.filePath(QStringLiteral("TITLE.JPG"))});
    QVERIFY2(r.code == 0, r.err.constData());
    // The tool folder holds neither a runtime nor the Windows programs, so the output ends with
    // BareEnd.
    QCOMPARE(QString::fromLocal8Bit(r.out),
             QStringLiteral("All files created in:\n") + QDir::toNativeSeparators(dest.path()) + QLatin1Char('\n')
                 + BareEnd);

    // AutoRun.inf ends each line with a CR alone; the open line points into SHELL and carries
    // "ita" from --italian, and the icon is named inside SHELL.
    QCOMPARE(readAll(dest.filePath(QStringLiteral("AutoRun.inf"))),
             QByteArray("[Autorun]\ropen=SHELL\\ZOLIX.exe ita\ricon=SHELL\\DISC.ICO\r"));
    QVERIFY(QFileInfo(dest.filePath(QStringLiteral("autorun.sh"))).isFile());
    // The rest goes where AutoRun.inf points.
    const QDir shell(dest.filePath(QStringLiteral("SHELL")));
    // With a subfolder, the launcher goes only into it, not into the medium's root.
    QVERIFY(!QFile::exists(dest.filePath(MediumLayout::launcherName())));
    QCOMPARE(readAll(shell.filePath(MediumLayout::launcherName())), QByteArray("launcher"));
    QCOMPARE(readAll(shell.filePath(MediumLayout::shellName())), QByteArray("shell"));
    QCOMPARE(readAll(shell.filePath(QStringLiteral("Mine.zol"))), readAll(zol));
    QCOMPARE(readAll(shell.filePath(QStringLiteral("DISC.ICO"))), QByteArray("icon"));
    // The sound is renamed ZOLIX.wav and the picture ZOLIX.JPG.
    QCOMPARE(readAll(shell.filePath(QStringLiteral("ZOLIX.wav"))), QByteArray("wav"));
    QCOMPARE(readAll(shell.filePath(QStringLiteral("ZOLIX.JPG"))), QByteArray("jpg"));
}

// The tool folder has no shell and the catalogue path leads to nothing.
void TestZolcatMedium::mkcdReportsMissingShell()
{
    QTemporaryDir tools, dest;
    const QString program = toolFolderWithZolcat(tools.path(), false);
    QVERIFY(!program.isEmpty());
    const Ran r = runProgram(program,
                                {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), QStringLiteral("/no/such.zol"),
                                 QStringLiteral("--dest"), dest.path()});
    // Neither the shell nor the catalogue is there: the medium is not announced as complete.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.isEmpty(), r.out.constData());
    const QString shell = QDir::toNativeSeparators(QDir(tools.path()).filePath(MediumLayout::shellName()));
    // Standard error lists each file not copied, the shell before the catalogue, after the folder
    // that was written to.
    QCOMPARE(QString::fromLocal8Bit(r.err),
             QStringLiteral("zolcat: Not all files were created in:\n") + QDir::toNativeSeparators(dest.path())
                 + QStringLiteral("\nNot copied: ") + shell + QStringLiteral("\nNot copied: ")
                 + QDir::toNativeSeparators(QStringLiteral("/no/such.zol")) + QLatin1Char('\n'));
    // AutoRun.inf is still written, with no subfolder in the open line and no icon line.
    QCOMPARE(readAll(dest.filePath(QStringLiteral("AutoRun.inf"))), QByteArray("[Autorun]\ropen=\\ZOLIX.exe\r"));
}

// Three ways for the catalogue to be already in the destination: directly, through a link to the
// folder, and through a link to the file.
void TestZolcatMedium::mkcdIntoTheCataloguesFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the same folder") << QStringLiteral("same");
    QTest::newRow("the folder through a link to it") << QStringLiteral("folder link");
    QTest::newRow("the catalogue named through a link") << QStringLiteral("file link");
}

void TestZolcatMedium::mkcdIntoTheCataloguesFolder()
{
    // The catalogue already in the medium's folder is that folder's catalogue: it is kept whole
    // and counted as there, never emptied by a copy onto itself.
    QFETCH(QString, how);
    QTemporaryDir tools, base;
    const QString program = toolFolderWithZolcat(tools.path(), true);
    QVERIFY(!program.isEmpty());
    const QString medium = base.filePath(QStringLiteral("M"));
    QVERIFY(QDir().mkpath(medium));
    const QString zol = saveCatalogue(QDir(medium).filePath(QStringLiteral("cat.zol")), [](Catalogue &c) {
        add(c, TableKind::Games, QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2"));
    });
    const QByteArray before = readAll(zol);
    // The saved catalogue has content, so a copy onto itself that emptied it would show.
    QVERIFY(before.size() > 7);
    // The picture is also given from inside the medium, so it too must survive being copied onto
    // itself.
    writeFile(QDir(medium).filePath(QStringLiteral("ZOLIX.bmp")), "picture");
    QString catalogue = zol;
    QString dest = medium;
    if (how == QLatin1String("folder link")) {
        dest = base.filePath(QStringLiteral("usb"));
        // The destination is a symbolic link to the medium's folder, so the paths differ while the
        // folder is the same.
        QVERIFY(QFile::link(medium, dest));
    } else if (how == QLatin1String("file link")) {
        QVERIFY(QDir().mkpath(base.filePath(QStringLiteral("elsewhere"))));
        catalogue = base.filePath(QStringLiteral("elsewhere/cat.zol"));
        // The catalogue is named through a symbolic link in another folder that points at the
        // medium's own catalogue.
        QVERIFY(QFile::link(zol, catalogue));
    }
    const Ran r = runProgram(program,
                                {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), catalogue,
                                 QStringLiteral("--dest"), dest, QStringLiteral("--picture"),
                                 QDir(medium).filePath(QStringLiteral("ZOLIX.bmp"))});
    QVERIFY2(r.code == 0, r.err.constData());
    QCOMPARE(QString::fromLocal8Bit(r.out),
             QStringLiteral("All files created in:\n") + QDir::toNativeSeparators(dest) + QLatin1Char('\n') + BareEnd);
    // The catalogue and the picture keep their bytes, and the catalogue is still a plain file, not
    // replaced by a link.
    QCOMPARE(readAll(zol), before);
    QCOMPARE(readAll(QDir(medium).filePath(QStringLiteral("ZOLIX.bmp"))), QByteArray("picture"));
    QVERIFY(!QFileInfo(zol).isSymLink());
}

// The destination lies under a plain file, so its folder cannot be made; exit 1, with nothing on
// standard output.
void TestZolcatMedium::mkcdUnwritableDestination()
{
    QTemporaryDir base;
    const QString blocker = base.filePath(QStringLiteral("plainfile"));
    writeFile(blocker, "not a folder");
    const Ran r = zolcat({QStringLiteral("mkcd"), QStringLiteral("--catalogue"), QStringLiteral("x.zol"),
                             QStringLiteral("--dest"), blocker + QStringLiteral("/cd")});
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    // The folder that could not be made is named, not a file that was never tried.
    QVERIFY2(r.err.contains("cannot create the folder "
                            + QDir::toNativeSeparators(blocker + QStringLiteral("/cd")).toLocal8Bit()),
             r.err.constData());
}

// Two levels of the destination are missing; "new" is checked absent before the run.
void TestZolcatMedium::mkcdMakesTheDestination()
{
    QTemporaryDir tools, sources, base;
    const QString program = toolFolderWithZolcat(tools.path(), true);
    QVERIFY(!program.isEmpty());
    const QString zol = saveCatalogue(sources.filePath(QStringLiteral("Mine.zol")), [](Catalogue &c) {
        add(c, TableKind::Games, QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2"));
    });
    const QString dest = base.filePath(QStringLiteral("new/disc"));
    QVERIFY(!QFileInfo::exists(base.filePath(QStringLiteral("new"))));
    const Ran r = runProgram(
        program, {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"), dest});
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY2(r.out.startsWith("All files created in:\n"), r.out.constData());
    // Without --subdir and --icon, AutoRun.inf opens the launcher at the root and has no icon
    // line.
    QCOMPARE(readAll(QDir(dest).filePath(QStringLiteral("AutoRun.inf"))), QByteArray("[Autorun]\ropen=\\ZOLIX.exe\r"));
    QVERIFY(QFileInfo(QDir(dest).filePath(QStringLiteral("autorun.sh"))).isFile());
}

// A folder is accepted only when it holds both ZOLIX.exe and ZOLIXShell.exe; a Qt library without
// the shell, or an empty folder, is refused.
void TestZolcatMedium::mkcdTakesTheNamedWindowsPrograms_data()
{
    QTest::addColumn<QStringList>("windowsFiles");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the programs") << QStringList{QStringLiteral("ZOLIX.exe"), QStringLiteral("ZOLIXShell.exe"),
                                                 QStringLiteral("Qt6Core.dll"),
                                                 QStringLiteral("platforms/qwindows.dll")}
                                  << true;
    QTest::newRow("no shell") << QStringList{QStringLiteral("ZOLIX.exe"), QStringLiteral("Qt6Core.dll")} << false;
    QTest::newRow("empty folder") << QStringList() << false;
}

void TestZolcatMedium::mkcdTakesTheNamedWindowsPrograms()
{
    QFETCH(QStringList, windowsFiles);
    QFETCH(bool, accepted);
    QTemporaryDir tools, sources, windows, dest;
    const QString program = toolFolderWithZolcat(tools.path(), true);
    QVERIFY(!program.isEmpty());
    // The platforms folder is made in every row so the nested file can be written.
    QVERIFY(QDir(windows.path()).mkpath(QStringLiteral("platforms")));
    for (const QString &name : windowsFiles)
        QVERIFY(writeFile(windows.filePath(name), name.toUtf8()));
    const QString zol = saveCatalogue(sources.filePath(QStringLiteral("Mine.zol")), [](Catalogue &c) {
        add(c, TableKind::Games, QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2"));
    });

    const Ran r = runProgram(program,
                                {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"),
                                 dest.path(), QStringLiteral("--windows"), windows.path()});
    // A refused folder gives exit 1 with the folder named, and AutoRun.inf is never written, so
    // nothing of the medium is built.
    if (!accepted) {
        QCOMPARE(r.code, 1);
        QCOMPARE(QString::fromLocal8Bit(r.err),
                 QStringLiteral("zolcat: %1 does not hold the Windows programs ZOLIX.exe and ZOLIXShell.exe.\n")
                     .arg(QDir::toNativeSeparators(windows.path())));
        QVERIFY(!QFile::exists(dest.filePath(QStringLiteral("AutoRun.inf"))));
        return;
    }
    QVERIFY2(r.code == 0, r.err.constData());
    // The medium starts on Windows too, so the note about Linux goes.
    QVERIFY2(!r.out.contains("Linux only"), r.out.constData());
    // Each Windows file lands at the same relative path in the destination, platforms/qwindows.dll
    // included.
    for (const QString &name : windowsFiles)
        QCOMPARE(readAll(dest.filePath(name)), name.toUtf8());
}

// A symbolic link stands where AutoRun.inf goes, pointing at a file outside the destination.
void TestZolcatMedium::mkcdSaysWhichLinksItReplaced()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights of their own on Windows");
#else
    QTemporaryDir tools, dest, outside;
    const QString program = toolFolderWithZolcat(tools.path(), true);
    QVERIFY(!program.isEmpty());
    const QString zol = saveCatalogue(QDir(tools.path()).filePath(QStringLiteral("cd.zol")), [](Catalogue &c) {
        add(c, TableKind::Games, QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2"));
    });
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "secret");
    const QString inf = dest.filePath(QStringLiteral("AutoRun.inf"));
    QVERIFY(QFile::link(secret, inf));
    const Ran r = runProgram(
        program, {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"), dest.path()});
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY2(
        r.err.contains("a link stood at " + QFile::encodeName(QDir::toNativeSeparators(inf)) + " and was replaced"),
        r.err.constData());
    // The file the link pointed at keeps its contents; a plain AutoRun.inf now stands in the
    // link's place.
    QCOMPARE(readAll(secret), QByteArray("secret"));
    QVERIFY(!QFileInfo(inf).isSymLink());
    QVERIFY(readAll(inf).startsWith("[Autorun]\r"));
#endif
}

// The destination does not exist, and --subdir ZOLIX asks for a subfolder inside it.
void TestZolcatMedium::mkcdMakesAMissingDestination()
{
    QTemporaryDir tools, base;
    const QString program = toolFolderWithZolcat(tools.path(), true);
    QVERIFY(!program.isEmpty());
    const QString zol = saveCatalogue(QDir(tools.path()).filePath(QStringLiteral("cd.zol")), [](Catalogue &c) {
        add(c, TableKind::Games, QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2"));
    });
    const QString dest = base.filePath(QStringLiteral("new/disc"));
    const Ran r = runProgram(program,
                                {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), zol, QStringLiteral("--dest"),
                                 dest, QStringLiteral("--subdir"), QStringLiteral("ZOLIX")});
    QVERIFY2(r.code == 0, r.err.constData());
    QVERIFY(QFileInfo(QDir(dest).filePath(QStringLiteral("AutoRun.inf"))).isFile());
    // The catalogue is copied into the subfolder of the newly made destination.
    QCOMPARE(readAll(QDir(dest).filePath(QStringLiteral("ZOLIX/cd.zol"))), readAll(zol));
}

// mkcd without --catalogue, mkcd without --dest, and list without a file each give exit 2.
void TestZolcatMedium::mkcdUsage()
{
    QCOMPARE(zolcat({QStringLiteral("mkcd"), QStringLiteral("--dest"), QStringLiteral("/tmp")}).code, 2);
    QCOMPARE(zolcat({QStringLiteral("mkcd"), QStringLiteral("--catalogue"), QStringLiteral("a.zol")}).code, 2);
    QCOMPARE(zolcat({QStringLiteral("list")}).code, 2);
}

QTEST_GUILESS_MAIN(TestZolcatMedium)
#include "tst_zolcat_medium.moc"
