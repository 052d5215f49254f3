// The medium builder's files and copies, and the CD list's rows and text layout.
#include "catalogue/CdList.h"
#include "medium/MediumBuilder.h"
#include "catalogue/MediumLayout.h"
#include "tests/support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace zolix;
using namespace zolix::medium;
using zolix::test::readAll;
using zolix::test::writeFile;

namespace {

// Every file and folder below folder with its kind, permissions and bytes, in one text: equal
// before and after means nothing there was touched.
QByteArray treeHash(const QString &folder)
{
    QStringList lines;
    // Hidden and system entries count too; links to folders are listed but not entered, since
    // FollowSymlinks is not given.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString line = QDir(folder).relativeFilePath(info.filePath()) + QLatin1Char(' ')
            + QString::number(int(info.permissions()), 16);
        // A link is recorded by its target, not by the bytes it leads to.
        if (info.isSymLink())
            line += QStringLiteral(" link ") + info.symLinkTarget();
        else if (info.isFile())
            line += QLatin1Char(' ')
                + QString::fromLatin1(QCryptographicHash::hash(readAll(info.filePath()), QCryptographicHash::Sha256).toHex());
        lines << line;
    }
    // Sorted, so the text does not depend on the order in which the iterator walks.
    lines.sort();
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// Names of the files and folders directly in folder, sorted; hidden ones are not listed.
QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A catalogue row with name, category and size; Path is set to "\X\<name>.ZIP", and no test here
// checks it.
ProgramEntry entry(const QString &name, const QString &category, const QString &size)
{
    ProgramEntry e;
    e.setCell(Name, name);
    e.setCell(Category, category);
    e.setCell(SizeMB, size);
    e.setCell(Path, QStringLiteral("\\X\\") + name + QStringLiteral(".ZIP"));
    return e;
}

// A catalogue as the shell holds it: the listed tables carry exactly the given entries.
Catalogue catalogueWith(const QList<ProgramEntry> &games, const QList<ProgramEntry> &utilities,
                        const QList<ProgramEntry> &other)
{
    // An unbounded catalogue emptied for reading; appendRowWithPicture then adds each entry to the
    // table of its kind with an empty picture.
    Catalogue c(CatalogueTable::Unbounded);
    c.emptyForReading();
    const std::array<QList<ProgramEntry>, 3> tables{games, utilities, other};
    for (const TableKind kind : AllTableKinds) {
        // tableIndex picks the slot in tables for each kind, so games, utilities and other each
        // fill their own table.
        for (const ProgramEntry &e : tables[tableIndex(kind)])
            (void)c.appendRowWithPicture(kind, e, PreviewImage()); // an unbounded table takes every row
    }
    c.ensureOneRow();
    return c;
}

using Listed = std::array<bool, 3>;
using WidthList = std::array<int, 3>;

} // namespace

// Checks MediumBuilder's start files, copies and results against temporary folders, and CdList's
// rows, widths and bytes.
class TestBuilder : public QObject
{
    Q_OBJECT

private slots:
    void autorunInf_data();
    void autorunInf();
    void autorunShStartsLauncherFromItsFolder_data();
    void autorunShStartsLauncherFromItsFolder();
    void autorunShNeedsNoExecuteBits();
    void autorunShShowsWhatIsMissing();
    void copiesTheRuntime();
    void windowsProgramsBesideAreCopied_data();
    void windowsProgramsBesideAreCopied();
    void copiesUnderTheirNames();
    void pictureKeepsItsExtension_data();
    void pictureKeepsItsExtension();
    void missingLauncherAndShellAreReported();
    void missingOptionalFilesAreSkipped();
    void destinationIsToolFolder_data();
    void destinationIsToolFolder();
    void unwritableDestination();
    void linksInTheDestinationAreReplaced_data();
    void linksInTheDestinationAreReplaced();
    void subdirectoryOutsideTheRootIsRefused();

    void listRows_data();
    void listRows();
    void listText();
    void listTextIs1252();

private:
    // A tool folder holding a launcher and a shell with recognisable bytes.
    void makeTools(const QString &folder);
};

void TestBuilder::autorunInf_data()
{
    QTest::addColumn<QString>("subdir");
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("normalised");

    // Lines end in a lone carriage return; a root subdir of "\" names the launcher as \ZOLIX.exe.
    QTest::newRow("defaults") << "\\" << false << "" << QByteArray("[Autorun]\ropen=\\ZOLIX.exe\r") << "\\";
    // A subdir without a final back-slash gets one, and the launcher path then has no leading
    // back-slash.
    QTest::newRow("subdir gets its back-slash")
        << "SHELL" << false << "" << QByteArray("[Autorun]\ropen=SHELL\\ZOLIX.exe\r") << "SHELL\\";
    QTest::newRow("subdir already ended")
        << "CD\\SHELL\\" << false << "" << QByteArray("[Autorun]\ropen=CD\\SHELL\\ZOLIX.exe\r") << "CD\\SHELL\\";
    // An empty subdir counts as the root and is normalised to "\".
    QTest::newRow("empty subdir is the root")
        << "" << false << "" << QByteArray("[Autorun]\ropen=\\ZOLIX.exe\r") << "\\";
    // italian adds " ita" to the open= line; only the icon's file name is kept, placed in the
    // medium folder.
    QTest::newRow("italian with icon") << "\\" << true << "C:\\ART\\DISC.ICO"
                                       << QByteArray("[Autorun]\ropen=\\ZOLIX.exe ita\ricon=\\DISC.ICO\r") << "\\";
    // A Unix icon path works too, and the name keeps its case.
    QTest::newRow("icon under subdir, unix path")
        << "SHELL" << false << "/home/u/art/disc.ico"
        << QByteArray("[Autorun]\ropen=SHELL\\ZOLIX.exe\ricon=SHELL\\disc.ico\r") << "SHELL\\";
    // The icon line is written even when the file does not exist.
    QTest::newRow("icon that does not exist still named")
        << "\\" << false << "/no/such/folder/NONE.ICO" << QByteArray("[Autorun]\ropen=\\ZOLIX.exe\ricon=\\NONE.ICO\r")
        << "\\";
}

