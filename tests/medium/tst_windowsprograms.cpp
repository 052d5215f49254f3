// The Windows programs on a medium: import tables read from PE images made here, the files that
// make up the set, and what a set lacks.
#include "medium/WindowsPrograms.h"

#include "tests/support/MediumFixture.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using zolix::MediumLayout;
using zolix::medium::BuildRequest;
using zolix::medium::BuildResult;
using zolix::medium::CheckReport;
using zolix::medium::Finding;
using zolix::medium::MediumBuilder;
using zolix::medium::MediumCheck;
using zolix::medium::WindowsPrograms;
using zolix::test::readAll;
using zolix::test::writeFile;

namespace {

// qToLittleEndian writes v at b.data() + at; the buffer must already reach at plus the value's
// width.
void put16(QByteArray &b, qsizetype at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray &b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// A PE image (PE32+ or PE32) whose one section holds the import descriptors and the names, laid
// out as a linker lays them out: the section at RVA 0x2000, stored from file offset 0x400.
QByteArray peImage(const QStringList &imports, bool pe32Plus = true)
{
    // The headers fill the first 0x400 bytes and the section data is appended after them, so it
    // starts at file offset 0x400 as its section header states.
    QByteArray b(0x400, '\0');
    put16(b, 0, 0x5A4D);
    // The 32-bit field at 0x3C gives where the PE header starts, here 0x80; its four-byte
    // signature is followed by the file header at 0x84.
    put32(b, 0x3C, 0x80);
    put32(b, 0x80, 0x00004550);
    const qsizetype fileHeader = 0x84;
    // The machine field here and the optional header's magic below both differ between PE32+ and
    // PE32; a reader tells the formats apart by them.
    put16(b, fileHeader, pe32Plus ? 0x8664 : 0x14C);
    put16(b, fileHeader + 2, 1);
    // The optional header's fixed part is 112 bytes for PE32+ and 96 for PE32, followed by 16 data
    // directories of 8 bytes each: 240 or 224 bytes in all.
    const quint16 optionalSize = pe32Plus ? 112 + 16 * 8 : 96 + 16 * 8;
    put16(b, fileHeader + 16, optionalSize);
    const qsizetype optional = fileHeader + 20;
    put16(b, optional, pe32Plus ? 0x20B : 0x10B);
    const qsizetype directories = optional + (pe32Plus ? 112 : 96);
    // The count of data directories sits in the four bytes just before them.
    put32(b, directories - 4, 16);
    const quint32 sectionRva = 0x2000, sectionAt = 0x400;
    // Directory 1, eight bytes in, is the import table: its RVA is the section start and its size
    // covers 20-byte descriptors, one per import plus an all-zero one that ends the list.
    put32(b, directories + 8, sectionRva);
    put32(b, directories + 12, quint32(20 * (imports.size() + 1)));

    // Descriptors stay zero except the name RVA at offset 12. Each name's RVA is the section RVA
    // plus the section length before that name is appended. For Qt6Core.dll and KERNEL32.dll: 60
    // descriptor bytes, first name at 0x203C, 11 characters plus terminator take 12 bytes, second
    // name at 0x2048.
    QByteArray section(20 * (imports.size() + 1), '\0');
    for (qsizetype i = 0; i < imports.size(); ++i) {
        put32(section, 20 * i + 12, sectionRva + quint32(section.size()));
        section += imports.at(i).toLatin1() + '\0';
    }
    const qsizetype sectionHeader = optional + optionalSize;
    // Section header: name, then virtual size at +8, RVA at +12, raw size at +16, file offset at
    // +20; the sizes are taken after all names were appended.
    b.replace(sectionHeader, 6, ".idata");
    put32(b, sectionHeader + 8, quint32(section.size()));
    put32(b, sectionHeader + 12, sectionRva);
    put32(b, sectionHeader + 16, quint32(section.size()));
    put32(b, sectionHeader + 20, sectionAt);
    return b + section;
}

// The set as scripts/build-windows.sh lays it out, with every library; remove some to test.
void writeSet(const QString &folder)
{
    const QDir dir(folder);
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    QVERIFY(dir.mkpath(QStringLiteral("platforms")) && dir.mkpath(QStringLiteral("styles"))
            && dir.mkpath(QStringLiteral("screenshots")));
    // Each entry is a file and the libraries its image imports. KERNEL32.dll, msvcrt.dll and the
    // other system libraries are imported but never written, yet the complete set is expected to
    // lack nothing. ZOLIXMaker.exe is written though it is not part of the set.
    const QList<QPair<QString, QStringList>> files{
        {QStringLiteral("ZOLIX.exe"), {QStringLiteral("KERNEL32.dll"), QStringLiteral("USER32.dll")}},
        {QStringLiteral("ZOLIXShell.exe"),
         {QStringLiteral("Qt6Widgets.dll"), QStringLiteral("libarchive.dll"), QStringLiteral("KERNEL32.dll"),
          QStringLiteral("api-ms-win-crt-runtime-l1-1-0.dll")}},
        {QStringLiteral("ZOLIXMaker.exe"), {QStringLiteral("Qt6Widgets.dll")}},
        {QStringLiteral("Qt6Widgets.dll"), {QStringLiteral("Qt6Core.dll"), QStringLiteral("UxTheme.dll")}},
        {QStringLiteral("Qt6Core.dll"), {QStringLiteral("libstdc++-6.dll"), QStringLiteral("ole32.dll")}},
        {QStringLiteral("libstdc++-6.dll"), {QStringLiteral("msvcrt.dll")}},
        {QStringLiteral("libarchive.dll"), {QStringLiteral("zlib1.dll"), QStringLiteral("bcrypt.dll")}},
        {QStringLiteral("zlib1.dll"), {QStringLiteral("msvcrt.dll")}},
        {QStringLiteral("Qt6Gui.dll"), {QStringLiteral("Qt6Core.dll")}},
        {QStringLiteral("platforms/qwindows.dll"), {QStringLiteral("Qt6Gui.dll"), QStringLiteral("dwmapi.dll")}},
        {QStringLiteral("styles/qwindowsvistastyle.dll"), {QStringLiteral("Qt6Widgets.dll")}},
    };
    for (const auto &[name, imports] : files)
        QVERIFY(writeFile(dir.filePath(name), peImage(imports)));
    // A file that is not a PE image, in a folder the set leaves out.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("screenshots/editor.png")), "\x89PNG"));
}

// "file" or "file (needed by)", for comparing with a table.
QStringList missingIn(const QString &folder)
{
    QStringList out;
    // A part with no neededBy appears bare; a library appears with the file that imports it in
    // parentheses, as the rows below expect.
    for (const WindowsPrograms::Missing &m : WindowsPrograms::missingIn(folder))
        out << (m.neededBy.isEmpty() ? m.file : QStringLiteral("%1 (%2)").arg(m.file, m.neededBy));
    return out;
}

} // namespace

class TestWindowsPrograms : public QObject
{
    Q_OBJECT

private slots:
    void importsAreRead_data()
    {
        QTest::addColumn<QStringList>("imports");
        QTest::addColumn<bool>("pe32Plus");
        QTest::newRow("none") << QStringList() << true;
        QTest::newRow("one") << QStringList{QStringLiteral("KERNEL32.dll")} << true;
        QTest::newRow("several") << QStringList{QStringLiteral("Qt6Core.dll"), QStringLiteral("libstdc++-6.dll"),
                                                QStringLiteral("msvcrt.dll")}
                                 << true;
        QTest::newRow("32-bit image") << QStringList{QStringLiteral("USER32.dll"), QStringLiteral("GDI32.dll")}
                                      << false;
    }

