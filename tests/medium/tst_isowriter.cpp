// The disc image: label in the primary volume descriptor, Joliet beside it, Rock Ridge keeping
// execute bits and links, the data whole, and nothing left behind when writing fails.
#include "medium/IsoWriter.h"
#include "medium/MediumBuilder.h"
#include "medium/MediumCheck.h"
#include "tests/support/MediumFixture.h"
#include "catalogue/MediumLayout.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <algorithm>

#include <archive.h>
#include <archive_entry.h>

using namespace zolix;
using namespace zolix::medium;
using zolix::test::MediumFixture;
using zolix::test::readAll;

namespace {

// ISO 9660 logical sector size: volume descriptors start at sector 16, and the test expects the
// image length to be a whole number of these.
constexpr qint64 Sector = 2048;

// The volume descriptors from sector 16 up to the terminator (type 255).
QList<QByteArray> descriptors(const QByteArray &image)
{
    QList<QByteArray> out;
    // The condition stops before a sector that would run past the image end, so a short image
    // yields fewer descriptors instead of reading partial ones; a 20-sector image is scanned from
    // sector 16 through 19.
    for (qint64 sector = 16; (sector + 1) * Sector <= image.size(); ++sector) {
        const QByteArray d = image.mid(sector * Sector, Sector);
        // Bytes 1 to 5 hold the standard identifier; a sector without it ends the list, so the
        // result is only the unbroken run of descriptors.
        if (d.mid(1, 5) != "CD001")
            break;
        // The terminator is appended before the check below stops the loop, so a well-formed image
        // gives the primary descriptor, any supplementary ones and the terminator.
        out << d;
        if (quint8(d.at(0)) == 255)
            break;
    }
    return out;
}

// One entry as libarchive reports it: mode holds only the permission bits, type the AE_IF* file
// type, data is filled only for regular files and link only for symbolic links.
struct Listed {
    QString name;
    int mode = 0;
    int type = 0;
    QByteArray data;
    QString link;
};

// The image read back with libarchive; with rockRidge false the names come from Joliet.
QMap<QString, Listed> readImage(const QString &iso, bool rockRidge = true)
{
    QMap<QString, Listed> out;
    archive *a = archive_read_new();
    archive_read_support_format_iso9660(a);
    // With Rock Ridge turned off, the names come from the Joliet tree, which is how the Joliet
    // tests see long and cut names.
    if (!rockRidge)
        archive_read_set_options(a, "iso9660:!rockridge");
    // When the image cannot be opened, the map comes back empty, so the callers' contains and
    // value checks fail rather than anything crashing; 65536 is the read block size.
    if (archive_read_open_filename(a, QFile::encodeName(iso).constData(), 65536) != ARCHIVE_OK) {
        archive_read_free(a);
        return out;
    }
    archive_entry *e = nullptr;
    while (archive_read_next_header(a, &e) >= ARCHIVE_WARN) {
        Listed l;
        // The UTF-8 path name is used so accented names compare equal to QStrings built in the
        // tests.
        l.name = QString::fromUtf8(archive_entry_pathname_utf8(e));
        l.mode = archive_entry_perm(e);
        l.type = archive_entry_filetype(e);
        if (const char *target = archive_entry_symlink(e))
            l.link = QString::fromUtf8(target);
        // Only regular files are read; directories and links keep empty data.
        if (l.type == AE_IFREG) {
            char buffer[65536];
            la_ssize_t n;
            // Reads 64 KiB chunks until libarchive returns 0 at the end of the entry or a negative
            // value on error; on error the partial data makes the later data comparisons fail.
            while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0)
                l.data.append(buffer, n);
        }
        // Directory entries can end in '/', which is stripped so that keys such as the runtime
        // folder's name match plain lookups.
        while (l.name.endsWith(QLatin1Char('/')))
            l.name.chop(1);
        // QMap::insert replaces an entry under the same key, so a path seen twice keeps the last
        // one read.
        out.insert(l.name, l);
    }
    archive_read_free(a);
    return out;
}

