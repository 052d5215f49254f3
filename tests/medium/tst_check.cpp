// The medium check: a good medium passes; each kind of broken medium gives its finding.
#include "medium/MediumCheck.h"
#include "tests/support/MediumFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>

using namespace zolix;
using namespace zolix::medium;
using zolix::test::MediumFixture;
using zolix::test::MediumRow;
using Kind = zolix::medium::Finding::Kind;
using Severity = zolix::medium::Finding::Severity;

// Registering Kind with the meta-type system lets QTest::addColumn<Kind> and QFETCH carry the enum
// through QVariant in the data-driven rows of brokenMedia; the next registration does the same for
// Severity.
Q_DECLARE_METATYPE(zolix::medium::Finding::Kind)
Q_DECLARE_METATYPE(zolix::medium::Finding::Severity)

namespace {

// A ZIP whose single entry is enciphered (traditional PKWARE), written with libarchive.
bool makeEncryptedZip(const QString &path)
{
    // The && chain stops at the first failing call, so a failed option, passphrase or open skips
    // the entry and leaves ok false. The options and passphrase are set before
    // archive_write_open_filename, which is the order libarchive requires for write options.
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    bool ok = archive_write_set_options(a, "zip:encryption=zipcrypt") == ARCHIVE_OK
        && archive_write_set_passphrase(a, "secret") == ARCHIVE_OK
        && archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    if (ok) {
        const QByteArray data(5000, 'x');
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, "secret.txt");
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, data.size());
        // archive_write_data returns the number of bytes it wrote, so comparing with 5000, the
        // length of data, catches a short write as well as an error code.
        ok = archive_write_header(a, e) == ARCHIVE_OK && archive_write_data(a, data.constData(), data.size()) == 5000;
        archive_entry_free(e);
        // Close writes the end of the ZIP and runs even when the header or data failed. Its result
        // is ANDed with the earlier ok, so a failure at either stage makes the helper return
        // false.
        ok = archive_write_close(a) == ARCHIVE_OK && ok;
    }
    // Freed on every path, including when the open failed and nothing was written.
    archive_write_free(a);
    return ok;
}

// A ZIP of one file of zeros (it compresses to almost nothing).
bool makeZerosZip(const QString &path, qsizetype size)
{
    // Writes a ZIP with the default options: no encryption and one entry holding size zero bytes.
    // The check judges Size(MB) by this unpacked size, not by the small compressed file.
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    if (ok) {
        const QByteArray data(size, '\0');
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, "zeros.bin");
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, data.size());
        ok = archive_write_header(a, e) == ARCHIVE_OK
            && archive_write_data(a, data.constData(), data.size()) == data.size();
        archive_entry_free(e);
        ok = archive_write_close(a) == ARCHIVE_OK && ok;
    }
    archive_write_free(a);
    return ok;
}