    void importsAreRead()
    {
        QFETCH(QStringList, imports);
        QFETCH(bool, pe32Plus);
        // The names come back in descriptor order, and an empty import table gives an empty list.
        QCOMPARE(WindowsPrograms::importsOf(peImage(imports, pe32Plus)), imports);
    }

    void damagedImagesGiveNoImports_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // good is a valid image that the later rows cut or damage, so each row's failure comes
        // from that one change.
        const QByteArray good = peImage({QStringLiteral("Qt6Core.dll"), QStringLiteral("KERNEL32.dll")});
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("#!/bin/sh\necho hello\n");
        QTest::newRow("ELF") << QByteArray("\x7f"
                                           "ELF\x02\x01\x01",
                                           7)
                + QByteArray(200, '\0');
        // The offset field at 0x3C is present, but the header it points to at 0x80 is not.
        QTest::newRow("MZ only") << good.left(0x40);
        // Every header is present but the section is not, so the import directory's RVA leads past
        // the end of the bytes.
        QTest::newRow("headers only") << good.left(0x400);
        QByteArray farHeader = good;
        // The header offset is moved near the top of the 32-bit range, far beyond the buffer.
        put32(farHeader, 0x3C, 0x7FFFFFF0);
        QTest::newRow("header offset past the end") << farHeader;
    }