void TestBuilder::autorunInf()
{
    QFETCH(QString, subdir);
    QFETCH(bool, italian);
    QFETCH(QString, icon);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, normalised);

    QString s;
    // s receives the normalised subdir, compared with the last column.
    const QByteArray got = MediumBuilder::autorunInf(subdir, italian, icon, &s);
    QCOMPARE(got, bytes);
    QCOMPARE(s, normalised);
    QVERIFY(!got.contains('\n'));
    // The defaults row also checks the length: "[Autorun]" 9, CR 1, "open=" 5, "\ZOLIX.exe" 10, CR
    // 1, making 26.
    if (QByteArray(QTest::currentDataTag()) == "defaults")
        QCOMPARE(got.size(), 26);
}

void TestBuilder::autorunShStartsLauncherFromItsFolder_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("subdir");   // as typed in the dialog
    QTest::addColumn<QString>("launcher"); // where the launcher lies, below the script's folder
    QTest::newRow("english") << false << ""
                             << "\\"
                             << "";
    QTest::newRow("italian") << true << "ita"
                             << "\\"
                             << "";
    // The script follows AutoRun.inf's open= line into the subdirectory.
    QTest::newRow("subdirectory") << false << ""
                                  << "SHELL"
                                  << "SHELL";
    QTest::newRow("rooted, two levels") << true << "ita"
                                        << "\\MENU\\SHELL\\"
                                        << "MENU/SHELL";
    // A quote and a space in the folder name must survive the script's quoting.
    QTest::newRow("quote and space") << false << ""
                                     << "It's mine"
                                     << "It's mine";
}

void TestBuilder::autorunShStartsLauncherFromItsFolder()
{
#ifdef Q_OS_WIN
    QSKIP("autorun.sh is written for the desktops outside Windows");
#else
    QFETCH(bool, italian);
    QFETCH(QString, arguments);
    QFETCH(QString, subdir);
    QFETCH(QString, launcher);

    const QByteArray script = MediumBuilder::autorunSh(subdir, italian);
    QVERIFY(script.startsWith("#!/bin/sh\n"));

    // A stand-in launcher records which medium it was given and its arguments.
    QTemporaryDir medium;
    QTemporaryDir elsewhere;
    QVERIFY(medium.isValid() && elsewhere.isValid());
    if (!launcher.isEmpty())
        QVERIFY(QDir(medium.path()).mkpath(launcher));
    // A launcher at the medium's root would be the wrong one when a subdirectory is named.
    if (!launcher.isEmpty()) {
        const QString decoy = medium.filePath(QStringLiteral("ZOLIX"));
        // The decoy exits 3, so starting it instead of the launcher in the subdirectory shows up
        // as a wrong code.
        writeFile(decoy, "#!/bin/sh\nexit 3\n");
        QFile::setPermissions(decoy, QFile::permissions(decoy) | QFile::ExeOwner);
    }
    const QString fake = QDir(medium.filePath(launcher)).filePath(QStringLiteral("ZOLIX"));
    writeFile(fake, "#!/bin/sh\necho \"$ZOLIX_MEDIUM|$*\" > \"$(dirname \"$0\")/started.txt\"\nexit 7\n");
    QFile::setPermissions(fake, QFile::permissions(fake) | QFile::ExeOwner);
    // The script looks for the shell before it starts anything; here it is a stand-in too.
    QVERIFY(QDir(medium.filePath(launcher)).mkpath(QStringLiteral("runtime")));
    writeFile(QDir(medium.filePath(launcher)).filePath(QStringLiteral("runtime/ZOLIXShell")), "shell");
    writeFile(medium.filePath(QStringLiteral("autorun.sh")), script);

    QProcess sh;
    // Started from another folder, so the script has to find the launcher from its own path.
    sh.setWorkingDirectory(elsewhere.path());
    sh.start(QStringLiteral("/bin/sh"), {medium.filePath(QStringLiteral("autorun.sh"))});
    QVERIFY(sh.waitForFinished(10000));
    // 7 comes through: the script ends with the launcher's code.
    QCOMPARE(sh.exitCode(), 7);
    // The launcher's folder is the medium the shell is told of.
    const QString folder = QDir(medium.filePath(launcher)).filePath(QStringLiteral("started.txt"));
    const QString started = QString::fromLocal8Bit(readAll(folder));
    // ZOLIX_MEDIUM is the launcher's folder with links resolved, and the arguments are "ita" only
    // for Italian.
    QCOMPARE(started.trimmed(),
             QFileInfo(medium.filePath(launcher)).canonicalFilePath() + QLatin1Char('|') + arguments);
#endif
}