// A small medium: programs with execute bits, a long name, a link, a catalogue named name.
void fill(MediumFixture &m, const QString &catalogueName = QStringLiteral("games.zol"))
{
    // QVERIFY inside a helper returns only from fill, not from the calling test; the failure is
    // still recorded.
    QVERIFY(m.putSample(QStringLiteral("normal.zip"), QStringLiteral("GAMES/RACER.ZIP")));
    // The name is far beyond 8.3, so only the Joliet and Rock Ridge trees can hold it whole.
    QVERIFY(m.put(QStringLiteral("Docs/A rather long name that no 8.3 name could hold.txt"), "long"));
    // One Games row whose path uses backslashes and capitals; the catalogue's file name is what
    // the writer derives a label from when none is given.
    QVERIFY(m.writeCatalogue({{TableKind::Games, QStringLiteral("Racer"), QStringLiteral("\\GAMES\\RACER.ZIP"),
                               QStringLiteral("1"), QString()}},
                             catalogueName));
    // Execute bits for owner, group and other, so the Rock Ridge test can require all three with
    // the mask 0111.
    for (const QString &program : {MediumLayout::launcherName(), MediumFixture::shellOnMedium()})
        QVERIFY(QFile::setPermissions(m.file(program),
                                      QFile::permissions(m.file(program)) | QFile::ExeOwner | QFile::ExeGroup
                                          | QFile::ExeOther));
    // A relative symbolic link named menu pointing at the shell; the image must carry it as a link
    // with that target, not as a copy.
    QVERIFY(QFile::link(MediumFixture::shellOnMedium(), m.file(QStringLiteral("menu"))));
}

// Lists hidden entries too, so a leftover hidden temporary file in the output folder would still
// make the comparisons fail; sorted for a stable comparison.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestIsoWriter : public QObject
{
    Q_OBJECT

private slots:
    void labelInPrimaryDescriptorAndJoliet_data();
    void labelInPrimaryDescriptorAndJoliet();
    void fittedLabel_data();
    void fittedLabel();
    void labelProblem_data();
    void labelProblem();
    void refusedLabelWritesNothing();
    void jolietNamesUpToTheirLimit_data();
    void jolietNamesUpToTheirLimit();
    void rockRidgeKeepsExecuteBitsAndLinks();
    void jolietKeepsLongNames();
    void progressRunsToTheEnd();
    void cancelLeavesNothingAndKeepsTheFormerImage();
    void failingReadLeavesNothing();
    void missingFolderFails();
    void imageInsideTheMediumIsNotTakenIn();
    void subdirectoryMediumStartsChecksAndImages();
};

void TestIsoWriter::labelInPrimaryDescriptorAndJoliet_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("label");  // what the writer reports
    QTest::addColumn<QByteArray>("pvd"); // the 32 bytes of the primary descriptor's volume id

    // With no label given, the catalogue's name without its extension becomes the label, in
    // capitals, space-padded to 32 bytes in the primary descriptor.
    QTest::newRow("catalogue's name") << "games.zol"
                                      << ""
                                      << "GAMES" << QByteArray("GAMES").leftJustified(32, ' ');
    // The label is cut to 32 characters, ending in a space: "MY VERY LONG CATALOGUE NAME FOR " is
    // 32; the primary descriptor turns each space into '_'.
    QTest::newRow("cut to 32") << "my very long catalogue name for the disc.zol"
                               << ""
                               << "MY VERY LONG CATALOGUE NAME FOR " << QByteArray("MY_VERY_LONG_CATALOGUE_NAME_FOR_");
    // A given label wins over the catalogue's name; it is reported as given but written in
    // capitals in the primary descriptor.
    QTest::newRow("given label") << "games.zol"
                                 << "Disc1"
                                 << "Disc1" << QByteArray("DISC1").leftJustified(32, ' ');
    // Spaces, small letters and accents stay in the Joliet name; the plain name keeps A-Z, 0-9, _.
    QTest::newRow("sixteen with accents")
        << "games.zol"
        << "Giochi pi\u00f9 belli"
        << "Giochi pi\u00f9 belli" << QByteArray("GIOCHI_PI__BELLI").leftJustified(32, ' ');
    // Exactly 32 characters: spaces, parentheses and the dot each become '_', so nothing is cut in
    // the primary descriptor.
    QTest::newRow("thirty-two characters")
        << "games.zol"
        << "Summer Games Disc 2026 (Vol. 2A)"
        << "Summer Games Disc 2026 (Vol. 2A)" << QByteArray("SUMMER_GAMES_DISC_2026__VOL__2A_");
    // 64 bytes in UTF-8, 32 characters: a label, not cut.
    QTest::newRow("thirty-two accents") << "games.zol" << QString(32, QChar(0xE8)) << QString(32, QChar(0xE8))
                                        << QByteArray(32, '_');
}