    void damagedImagesGiveNoImports()
    {
        QFETCH(QByteArray, bytes);
        // Every damaged input yields an empty list rather than a failure.
        QCOMPARE(WindowsPrograms::importsOf(bytes), QStringList());
    }

    void setFilesLeaveOutTheEditorAndOtherFolders()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeSet(dir.path());
        const QStringList files = WindowsPrograms::filesIn(dir.path());
        // The launcher and the shell come first, in that order, before the libraries and plugins.
        QCOMPARE(files.mid(0, 2), (QStringList{QStringLiteral("ZOLIX.exe"), QStringLiteral("ZOLIXShell.exe")}));
        QVERIFY(files.contains(QStringLiteral("Qt6Core.dll")));
        QVERIFY(files.contains(QStringLiteral("zlib1.dll")));
        QVERIFY(files.contains(QStringLiteral("platforms/qwindows.dll")));
        QVERIFY(files.contains(QStringLiteral("styles/qwindowsvistastyle.dll")));
        QVERIFY(!files.contains(QStringLiteral("ZOLIXMaker.exe")));
        QVERIFY(!files.join(QLatin1Char('\n')).contains(QStringLiteral("screenshots")));
        // Eleven images are written; the editor and the non-PE screenshot are left out, leaving
        // 10.
        QCOMPARE(files.size(), 10);
        QVERIFY(WindowsPrograms::presentIn(dir.path()));
    }

    void missingPartsAreNamed_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("complete") << QStringList() << QStringList();
        // Qt6Core.dll is imported by Qt6Widgets.dll, which the shell imports; the name in
        // parentheses is the file that imports it directly, not the shell.
        QTest::newRow("a library two steps down") << QStringList{QStringLiteral("Qt6Core.dll")}
                                                  << QStringList{QStringLiteral("Qt6Core.dll (Qt6Widgets.dll)")};
        QTest::newRow("the C++ run-time") << QStringList{QStringLiteral("libstdc++-6.dll")}
                                          << QStringList{QStringLiteral("libstdc++-6.dll (Qt6Core.dll)")};
        QTest::newRow("zlib below libarchive")
            << QStringList{QStringLiteral("zlib1.dll")} << QStringList{QStringLiteral("zlib1.dll (libarchive.dll)")};
        // Only the platform plugin imports Qt6Gui.dll, so the plugin is named as needing it.
        QTest::newRow("a library only the plugin needs")
            << QStringList{QStringLiteral("Qt6Gui.dll")}
            << QStringList{QStringLiteral("Qt6Gui.dll (platforms/qwindows.dll)")};
        // The launcher, the shell and the platform plugin are named bare, with no importer.
        QTest::newRow("the platform plugin") << QStringList{QStringLiteral("platforms/qwindows.dll")}
                                             << QStringList{QStringLiteral("platforms/qwindows.dll")};
        QTest::newRow("the launcher") << QStringList{QStringLiteral("ZOLIX.exe")}
                                      << QStringList{QStringLiteral("ZOLIX.exe")};
        QTest::newRow("the shell") << QStringList{QStringLiteral("ZOLIXShell.exe")}
                                   << QStringList{QStringLiteral("ZOLIXShell.exe")};
    }

    void missingPartsAreNamed()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, missing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeSet(dir.path());
        for (const QString &name : removed)
            QVERIFY(QFile::remove(dir.filePath(name)));
        QCOMPARE(missingIn(dir.path()), missing);
        // presentIn turns false only when the launcher or the shell is removed; a missing library
        // or plugin leaves it true.
        QCOMPARE(WindowsPrograms::presentIn(dir.path()),
                 !removed.contains(QStringLiteral("ZOLIX.exe")) && !removed.contains(QStringLiteral("ZOLIXShell.exe")));
    }

    // MakeShell and zolcat mkcd: the set comes from beside the programs or from the folder
    // named, with its plugin folders, and without the editor; the medium then starts on Windows.
    void builderCopiesTheSet_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("subdir");
        QTest::addColumn<bool>("startsOnWindows");
        // In the tools row the set lies beside the programs, and windowsFolder stays empty; other
        // rows name their folder.
        QTest::newRow("beside the programs") << QStringLiteral("tools") << QStringLiteral("\\") << true;
        QTest::newRow("a folder of its own") << QStringLiteral("windows") << QStringLiteral("\\") << true;
        // Where AutoRun.inf's open= line points, beside the Linux launcher.
        QTest::newRow("in the CD subdirectory") << QStringLiteral("windows") << QStringLiteral("MENU\\") << true;
        // No set is written anywhere, so the medium gets no Windows files and cannot start on
        // Windows.
        QTest::newRow("none") << QString() << QStringLiteral("\\") << false;
    }

    void builderCopiesTheSet()
    {
        QFETCH(QString, where);
        QFETCH(QString, subdir);
        QFETCH(bool, startsOnWindows);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QDir dir(work.path());
        const QString tools = dir.filePath(QStringLiteral("tools"));
        QVERIFY(dir.mkpath(QStringLiteral("tools")));
        // The launcher and shell hold short text, read back later to check that the launcher was
        // copied.
        QVERIFY(writeFile(QDir(tools).filePath(MediumLayout::launcherName()), "launcher"));
        QVERIFY(writeFile(QDir(tools).filePath(MediumLayout::shellName()), "shell"));
        BuildRequest request;
        request.toolFolder = tools;
        request.dest = dir.filePath(QStringLiteral("CD"));
        request.subdir = subdir;
        request.catalogue = dir.filePath(QStringLiteral("cd.zol"));
        QVERIFY(writeFile(request.catalogue, "catalogue"));
        QVERIFY(dir.mkpath(QStringLiteral("CD")));
        const QString windows = dir.filePath(where);
        if (!where.isEmpty()) {
            writeSet(windows);
            if (where != QLatin1String("tools"))
                request.windowsFolder = windows;
        }

        const BuildResult result = MediumBuilder::buildMedium(request);
        QVERIFY2(result.ok(), qPrintable(result.status.message()));
        QVERIFY2(result.notCopied.isEmpty(), qPrintable(result.notCopied.join(QLatin1Char('\n'))));
        QCOMPARE(result.startsOnWindows, startsOnWindows);
        // mediumFolder may use native separators; converting first keeps the QDir paths below
        // valid.
        const QString medium = QDir::fromNativeSeparators(result.mediumFolder);
        // The medium must hold exactly the files filesIn finds in the source folder, in the same
        // order; with no set, none.
        const QStringList expected = where.isEmpty() ? QStringList() : WindowsPrograms::filesIn(windows);
        QCOMPARE(WindowsPrograms::filesIn(medium), expected);
        // Each copied file must match its source byte for byte.
        for (const QString &name : expected)
            QCOMPARE(readAll(QDir(medium).filePath(name)), readAll(QDir(windows).filePath(name)));
        QVERIFY(!QFile::exists(QDir(medium).filePath(QStringLiteral("ZOLIXMaker.exe"))));
        // A medium that starts on Windows lacks nothing; one without the set has missing parts.
        QCOMPARE(WindowsPrograms::missingIn(medium).isEmpty(), startsOnWindows);
        // The Linux launcher stays beside them, where AutoRun.inf points too.
        QCOMPARE(readAll(QDir(medium).filePath(MediumLayout::launcherName())), QByteArray("launcher"));
        // Nothing of Windows at the root when the medium lies in a subdirectory.
        if (subdir != QLatin1String("\\"))
            QVERIFY(!QFile::exists(QDir(request.dest).filePath(QStringLiteral("ZOLIXShell.exe"))));
        // The check finds the set whole, wherever the medium folder is.
        QStringList windowsFindings;
        for (const Finding &f : MediumCheck::check(request.dest).findings) {
            if (f.text.contains(QStringLiteral("Windows")))
                windowsFindings << MediumCheck::line(f);
        }
        QCOMPARE(windowsFindings, QStringList());
    }

    // zolcat check: a medium with the Windows programs has every file they need.
    void checkNamesWhatTheSetLacks_data()
    {
        QTest::addColumn<bool>("withSet");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("findings");
        // A medium with no Windows programs at all gets no finding about them.
        QTest::newRow("Linux only") << false << QString() << QStringList();
        QTest::newRow("complete") << true << QString() << QStringList();
        // A missing library is named with the file that imports it; a missing part gets another
        // text. Paths use backslashes and start at the medium root.
        QTest::newRow("a library") << true << QStringLiteral("Qt6Core.dll")
                                   << QStringList{
                                          QStringLiteral("error: \\Qt6Core.dll: the library that Qt6Widgets.dll "
                                                         "needs is not on the medium: Windows cannot start "
                                                         "the menu")};
        QTest::newRow("the platform plugin")
            << true << QStringLiteral("platforms/qwindows.dll")
            << QStringList{
                   QStringLiteral("error: \\platforms\\qwindows.dll: a part of the Windows programs is not on the "
                                  "medium: Windows cannot start the menu")};
        QTest::newRow("the shell") << true << QStringLiteral("ZOLIXShell.exe")
                                   << QStringList{
                                          QStringLiteral("error: \\ZOLIXShell.exe: a part of the Windows programs is "
                                                         "not on the medium: Windows cannot start the menu")};
    }

    void checkNamesWhatTheSetLacks()
    {
        QFETCH(bool, withSet);
        QFETCH(QString, removed);
        QFETCH(QStringList, findings);
        zolix::test::MediumFixture m;
        // An empty catalogue is enough for the check to run on the medium.
        QVERIFY(m.writeCatalogue({}));
        if (withSet)
            writeSet(m.path());
        // removed is relative to the medium root; m.file turns it into a full path.
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(m.file(removed)));
        const CheckReport report = MediumCheck::check(m.path());
        QStringList windows;
        // Only findings that mention Windows are kept, so other checks on the fixture do not
        // disturb the comparison.
        for (const Finding &f : report.findings) {
            if (f.text.contains(QStringLiteral("Windows")))
                windows << MediumCheck::line(f);
        }
        QCOMPARE(windows, findings);
    }

    void librariesAreFoundWhateverTheirLetterCase()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeSet(dir.path());
        // Qt6Widgets.dll still imports the name Qt6Core.dll; after the rename the library must
        // still be found despite the different letter case.
        QVERIFY(
            QFile::rename(dir.filePath(QStringLiteral("Qt6Core.dll")), dir.filePath(QStringLiteral("QT6CORE.DLL"))));
        QCOMPARE(missingIn(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWindowsPrograms)
#include "tst_windowsprograms.moc"
