// The Windows programs (built by scripts/build-windows.sh) under Wine, in a private Wine folder
// and a private X server: the menu opens a medium, the launcher starts it as AutoRun.inf says,
// the archives unpack, and zolcat.exe reads a catalogue as the Linux zolcat does.
#include "tests/support/TestFiles.h"
#include "tests/windows/WineKit.h"

#include <QColor>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using zolix::test::readAll;
using zolix::test::writeFile;
using Result = zolix::test::RunResult;
using zolix::test::WinePrefix;

namespace {

// Runs the Windows builds of the ZOLIX programs under Wine, each against the Linux build or a
// fixed picture, inside one private Xvfb display and one private Wine folder. initTestCase must
// run first: it starts the X server, makes the Wine folder, builds a catalogue and a medium with
// the Linux zolcat, and finds the shell folder from AutoRun.inf. Every later test reads the state
// it leaves in the m_ members. Window tests drive the programs with xdotool and read the screen
// with ImageMagick's import. cleanupTestCase ends Wine before the X server.
const QString LinuxBin = QStringLiteral(ZOLIX_BIN_DIR);
const QString WindowsBin = QStringLiteral(ZOLIX_WINDOWS_BIN);
const QString Fixtures = QStringLiteral(ZOLIX_FIXTURES_DIR);
// The colour of the first row's picture: the menu shows it once the catalogue is read.
const QColor PictureColour(200, 60, 40);

// The pixels of a picture that have the colour, give or take what scaling blends in.
int pixelsOf(const QImage &image, const QColor &colour)
{
    // A pixel counts when each channel is within 7 of the colour: for PictureColour (200,60,40),
    // (205,55,46) counts but (208,60,40) does not, since 208-200 is 8.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8
                && qAbs(c.blue() - colour.blue()) < 8)
                ++count;
        }
    }
    return count;
}

// A tree the Linux unpack made, as the Windows one makes it: a link there is a copy here of the
// file it leads to.
QStringList asOnWindows(const QStringList &tree, const QString &root)
{
    // Example: "l docs/now -> old.txt" becomes "f docs/now 12" when old.txt holds 12 bytes; every
    // other line passes through unchanged.
    QStringList out;
    for (const QString &line : tree) {
        if (!line.startsWith(QLatin1String("l "))) {
            out << line;
            continue;
        }
        // Keeps the text before " -> ", the link's path relative to root.
        const QString relative = line.mid(2).section(QStringLiteral(" -> "), 0, 0);
        // QFileInfo::size follows the link, so the size given is that of the file the link leads
        // to.
        out << QStringLiteral("f %1 %2").arg(relative).arg(QFileInfo(QDir(root).filePath(relative)).size());
    }
    // Sorted again, so a former "l" line falls among the "f" lines just as a real file of that
    // name would.
    out.sort();
    return out;
}

QByteArray unixLines(QByteArray text)
{
    // Windows programs end lines with CR LF, so this turns them into LF before the output is
    // compared byte for byte with the Linux output.
    return text.replace("\r\n", "\n");
}