void TestIsoWriter::labelInPrimaryDescriptorAndJoliet()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, given);
    QFETCH(QString, label);
    QFETCH(QByteArray, pvd);

    MediumFixture m;
    fill(m, catalogue);
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    IsoWriter writer;
    {
        const Status written = writer.write(m.path(), iso, given);
        QVERIFY2(written.ok(), qPrintable(written.message()));
    }
    QCOMPARE(writer.label(), label);
    const QByteArray image = readAll(iso);
    // The size the writer reports must match the file on disk exactly.
    QCOMPARE(writer.imageBytes(), image.size());
    QCOMPARE(image.size() % Sector, 0);

    const QList<QByteArray> ds = descriptors(image);
    // At least the primary descriptor, a Joliet supplementary one and the terminator.
    QVERIFY(ds.size() >= 3);
    QCOMPARE(quint8(ds.first().at(0)), quint8(1)); // primary
    // The volume identifier sits at bytes 40 to 71 of each descriptor.
    QCOMPARE(ds.first().mid(40, 32), pvd);
    // Joliet: a supplementary descriptor whose escape sequence names UCS-2, and whose volume
    // id carries the label's start in UTF-16 big-endian.
    bool joliet = false;
    for (const QByteArray &d : ds) {
        const QByteArray escape = d.mid(88, 3);
        // Type 2 is a supplementary descriptor; the three escape sequences at bytes 88 to 90 are
        // the Joliet UCS-2 levels 1 to 3.
        if (quint8(d.at(0)) == 2 && (escape == "%/@" || escape == "%/C" || escape == "%/E")) {
            joliet = true;
            const QByteArray id = d.mid(40, 32);
            QString text;
            // Each byte pair forms one big-endian UTF-16 unit: bytes 0x00 and 0x47 give 'G'.
            for (int i = 0; i + 1 < id.size(); i += 2)
                text += QChar(char16_t((quint8(id.at(i)) << 8) | quint8(id.at(i + 1))));
            // The 32-byte field holds 16 UTF-16 units, so only the label's first 16 characters are
            // compared: "Summer Games Disc 2026 (Vol. 2A)" checks "Summer Games Dis"; trimming
            // drops the space padding after a shorter label.
            QCOMPARE(text.trimmed(), label.left(16).trimmed());
        }
    }
    QVERIFY(joliet);
}

void TestIsoWriter::fittedLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("short") << "GAMES"
                           << "GAMES";
    // Forty one-byte characters are cut to the 32 that fit.
    QTest::newRow("40 ascii") << QString(40, QLatin1Char('A')) << QString(32, QLatin1Char('A'));
    // Two bytes each in UTF-8: sixteen of them fill the 32 bytes.
    QTest::newRow("accents") << QString(20, QChar(0xE8)) << QString(16, QChar(0xE8));
    // A character outside the BMP is never split.
    QTest::newRow("surrogates") << QString(QString(31, QLatin1Char('B')) + QString::fromUtf8("\xF0\x9F\x92\xBF"))
                                << QString(31, QLatin1Char('B'));
}

void TestIsoWriter::fittedLabel()
{
    QFETCH(QString, label);
    QFETCH(QString, fitted);
    // Checks both the exact fitted text and, separately, that its UTF-8 size stays within
    // LabelBytes.
    QCOMPARE(IsoWriter::fittedLabel(label), fitted);
    QVERIFY(IsoWriter::fittedLabel(label).toUtf8().size() <= IsoWriter::LabelBytes);
}