// resize() extends the new file to size bytes without writing any data. Where the file system
// supports sparse files, this takes almost no disk, yet the check still sees the full logical
// size.
bool makeSparse(const QString &path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

// The good medium: a ZIP with its run file beside it, found whatever the letter case of the
// catalogue path; a RAR; a program started from the medium.
QList<MediumRow> goodRows()
{
    // Three rows, one per TableKind. The Paths are written from the medium root with backslashes,
    // and in a case that differs from the files makeGood puts on disk, so a clean result needs
    // case-blind lookup. Only Racer names a run file. The archives give Size 1, while the program
    // gives 0.
    return {
        {TableKind::Games, QStringLiteral("Racer"), QStringLiteral("\\GAMES\\RACER.ZIP"), QStringLiteral("1"),
         QStringLiteral("RACER.EXE")},
        {TableKind::Utilities, QStringLiteral("Tidy"), QStringLiteral("\\util\\tidy.rar"), QStringLiteral("1"),
         QString()},
        {TableKind::Other, QStringLiteral("Setup"), QStringLiteral("\\TOOLS\\SETUP.EXE"), QStringLiteral("0"),
         QString()},
    };
}

// QVERIFY inside this void helper returns from the helper only. The calling test records the
// failure but carries on with a partly built medium.
void makeGood(MediumFixture &m)
{
    // On disk the archive is games/Racer.zip, but the catalogue names \GAMES\RACER.ZIP. The run
    // file below is lower case while the row says RACER.EXE.
    QVERIFY(m.putSample(QStringLiteral("normal.zip"), QStringLiteral("games/Racer.zip")));
    QVERIFY(m.put(QStringLiteral("games/racer.exe"), "run"));
    QVERIFY(m.putSample(QStringLiteral("rar4-normal.rar"), QStringLiteral("UTIL/TIDY.RAR")));
    QVERIFY(m.put(QStringLiteral("TOOLS/SETUP.EXE"), "program"));
    // Written last so the catalogue describes files already in place. The fixture's catalogue is
    // cd.zol, as goodMediumHasNoFinding asserts.
    QVERIFY(m.writeCatalogue(goodRows()));
}

// One value per way brokenMedia spoils the good medium. Each value has one row in brokenMedia_data
// and one case in the switch of brokenMedia, and a new value needs both.
enum class Breakage {
    MissingArchive,
    MissingProgram,
    MissingRunFile,
    DamagedZip,
    TruncatedRar,
    EncryptedZip,
    EncryptedRarHeaders,
    NotAZip,
    EmptyPath,
    UnderstatedSize,
    SizeNotANumber,
    OverstatedSize,
    NameTooLong,
    NamesDifferInCase,
    OverCd,
    OverDvd,
    NoShell,
    NoLauncher,
    NoRuntime,
    NoScript,
    NoCatalogue,
    NotACatalogue,
};

} // namespace

// Registered outside the anonymous namespace so QFETCH can read the Breakage column.
Q_DECLARE_METATYPE(Breakage)

class TestCheck : public QObject
{
    Q_OBJECT

private slots:
    void goodMediumHasNoFinding();
    void brokenMedia_data();
    void brokenMedia();
    void sizeRoundsToTheFigureShown_data();
    void sizeRoundsToTheFigureShown();
    void oneLinePerFinding();
    void errorsComeBeforeWarnings();
    void catalogueChosenAsTheShellChoosesIt();
    void shellInASubdirectoryFindsTheRoot_data();
    void shellInASubdirectoryFindsTheRoot();
    void folderWithoutAMediumIsNotWalked();
};

// rowsChecked is 3 for the three catalogue rows. archivesListed is 2 because only the ZIP and RAR
// are listed, not the program.
void TestCheck::goodMediumHasNoFinding()
{
    MediumFixture m;
    makeGood(m);
    const CheckReport report = MediumCheck::check(m.path());
    QStringList lines;
    // The findings are turned into lines so that, on failure, QCOMPARE prints their text instead
    // of a bare count.
    for (const Finding &f : report.findings)
        lines << MediumCheck::line(f);
    QCOMPARE(lines, QStringList());
    QVERIFY(!report.hasErrors());
    QCOMPARE(report.rowsChecked, 3);
    QCOMPARE(report.archivesListed, 2);
    QCOMPARE(QFileInfo(report.catalogueFile).fileName(), QStringLiteral("cd.zol"));
    QVERIFY(report.mediumBytes > 0);
    // The medium size is a whole number of 2048-byte blocks, the data-sector size of a CD image.
    QCOMPARE(report.mediumBytes % 2048, 0);
    QCOMPARE(MediumCheck::summary(report), QStringLiteral("No problems found."));
}