void TestBuilder::autorunShNeedsNoExecuteBits()
{
#ifndef Q_OS_LINUX
    QSKIP("runs the programs through the dynamic loader of Linux");
#else
    // The real launcher; as the "shell" a program that prints its environment, so that the
    // launcher's hand-over shows. Not one file carries an execute bit.
    QTemporaryDir medium, elsewhere;
    QVERIFY(medium.isValid() && elsewhere.isValid());
    const QDir dir(medium.path());
    QVERIFY(dir.mkdir(MediumLayout::runtimeFolderName()));
    QVERIFY(QFile::copy(QStringLiteral(ZOLIX_BIN_DIR "/ZOLIX"), dir.filePath(QStringLiteral("ZOLIX"))));
    // env in place of the shell prints the environment it was given, including whatever the
    // launcher set.
    QVERIFY(QFile::copy(QStringLiteral("/usr/bin/env"), dir.filePath(QStringLiteral("runtime/ZOLIXShell"))));
    writeFile(dir.filePath(QStringLiteral("runtime/qt.conf")), "[Paths]\n");
    writeFile(dir.filePath(QStringLiteral("autorun.sh")), MediumBuilder::autorunSh(QString(), false));
    // Owner read and write and read for others, with no execute bit for anyone.
    for (const QString &file : {QStringLiteral("ZOLIX"), QStringLiteral("runtime/ZOLIXShell"),
                                QStringLiteral("runtime/qt.conf"), QStringLiteral("autorun.sh")})
        QVERIFY(QFile::setPermissions(dir.filePath(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // Confirms the bits really are gone before the run.
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("ZOLIX"))).isExecutable());

    QProcess sh;
    sh.setWorkingDirectory(elsewhere.path());
    sh.start(QStringLiteral("/bin/sh"), {dir.filePath(QStringLiteral("autorun.sh"))});
    QVERIFY(sh.waitForFinished(20000));
    const QByteArray out = sh.readAllStandardOutput();
    // On failure both output streams are shown.
    QVERIFY2(sh.exitCode() == 0, (out + sh.readAllStandardError()).constData());
    const QString canonical = QFileInfo(medium.path()).canonicalFilePath();
    // The launcher hands on ZOLIX_MEDIUM as the canonical medium and ZOLIX_RUNTIME as its runtime
    // folder.
    QVERIFY2(out.contains(("ZOLIX_MEDIUM=" + canonical + "\n").toUtf8()), out.constData());
    QVERIFY2(out.contains(("ZOLIX_RUNTIME=" + canonical + "/runtime\n").toUtf8()), out.constData());
#endif
}

void TestBuilder::autorunShShowsWhatIsMissing()
{
#ifdef Q_OS_WIN
    QSKIP("autorun.sh is written for the desktops outside Windows");
#else
    // A medium whose launcher is gone; a stand-in zenity records the window it was asked for.
    QTemporaryDir medium, bin;
    QVERIFY(medium.isValid() && bin.isValid());
    // Only the script is on the medium, so the launcher it names is missing; italian is true, so
    // the message is in Italian.
    writeFile(medium.filePath(QStringLiteral("autorun.sh")), MediumBuilder::autorunSh(QString(), true));
    const QString zenity = bin.filePath(QStringLiteral("zenity"));
    writeFile(zenity,
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/called.txt\"\n");
    QFile::setPermissions(zenity, QFile::permissions(zenity) | QFile::ExeOwner);

    QProcess sh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin.path() + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    sh.setProcessEnvironment(env);
    sh.start(QStringLiteral("/bin/sh"), {medium.filePath(QStringLiteral("autorun.sh"))});
    QVERIFY(sh.waitForFinished(20000));
    // 127 for the missing launcher.
    QCOMPARE(sh.exitCode(), 127);
    const QString called = QString::fromUtf8(readAll(bin.filePath(QStringLiteral("called.txt"))));
    QVERIFY2(called.startsWith(QStringLiteral("--error\n")), qPrintable(called));
    // In the medium's language, naming the missing program.
    QVERIFY2(called.contains(QStringLiteral("Impossibile trovare il programma del menu ")
                             + QFileInfo(medium.path()).canonicalFilePath() + QStringLiteral("/ZOLIX")),
             qPrintable(called));
    // The same news also goes to stderr, prefixed with "ZOLIX: ".
    QVERIFY(sh.readAllStandardError().contains("ZOLIX: "));
#endif
}