void TestIsoWriter::rockRidgeKeepsExecuteBitsAndLinks()
{
    MediumFixture m;
    fill(m);
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    IsoWriter writer;
    {
        const Status written = writer.write(m.path(), iso, QString());
        QVERIFY2(written.ok(), qPrintable(written.message()));
    }
    const QMap<QString, Listed> listed = readImage(iso);
    // On failure the message lists every name found in the image.
    QVERIFY2(listed.contains(MediumFixture::shellOnMedium()), qPrintable(listed.keys().join(QLatin1Char(' '))));
    // 0111 masks the execute bits of owner, group and other; all three set in fill must survive.
    QCOMPARE(listed.value(MediumFixture::shellOnMedium()).mode & 0111, 0111);
    QCOMPARE(listed.value(MediumLayout::launcherName()).mode & 0111, 0111);
    QCOMPARE(listed.value(QStringLiteral("cd.zol")).mode & 0111, 0);
    // The link comes back as a link with the same relative target fill gave it.
    QCOMPARE(listed.value(QStringLiteral("menu")).type, int(AE_IFLNK));
    QCOMPARE(listed.value(QStringLiteral("menu")).link, MediumFixture::shellOnMedium());
    // Every file's data whole, under its own name and letter case.
    QCOMPARE(listed.value(QStringLiteral("GAMES/RACER.ZIP")).data,
             readAll(QStringLiteral(ZOLIX_FIXTURES_DIR "/normal.zip")));
    // The autorun script in the image must hold exactly the bytes MediumBuilder::autorunSh makes
    // for these arguments.
    QCOMPARE(listed.value(QStringLiteral("autorun.sh")).data, MediumBuilder::autorunSh(QString(), false));
    // The runtime folder must be a directory; its key has no trailing slash because readImage
    // strips it.
    QCOMPARE(listed.value(MediumLayout::runtimeFolderName()).type, int(AE_IFDIR));
}

void TestIsoWriter::labelProblem_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("names"); // what the message must name; empty when the label is fine
    // An empty label is no problem: the writer then falls back to the catalogue's name, as the
    // label rows above show.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("32 characters") << QString(32, QLatin1Char('A')) << QString();
    QTest::newRow("32 accents") << QString(32, QChar(0xE8)) << QString();
    // One character over: the message must name the count 33.
    QTest::newRow("33 characters") << QString(33, QLatin1Char('A')) << QStringLiteral("33");
    // 30 letters plus three è make 33 characters in 36 UTF-8 bytes; the message names 33, so this
    // limit counts characters while fittedLabel counts bytes.
    QTest::newRow("33 with accents") << QString(QString(30, QLatin1Char('b')) + QStringLiteral("\u00e8\u00e8\u00e8"))
                                     << QStringLiteral("33");
    // Tabs and line breaks are refused with a message mentioning control characters.
    QTest::newRow("tab") << QStringLiteral("My\tDisc") << QStringLiteral("control");
    QTest::newRow("line break") << QStringLiteral("My\nDisc") << QStringLiteral("control");
    // A character outside the BMP is refused, and the message must show that character itself.
    QTest::newRow("outside the BMP") << QString(QStringLiteral("Disc ") + QString::fromUtf8("\xF0\x9F\x92\xBF"))
                                     << QString::fromUtf8("\xF0\x9F\x92\xBF");
}

void TestIsoWriter::labelProblem()
{
    QFETCH(QString, label);
    QFETCH(QString, names);
    const QString problem = IsoWriter::labelProblem(label);
    // An empty name column means the label must pass with an empty problem text.
    if (names.isEmpty()) {
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        return;
    }
    QVERIFY2(problem.contains(names), qPrintable(problem));
}

void TestIsoWriter::refusedLabelWritesNothing()
{
    MediumFixture m;
    fill(m);
    QTemporaryDir out;
    // 33 characters is refused before anything reaches the disk: the status carries exactly
    // labelProblem's text, and the output folder stays empty.
    const QString label(33, QLatin1Char('L'));
    IsoWriter writer;
    const Status written = writer.write(m.path(), out.filePath(QStringLiteral("disc.iso")), label);
    QCOMPARE(written.kind(), ErrorKind::Refused);
    QCOMPARE(written.message(), IsoWriter::labelProblem(label));
    QCOMPARE(filesIn(out.path()), QStringList());
}