// Each row gives the breakage and the single finding it must cause. This includes the
// Windows-style path from the medium root, and only part of the text, so wording can change around
// it.
void TestCheck::brokenMedia_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<Severity>("severity");
    QTest::addColumn<Kind>("kind");
    // The finding's table and row Name ("" for the medium itself) and its path.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("path");
    // A piece of its text.
    QTest::addColumn<QString>("says");

    const QString racer = QStringLiteral("Racer");
    const QString racerZip = QStringLiteral("\\GAMES\\RACER.ZIP");
    // The finding carries the Path as the catalogue writes it, not the on-disk spelling
    // games/Racer.zip.
    QTest::newRow("missing archive") << Breakage::MissingArchive << Severity::Error << Kind::FileMissing << racer
                                     << racerZip << "the archive is not on the medium";
    QTest::newRow("missing program") << Breakage::MissingProgram << Severity::Error << Kind::FileMissing << "Setup"
                                     << "\\TOOLS\\SETUP.EXE"
                                     << "the program is not on the medium";
    QTest::newRow("missing run file") << Breakage::MissingRunFile << Severity::Error << Kind::RunFileMissing << racer
                                      << "\\GAMES\\RACER.EXE"
                                      << "RACER.EXE is not beside the archive";
    QTest::newRow("damaged zip") << Breakage::DamagedZip << Severity::Error << Kind::ArchiveUnreadable << racer
                                 << racerZip << "the archive cannot be read";
    QTest::newRow("truncated rar") << Breakage::TruncatedRar << Severity::Error << Kind::ArchiveUnreadable << "Tidy"
                                   << "\\util\\tidy.rar"
                                   << "the archive cannot be read";
    QTest::newRow("encrypted zip") << Breakage::EncryptedZip << Severity::Error << Kind::ArchiveUnreadable << racer
                                   << racerZip << "encrypted";
    QTest::newRow("encrypted rar headers")
        << Breakage::EncryptedRarHeaders << Severity::Error << Kind::ArchiveUnreadable << "Tidy"
        << "\\util\\tidy.rar"
        << "encrypted";
    QTest::newRow("not a zip") << Breakage::NotAZip << Severity::Error << Kind::ArchiveUnreadable << racer << racerZip
                               << "the archive cannot be read";
    QTest::newRow("empty path") << Breakage::EmptyPath << Severity::Error << Kind::NoPath << "Setup"
                                << ""
                                << "names no archive or program";
    // The check reads 3 * 1024 * 1024 zero bytes as 3145728 / 1048576 = 3.0 MB, which is more than
    // Size(MB) 2.
    QTest::newRow("understated size")
        << Breakage::UnderstatedSize << Severity::Warning << Kind::SizeUnderstated << racer << racerZip
        << "Size(MB) is 2, but the archive unpacks to 3.0 MB: the menu counts the archive";
    // A Size that is not a number is reported as understated, not as a kind of its own. The good
    // sample archive unpacks to 0.1 MB.
    QTest::newRow("size not a number") << Breakage::SizeNotANumber << Severity::Warning << Kind::SizeUnderstated
                                       << racer << racerZip << "Size(MB) is big, but the archive unpacks to 0.1 MB";
    // 5 is more than twice the 0.1 MB the sample unpacks to, so it is reported as overstated.
    QTest::newRow("overstated size") << Breakage::OverstatedSize << Severity::Warning << Kind::SizeOverstated << racer
                                     << racerZip << "Size(MB) is 5, more than twice the 0.1 MB";
    // 65 n characters plus ".txt" make 69 characters. The file is in no catalogue row, so the row
    // is empty and the path runs from the root.
    QTest::newRow("name too long") << Breakage::NameTooLong << Severity::Warning << Kind::NameTooLong << ""
                                   << "\\DOCS\\" + QString(65, QLatin1Char('n')) + ".txt"
                                   << "the name has 69 characters; a Joliet image holds at most 64";
    // The added RACER.EXE sits beside racer.exe. The finding names the lower-case file.
    QTest::newRow("names differ in case")
        << Breakage::NamesDifferInCase << Severity::Warning << Kind::NamesDifferInCase << ""
        << "\\games\\racer.exe"
        << "RACER.EXE and racer.exe differ only in letter case";
    // A capacity finding belongs to the medium as a whole, so it has neither row nor path.
    QTest::newRow("over a cd") << Breakage::OverCd << Severity::Warning << Kind::OverCapacity << ""
                               << ""
                               << "more than a CD holds (700 MB)";
    // A 4,800,000,000-byte file exceeds 4.7 GB only in decimal units, since 4.7 GiB is about
    // 5.05e9 bytes. Such a medium is also over a CD, yet exactly one capacity finding is expected.
    QTest::newRow("over a dvd") << Breakage::OverDvd << Severity::Warning << Kind::OverCapacity << ""
                                << ""
                                << "more than a single-layer DVD holds (4.7 GB)";
    // The shell is looked for inside the runtime folder.
    QTest::newRow("no shell") << Breakage::NoShell << Severity::Error << Kind::PartMissing << ""
                              << "\\" + MediumLayout::runtimeFolderName() + "\\" + MediumLayout::shellName()
                              << "the shell is not on the medium";
    QTest::newRow("no launcher") << Breakage::NoLauncher << Severity::Error << Kind::PartMissing << ""
                                 << "\\" + MediumLayout::launcherName() << "the launcher is not on the medium";
    // The breakage moves the shell to the root first, so only the runtime folder is reported
    // missing, not the shell too.
    QTest::newRow("no runtime") << Breakage::NoRuntime << Severity::Error << Kind::PartMissing << ""
                                << "\\" + MediumLayout::runtimeFolderName() << "the runtime folder";
    QTest::newRow("no autorun.sh") << Breakage::NoScript << Severity::Error << Kind::PartMissing << ""
                                   << "\\autorun.sh"
                                   << "the start script is not on the medium";
    // With no file to name, the path is the pattern \*.zol.
    QTest::newRow("no catalogue") << Breakage::NoCatalogue << Severity::Error << Kind::PartMissing << ""
                                  << "\\*.zol"
                                  << "no catalogue is on the medium";
    // A cd.zol that exists but cannot be read as a catalogue gives CatalogueUnusable instead of
    // PartMissing.
    QTest::newRow("not a catalogue") << Breakage::NotACatalogue << Severity::Error << Kind::CatalogueUnusable << ""
                                     << "\\cd.zol"
                                     << "not a catalogue";
}