void TestBuilder::copiesTheRuntime()
{
    QCOMPARE(MediumLayout::runtimeFolderName(), QStringLiteral("runtime"));
    QTemporaryDir tools, dest;
    QVERIFY(tools.isValid() && dest.isValid());
    makeTools(tools.path());
    const QDir t(tools.path());
    // A runtime tree with a library folder and a plugin folder, which the builder must copy whole.
    QVERIFY(t.mkpath(QStringLiteral("runtime/lib")) && t.mkpath(QStringLiteral("runtime/plugins/platforms")));
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("runtime/ZOLIXShell"), "runtime shell"},
        {QStringLiteral("runtime/ZOLIX"), "runtime launcher"},
        {QStringLiteral("runtime/qt.conf"), "[Paths]\nPlugins=plugins\n"},
        {QStringLiteral("runtime/lib/libQt6Core.so.6"), QByteArray(3000, 'q')},
        {QStringLiteral("runtime/plugins/platforms/libqxcb.so"), QByteArray(700, 'x')}};
    // Sum of the bytes written: 13 + 16 + 24 + 3000 + 700 = 3753, which runtimeBytes must report.
    qint64 bytes = 0;
    for (const auto &[name, content] : files) {
        writeFile(t.filePath(name), content);
        bytes += content.size();
    }
    // Only the shell is made executable, and its copy must keep that bit.
    QFile::setPermissions(t.filePath(QStringLiteral("runtime/ZOLIXShell")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // What an older runtime left on the medium goes.
    QVERIFY(QDir(dest.path()).mkpath(QStringLiteral("runtime/lib")));
    writeFile(dest.filePath(QStringLiteral("runtime/lib/libold.so.1")), "old");

    writeFile(t.filePath(QStringLiteral("cd.zol")), "catalogue");
    BuildRequest request;
    request.catalogue = t.filePath(QStringLiteral("cd.zol"));
    request.dest = dest.path();
    request.toolFolder = tools.path();
    const BuildResult result = MediumBuilder::buildMedium(request);
    QVERIFY(result.ok());
    QCOMPARE(result.notCopied, QStringList());
    QCOMPARE(result.runtimeBytes, bytes);
    for (const auto &[name, content] : files)
        QCOMPARE(readAll(dest.filePath(name)), content);
    // The old library is gone: the runtime is replaced, not merged.
    QVERIFY(!QFile::exists(dest.filePath(QStringLiteral("runtime/lib/libold.so.1"))));
    QVERIFY(QFileInfo(dest.filePath(QStringLiteral("runtime/ZOLIXShell"))).isExecutable());
    // The shell lives in the runtime only; the launcher stays at the root for AutoRun.inf.
    QVERIFY(!QFile::exists(dest.filePath(MediumLayout::shellName())));
    QCOMPARE(readAll(dest.filePath(MediumLayout::launcherName())), QByteArray("launcher bytes"));
}

void TestBuilder::windowsProgramsBesideAreCopied_data()
{
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<bool>("startsOnWindows");
    QTest::newRow("none") << QStringList() << QStringList() << false;
    // Only .exe and .dll files are taken; notes.txt stays behind.
    QTest::newRow("windows build beside") << QStringList{"ZOLIX.exe", "ZOLIXShell.exe", "Qt6Core.dll", "notes.txt"}
                                          << QStringList{"Qt6Core.dll", "ZOLIX.exe", "ZOLIXShell.exe"} << true;
    // Without the launcher AutoRun.inf names, nothing of Windows is worth taking.
    QTest::newRow("shell only") << QStringList{"ZOLIXShell.exe", "Qt6Core.dll"} << QStringList() << false;
}

void TestBuilder::windowsProgramsBesideAreCopied()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the launcher is ZOLIX.exe itself");
#else
    QFETCH(QStringList, beside);
    QFETCH(QStringList, copied);
    QFETCH(bool, startsOnWindows);
    QTemporaryDir tools, dest;
    makeTools(tools.path());
    for (const QString &name : beside)
        writeFile(QDir(tools.path()).filePath(name), name.toUtf8());

    BuildRequest request;
    request.dest = dest.path();
    request.toolFolder = tools.path();
    const BuildResult result = MediumBuilder::buildMedium(request);
    QVERIFY(result.ok());
    // startsOnWindows is true only in the row where ZOLIX.exe is beside the tools.
    QCOMPARE(result.startsOnWindows, startsOnWindows);
    // Files matching either extension, sorted for the comparison.
    QStringList windows = QDir(dest.path()).entryList({QStringLiteral("*.exe"), QStringLiteral("*.dll")}, QDir::Files);
    windows.sort();
    QCOMPARE(windows, copied);
    for (const QString &name : copied)
        QCOMPARE(readAll(dest.filePath(name)), name.toUtf8());
#endif
}

void TestBuilder::makeTools(const QString &folder)
{
    writeFile(QDir(folder).filePath(MediumLayout::launcherName()), "launcher bytes");
    writeFile(QDir(folder).filePath(MediumLayout::shellName()), "shell bytes");
}