void TestIsoWriter::jolietNamesUpToTheirLimit_data()
{
    QTest::addColumn<int>("length"); // of the file name, extension included
    QTest::addColumn<bool>("cut");
    // Names of 64 and 65 characters both stay whole, so the cut starts only past
    // JolietNameCharacters.
    QTest::newRow("64, the standard's limit") << 64 << false;
    QTest::newRow("65") << 65 << false;
    QTest::newRow("103") << IsoWriter::JolietNameCharacters << false;
    // One past JolietNameCharacters is the first length that gets cut.
    QTest::newRow("104") << IsoWriter::JolietNameCharacters + 1 << true;
    QTest::newRow("150") << 150 << true;
}

// Joliet names are long ones (up to 103 characters); a longer name is cut in Joliet only, and
// the writer says which. Rock Ridge keeps every name whole.
void TestIsoWriter::jolietNamesUpToTheirLimit()
{
    QFETCH(int, length);
    QFETCH(bool, cut);
    MediumFixture m;
    fill(m);
    // The length includes ".txt": length 104 gives 100 'n' followed by ".txt".
    const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".txt");
    // The file is put in its own folder so the loop below can find it in Joliet whatever name it
    // ends up with.
    const QString relative = QStringLiteral("Long/") + name;
    QVERIFY(m.put(relative, "named"));
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    IsoWriter writer;
    {
        const Status written = writer.write(m.path(), iso, QString());
        QVERIFY2(written.ok(), qPrintable(written.message()));
    }

    // cutJolietNames holds relative paths with forward slashes, and only this file may appear in
    // it.
    QCOMPARE(writer.cutJolietNames().contains(relative), cut);
    QCOMPARE(writer.cutJolietNames().size(), cut ? 1 : 0);
    // Notes name the path with native separators, so on Windows the match is against Long\nnn…txt.
    const bool noted = std::any_of(writer.notes().cbegin(), writer.notes().cend(), [&](const QString &note) {
        return note.contains(QDir::toNativeSeparators(relative));
    });
    QCOMPARE(noted, cut);

    const QMap<QString, Listed> joliet = readImage(iso, false);
    // A cut name no longer matches the full path in the Joliet tree.
    QCOMPARE(joliet.contains(relative), !cut);
    // Cut or not, the file is there in Joliet under a name of at most 103 characters.
    int inFolder = 0;
    for (auto it = joliet.cbegin(); it != joliet.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("Long/")))
            continue;
        ++inFolder;
        // Subtracting 5 removes "Long/", leaving the file name's own length; the folder entry
        // itself has the key "Long" and is skipped.
        QVERIFY(it.key().size() - 5 <= IsoWriter::JolietNameCharacters);
        QCOMPARE(it.value().data, QByteArray("named"));
    }
    // Exactly one file under Long/, so cutting neither drops the file nor duplicates it.
    QCOMPARE(inFolder, 1);
    // Read with Rock Ridge, the full name and its data are still there.
    QCOMPARE(readImage(iso).value(relative).data, QByteArray("named"));
}

void TestIsoWriter::jolietKeepsLongNames()
{
    MediumFixture m;
    fill(m);
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    IsoWriter writer;
    {
        const Status written = writer.write(m.path(), iso, QString());
        QVERIFY2(written.ok(), qPrintable(written.message()));
    }
    const QMap<QString, Listed> joliet = readImage(iso, false);
    // On failure the message shows every Joliet name, joined by '|'.
    QVERIFY2(joliet.contains(QStringLiteral("Docs/A rather long name that no 8.3 name could hold.txt")),
             qPrintable(joliet.keys().join(QLatin1Char('|'))));
    QCOMPARE(joliet.value(QStringLiteral("Docs/A rather long name that no 8.3 name could hold.txt")).data,
             QByteArray("long"));
}