// Builds a good medium, applies one breakage, runs the check and demands exactly one finding
// matching the row.
void TestCheck::brokenMedia()
{
    QFETCH(Breakage, breakage);
    QFETCH(Severity, severity);
    QFETCH(Kind, kind);
    QFETCH(QString, row);
    QFETCH(QString, path);
    QFETCH(QString, says);

    MediumFixture m;
    makeGood(m);
    QList<MediumRow> rows = goodRows();
    // Edits to rows reach the medium only through this rewrite. QVERIFY inside the lambda returns
    // from the lambda alone.
    auto rewrite = [&] { QVERIFY(m.writeCatalogue(rows)); };
    switch (breakage) {
    case Breakage::MissingArchive: QVERIFY(QFile::remove(m.file(QStringLiteral("games/Racer.zip")))); break;
    case Breakage::MissingProgram: QVERIFY(QFile::remove(m.file(QStringLiteral("TOOLS/SETUP.EXE")))); break;
    case Breakage::MissingRunFile: QVERIFY(QFile::remove(m.file(QStringLiteral("games/racer.exe")))); break;
    case Breakage::DamagedZip:
        QVERIFY(m.putSample(QStringLiteral("corrupt.zip"), QStringLiteral("games/Racer.zip")));
        break;
    case Breakage::TruncatedRar:
        QVERIFY(m.putSample(QStringLiteral("rar5-truncated.rar"), QStringLiteral("UTIL/TIDY.RAR")));
        break;
    // Overwrites the good archive in place with an enciphered ZIP of the same name.
    case Breakage::EncryptedZip: QVERIFY(makeEncryptedZip(m.file(QStringLiteral("games/Racer.zip")))); break;
    case Breakage::EncryptedRarHeaders:
        QVERIFY(m.putSample(QStringLiteral("rar4-encrypted-headers.rar"), QStringLiteral("UTIL/TIDY.RAR")));
        break;
    // 4096 bytes of 'z' carry no ZIP signature, so reading fails as for a damaged archive.
    case Breakage::NotAZip: QVERIFY(m.put(QStringLiteral("games/Racer.zip"), QByteArray(4096, 'z'))); break;
    case Breakage::EmptyPath:
        // rows[2] is Setup, the program row.
        rows[2].path.clear();
        rewrite();
        break;
    case Breakage::UnderstatedSize:
        // 3 MiB of zeros is read as 3.0 MB against the Size of 2 set next.
        QVERIFY(makeZerosZip(m.file(QStringLiteral("games/Racer.zip")), 3 * 1024 * 1024));
        rows[0].size = QStringLiteral("2");
        rewrite();
        break;
    case Breakage::SizeNotANumber:
        rows[0].size = QStringLiteral("big");
        rewrite();
        break;
    case Breakage::OverstatedSize:
        rows[0].size = QStringLiteral("5");
        rewrite();
        break;
    case Breakage::NameTooLong:
        QVERIFY(m.put(QStringLiteral("DOCS/") + QString(65, QLatin1Char('n')) + QStringLiteral(".txt"), "long"));
        break;
    case Breakage::NamesDifferInCase: QVERIFY(m.put(QStringLiteral("games/RACER.EXE"), "twin")); break;
    // big.bin is in no catalogue row, but its 701 MiB still counts toward the medium total and
    // exceeds a 700 MB CD.
    case Breakage::OverCd: QVERIFY(makeSparse(m.file(QStringLiteral("big.bin")), 701LL * 1024 * 1024)); break;
    case Breakage::OverDvd: QVERIFY(makeSparse(m.file(QStringLiteral("big.bin")), 4800LL * 1000 * 1000)); break;
    // shellOnMedium is the shell's path relative to the root, inside the runtime folder, matching
    // the expected path in the data row.
    case Breakage::NoShell: QVERIFY(QFile::remove(m.file(MediumFixture::shellOnMedium()))); break;
    case Breakage::NoLauncher: QVERIFY(QFile::remove(m.file(MediumLayout::launcherName()))); break;
    case Breakage::NoRuntime:
        // The shell beside the launcher, as on a medium made without a runtime.
        QVERIFY(QFile::rename(m.file(MediumFixture::shellOnMedium()), m.file(MediumLayout::shellName())));
        // Removed after the rename, so the shell survives at the root.
        QVERIFY(QDir(m.file(MediumLayout::runtimeFolderName())).removeRecursively());
        break;
    case Breakage::NoScript: QVERIFY(QFile::remove(m.file(QStringLiteral("autorun.sh")))); break;
    case Breakage::NoCatalogue: QVERIFY(QFile::remove(m.file(QStringLiteral("cd.zol")))); break;
    // Overwrites the good catalogue with 300 bytes of 'q'.
    case Breakage::NotACatalogue: QVERIFY(m.put(QStringLiteral("cd.zol"), QByteArray(300, 'q'))); break;
    }

    const CheckReport report = MediumCheck::check(m.path());
    QStringList lines;
    for (const Finding &f : report.findings)
        lines << MediumCheck::line(f);
    // Exactly the one finding the breakage causes, nothing else.
    QVERIFY2(report.findings.size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
    const Finding &f = report.findings.first();
    QCOMPARE(f.severity, severity);
    QCOMPARE(f.kind, kind);
    QCOMPARE(f.rowName, row);
    // A finding has a table exactly when it names a row. Medium-wide findings leave both empty.
    QCOMPARE(f.table.has_value(), !row.isEmpty());
    QCOMPARE(f.path, path);
    QVERIFY2(f.text.contains(says), qPrintable(f.text));
    // Warnings alone never make hasErrors true.
    QCOMPARE(report.hasErrors(), severity == Severity::Error);
}

// MB here means 1048576 bytes, rounded to one decimal. A finding is raised only when that rounded
// figure exceeds Size(MB).
void TestCheck::sizeRoundsToTheFigureShown_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("finding");
    // The figures the check itself would print: "0.0 MB" is no reason to object to Size(MB) 0.
    QTest::newRow("0, under 0.05 MB") << "0" << 40000 << false;
    // 110000 / 1048576 = 0.105, which shows as 0.1 and so is above 0.
    QTest::newRow("0, 0.1 MB") << "0" << 110000 << true;
    // 1090000 / 1048576 = 1.0395, which shows as 1.0 and so equals Size 1.
    QTest::newRow("1, 1.04 MB") << "1" << 1090000 << false;
    // 1260000 / 1048576 = 1.2016, which shows as 1.2 and so is above 1.
    QTest::newRow("1, 1.2 MB") << "1" << 1260000 << true;
}