void TestBuilder::copiesUnderTheirNames()
{
    QTemporaryDir tools, sources, dest;
    QVERIFY(tools.isValid() && sources.isValid() && dest.isValid());
    makeTools(tools.path());
    const QString zol = sources.filePath(QStringLiteral("Games2024.zol"));
    const QString icon = sources.filePath(QStringLiteral("DISC.ICO"));
    const QString wav = sources.filePath(QStringLiteral("intro.wav"));
    const QString picture = sources.filePath(QStringLiteral("TITLE.JPG"));
    writeFile(zol, "catalogue bytes");
    writeFile(icon, "icon bytes");
    writeFile(wav, "wav bytes");
    writeFile(picture, "jpeg bytes");
    // A WAV already in the folder is replaced without a question.
    QVERIFY(QDir(dest.path()).mkpath(QStringLiteral("SHELL")));
    writeFile(dest.filePath(QStringLiteral("SHELL/ZOLIX.wav")), "an older sound");

    BuildRequest request;
    request.catalogue = zol;
    request.dest = dest.path();
    request.toolFolder = tools.path();
    request.subdir = QStringLiteral("SHELL");
    request.italian = true;
    request.icon = icon;
    request.wav = wav;
    request.picture = picture;
    const BuildResult result = MediumBuilder::buildMedium(request);

    // On failure the status message is printed.
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(result.notCopied, QStringList());
    // subdir comes back with its back-slash added.
    QCOMPARE(result.subdir, QStringLiteral("SHELL\\"));

    // The disc's root holds the start files; everything else is where AutoRun.inf points.
    QStringList atRoot{QStringLiteral("AutoRun.inf"), QStringLiteral("SHELL")};
#ifndef Q_OS_WIN
    atRoot << QStringLiteral("autorun.sh");
#endif
    atRoot.sort();
    QCOMPARE(entries(dest.path()), atRoot);
    // The catalogue and icon keep their names; the sound and the picture are renamed ZOLIX with
    // their own extensions.
    QStringList expected{QStringLiteral("DISC.ICO"), QStringLiteral("Games2024.zol"), MediumLayout::launcherName(),
                         MediumLayout::shellName(), QStringLiteral("ZOLIX.JPG"), QStringLiteral("ZOLIX.wav")};
    expected.sort();
    QCOMPARE(entries(dest.filePath(QStringLiteral("SHELL"))), expected);
    // mediumFolder is compared after separators and dots have been normalised.
    QCOMPARE(QDir::fromNativeSeparators(result.mediumFolder), QDir::cleanPath(dest.filePath(QStringLiteral("SHELL"))));

    // AutoRun.inf points into SHELL, with " ita" and the icon placed there.
    QCOMPARE(readAll(dest.filePath(QStringLiteral("AutoRun.inf"))),
             QByteArray("[Autorun]\ropen=SHELL\\ZOLIX.exe ita\ricon=SHELL\\DISC.ICO\r"));
    const QDir shell(dest.filePath(QStringLiteral("SHELL")));
    QCOMPARE(readAll(shell.filePath(MediumLayout::launcherName())), QByteArray("launcher bytes"));
    QCOMPARE(readAll(shell.filePath(MediumLayout::shellName())), QByteArray("shell bytes"));
    QCOMPARE(readAll(shell.filePath(QStringLiteral("Games2024.zol"))), QByteArray("catalogue bytes"));
    QCOMPARE(readAll(shell.filePath(QStringLiteral("DISC.ICO"))), QByteArray("icon bytes"));
    QCOMPARE(readAll(shell.filePath(QStringLiteral("ZOLIX.wav"))), QByteArray("wav bytes"));
    QCOMPARE(readAll(shell.filePath(QStringLiteral("ZOLIX.JPG"))), QByteArray("jpeg bytes"));
#ifndef Q_OS_WIN
    const QString script = dest.filePath(QStringLiteral("autorun.sh"));
    // The script is the one autorunSh makes for the normalised subdir.
    QCOMPARE(readAll(script), MediumBuilder::autorunSh(QStringLiteral("SHELL\\"), true));
    QVERIFY(QFileInfo(script).isExecutable());
    // Others may execute it too, not only the owner.
    QVERIFY(QFile::permissions(script).testFlag(QFile::ExeOther));
#endif
}

void TestBuilder::pictureKeepsItsExtension_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("copied");
    // The extension after the last dot is kept with its case.
    QTest::newRow("upper-case jpg") << "TITLE.JPG"
                                    << "ZOLIX.JPG";
    QTest::newRow("pcx") << "title.pcx"
                         << "ZOLIX.pcx";
    QTest::newRow("last dot counts") << "my.title.gif"
                                     << "ZOLIX.gif";
    // With no dot the copy is plain ZOLIX.
    QTest::newRow("no extension") << "TITLE"
                                  << "ZOLIX";
}

void TestBuilder::pictureKeepsItsExtension()
{
    QFETCH(QString, source);
    QFETCH(QString, copied);
    QTemporaryDir tools, sources, dest;
    makeTools(tools.path());
    writeFile(sources.filePath(source), "picture");

    BuildRequest request;
    request.dest = dest.path();
    request.toolFolder = tools.path();
    request.picture = sources.filePath(source);
    const BuildResult result = MediumBuilder::buildMedium(request);
    QVERIFY(result.ok());
    QCOMPARE(readAll(dest.filePath(copied)), QByteArray("picture"));
    // The picture is not also copied under its source name, unless the two names are the same.
    QVERIFY(!QFileInfo::exists(dest.filePath(source)) || source == copied);
}