// The lamp's green, as the free-space lamp shows it when the program fits.
int limePixels(const QImage &image)
{
    // Strict bounds: green above 230 with red and blue below 40, so near-white or yellow pixels
    // are not counted.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 230 && c.red() < 40 && c.blue() < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

// The slots run in their declared order, and each test uses the X display, the Wine folder, the
// catalogue and the medium set up by initTestCase.
class TestWine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shellShowsTheCatalogue();
    void launcherStartsTheShellAsAutoRunSays();
    void launcherNamesWhatIsMissing();
    void zolcatDumpAgreesWithLinux();
    void windowsBuildsTheWindowsHalfOfTheMedium();
    void archivesUnpack_data();
    void archivesUnpack();
    void installUnpacksIntoTheFolder_data();
    void installUnpacksIntoTheFolder();
    void editorSavesAsTheLinuxEditorDoes();

private:
    // The prefix's environment: WINEPREFIX and DISPLAY are set for this test's folder and display,
    // and the ZOLIX_ variables are removed.
    QProcessEnvironment wineEnvironment() const { return m_wine->environment(); }
    // xdotool on the test's X server; its standard output.
    QString xdotool(const QStringList &args) const
    {
        // The system environment pointed at the private display, so xdotool never touches the
        // user's own screen.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return QString::fromLocal8Bit(zolix::test::runProgram(QStringLiteral("xdotool"), args, env, {}, 30000).out)
            .trimmed();
    }
    // The first window whose title holds name, or empty.
    QString windowNamed(const QString &name) const
    {
        // --onlyvisible can list several window ids, one per line, and only the first is kept.
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
            .section(QLatin1Char('\n'), 0, 0);
    }
    // Takes a whole-screen shot of the private display; when import fails, the QImage is null, so
    // pixel counts are 0 and a QTRY loop keeps trying.
    QImage screen() const
    {
        // The same file is overwritten on each call, so only the latest shot is kept.
        const QString shot = m_work.filePath(QStringLiteral("screen.png"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        zolix::test::runProgram(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot},
                                env, {}, 30000);
        return QImage(shot);
    }
    // Runs exe under this test's Wine folder and waits for it, using runProgram's default timeout
    // of 180 seconds.
    Result wine(const QString &exe, const QStringList &args, const QProcessEnvironment &env,
                const QString &workingDir = {}) const
    {
        return m_wine->run(exe, args, env, workingDir);
    }
    // Runs a Linux program directly, in the current working directory.
    static Result run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
    {
        return zolix::test::runProgram(program, args, env);
    }

    // Holds the Wine folder, the Xvfb log, the screenshots, cd.json, the catalogue and the medium;
    // all of it goes when the test object is destroyed.
    QTemporaryDir m_work;
    // A pointer because it can only be made once m_display is known; cleanupTestCase resets it
    // first so its destructor ends wineserver while the X server still runs.
    std::unique_ptr<WinePrefix> m_wine;
    QProcess m_server;
    // The display name as ":N", taken from the number Xvfb reports.
    QString m_display;
    QString m_catalogue;
    QString m_medium;
    // The folder holding the launcher that AutoRun.inf's open= line names; the shell tests run
    // from there.
    QString m_shellFolder;
};

void TestWine::initTestCase()
{
    // Each program the tests need is checked up front, so a missing build fails here with its name
    // instead of in some later test.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QVERIFY2(!xvfb.isEmpty(), "Xvfb is not installed (Debian package xvfb)");
    for (const char *exe : {"ZOLIX.exe", "ZOLIXShell.exe", "ZOLIXMaker.exe", "zolcat.exe"})
        QVERIFY2(QFileInfo(WindowsBin + QLatin1Char('/') + QLatin1String(exe)).isFile(), exe);
    QVERIFY(m_work.isValid());

    // A private X server on a free display, and a private Wine folder made inside it.
    m_server.setStandardErrorFile(m_work.filePath(QStringLiteral("xvfb.log")));
    // -displayfd 1 makes Xvfb pick a free display and write its number and a newline to standard
    // output, so parallel runs never clash over a display.
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY2(m_server.waitForStarted(10000), qPrintable(m_server.errorString()));
    QByteArray number;
    // Reads until a newline arrives, the server exits, or 20 seconds pass without output; e.g.
    // "99\n" gives m_display ":99".
    while (!number.contains('\n') && m_server.state() == QProcess::Running && m_server.waitForReadyRead(20000))
        number += m_server.readAllStandardOutput();
    QVERIFY2(number.contains('\n'), "Xvfb gave no display number");
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    // Made after the display is known, so windows from Wine programs open on the private X server.
    m_wine = std::make_unique<WinePrefix>(m_work.filePath(QStringLiteral("wine")), m_display);
    const QString error = m_wine->make();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // A catalogue made by the Linux zolcat, on a medium laid out as zolcat mkcd lays it out,
    // with the Windows programs where AutoRun.inf's open= line points.
    QImage picture(120, 84, QImage::Format_RGB32);
    // The first row's picture is a 120 by 84 block of PictureColour, which the shell tests later
    // look for on screen.
    picture.fill(PictureColour);
    QVERIFY(picture.save(m_work.filePath(QStringLiteral("racer.png"))));
    QVERIFY(writeFile(m_work.filePath(QStringLiteral("cd.json")),
                      R"({"music": false,
 "tables": {"games": [{"name": "Racer", "path": "\\GAMES\\RACER.ZIP", "size": "12", "category": "Car Racing",
                       "notes": "Fast laps", "run": "RACER.EXE", "picture": "racer.png"},
                      {"name": "Caff\u00e8 \u20ac 5", "path": "\\GAMES\\CAFFE.RAR", "size": "2", "category": "Puzzle"}],
            "utilities": [{"name": "Disk Tidy", "path": "\\UTIL\\TIDY.RAR", "size": "1", "category": "Disk Utility"}],
            "other": []}})"));
    // Both catalogue steps use the Linux zolcat, so the Windows programs are always tested against
    // Linux-made files.
    m_catalogue = m_work.filePath(QStringLiteral("RACERS.zol"));
    const QProcessEnvironment linux = QProcessEnvironment::systemEnvironment();
    Result made = run(LinuxBin + QStringLiteral("/zolcat"),
                      {QStringLiteral("build"), m_work.filePath(QStringLiteral("cd.json")), m_catalogue}, linux);
    QVERIFY2(made.code == 0, made.err.constData());
    m_medium = m_work.filePath(QStringLiteral("CD"));
    made = run(LinuxBin + QStringLiteral("/zolcat"),
               {QStringLiteral("mkcd"), QStringLiteral("--catalogue"), m_catalogue, QStringLiteral("--dest"), m_medium,
                QStringLiteral("--windows"), WindowsBin},
               linux);
    QVERIFY2(made.code == 0, made.err.constData());

    // The archives the first two rows name, where their catalogue paths lead from the disc's root.
    QVERIFY(QDir(m_medium).mkpath(QStringLiteral("GAMES")));
    // Only the ZIP and RAR archives of the games rows are copied; the utilities row's archive is
    // not placed on the medium.
    QVERIFY(QFile::copy(Fixtures + QStringLiteral("/normal.zip"), m_medium + QStringLiteral("/GAMES/RACER.ZIP")));
    QVERIFY(QFile::copy(Fixtures + QStringLiteral("/rar4-normal.rar"), m_medium + QStringLiteral("/GAMES/CAFFE.RAR")));

    // Its lines end with a bare carriage return, as Windows reads them.
    const QString autorun = QString::fromLatin1(readAll(m_medium + QStringLiteral("/AutoRun.inf")));
    // [\r\n] stands in for a line start because the lines end with a bare CR; the capture stops at
    // the first space, so only the program path is kept, e.g. "open=A\B.exe x" gives "A\B.exe".
    const QRegularExpressionMatch open =
        QRegularExpression(QStringLiteral("(?:^|[\\r\\n])open=([^ \\r\\n]+)")).match(autorun);
    QVERIFY2(open.hasMatch(), qPrintable(autorun));
    const QString launcher = QDir::fromNativeSeparators(open.captured(1));
    m_shellFolder = QFileInfo(m_medium + QLatin1Char('/') + launcher).absolutePath();
    // The shell must sit beside the launcher, since every shell test runs ZOLIXShell.exe from this
    // folder.
    QVERIFY2(QFileInfo(m_shellFolder + QStringLiteral("/ZOLIXShell.exe")).isFile(), qPrintable(m_shellFolder));
}

void TestWine::cleanupTestCase()
{
    // Ending the Wine folder first runs wineserver -k while the display still exists.
    m_wine.reset();
    if (m_server.state() != QProcess::NotRunning) {
        // Asks Xvfb to end, and kills it if it has not ended within 10 seconds.
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
}

void TestWine::shellShowsTheCatalogue()
{
    QProcessEnvironment env = wineEnvironment();
    // The first run only checks that the window was shown and that the program quits by itself,
    // printing "shown_ms=" to standard output.
    env.insert(QStringLiteral("ZOLIXSHELL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    const Result shown = wine(m_shellFolder + QStringLiteral("/ZOLIXShell.exe"), {}, env, m_shellFolder);
    QVERIFY2(shown.code == 0, shown.err.constData());
    QVERIFY2(shown.out.contains("shown_ms="), shown.out.constData());

    // What the window shows: the first row's picture, read from the catalogue.
    const QString shot = m_work.filePath(QStringLiteral("shell.png"));
    env.remove(QStringLiteral("ZOLIXSHELL_QUIT_WHEN_SHOWN"));
    // The path is given in Windows form (Z:\...), because the shell under Wine reads it as a
    // Windows path.
    env.insert(QStringLiteral("ZOLIXSHELL_SCREENSHOT"), WinePrefix::windowsPath(shot));
    const Result pictured = wine(m_shellFolder + QStringLiteral("/ZOLIXShell.exe"), {}, env, m_shellFolder);
    QVERIFY2(pictured.code == 0, pictured.err.constData());
    const QImage image(shot);
    QVERIFY2(!image.isNull(), qPrintable(shot));
    // The threshold is 14000 pixels, more than the 10080 of the 120 by 84 picture, so the shell
    // must show the picture scaled up for this to pass.
    QVERIFY2(pixelsOf(image, PictureColour) > 200 * 140 / 2,
             qPrintable(QString::number(pixelsOf(image, PictureColour))));
}

void TestWine::launcherStartsTheShellAsAutoRunSays()
{
    // As Windows runs the open= line: the program and its arguments, in the medium's root.
    // Its lines end with a bare carriage return, as Windows reads them.
    const QString autorun = QString::fromLatin1(readAll(m_medium + QStringLiteral("/AutoRun.inf")));
    const QRegularExpressionMatch open =
        QRegularExpression(QStringLiteral("(?:^|[\\r\\n])open=([^\\r\\n]+)")).match(autorun);
    QVERIFY(open.hasMatch());
    // Splits on spaces: the first word is the program, and the rest are its arguments, passed
    // unchanged.
    QStringList line = open.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString program = m_medium + QLatin1Char('/') + QDir::fromNativeSeparators(line.takeFirst());

    const QString shot = m_work.filePath(QStringLiteral("launched.png"));
    QProcessEnvironment env = wineEnvironment();
    env.insert(QStringLiteral("ZOLIXSHELL_SCREENSHOT"), WinePrefix::windowsPath(shot));
    env.insert(QStringLiteral("ZOLIX_LAUNCHER_NO_BOX"), QStringLiteral("1"));
    // Runs in the medium's root, as Windows runs an AutoRun open= line.
    const Result started = wine(program, line, env, m_medium);
    QVERIFY2(started.code == 0, started.err.constData());
    const QImage image(shot);
    QVERIFY2(!image.isNull(), "the launcher did not start the shell");
    // Passing means the launcher started the shell, which then found and showed the catalogue's
    // first picture.
    QVERIFY(pixelsOf(image, PictureColour) > 200 * 140 / 2);
}

void TestWine::launcherNamesWhatIsMissing()
{
    // The medium without the Qt library the shell needs most.
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    // Only the .exe and .dll files at the folder's top are copied, so subfolders such as platforms
    // are not present in the copy.
    for (const QString &name : QDir(m_shellFolder).entryList({QStringLiteral("*.exe"), QStringLiteral("*.dll")}))
        QVERIFY(QFile::copy(m_shellFolder + QLatin1Char('/') + name, copy.filePath(name)));
    // Removing Qt6Core.dll leaves the shell unable to load, which is the case under test.
    QVERIFY(QFile::remove(copy.filePath(QStringLiteral("Qt6Core.dll"))));

    QProcessEnvironment env = wineEnvironment();
    env.insert(QStringLiteral("ZOLIX_LAUNCHER_NO_BOX"), QStringLiteral("1"));
    const Result failed = wine(copy.filePath(QStringLiteral("ZOLIX.exe")), {QStringLiteral("ita")}, env, copy.path());
    // With the "ita" argument the launcher is expected to exit with 127 and name the missing
    // library in Italian on standard error.
    QCOMPARE(failed.code, 127);
    QVERIFY2(failed.err.contains("manca la libreria Qt6Core.dll"), failed.err.constData());
}

void TestWine::zolcatDumpAgreesWithLinux()
{
    const Result linux = run(LinuxBin + QStringLiteral("/zolcat"), {QStringLiteral("dump"), m_catalogue},
                             QProcessEnvironment::systemEnvironment());
    QVERIFY2(linux.code == 0, linux.err.constData());
    const Result windows = wine(WindowsBin + QStringLiteral("/zolcat.exe"), {QStringLiteral("dump"), m_catalogue},
                                wineEnvironment());
    QVERIFY2(windows.code == 0, windows.err.constData());
    // The dump must hold the UTF-8 bytes of the second row's name, so the comparison below also
    // covers non-ASCII text.
    QVERIFY(linux.out.contains("Caff\xc3\xa8 \xe2\x82\xac 5"));
    QCOMPARE(unixLines(windows.out), linux.out);
}

void TestWine::windowsBuildsTheWindowsHalfOfTheMedium()
{
    // zolcat.exe builds with the editor's builder: from Windows, the programs beside it go
    // where AutoRun.inf points, byte for byte as a medium made on Linux carries them.
    const QString made = m_work.filePath(QStringLiteral("from-windows"));
    // No --windows folder is given: the Windows zolcat takes the programs from beside itself.
    const Result windows = wine(WindowsBin + QStringLiteral("/zolcat.exe"),
                                {QStringLiteral("mkcd"), QStringLiteral("--catalogue"),
                                 WinePrefix::windowsPath(m_catalogue), QStringLiteral("--dest"),
                                 WinePrefix::windowsPath(made)},
                                wineEnvironment());
    QVERIFY2(windows.code == 0, windows.err.constData());
    QStringList files;
    QDirIterator it(made, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Each file made from Windows must match, byte for byte, the file at the same relative
        // path on the Linux-made medium; extra files on the medium, such as the GAMES archives,
        // are not checked.
        const QString file = it.next();
        const QString relative = QDir(made).relativeFilePath(file);
        files << relative;
        QVERIFY2(readAll(file) == readAll(m_medium + QLatin1Char('/') + relative), qPrintable(relative));
    }
    // Passing needs these files too, so an empty or partial result cannot pass just by matching
    // nothing.
    for (const char *expected :
         {"AutoRun.inf", "RACERS.zol", "ZOLIX.exe", "ZOLIXShell.exe", "Qt6Widgets.dll", "platforms/qwindows.dll"})
        QVERIFY2(files.contains(QLatin1String(expected)), expected);
}

void TestWine::archivesUnpack_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("ZIP") << QStringLiteral("normal.zip");
    QTest::newRow("RAR 4") << QStringLiteral("rar4-normal.rar");
    QTest::newRow("RAR 5") << QStringLiteral("rar5-multi.rar");
}

void TestWine::archivesUnpack()
{
    QFETCH(QString, archive);
    QTemporaryDir linuxOut, windowsOut;
    QVERIFY(linuxOut.isValid() && windowsOut.isValid());
    const QString source = Fixtures + QLatin1Char('/') + archive;
    const Result linux = run(LinuxBin + QStringLiteral("/zolcat"), {QStringLiteral("unpack"), source, linuxOut.path()},
                             QProcessEnvironment::systemEnvironment());
    QVERIFY2(linux.code == 0, linux.err.constData());
    const Result windows = wine(WindowsBin + QStringLiteral("/zolcat.exe"),
                                {QStringLiteral("unpack"), source, windowsOut.path()}, wineEnvironment());
    QVERIFY2(windows.code == 0, windows.err.constData());
    const QStringList expected = asOnWindows(zolix::test::treeOf(linuxOut.path()), linuxOut.path());
    // At least two entries, so an unpack that yields almost nothing cannot pass by matching an
    // equally empty Linux result.
    QVERIFY(expected.size() >= 2);
    // The Linux tree is adjusted by asOnWindows, because the Windows unpack makes a copy where
    // Linux makes a link.
    QCOMPARE(zolix::test::treeOf(windowsOut.path()), expected);
}

void TestWine::installUnpacksIntoTheFolder_data()
{
    // row is how many Down presses come before Return: 0 picks the first row (ZIP) and 1 the
    // second (RAR).
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("archive");
    QTest::newRow("ZIP") << 0 << QStringLiteral("normal.zip");
    QTest::newRow("RAR") << 1 << QStringLiteral("rar4-normal.rar");
}

void TestWine::installUnpacksIntoTheFolder()
{
    QFETCH(int, row);
    QFETCH(QString, archive);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (Debian package xdotool)");
    // What the archive holds, unpacked by the Linux zolcat.
    QTemporaryDir expected;
    QVERIFY(expected.isValid());
    const Result linux = run(LinuxBin + QStringLiteral("/zolcat"),
                             {QStringLiteral("unpack"), Fixtures + QLatin1Char('/') + archive, expected.path()},
                             QProcessEnvironment::systemEnvironment());
    QVERIFY2(linux.code == 0, linux.err.constData());
    const QStringList tree = asOnWindows(zolix::test::treeOf(expected.path()), expected.path());
    QVERIFY(!tree.isEmpty());
    // The shell's first destination is the user's own folder: nothing of the archive there yet.
    const QString home = m_wine->home();
    QVERIFY2(!home.isEmpty(), "the Wine folder has no user folder");
    // Each top-level entry of the archive is removed from the user's folder, so files left by an
    // earlier row or run cannot satisfy arrived() early.
    for (const QString &top : QDir(expected.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QFileInfo there(QDir(home).filePath(top));
        if (there.isDir())
            QVERIFY(QDir(there.filePath()).removeRecursively());
        else if (there.exists())
            QVERIFY(QFile::remove(there.filePath()));
    }

    QProcess shell;
    m_wine->start(shell, m_shellFolder + QStringLiteral("/ZOLIXShell.exe"), {}, wineEnvironment(), m_shellFolder);
    QVERIFY2(shell.waitForStarted(20000), qPrintable(shell.errorString()));
    // Runs even when a check below fails, ending every Wine program so the shell window cannot
    // linger into the next row or test.
    const auto endShell = qScopeGuard([this, &shell] {
        m_wine->endAll();
        shell.waitForFinished(30000);
    });
    QString window;
    // Up to 180 seconds, since the first start of a program under Wine can be slow.
    QTRY_VERIFY_WITH_TIMEOUT(!(window = windowNamed(QStringLiteral("Tarvo ZOLIX"))).isEmpty(), 180000);
    // The lamp lights: the program fits in the user's folder.
    QTRY_VERIFY_WITH_TIMEOUT(limePixels(screen()) > 20, 30000);

    // The focus is set before the keys are sent, so the keys reach the shell's list.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    for (int i = 0; i < row; ++i)
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("Down")});
    xdotool({QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("Return")});

    // Every file of the archive arrives whole in the folder.
    const auto arrived = [&] {
        // A "d" line needs a folder at that path; any other line needs a file whose size equals
        // the third field, so a file still being written does not count.
        for (const QString &line : tree) {
            const QString kind = line.section(QLatin1Char(' '), 0, 0);
            const QString relative = line.section(QLatin1Char(' '), 1, 1);
            const QFileInfo info(QDir(home).filePath(relative));
            if (kind == QLatin1String("d")
                    ? !info.isDir()
                    : (!info.isFile() || info.size() != line.section(QLatin1Char(' '), 2).toLongLong()))
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(arrived(), 120000);
}

void TestWine::editorSavesAsTheLinuxEditorDoes()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (Debian package xdotool)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Two separate copies, so each editor saves its own file and the two results can be compared.
    const QString forLinux = dir.filePath(QStringLiteral("linux/RACERS.zol"));
    const QString forWindows = dir.filePath(QStringLiteral("windows/RACERS.zol"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("linux")) && QDir(dir.path()).mkpath(QStringLiteral("windows")));
    // Both copies get an old modification time, so a save shows up as a change in that time.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    for (const QString &copy : {forLinux, forWindows}) {
        QVERIFY(QFile::copy(m_catalogue, copy));
        QFile file(copy);
        // The file is opened only so setFileTime can be called; its content stays unchanged.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    // Each editor opens its copy, and Ctrl+S saves it where it came from: the save dialog offers
    // the file's own name, Return takes it, and Return again answers "File Exists: Overwrite?"
    // with its default, Yes.
    const auto saveWith = [&](QProcess &editor, const QString &file) {
        // Killing the editor on every path out of the lambda keeps a failed save from leaving a
        // window open for the next editor.
        const auto end = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished(30000);
        });
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = windowNamed(QStringLiteral("RACERS"))).isEmpty(), 180000);
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
        // Waits for the save dialog before Return is pressed, so the first Return cannot reach the
        // main window.
        QTRY_VERIFY_WITH_TIMEOUT(!windowNamed(QStringLiteral("Save ZOL file")).isEmpty(), 60000);
        QDeadlineTimer patience(60000);
        // Return is sent every 1.5 seconds until the time changes or 60 seconds pass; this covers
        // both the dialog and the overwrite question without waiting for each one separately.
        while (QFileInfo(file).lastModified().toUTC() == old && !patience.hasExpired()) {
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            QTest::qWait(1500);
        }
        QVERIFY(QFileInfo(file).lastModified().toUTC() != old);
    };

    QProcess linuxEditor;
    QProcessEnvironment linuxEnv = QProcessEnvironment::systemEnvironment();
    linuxEnv.insert(QStringLiteral("DISPLAY"), m_display);
    // Forces the X11 platform on the private display, so the Linux editor cannot open on Wayland
    // or any other screen.
    linuxEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    linuxEditor.setProcessEnvironment(linuxEnv);
    linuxEditor.start(LinuxBin + QStringLiteral("/ZOLIXMaker"), {forLinux});
    QVERIFY2(linuxEditor.waitForStarted(20000), qPrintable(linuxEditor.errorString()));
    saveWith(linuxEditor, forLinux);
    // A failed QVERIFY inside saveWith returns only from the lambda, so the test itself has to
    // stop here.
    if (QTest::currentTestFailed())
        return;

    QProcess windowsEditor;
    m_wine->start(windowsEditor, WindowsBin + QStringLiteral("/ZOLIXMaker.exe"), {WinePrefix::windowsPath(forWindows)},
                  wineEnvironment());
    QVERIFY2(windowsEditor.waitForStarted(20000), qPrintable(windowsEditor.errorString()));
    // Killing the QProcess ends only the process that started wine, so the whole Wine folder is
    // also ended on the way out.
    const auto endEditor = qScopeGuard([this] { m_wine->endAll(); });
    saveWith(windowsEditor, forWindows);
    if (QTest::currentTestFailed())
        return;

    const QByteArray saved = readAll(forLinux);
    QVERIFY(!saved.isEmpty());
    // The Windows save must equal the Linux save byte for byte; the empty check keeps two empty
    // files from passing.
    QCOMPARE(readAll(forWindows), saved);
}

QTEST_GUILESS_MAIN(TestWine)
#include "tst_wine.moc"