void TestCheck::sizeRoundsToTheFigureShown()
{
    QFETCH(QString, size);
    QFETCH(int, bytes);
    QFETCH(bool, finding);
    MediumFixture m;
    makeGood(m);
    QList<MediumRow> rows = goodRows();
    rows[0].size = size;
    QVERIFY(makeZerosZip(m.file(QStringLiteral("games/Racer.zip")), bytes));
    QVERIFY(m.writeCatalogue(rows));

    const CheckReport report = MediumCheck::check(m.path());
    QStringList lines;
    for (const Finding &f : report.findings)
        lines << MediumCheck::line(f);
    QCOMPARE(report.findings.size(), finding ? 1 : 0);
    // Size problems are only ever warnings here, so hasErrors stays false whether or not a finding
    // is expected.
    QVERIFY2(!report.hasErrors(), qPrintable(lines.join(QLatin1Char('\n'))));
    if (finding) {
        QCOMPARE(report.findings.first().kind, Kind::SizeUnderstated);
        QCOMPARE(report.findings.first().severity, Severity::Warning);
    }
}

// A row finding prints as severity, table, quoted row name and path, then the text. A medium
// finding, with no table, row or path set, prints only severity and text.
void TestCheck::oneLinePerFinding()
{
    Finding row;
    row.severity = Severity::Error;
    row.kind = Kind::FileMissing;
    row.table = TableKind::Games;
    row.rowName = QStringLiteral("Racer");
    row.path = QStringLiteral("\\GAMES\\RACER.ZIP");
    row.text = QStringLiteral("the archive is not on the medium");
    QCOMPARE(MediumCheck::line(row),
             QStringLiteral("error: Games, \"Racer\", \\GAMES\\RACER.ZIP: the archive is not on the medium"));

    Finding medium;
    medium.severity = Severity::Warning;
    medium.kind = Kind::OverCapacity;
    medium.text = QStringLiteral("the medium takes 800.0 MB, more than a CD holds (700 MB)");
    QCOMPARE(MediumCheck::line(medium),
             QStringLiteral("warning: the medium takes 800.0 MB, more than a CD holds (700 MB)"));
}