void TestBuilder::missingLauncherAndShellAreReported()
{
    QTemporaryDir tools, sources, dest;
    const QString zol = sources.filePath(QStringLiteral("cd.zol"));
    writeFile(zol, "catalogue");

    BuildRequest request;
    request.catalogue = zol;
    request.dest = dest.path();
    request.toolFolder = tools.path(); // empty: neither launcher nor shell
    const BuildResult result = MediumBuilder::buildMedium(request);

    // A missing launcher and shell still count as ok; notCopied lists them as native paths,
    // launcher first.
    QVERIFY(result.ok());
    QCOMPARE(result.notCopied,
             QStringList({QDir::toNativeSeparators(QDir(tools.path()).filePath(MediumLayout::launcherName())),
                          QDir::toNativeSeparators(QDir(tools.path()).filePath(MediumLayout::shellName()))}));
    // The rest is copied all the same.
    QCOMPARE(readAll(dest.filePath(QStringLiteral("cd.zol"))), QByteArray("catalogue"));
}

void TestBuilder::missingOptionalFilesAreSkipped()
{
    QTemporaryDir tools, dest;
    makeTools(tools.path());
    BuildRequest request;
    // A catalogue path whose folder does not exist.
    request.catalogue = dest.filePath(QStringLiteral("gone/none.zol"));
    request.dest = dest.path();
    request.toolFolder = tools.path();
    request.icon = QStringLiteral("/no/such/NONE.ICO");
    request.wav = QStringLiteral("/no/such/none.wav");
    request.picture = QStringLiteral("/no/such/none.bmp");
    const BuildResult result = MediumBuilder::buildMedium(request);

    QVERIFY(result.ok());
    // The optional files are skipped without a word; the catalogue is not optional: the
    // medium is reported incomplete.
    QCOMPARE(result.notCopied, QStringList{QDir::toNativeSeparators(request.catalogue)});
    QStringList expected{QStringLiteral("AutoRun.inf"), MediumLayout::launcherName(), MediumLayout::shellName()};
#ifndef Q_OS_WIN
    expected << QStringLiteral("autorun.sh");
#endif
    expected.sort();
    QCOMPARE(entries(dest.path()), expected);
    // The icon is named although it was not copied.
    QCOMPARE(readAll(dest.filePath(QStringLiteral("AutoRun.inf"))),
             QByteArray("[Autorun]\ropen=\\ZOLIX.exe\ricon=\\NONE.ICO\r"));
}

void TestBuilder::destinationIsToolFolder_data()
{
    QTest::addColumn<QString>("spelling");
    // Three spellings of the tool folder: as given, with a trailing slash, and through . and ..
    // segments that lead back to it.
    QTest::newRow("same text") << "";
    QTest::newRow("trailing slash") << "/";
    QTest::newRow("dot segments") << "/./sub/..";
}

void TestBuilder::destinationIsToolFolder()
{
    QFETCH(QString, spelling);
    QTemporaryDir tools, sources;
    QVERIFY(QDir(tools.path()).mkdir(QStringLiteral("sub")));
    makeTools(tools.path());
    const QString zol = sources.filePath(QStringLiteral("cd.zol"));
    const QString wav = sources.filePath(QStringLiteral("music.wav"));
    writeFile(zol, "catalogue");
    writeFile(wav, "wav");

    BuildRequest request;
    request.catalogue = zol;
    request.wav = wav;
    request.dest = tools.path() + spelling;
    // dest is the tool folder followed by one of the spellings.
    request.toolFolder = tools.path();
    const BuildResult result = MediumBuilder::buildMedium(request);

    // Building into the tool folder is not an error.
    QVERIFY(result.ok());
    // The catalogue is not in that folder, so the medium there is not complete.
    QCOMPARE(result.notCopied, QStringList{QDir::toNativeSeparators(zol)});
    QStringList expected{QStringLiteral("AutoRun.inf"), MediumLayout::launcherName(), MediumLayout::shellName(),
                         QStringLiteral("sub")};
#ifndef Q_OS_WIN
    expected << QStringLiteral("autorun.sh");
#endif
    expected.sort();
    // Nothing copied: not the catalogue, not the sound.
    QCOMPARE(entries(tools.path()), expected);
    // AutoRun.inf is still written there.
    QCOMPARE(readAll(tools.filePath(QStringLiteral("AutoRun.inf"))), QByteArray("[Autorun]\ropen=\\ZOLIX.exe\r"));
}

void TestBuilder::unwritableDestination()
{
    // A folder below a regular file can never be written, whoever runs the test.
    QTemporaryDir tools, sources, base;
    makeTools(tools.path());
    const QString zol = sources.filePath(QStringLiteral("cd.zol"));
    writeFile(zol, "catalogue");
    const QString blocker = base.filePath(QStringLiteral("plainfile"));
    writeFile(blocker, "not a folder");

    BuildRequest request;
    request.catalogue = zol;
    // dest lies below a regular file.
    request.dest = blocker + QStringLiteral("/medium");
    request.toolFolder = tools.path();
    const BuildResult result = MediumBuilder::buildMedium(request);

    QVERIFY(!result.ok());
    // The message names AutoRun.inf's path in native form.
    QVERIFY2(result.status.message().contains(QDir::toNativeSeparators(blocker + QStringLiteral("/medium/AutoRun.inf"))),
             qPrintable(result.status.message()));
    // The cause follows the path.
    QVERIFY2(result.status.message().section(QStringLiteral("AutoRun.inf: "), 1).size() > 0, qPrintable(result.status.message()));
    // A failed build lists nothing as not copied.
    QCOMPARE(result.notCopied, QStringList());
    // Nothing appears in base besides the blocking file.
    QCOMPARE(entries(base.path()), QStringList{QStringLiteral("plainfile")});
}