void TestIsoWriter::progressRunsToTheEnd()
{
    MediumFixture m;
    fill(m);
    // A 5 MiB file makes the write long enough to produce several progress reports.
    QVERIFY(m.put(QStringLiteral("data/big.bin"), QByteArray(5 * 1024 * 1024, 'b')));
    QTemporaryDir out;
    QList<QPair<qint64, qint64>> reports;
    IsoWriter writer;
    QVERIFY(writer.write(m.path(), out.filePath(QStringLiteral("disc.iso")), QString(), [&](qint64 done, qint64 total) {
        reports.append({done, total});
    }));
    QVERIFY(reports.size() >= 3);
    // Done never goes down, and total never changes from the first report.
    for (qsizetype i = 1; i < reports.size(); ++i) {
        QVERIFY(reports.at(i).first >= reports.at(i - 1).first);
        QCOMPARE(reports.at(i).second, reports.first().second);
    }
    // Every report but the last is below the total and the last equals it, so completion is
    // reported only once, at the end.
    for (qsizetype i = 0; i + 1 < reports.size(); ++i)
        QVERIFY(reports.at(i).first < reports.at(i).second);
    QCOMPARE(reports.last().first, reports.last().second);
}

void TestIsoWriter::cancelLeavesNothingAndKeepsTheFormerImage()
{
    MediumFixture m;
    fill(m);
    QVERIFY(m.put(QStringLiteral("data/big.bin"), QByteArray(6 * 1024 * 1024, 'b')));
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    {
        // A file already at the destination that a cancelled write must leave as it was.
        QFile former(iso);
        QVERIFY(former.open(QIODevice::WriteOnly));
        former.write("the former image");
    }
    // Cancelled once in the reading and once while the image itself is written.
    for (const qint64 at : {qint64(2) * 1024 * 1024, qint64(9) * 1024 * 1024}) {
        // A fresh writer for each threshold, so a cancel request cannot carry over into the next
        // run.
        IsoWriter writer;
        const Status written = writer.write(m.path(), iso, QString(), [&](qint64 done, qint64) {
            // Cancel is requested from inside the progress callback; the callback keeps firing, so
            // it may request it more than once.
            if (done >= at)
                writer.requestCancel();
        });
        QCOMPARE(written.kind(), ErrorKind::Cancelled);
        QVERIFY(!written.message().isEmpty());
        // The former image keeps its content, and no temporary file is left beside it.
        QCOMPARE(readAll(iso), QByteArray("the former image"));
        QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("disc.iso")});
    }
}

void TestIsoWriter::failingReadLeavesNothing()
{
    MediumFixture m;
    fill(m);
    // Files are taken in order of their paths: "zz/" comes last, and goes before it is read.
    QVERIFY(m.put(QStringLiteral("data/big.bin"), QByteArray(3 * 1024 * 1024, 'b')));
    QVERIFY(m.put(QStringLiteral("zz/last.bin"), QByteArray(1000, 'z')));
    QTemporaryDir out;
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    IsoWriter writer;
    const Status written = writer.write(m.path(), iso, QString(), [&](qint64 done, qint64) {
        // Once 2 MiB are done, the last file is deleted before it is read; later calls find it
        // already gone.
        if (done >= 2 * 1024 * 1024)
            QFile::remove(m.file(QStringLiteral("zz/last.bin")));
    });
    QVERIFY(!written.ok());
    // A read failure must not be reported as a cancel.
    QVERIFY(written.kind() != ErrorKind::Cancelled);
    QVERIFY2(written.message().contains(QStringLiteral("last.bin")), qPrintable(written.message()));
    // With no former image, the folder must be entirely empty: no partial or temporary file.
    QCOMPARE(filesIn(out.path()), QStringList());
}

void TestIsoWriter::missingFolderFails()
{
    MediumFixture m;
    fill(m);
    QTemporaryDir out;
    IsoWriter writer;
    // The destination's parent folders do not exist: the write fails as WriteFailed, and the
    // message names the image file.
    const Status noFolder = writer.write(m.path(), out.filePath(QStringLiteral("no/such/folder/disc.iso")), QString());
    QCOMPARE(noFolder.kind(), ErrorKind::WriteFailed);
    QVERIFY(noFolder.message().contains(QStringLiteral("disc.iso")));
    QCOMPARE(filesIn(out.path()), QStringList());
    // A source folder that does not exist gives NotFound, again without leaving anything in the
    // output folder.
    QCOMPARE(writer.write(m.file(QStringLiteral("nothing here")), out.filePath(QStringLiteral("disc.iso")), QString()).kind(),
             ErrorKind::NotFound);
    QCOMPARE(filesIn(out.path()), QStringList());
}