// The warning comes from row 0, since 9 is over twice 0.1 MB. The error comes from row 2. The
// findings are ordered by severity, not by row order.
void TestCheck::errorsComeBeforeWarnings()
{
    MediumFixture m;
    makeGood(m);
    QList<MediumRow> rows = goodRows();
    rows[0].size = QStringLiteral("9"); // a warning on the first row
    QVERIFY(m.writeCatalogue(rows));
    QVERIFY(QFile::remove(m.file(QStringLiteral("TOOLS/SETUP.EXE")))); // an error on the last
    const CheckReport report = MediumCheck::check(m.path());
    QCOMPARE(report.findings.size(), 2);
    QCOMPARE(report.findings.at(0).kind, Kind::FileMissing);
    QCOMPARE(report.findings.at(1).kind, Kind::SizeOverstated);
    QCOMPARE(report.errorCount(), 1);
    QCOMPARE(report.warningCount(), 1);
    // The summary counts both severities and replaces "No problems found." once anything is found.
    QCOMPARE(MediumCheck::summary(report), QStringLiteral("Errors: 1, warnings: 1."));
}

// The catalogue is picked by name with case ignored. One finding, for Ghost's missing \NONE.ZIP,
// shows that only B.ZOL's rows were checked, not cd.zol's.
void TestCheck::catalogueChosenAsTheShellChoosesIt()
{
    MediumFixture m;
    makeGood(m);
    // "B.ZOL" comes before "cd.zol" by name, letter case ignored: the shell opens it, and its
    // only row points at nothing.
    QVERIFY(m.writeCatalogue(
        {{TableKind::Games, QStringLiteral("Ghost"), QStringLiteral("\\NONE.ZIP"), QStringLiteral("1"), QString()}},
        QStringLiteral("B.ZOL")));
    const CheckReport report = MediumCheck::check(m.path());
    QCOMPARE(QFileInfo(report.catalogueFile).fileName(), QStringLiteral("B.ZOL"));
    QCOMPARE(report.findings.size(), 1);
    QCOMPARE(report.findings.first().rowName, QStringLiteral("Ghost"));
}