void TestBuilder::linksInTheDestinationAreReplaced_data()
{
    QTest::addColumn<QString>("subdir");
    QTest::addColumn<QString>("link");   // where the link stands, relative to the destination
    QTest::addColumn<QString>("target"); // what it leads to, relative to the outside folder
    // Each row puts a link where the build writes: over a folder, a file, the subdirectory itself,
    // or with a target that does not exist.
    QTest::newRow("runtime to a folder") << "\\" << "runtime" << "tree";
    QTest::newRow("runtime in the subdirectory") << "SHELL" << "SHELL/runtime" << "tree";
    QTest::newRow("the subdirectory to a folder") << "SHELL" << "SHELL" << "tree";
    QTest::newRow("AutoRun.inf to a file") << "\\" << "AutoRun.inf" << "tree/secret.txt";
    QTest::newRow("autorun.sh to a private file") << "\\" << "autorun.sh" << "tree/private";
    QTest::newRow("the catalogue to a file") << "SHELL" << "SHELL/cd.zol" << "tree/secret.txt";
    QTest::newRow("the launcher to a file") << "\\" << "ZOLIX" << "tree/private";
    // A dangling link whose target does not exist.
    QTest::newRow("a link to nowhere") << "\\" << "ZOLIX.wav" << "gone/none.wav";
}

void TestBuilder::linksInTheDestinationAreReplaced()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights of their own on Windows");
#else
    QFETCH(QString, subdir);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QTemporaryDir tools, outside, dest, sources;
    QVERIFY(tools.isValid() && outside.isValid() && dest.isValid() && sources.isValid());
    makeTools(tools.path());
    const QDir t(tools.path());
    QVERIFY(t.mkpath(QStringLiteral("runtime/lib")));
    writeFile(t.filePath(QStringLiteral("runtime/ZOLIXShell")), "runtime shell");
    writeFile(t.filePath(QStringLiteral("runtime/lib/libQt6Core.so.6")), "qt");
    const QString zol = sources.filePath(QStringLiteral("cd.zol"));
    const QString wav = sources.filePath(QStringLiteral("music.wav"));
    writeFile(zol, "catalogue");
    writeFile(wav, "music");

    // What the links lead to: a folder with files, and a file only its owner may read.
    const QDir o(outside.path());
    QVERIFY(o.mkpath(QStringLiteral("tree/lib")));
    writeFile(o.filePath(QStringLiteral("tree/secret.txt")), "secret");
    writeFile(o.filePath(QStringLiteral("tree/lib/libmine.so")), "mine");
    writeFile(o.filePath(QStringLiteral("tree/private")), "private");
    // An owner-only file: any change to its mode or bytes would show in the tree hash.
    QVERIFY(QFile::setPermissions(o.filePath(QStringLiteral("tree/private")), QFile::ReadOwner | QFile::WriteOwner));
    // Taken before the link is made, so only the build can make the two hashes differ.
    const QByteArray before = treeHash(outside.path());

    const QString at = dest.filePath(link);
    // The link's parent folder, such as SHELL for SHELL/runtime, is created first.
    QVERIFY(QDir().mkpath(QFileInfo(at).path()));
    QVERIFY(QFile::link(o.filePath(target), at));

    BuildRequest request;
    request.catalogue = zol;
    request.wav = wav;
    request.dest = dest.path();
    request.toolFolder = tools.path();
    request.subdir = subdir;
    const BuildResult result = MediumBuilder::buildMedium(request);
    QVERIFY2(result.ok(), qPrintable(result.status.message()));
    QCOMPARE(result.notCopied, QStringList());

    // Nothing outside was emptied, written or given other permissions.
    QCOMPARE(treeHash(outside.path()), before);
    // The link is gone, the medium's own file or folder stands there, and the user is told.
    QVERIFY(!QFileInfo(at).isSymLink());
    QVERIFY(QFileInfo::exists(at));
    // replacedLinks holds exactly that one path, in native form.
    QCOMPARE(result.replacedLinks, QStringList{QDir::toNativeSeparators(at)});
    // With subdir SHELL the medium's files are under SHELL; otherwise they are at the destination
    // root.
    const QString folder = subdir == QStringLiteral("SHELL") ? dest.filePath(QStringLiteral("SHELL")) : dest.path();
    QCOMPARE(readAll(QDir(folder).filePath(QStringLiteral("runtime/ZOLIXShell"))), QByteArray("runtime shell"));
    QCOMPARE(readAll(QDir(folder).filePath(QStringLiteral("cd.zol"))), QByteArray("catalogue"));
    QCOMPARE(readAll(QDir(folder).filePath(QStringLiteral("ZOLIX.wav"))), QByteArray("music"));
    QCOMPARE(readAll(QDir(folder).filePath(MediumLayout::launcherName())), QByteArray("launcher bytes"));
    // The start files are always at the destination root, whatever the subdir.
    QVERIFY(readAll(dest.filePath(QStringLiteral("AutoRun.inf"))).startsWith("[Autorun]\r"));
    QVERIFY(readAll(dest.filePath(QStringLiteral("autorun.sh"))).startsWith("#!/bin/sh"));
    QVERIFY(QFileInfo(dest.filePath(QStringLiteral("autorun.sh"))).isExecutable());