void TestIsoWriter::imageInsideTheMediumIsNotTakenIn()
{
    MediumFixture m;
    fill(m);
    // The destination lies inside the very folder being imaged.
    const QString iso = m.file(QStringLiteral("disc.iso"));
    IsoWriter writer;
    {
        const Status written = writer.write(m.path(), iso, QString());
        QVERIFY2(written.ok(), qPrintable(written.message()));
    }
    // Written again over itself: the former image is not put into the new one.
    {
        // Now disc.iso exists inside the source; the new image must leave it out yet still hold
        // the rest.
        const Status written = writer.write(m.path(), iso, QString());
        QVERIFY2(written.ok(), qPrintable(written.message()));
    }
    const QMap<QString, Listed> listed = readImage(iso);
    QVERIFY(!listed.isEmpty());
    QVERIFY(!listed.contains(QStringLiteral("disc.iso")));
    QVERIFY2(listed.contains(QStringLiteral("games.zol")), qPrintable(listed.keys().join(QLatin1Char(' '))));
}

// Generates main with a QCoreApplication only, then runs every private slot of TestIsoWriter.
QTEST_GUILESS_MAIN(TestIsoWriter)
void TestIsoWriter::subdirectoryMediumStartsChecksAndImages()
{
#ifdef Q_OS_WIN
    QSKIP("autorun.sh is for the desktops outside Windows");
#else
    // The real launcher and a runtime whose "shell" tells where it ran, what medium it was
    // given and whether the catalogue and an archive are found from there.
    const QString realLauncher = QStringLiteral(ZOLIX_BIN_DIR "/") + MediumLayout::launcherName();
    // Skipped when the launcher binary has not been built into the build folder.
    if (!QFileInfo(realLauncher).isFile())
        QSKIP("the launcher is not built");
    QTemporaryDir tools, sources, elsewhere, out;
    QVERIFY(tools.isValid() && sources.isValid() && elsewhere.isValid() && out.isValid());
    const QDir t(tools.path());
    // The tools folder gets the real launcher, an empty runtime folder and the script below as its
    // shell.
    QVERIFY(QFile::copy(realLauncher, t.filePath(MediumLayout::launcherName())));
    QVERIFY(t.mkpath(MediumLayout::runtimeFolderName()));
    const QString shell = t.filePath(MediumFixture::shellOnMedium());
    {
        QFile f(shell);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script exits 21 when cd.zol is not in the medium folder and 22 when games/racer.zip
        // is not one level up; otherwise it writes the medium path and its arguments to
        // started.txt one level up, then exits 5.
        f.write("#!/bin/sh\n"
                "[ -f \"$ZOLIX_MEDIUM/cd.zol\" ] || exit 21\n"
                "[ -f \"$ZOLIX_MEDIUM/../games/racer.zip\" ] || exit 22\n"
                "echo \"$ZOLIX_MEDIUM|$*\" > \"$ZOLIX_MEDIUM/../started.txt\"\n"
                "exit 5\n");
    }
    // Only the owner's execute bit is set; the image check below asks for exactly that bit, 0100.
    QVERIFY(QFile::setPermissions(shell, QFile::permissions(shell) | QFile::ExeOwner));

    MediumFixture catalogueSource;
    QVERIFY(catalogueSource.writeCatalogue({{TableKind::Games, QStringLiteral("Racer"),
                                             QStringLiteral("\\GAMES\\RACER.ZIP"), QStringLiteral("1"), QString()}}));
    const QString root = QDir(out.path()).filePath(QStringLiteral("disc"));
    BuildRequest request;
    request.catalogue = catalogueSource.file(QStringLiteral("cd.zol"));
    request.dest = root;
    QVERIFY(QDir().mkpath(root));
    request.toolFolder = tools.path();
    // The medium goes into the ZOLIX subdirectory of the disc root, with AutoRun.inf and
    // autorun.sh at the root.
    request.subdir = QStringLiteral("ZOLIX");
    // Italian makes the launcher's argument "ita", as seen in started.txt and AutoRun.inf.
    request.italian = true;
    const BuildResult built = MediumBuilder::buildMedium(request);
    QVERIFY2(built.ok(), qPrintable(built.status.message()));
    // Every file in the tools folder must have been copied.
    QCOMPARE(built.notCopied, QStringList());
    // Shown in lower case, as a disc without extensions shows it; the catalogue says capitals.
    QVERIFY(QDir(root).mkpath(QStringLiteral("games")));
    QVERIFY(QFile::copy(QStringLiteral(ZOLIX_FIXTURES_DIR "/normal.zip"),
                        QDir(root).filePath(QStringLiteral("games/racer.zip"))));

    // The check finds everything, from the root and from the subdirectory.
    for (const QString &named : {root, QDir(root).filePath(QStringLiteral("ZOLIX"))}) {
        const CheckReport report = MediumCheck::check(named);
        QStringList lines;
        for (const Finding &f : report.findings)
            lines << MediumCheck::line(f);
        QCOMPARE(lines, QStringList());
        // The one archive in the catalogue is found, although on disk its name is in lower case.
        QCOMPARE(report.archivesListed, 1);
    }

    // As a desktop starts it: sh autorun.sh from another folder, no execute bit asked.
    QProcess sh;
    sh.setWorkingDirectory(elsewhere.path());
    // The script runs from an unrelated working directory, so it has to locate the medium from its
    // own path.
    sh.start(QStringLiteral("/bin/sh"), {QDir(root).filePath(QStringLiteral("autorun.sh"))});
    QVERIFY(sh.waitForFinished(20000));
    // Exit code 5 means the script reached its end; 21 or 22 would point at a failed lookup, and
    // standard error is shown on failure.
    QVERIFY2(sh.exitCode() == 5, sh.readAllStandardError().constData());
    // The canonical path is compared so that temporary folders reached through symbolic links
    // still match.
    QCOMPARE(QString::fromLocal8Bit(readAll(QDir(root).filePath(QStringLiteral("started.txt")))).trimmed(),
             QFileInfo(QDir(root).filePath(QStringLiteral("ZOLIX"))).canonicalFilePath() + QStringLiteral("|ita"));
    // Removed so it does not end up in the image written next.
    QVERIFY(QFile::remove(QDir(root).filePath(QStringLiteral("started.txt"))));

    // The image holds the disc's root, also when the subdirectory is named.
    const QString iso = out.filePath(QStringLiteral("disc.iso"));
    IsoWriter writer;
    {
        // The writer is given the subdirectory, yet the image must hold the whole disc root.
        const Status written = writer.write(QDir(root).filePath(QStringLiteral("ZOLIX")), iso, QString());
        QVERIFY2(written.ok(), qPrintable(written.message()));
    }
    const QMap<QString, Listed> listed = readImage(iso);
    // AutoRun.inf must hold exactly these bytes, with carriage-return line ends.
    QCOMPARE(listed.value(QStringLiteral("AutoRun.inf")).data, QByteArray("[Autorun]\ropen=ZOLIX\\ZOLIX.exe ita\r"));
    QVERIFY(listed.value(QStringLiteral("autorun.sh")).data.startsWith("#!/bin/sh"));
    // The shell under ZOLIX keeps the owner execute bit set above.
    QCOMPARE(listed.value(QStringLiteral("ZOLIX/") + MediumFixture::shellOnMedium()).mode & 0100, 0100);
    QVERIFY(listed.contains(QStringLiteral("ZOLIX/cd.zol")));
    QVERIFY(listed.contains(QStringLiteral("games/racer.zip")));
    // With no label given, the catalogue cd.zol gives "CD", just as games.zol gave GAMES above.
    QCOMPARE(writer.label(), QStringLiteral("CD"));
#endif
}

#include "tst_isowriter.moc"