// The subdirectory is written three ways: bare, wrapped in backslashes, and nested. The folder
// column gives the same place in forward-slash form with a trailing slash.
void TestCheck::shellInASubdirectoryFindsTheRoot_data()
{
    QTest::addColumn<QString>("subdir");
    QTest::addColumn<QString>("folder"); // where the builder puts the shell files
    QTest::newRow("one level") << "MENU" << "MENU/";
    QTest::newRow("as AutoRun.inf writes it") << "\\ZOLIX\\" << "ZOLIX/";
    QTest::newRow("two levels") << "CD\\MENU\\" << "CD/MENU/";
}

void TestCheck::shellInASubdirectoryFindsTheRoot()
{
    // Built with a CD subdirectory: the start files at the root, the shell files where
    // AutoRun.inf points, the Paths from the root.
    QFETCH(QString, subdir);
    QFETCH(QString, folder);
    // The fixture is built with the subdirectory. built() carries the builder's status, which is
    // printed if the build failed.
    MediumFixture m(subdir);
    QVERIFY2(m.built().ok(), qPrintable(m.built().status.message()));
    QVERIFY(m.putSample(QStringLiteral("normal.zip"), QStringLiteral("GAMES/RACER.ZIP")));
    QVERIFY(m.put(QStringLiteral("GAMES/RACER.EXE"), "run"));
    QVERIFY(m.putSample(QStringLiteral("rar4-normal.rar"), QStringLiteral("UTIL/TIDY.RAR")));
    QVERIFY(m.put(QStringLiteral("TOOLS/SETUP.EXE"), "program"));
    QVERIFY(m.writeCatalogue(goodRows()));
    // The catalogue sits with the shell files, while autorun.sh stays at the root.
    QVERIFY(QFileInfo(m.file(folder + QStringLiteral("cd.zol"))).isFile());
    QVERIFY(QFileInfo(m.file(QStringLiteral("autorun.sh"))).isFile());
    const QDir root(m.path());

    // Clean whether the root or the folder of the shell files is named.
    for (const QString &named : {m.path(), m.file(folder)}) {
        const CheckReport report = MediumCheck::check(named);
        QCOMPARE(QDir(report.root).canonicalPath(), root.canonicalPath());
        QCOMPARE(QDir(report.mediumFolder).canonicalPath(), QDir(m.file(folder)).canonicalPath());
        // value(0) returns a default Finding when the list is empty, so the failure message can be
        // built either way.
        QVERIFY2(report.findings.isEmpty(), qPrintable(MediumCheck::line(report.findings.value(0))));
        QCOMPARE(report.archivesListed, 2);
    }

    // Its parts are named from the root.
    QVERIFY(QFile::remove(m.file(folder + MediumFixture::shellOnMedium())));
    // The check is given the root, yet the removed shell is still reported under the subdirectory.
    const CheckReport broken = MediumCheck::check(m.path());
    QCOMPARE(broken.findings.size(), 1);
    // The expected path is folder plus shellOnMedium with slashes turned to backslashes. For
    // example, "CD/MENU/" gives a path starting \CD\MENU\.
    QCOMPARE(broken.findings.first().path,
             QStringLiteral("\\") + QString(folder + MediumFixture::shellOnMedium()).replace('/', '\\'));
}

// An 800 MiB file would exceed a CD if the folder were walked. A mediumBytes of 0 shows that it
// was not walked, and only missing-part errors may appear.
void TestCheck::folderWithoutAMediumIsNotWalked()
{
    QTemporaryDir dir;
    QFile big(QDir(dir.path()).filePath(QStringLiteral("big.bin")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(800LL * 1024 * 1024));
    big.close();
    const CheckReport report = MediumCheck::check(dir.path());
    QCOMPARE(report.mediumBytes, 0);
    for (const Finding &f : report.findings)
        QCOMPARE(f.kind, Kind::PartMissing);
    QVERIFY(report.hasErrors());
}

// Runs the tests under a QCoreApplication with no GUI. The moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