#endif
}

void TestBuilder::subdirectoryOutsideTheRootIsRefused()
{
    QTemporaryDir tools, base;
    makeTools(tools.path());
    QVERIFY(QDir(base.path()).mkdir(QStringLiteral("dest")));
    BuildRequest request;
    request.dest = base.filePath(QStringLiteral("dest"));
    request.toolFolder = tools.path();
    // ..\ELSEWHERE would leave the destination.
    request.subdir = QStringLiteral("..\\ELSEWHERE");
    const BuildResult result = MediumBuilder::buildMedium(request);
    QVERIFY(!result.ok());
    // The message shows the subdir normalised, with the final back-slash added.
    QVERIFY2(result.status.message().contains(QStringLiteral("..\\ELSEWHERE\\")), qPrintable(result.status.message()));
    // Nothing written anywhere: not the start files, not a folder beside the destination.
    QCOMPARE(entries(base.path()), QStringList{QStringLiteral("dest")});
    QCOMPARE(entries(base.filePath(QStringLiteral("dest"))), QStringList());
}

void TestBuilder::listRows_data()
{
    // Which tables are listed, in the order games, utilities, other, as the rows below use them.
    QTest::addColumn<Listed>("listed");
    QTest::addColumn<QList<CdListRow>>("rows");

    // A row of three empty strings, the blank line between sections.
    const CdListRow empty{};
    // Each section opens with a 17-character header row. A blank row comes before the utilities
    // and other headers, even when one of them is first, but not before the games header. Only
    // name, category and size appear, and a missing category stays empty.
    QTest::newRow("utilities only") << Listed{false, true, false}
                                    << QList<CdListRow>{
                                           empty,
                                           {QStringLiteral("<<< UTILITIES >>>"), {}, {}},
                                           {QStringLiteral("Zip Tool"), QStringLiteral("Archive"), QStringLiteral("3")},
                                           {QStringLiteral("Disk Check"), QString(), QStringLiteral("12")}};
    QTest::newRow("games and other") << Listed{true, false, true}
                                     << QList<CdListRow>{
                                            {QStringLiteral("<<<   GAMES   >>>"), {}, {}},
                                            {QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2")},
                                            {QStringLiteral("Race"), QStringLiteral("Sport"), QStringLiteral("40")},
                                            empty,
                                            {QStringLiteral("<<<   OTHER   >>>"), {}, {}},
                                            {QStringLiteral("Fonts"), QStringLiteral("Misc"), QStringLiteral("1")}};
}

void TestBuilder::listRows()
{
    QFETCH(Listed, listed);
    QFETCH(QList<CdListRow>, rows);
    // The same catalogue serves every row; listed picks the tables.
    const Catalogue c = catalogueWith(
        {entry(QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2")),
         entry(QStringLiteral("Race"), QStringLiteral("Sport"), QStringLiteral("40"))},
        {entry(QStringLiteral("Zip Tool"), QStringLiteral("Archive"), QStringLiteral("3")),
         entry(QStringLiteral("Disk Check"), QString(), QStringLiteral("12"))},
        {entry(QStringLiteral("Fonts"), QStringLiteral("Misc"), QStringLiteral("1"))});
    QCOMPARE(CdList::rows(c, listed), rows);
}

void TestBuilder::listText()
{
    // Widths 17, 6 and 2, as in a Games list with Chess and a two-digit size.
    const Catalogue c = catalogueWith(
        {entry(QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("2")),
         entry(QStringLiteral("Go"), QString(), QStringLiteral("12"))},
        {}, {entry(QStringLiteral("Caff\u00e8"), QStringLiteral("Misc"), QStringLiteral("1"))});
    const QList<CdListRow> rows = CdList::rows(c, Listed{true, false, true});
    // 17 is the header length, 6 is "Puzzle", and 2 is "12".
    QCOMPARE(CdList::widths(rows), (WidthList{17, 6, 2}));
    const QByteArray expected = readAll(QStringLiteral(ZOLIX_TEST_DATA_DIR "/cdlist/games-and-other.lst"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(CdList::text(rows), expected);
    // No rows give no bytes.
    QCOMPARE(CdList::text({}), QByteArray());
}

void TestBuilder::listTextIs1252()
{
    const QList<CdListRow> rows{{QStringLiteral("Caff\u00e8"), QStringLiteral("Utilit\u00e0"), QStringLiteral("5")}};
    // The accented letters come out as single Windows-1252 bytes, 0xE8 and 0xE0. Each cell is
    // followed by a space and the line ends in CR LF. With one row every width equals its cell, so
    // there is no padding.
    QCOMPARE(CdList::text(rows), QByteArray("Caff\xe8 Utilit\xe0 5 \r\n"));
}

QTEST_GUILESS_MAIN(TestBuilder)
#include "tst_builder.moc"
