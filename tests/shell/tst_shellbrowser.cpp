// The program browser: table buttons, details, pictures, destination, the free-space lamp and
// the installation triggers.
#include "platform/widgets/FolderTree.h"
#include "platform/InterfaceLanguage.h"
#include "platform/widgets/Led.h"
#include "shell/MainWindow.h"
#include "platform/widgets/PathLabel.h"
#include "shell/ProgramList.h"
#include "tests/shell/ShellTestKit.h"
#include "tests/support/TestZip.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zolix;
using namespace zolix::test;
using zolix::shell::TForm1;

namespace {

// Samples one pixel of the label's pixmap at (100, 70). The test pictures are each filled with a
// single colour, so that pixel tells which picture the label holds.
QColor centreColour(const QLabel *label)
{
    return label->pixmap().toImage().pixelColor(100, 70);
}

// Collects the names of the table buttons that are not hidden, in the fixed order games,
// utilities, other, because the tests compare it with a QStringList in that order. isHidden is
// used because tableButtons never shows the window, and isVisible would be false for every button
// of an unshown window.
QStringList visibleTableButtons(const TForm1 &form)
{
    QStringList shown;
    for (const char *name : {"Gamesbtn", "Utilbtn", "Otherbtn"})
        if (!form.findChild<QPushButton *>(name)->isHidden())
            shown.append(QString::fromLatin1(name));
    return shown;
}

// The label must exist under that object name, since findChild's result is dereferenced straight
// away.
QString text(const TForm1 &form, const char *label)
{
    return form.findChild<QLabel *>(label)->text();
}

} // namespace

// Each private slot is a Qt Test function, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestShellBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and switches the Italian interface off, so no test starts
    // with a language left by another.
    void cleanup() { platform::InterfaceLanguage::selectItalian(false); }

    void tableButtons_data();
    void tableButtons();
    void shownTableButtonKeepsSelection();
    void selectionShowsDetails();
    void defaultPicture_data();
    void defaultPicture();
    void destinationPath();
    void lamp_data();
    void lamp();
    void lampWithoutDestination();
    void archiveSizeCounts_data();
    void archiveSizeCounts();
    void archiveSizeReadOnce();
    void readOnlyDestination_data();
    void readOnlyDestination();
    void lampFollowsRowAndTable();
    void blinking();
    void installTriggers_data();
    void installTriggers();
    void enterOnlyFromTheList_data();
    void enterOnlyFromTheList();
    void listTriggers();

private:
    // A shell whose destination is a folder of a volume with the given free bytes.
    struct Started {
        // The members are destroyed in reverse order: the form goes first, then the temporary
        // folder, then the setup it was started from.
        std::unique_ptr<ShellSetup> setup = std::make_unique<ShellSetup>();
        // The folder the shell is pointed at as destination. It is removed when Started is
        // destroyed.
        QTemporaryDir destination;
        // Stays null until start() has run, and stays null if the shell could not be started.
        std::unique_ptr<TForm1> form;
    };
    // Returns false at the first step that fails, so each caller wraps it in QVERIFY.
    static bool start(Started &s, const Catalogue &catalogue, qint64 freeBytes);
};

bool TestShellBrowser::start(Started &s, const Catalogue &catalogue, qint64 freeBytes)
{
    // The catalogue is stored under the name cd.zol. An invalid temporary folder stops the start
    // before anything else is set up.
    if (!s.setup->addCatalogue("cd.zol", catalogue) || !s.destination.isValid())
        return false;
    // The native path with a trailing separator, in the form that destinationFolder() is compared
    // against at the end of start().
    const QString dest = QDir::toNativeSeparators(s.destination.path() + "/");
    // Registers the folder with the test volumes as a disc with freeBytes free. lamp_data passes
    // -1 for a volume whose free space cannot be asked.
    s.setup->doubles.volumes.setVolume(dest, dest, "DISK", freeBytes);
    s.form = s.setup->start();
    // The checks short-circuit in order: the form must exist before its tree is used, and the
    // folder must be selected before the destination is compared.
    return s.form && s.form->DirTree1()->selectPath(s.destination.path()) && s.form->destinationFolder() == dest;
}

// Each row gives the tables that hold programs, the buttons that must show, the table the shell
// opens on (1 games, 2 utilities, 3 other) and the first program listed. In the row
// "utilities+other" there are no games, so the shell opens on table 2 with U1.
void TestShellBrowser::tableButtons_data()
{
    QTest::addColumn<bool>("games");
    QTest::addColumn<bool>("utilities");
    QTest::addColumn<bool>("other");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("first");

    QTest::newRow("all") << true << true << true << QStringList{"Gamesbtn", "Utilbtn", "Otherbtn"} << 1 << "G1";
    QTest::newRow("games") << true << false << false << QStringList{"Gamesbtn"} << 1 << "G1";
    QTest::newRow("utilities+other") << false << true << true << QStringList{"Utilbtn", "Otherbtn"} << 2 << "U1";
    QTest::newRow("other") << false << false << true << QStringList{"Otherbtn"} << 3 << "O1";
    QTest::newRow("games+other") << true << false << true << QStringList{"Gamesbtn", "Otherbtn"} << 1 << "G1";
}

void TestShellBrowser::tableButtons()
{
    QFETCH(bool, games);
    QFETCH(bool, utilities);
    QFETCH(bool, other);
    QFETCH(QStringList, shown);
    QFETCH(int, current);
    QFETCH(QString, first);

    ShellSetup s;
    // The tables have 2, 1 and 3 rows, so the first name listed tells which table is open.
    const QList<Row> g{{"G1"}, {"G2"}}, u{{"U1"}}, o{{"O1"}, {"O2"}, {"O3"}};
    // A disabled table is passed as an empty list, and its button must then be hidden.
    QVERIFY(s.addCatalogue(
        "cd.zol", makeCatalogue(games ? g : QList<Row>{}, utilities ? u : QList<Row>{}, other ? o : QList<Row>{})));
    auto form = s.start();
    QVERIFY(form);
    QCOMPARE(visibleTableButtons(*form), shown);
    QCOMPARE(form->CurrentTable(), current);
    QCOMPARE(form->ProgList()->text(0), first);
    // The list's rows count from 0 and selectedRow counts from 1, so list row 0 is selected row 1.
    QCOMPARE(form->ProgList()->currentRow(), 0);
    QCOMPARE(form->selectedRow(), 1);
}

void TestShellBrowser::shownTableButtonKeepsSelection()
{
    Started s;
    QVERIFY(start(s,
                  makeCatalogue({{"G1", "1", "Arcade"}, {"G2", "2", "Puzzle"}, {"G3", "3", "Sport", "third"}},
                                {{"U1", "7", "Tools", "util notes", Qt::green}}, {}),
                  100 * TForm1::LampMegabyte));
    TForm1 &form = *s.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The list needs focus so that the key clicks move its current row.
    form.ProgList()->setFocus();
    QTest::keyClick(form.ProgList(), Qt::Key_Down);
    QTest::keyClick(form.ProgList(), Qt::Key_Down);
    // Two Down presses move from the first row to the third, whose size "3" appears in HDlbl.
    QCOMPARE(form.selectedRow(), 3);
    QCOMPARE(text(form, "HDlbl"), QStringLiteral("3"));

    // Clicking the button of the table already open keeps the third row instead of going back to
    // the first.
    QTest::mouseClick(form.findChild<QPushButton *>("Gamesbtn"), Qt::LeftButton);
    QCOMPARE(form.CurrentTable(), 1);
    QCOMPARE(form.selectedRow(), 3);
    QCOMPARE(text(form, "HDlbl"), QStringLiteral("3"));
    QCOMPARE(text(form, "Typelbl"), QStringLiteral("Sport"));

    // The utilities table has one row, so switching to it selects row 1 and shows that row's size,
    // type, notes and green picture.
    QTest::mouseClick(form.findChild<QPushButton *>("Utilbtn"), Qt::LeftButton);
    QCOMPARE(form.CurrentTable(), 2);
    QCOMPARE(form.ProgList()->count(), 1);
    QCOMPARE(form.selectedRow(), 1);
    QCOMPARE(text(form, "HDlbl"), QStringLiteral("7"));
    QCOMPARE(text(form, "Typelbl"), QStringLiteral("Tools"));
    QCOMPARE(form.findChild<QPlainTextEdit *>("notesmemo")->toPlainText(), QStringLiteral("util notes"));
    const QLabel *preview = form.findChild<QLabel *>("ImageEn1");
    QVERIFY(preview->isVisible());
    QCOMPARE(centreColour(preview), QColor(Qt::green));
}

void TestShellBrowser::selectionShowsDetails()
{
    Started s;
    // Rows hold name, size, type, notes and an optional picture colour. The middle row has no
    // picture.
    QVERIFY(start(s,
                  makeCatalogue({{"Racer", "12", "Car Racing", "line 1\r\nline 2", Qt::red},
                                 {"Plain", "3", "Puzzle", "no picture"},
                                 {"Castle", "5", "Adventure", "", Qt::blue}},
                                {}, {}),
                  100 * TForm1::LampMegabyte));
    TForm1 &form = *s.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QLabel *preview = form.findChild<QLabel *>("ImageEn1");
    const QLabel *fallback = form.findChild<QLabel *>("DefaultBMP");
    const auto *notes = form.findChild<QPlainTextEdit *>("notesmemo");

    // The first row is shown from the start.
    QCOMPARE(text(form, "HDlbl"), QStringLiteral("12"));
    QCOMPARE(text(form, "Typelbl"), QStringLiteral("Car Racing"));
    // The catalogue's CR LF line break reaches the memo as a single line feed.
    QCOMPARE(notes->toPlainText(), QStringLiteral("line 1\nline 2"));
    QVERIFY(preview->isVisible());
    QCOMPARE(centreColour(preview), QColor(Qt::red));

    // A click on a row without picture: the default picture shows through.
    auto *list = form.ProgList();
    // visualRowRect(1) is the second row, so clicking its centre selects row 2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRowRect(1).center());
    QCOMPARE(form.selectedRow(), 2);
    QCOMPARE(text(form, "HDlbl"), QStringLiteral("3"));
    QCOMPARE(text(form, "Typelbl"), QStringLiteral("Puzzle"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("no picture"));
    // Without a picture the preview label is hidden and the DefaultBMP label is visible in its
    // place.
    QVERIFY(!preview->isVisible());
    QVERIFY(fallback->isVisible());

    // Arrow keys select as clicks do.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(form.selectedRow(), 3);
    QCOMPARE(text(form, "Typelbl"), QStringLiteral("Adventure"));
    // An empty note clears the memo rather than keeping the previous row's text.
    QCOMPARE(notes->toPlainText(), QString());
    QVERIFY(preview->isVisible());
    QCOMPARE(centreColour(preview), QColor(Qt::blue));
}

// Rows give the files placed beside the program, the size they are drawn at and the colour
// expected. The rows set the preference order: bmp over jpg, gif over jpg, in any letter case. A
// name ending in "!" writes bytes that are not a picture under the name without the "!".
void TestShellBrowser::defaultPicture_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("expected"); // invalid: the built-in picture

    // With no file present, the built-in resource picture is expected.
    QTest::newRow("none") << QStringList{} << QSize(200, 140) << QColor();
    QTest::newRow("bmp before jpg") << QStringList{"Zolix.jpg", "Zolix.bmp"} << QSize(200, 140) << QColor(Qt::red);
    QTest::newRow("gif before jpg") << QStringList{"zolix.JPG", "ZOLIX.GIF"} << QSize(200, 140) << QColor(Qt::green);
    QTest::newRow("jpg any case") << QStringList{"ZOLIX.JPG"} << QSize(200, 140) << QColor(Qt::blue);
    QTest::newRow("stretched") << QStringList{"Zolix.bmp"} << QSize(400, 100) << QColor(Qt::red);
    // A Zolix.bmp that cannot be decoded also falls back to the built-in picture.
    QTest::newRow("undecodable") << QStringList{"Zolix.bmp!"} << QSize(200, 140) << QColor();
}

void TestShellBrowser::defaultPicture()
{
    QFETCH(QStringList, files);
    QFETCH(QSize, size);
    QFETCH(QColor, expected);

    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Plain"}}, {}, {})));
    // The name is taken by value because chop changes it.
    for (QString name : files) {
        if (name.endsWith('!')) {
            name.chop(1);
            QVERIFY(writeFile(s.exePath(name), "not a picture"));
            continue;
        }
        // Takes the text after the last dot and lower-cases it, so "JPG" and "jpg" are treated
        // alike.
        const QString ext = name.section('.', -1).toLower();
        if (ext == "gif") {
            // Qt writes no GIF: a 1x1 green one, by hand.
            QVERIFY(writeFile(s.exePath(name),
                              QByteArray::fromHex("474946383961"
                                                  "01000100"
                                                  "800000"
                                                  "00ff00"
                                                  "000000"
                                                  "2c000000000100010000"
                                                  "0202440100"
                                                  "3b")));
            // Skips the drawing below, which only produces bmp and jpg files.
            continue;
        }
        // bmp files are drawn red and jpg files blue, so the colour found in the result tells
        // which file the shell chose.
        const QColor colour = ext == "bmp" ? QColor(Qt::red) : QColor(Qt::blue);
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        // A white band over the right quarter shows the stretch: it keeps a quarter of the width.
        for (int y = 0; y < size.height(); ++y)
            for (int x = size.width() * 3 / 4; x < size.width(); ++x)
                img.setPixel(x, y, qRgb(255, 255, 255));
        // The format is named explicitly: JPG for jpg, BMP for anything else.
        QVERIFY(img.save(s.exePath(name), ext == "jpg" ? "JPG" : "BMP"));
    }
    auto form = s.start();
    QVERIFY(form);
    // The shell brings every accepted picture to 200 by 140. For the 400 by 100 "stretched"
    // picture, the band starts at x=300 (400*3/4) and lands at x=150 after scaling.
    const QImage picture = form->defaultPicture();
    QCOMPARE(picture.size(), QSize(200, 140));
    // The DefaultBMP label must show a pixmap of that same size.
    const QImage shown = form->findChild<QLabel *>("DefaultBMP")->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(200, 140));
    if (!expected.isValid()) {
        const QImage builtIn = QImage(":/shell/default.png").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture, builtIn);
        return;
    }
    // JPEG compression and scaling shift colours slightly, so channels within 24 of each other
    // count as equal.
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
    };
    // x=40 lies well inside the coloured three quarters.
    QVERIFY(near(picture.pixelColor(40, 70), expected));
    if (expected == QColor(Qt::green))
        return;                                            // the GIF is one pixel
    QVERIFY(near(picture.pixelColor(170, 70), Qt::white)); // 150..199 is the band, stretched or not
    // x=135 lies just left of the band starting at 150, so it must still have the picture's
    // colour. The point (40, 5) checks that the fill reaches the top edge.
    QVERIFY(near(picture.pixelColor(135, 70), expected));
    QVERIFY(near(picture.pixelColor(40, 5), expected));
}

void TestShellBrowser::destinationPath()
{
    Started s;
    // Free space is 0 because only the path is checked here.
    QVERIFY(start(s, makeCatalogue({{"Racer"}}, {}, {}), 0));
    const auto *label = s.form->findChild<platform::PathLabel *>("DirLabel");
    QCOMPARE(label->path(), s.form->destinationFolder());
    QTemporaryDir other;
    QVERIFY(s.form->DirTree1()->selectPath(other.path()));
    // Selecting another folder updates the label to that folder's native path with a trailing
    // separator, and destinationFolder follows the label.
    QCOMPARE(label->path(), QDir::toNativeSeparators(other.path() + "/"));
    QCOMPARE(s.form->destinationFolder(), label->path());
}

// The rows show the lamp turning green only when free space reaches the size plus one megabyte of
// 1,048,576 bytes. A size of 5 needs 6*1,048,576 bytes free: one byte less is red, and exactly 5
// MB is red too.
void TestShellBrowser::lamp_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<bool>("green");

    const qint64 mb = TForm1::LampMegabyte;
    QTest::newRow("exactly size") << "5" << 5 * mb << false;
    QTest::newRow("one megabyte more") << "5" << 6 * mb << true;
    QTest::newRow("one byte short") << "5" << 6 * mb - 1 << false;
    QTest::newRow("a megabyte is 1,048,576 bytes") << "0" << qint64(1048576) << true;
    QTest::newRow("one byte under a megabyte") << "0" << qint64(1048575) << false;
    QTest::newRow("size 0, one megabyte") << "0" << mb << true;
    // Free space reported as -1 gives red for size 0, while a negative size in the next row gives
    // green.
    QTest::newRow("cannot be asked") << "0" << qint64(-1) << false;
    QTest::newRow("negative size, cannot be asked") << "-1" << qint64(-1) << true;
    // 5001 megabytes is about 5.2 billion bytes, which is past 32 bits, so the count must hold in
    // 64 bits.
    QTest::newRow("beyond 32 bits") << "5000" << 5001 * mb << true;
    // Spaces around the catalogue's size are ignored.
    QTest::newRow("size with spaces") << " 5 " << 6 * mb << true;
}

// A green lamp must be steady: on, green and with the timer stopped. A red lamp blinks between
// black and red with the timer running. installAllowed follows the lamp in both cases.
void TestShellBrowser::lamp()
{
    QFETCH(QString, size);
    QFETCH(qint64, freeBytes);
    QFETCH(bool, green);

    Started s;
    QVERIFY(start(s, makeCatalogue({{"Racer", size}}, {}, {}), freeBytes));
    const platform::Led *led = s.form->Led1();
    QVERIFY(!led->isHidden());
    QCOMPARE(s.form->lampIsGreen(), green);
    QCOMPARE(s.form->installAllowed(), green);
    if (green) {
        QCOMPARE(led->onColor(), QColor(0, 255, 0));
        QVERIFY(led->isOn());
        QVERIFY(!s.form->Timer1().isActive());
    } else {
        QCOMPARE(led->onColor(), QColor(Qt::black));
        QCOMPARE(led->offColor(), QColor(Qt::red));
        QVERIFY(s.form->Timer1().isActive());
    }
}

// When an archive unpacks to more than the catalogue's size, the larger figure decides the lamp
// and HDlbl adds it in brackets. With 3 MB of zeros and Size 0, 2 MB free is red and 4 MB is
// green. When Size 50 is higher than the archive, 20 MB free is still red. A 26 KB RAR needs more
// than 1 MB free, so the unpacked bytes are counted without rounding down to 0.
void TestShellBrowser::archiveSizeCounts_data()
{
    QTest::addColumn<QString>("archive"); // "zip": 3 MB of zeros made here; else a sample
    QTest::addColumn<QString>("size");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<bool>("green");
    QTest::addColumn<QString>("shown"); // HDlbl

    const qint64 mb = TForm1::LampMegabyte;
    QTest::newRow("ZIP, Size 0, 2 MB free") << "zip"
                                            << "0" << 2 * mb << false << "0 (unpacks to 3.0 MB)";
    QTest::newRow("ZIP, Size 0, 4 MB free") << "zip"
                                            << "0" << 4 * mb << true << "0 (unpacks to 3.0 MB)";
    QTest::newRow("ZIP, Size lies low, 3 MB free") << "zip"
                                                   << "2" << 3 * mb << false << "2 (unpacks to 3.0 MB)";
    QTest::newRow("ZIP, Size honest") << "zip"
                                      << "3" << 4 * mb << true << "3";
    QTest::newRow("ZIP, Size lies high") << "zip"
                                         << "50" << 20 * mb << false << "50 (unpacks to 3.0 MB)";
    QTest::newRow("RAR 5, Size 0, 1 MB free") << "rar5-multi.rar"
                                              << "0" << mb << false << "0 (unpacks to 26 KB)";
    QTest::newRow("RAR 5, Size 0, 2 MB free") << "rar5-multi.rar"
                                              << "0" << 2 * mb << true << "0 (unpacks to 26 KB)";
    QTest::newRow("RAR 4, Size 1") << "rar4-normal.rar"
                                   << "1" << 2 * mb << true << "1";
    // Headers that cannot be read leave the catalogue's figure alone.
    QTest::newRow("RAR, headers enciphered") << "rar4-encrypted-headers.rar"
                                             << "0" << mb << true << "0";
}

void TestShellBrowser::archiveSizeCounts()
{
    QFETCH(QString, archive);
    QFETCH(QString, size);
    QFETCH(qint64, freeBytes);
    QFETCH(bool, green);
    QFETCH(QString, shown);

    Started s;
    // The archive sits in the GAMES folder beside the program, under the name the row points at.
    const QString name = archive == "zip" ? QStringLiteral("X.ZIP") : QStringLiteral("X.RAR");
    const QString file = s.setup->exeFolder() + "GAMES/" + name;
    QVERIFY(QDir().mkpath(s.setup->exeFolder() + "GAMES"));
    if (archive == "zip")
        QVERIFY(makeZip(file, {{"zeros.bin", QByteArray(3 * 1024 * 1024, '\0')}, {"readme.txt", ""}}));
    else
        QVERIFY(QFile::copy(QStringLiteral(ZOLIX_FIXTURES_DIR "/") + archive, file));
    // The sixth Row argument is the archive's path as the catalogue writes it, with backslashes,
    // starting at the program's folder.
    QVERIFY(start(s, makeCatalogue({Row("Racer", size, {}, {}, {}, "\\GAMES\\" + name)}, {}, {}), freeBytes));

    QCOMPARE(s.form->lampIsGreen(), green);
    QCOMPARE(s.form->installAllowed(), green);
    QCOMPARE(text(*s.form, "HDlbl"), shown);
    // The difference is explained in the tip; an honest size needs none.
    const QString tip = s.form->findChild<QLabel *>("HDlbl")->toolTip();
    // The tip mentions unpacking exactly when the label differs from the catalogue's size.
    QCOMPARE(tip.contains("the archive unpacks to"), shown != size);
}

void TestShellBrowser::archiveSizeReadOnce()
{
    // The size is read when the row is first shown and kept: showing the row again reads
    // nothing from the disc (a replaced archive proves it).
    Started s;
    QVERIFY(QDir().mkpath(s.setup->exeFolder() + "GAMES"));
    const QString file = s.setup->exeFolder() + "GAMES/X.ZIP";
    QVERIFY(makeZip(file, {{"zeros.bin", QByteArray(3 * 1024 * 1024, '\0')}}));
    QVERIFY(start(s, makeCatalogue({Row("Racer", "0", {}, {}, {}, "\\GAMES\\X.ZIP"), Row("Other", "0")}, {}, {}),
                  100 * TForm1::LampMegabyte));
    // The first row is shown at start, so its 3 MB archive is read now.
    QCOMPARE(text(*s.form, "HDlbl"), QStringLiteral("0 (unpacks to 3.0 MB)"));
    QVERIFY(QFile::remove(file));
    // The replacement unpacks to 5 MB. If it were read, the label would no longer say 3.0 MB.
    QVERIFY(makeZip(file, {{"zeros.bin", QByteArray(5 * 1024 * 1024, '\0')}}));
    s.form->ProgList()->setCurrentRow(1);
    // The second row has no archive, so it shows its plain size.
    QCOMPARE(text(*s.form, "HDlbl"), QStringLiteral("0"));
    s.form->ProgList()->setCurrentRow(0);
    // Back on the first row, the kept figure of 3.0 MB is shown.
    QCOMPARE(text(*s.form, "HDlbl"), QStringLiteral("0 (unpacks to 3.0 MB)"));
}

// A read-only volume keeps the lamp red even with 100 MB free.
void TestShellBrowser::readOnlyDestination_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<bool>("green");
    const qint64 mb = TForm1::LampMegabyte;
    QTest::newRow("writable, room") << true << 100 * mb << true;
    QTest::newRow("read-only, room") << false << 100 * mb << false;
    QTest::newRow("read-only, no room") << false << qint64(0) << false;
}

void TestShellBrowser::readOnlyDestination()
{
    QFETCH(bool, writable);
    QFETCH(qint64, freeBytes);
    QFETCH(bool, green);

    Started s;
    QVERIFY(start(s, makeCatalogue({{"Racer", "1"}}, {}, {}), freeBytes));
    TForm1 &form = *s.form;
    // The volume turns read-only (or stays writable); choosing the folder again reads the lamp.
    s.setup->doubles.volumes.setWritable(form.destinationFolder(), writable);
    // A second folder to move to, so that selecting the destination again is a real change of
    // selection.
    QTemporaryDir elsewhere;
    QVERIFY(form.DirTree1()->selectPath(elsewhere.path()));
    QVERIFY(form.DirTree1()->selectPath(s.destination.path()));
    QCOMPARE(form.lampIsGreen(), green);
    QCOMPARE(form.installAllowed(), green);
    QCOMPARE(form.Led1()->onColor(), green ? QColor(0, 255, 0) : QColor(Qt::black));
    QCOMPARE(form.Timer1().isActive(), !green);
    // Install there does nothing, by every way in.
    int installs = 0;
    // The hook stands in for the install and counts each time one is started.
    form.setInstallHook([&installs] { ++installs; });
    // The three entry points are the button's slot, the menu's slot and a real click. All three
    // count when green; none count when red.
    form.InstallbtnClick();
    form.Install1Click();
    form.findChild<QPushButton *>("Installbtn")->click();
    QCOMPARE(installs, green ? 3 : 0);
    // A refused install shows no message box either.
    QVERIFY(s.setup->dialogs.boxes().isEmpty());
}

void TestShellBrowser::lampWithoutDestination()
{
    Started s;
    QVERIFY(start(s, makeCatalogue({{"Racer", "0"}}, {}, {}), 100 * TForm1::LampMegabyte));
    QVERIFY(s.form->lampIsGreen());
    // Clearing the tree's selection leaves no destination, so the lamp turns red and the timer
    // starts blinking.
    s.form->DirTree1()->selectionModel()->clearSelection();
    QCOMPARE(s.form->destinationFolder(), QString());
    QVERIFY(!s.form->lampIsGreen());
    QVERIFY(s.form->Timer1().isActive());
}

void TestShellBrowser::lampFollowsRowAndTable()
{
    Started s;
    // With 10 MB free, Small (1) and Tool (2) fit with their extra megabyte, and Big (50) does
    // not.
    QVERIFY(start(s, makeCatalogue({{"Small", "1"}, {"Big", "50"}}, {{"Tool", "2"}}, {}), 10 * TForm1::LampMegabyte));
    TForm1 &form = *s.form;
    QVERIFY(form.lampIsGreen());
    form.ProgList()->setCurrentRow(1);
    QVERIFY(!form.lampIsGreen());
    form.UtilbtnClick();
    QVERIFY(form.lampIsGreen());
    // A change of free space alone leaves the lamp as it was, until the next change of row.
    s.setup->doubles.volumes.setFreeBytes(form.destinationFolder(), 0);
    QVERIFY(form.lampIsGreen());
    // Switching back to the games table reads the space again, and 0 bytes is too little for
    // either game.
    form.GamesbtnClick();
    QVERIFY(!form.lampIsGreen());
}

void TestShellBrowser::blinking()
{
    Started s;
    // Big needs 51 MB and only 1 MB is free, so the lamp starts red and blinking.
    QVERIFY(start(s, makeCatalogue({{"Big", "50"}}, {}, {}), TForm1::LampMegabyte));
    TForm1 &form = *s.form;
    // The timer ticks every 500 ms.
    QCOMPARE(form.Timer1().interval(), 500);
    QVERIFY(form.Timer1().isActive());
    platform::Led *led = form.Led1();
    const bool was = led->isOn();
    // Calling the slot directly toggles the lamp once. When on it shows black, when off it shows
    // red.
    form.Timer1Timer();
    QCOMPARE(led->isOn(), !was);
    QCOMPARE(led->currentColor(), led->isOn() ? QColor(Qt::black) : QColor(Qt::red));
    // The window timer itself toggles it.
    const bool now = led->isOn();
    // 1500 ms leaves room for three ticks, enough to see one toggle each way.
    QTRY_COMPARE_WITH_TIMEOUT(led->isOn(), !now, 1500);
    QTRY_COMPARE_WITH_TIMEOUT(led->isOn(), now, 1500);

    // Enough room: steady green, the timer stops.
    s.setup->doubles.volumes.setFreeBytes(form.destinationFolder(), 100 * TForm1::LampMegabyte);
    // CheckLED reads the free space again outside any change of row or folder.
    form.CheckLED();
    QVERIFY(!form.Timer1().isActive());
    QVERIFY(led->isOn());
    // Nothing that is already queued starts the blinking again.
    QSignalSpy blinks(&form.Timer1(), &QTimer::timeout);
    QCoreApplication::processEvents();
    QVERIFY(!form.Timer1().isActive());
    QCOMPARE(blinks.size(), 0);
    QVERIFY(led->isOn());
    // currentColor of a steady lit lamp is pure green.
    QCOMPARE(led->currentColor(), QColor(0, 255, 0));
}

// Each of the five triggers installs once under a green lamp and not at all under a red one. The
// last two rows check inputs that must not install, even with a green lamp.
void TestShellBrowser::installTriggers_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("green");
    QTest::addColumn<int>("calls");

    for (bool green : {true, false}) {
        const int yes = green ? 1 : 0;
        const char *lamp = green ? "green" : "red";
        QTest::addRow("Return released, %s", lamp) << "return" << green << yes;
        QTest::addRow("keypad Enter released, %s", lamp) << "enter" << green << yes;
        QTest::addRow("double click, %s", lamp) << "double" << green << yes;
        QTest::addRow("Install button, %s", lamp) << "button" << green << yes;
        QTest::addRow("Install menu item, %s", lamp) << "menu" << green << yes;
    }
    QTest::newRow("other key") << "space" << true << 0;
    QTest::newRow("Return pressed only") << "return-press" << true << 0;
}

void TestShellBrowser::installTriggers()
{
    QFETCH(QString, trigger);
    QFETCH(bool, green);
    QFETCH(int, calls);

    Started s;
    // For a program of size 1, 10 MB free is enough (it needs 2) and 1 MB is not.
    QVERIFY(start(s, makeCatalogue({{"Racer", "1"}}, {}, {}), (green ? 10 : 1) * TForm1::LampMegabyte));
    TForm1 &form = *s.form;
    QCOMPARE(form.lampIsGreen(), green);
    int count = 0;
    form.setInstallHook([&count] { ++count; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *list = form.ProgList();
    list->setFocus();
    if (trigger == "return") {
        // keyClick sends both the press and the release.
        QTest::keyClick(list, Qt::Key_Return);
    } else if (trigger == "enter") {
        // The keypad modifier marks the Enter key of the numeric pad.
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (trigger == "space") {
        QTest::keyClick(list, Qt::Key_Space);
    } else if (trigger == "return-press") {
        // Only the press is sent. Since this row expects no install, installing waits for the
        // release.
        QTest::keyPress(list, Qt::Key_Return);
    } else if (trigger == "double") {
        // The view opens a double click only on the item that the first press went to.
        const QPoint p = list->visualRowRect(0).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
    } else if (trigger == "button") {
        QTest::mouseClick(form.findChild<QPushButton *>("Installbtn"), Qt::LeftButton);
    } else if (trigger == "menu") {
        // The menu action is triggered directly, without opening the menu.
        form.findChild<QAction *>("Install1")->trigger();
    }
    QCOMPARE(count, calls);
}

void TestShellBrowser::enterOnlyFromTheList_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("calls");
    // p = Return pressed in the list, r = released there, R = a repeated release of a held key,
    // b = the install shows a box whose Enter the user presses: the box takes the press and the
    // release reaches the list.
    QTest::newRow("press and release") << "pr" << 1;
    // A release with no earlier press in the list does not install.
    QTest::newRow("release only: the press closed another window") << "r" << 0;
    // The 'b' only sets how many box answers the hook sends. The release it sends after the
    // install must not start a second install.
    QTest::newRow("Enter on the install's message box") << "bpr" << 1;
    // Only one install happens, so the hook sends one release and the two other answers are never
    // used.
    QTest::newRow("Enter on every box, round after round") << "bbbpr" << 1;
    // Releases marked as auto-repeat are ignored, and only the final real release installs.
    QTest::newRow("held key repeats") << "pRpRpr" << 1;
    // Each press followed by a release installs once.
    QTest::newRow("two presses, two installs") << "prpr" << 2;
}

void TestShellBrowser::enterOnlyFromTheList()
{
    QFETCH(QString, keys);
    QFETCH(int, calls);

    Started s;
    QVERIFY(start(s, makeCatalogue({{"Racer", "1"}}, {}, {}), 10 * TForm1::LampMegabyte));
    TForm1 &form = *s.form;
    QVERIFY(form.lampIsGreen());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    zolix::shell::ProgramList *list = form.ProgList();
    list->setFocus();

    // Builds a KeyRelease of Return with the given auto-repeat flag and sends it straight to the
    // list, the way a box's release or a held key's repeat arrives.
    auto release = [list](bool autoRepeat) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(list, &up);
    };
    // Counts the box answers still to send, one per install.
    int boxes = int(keys.count(QLatin1Char('b')));
    int count = 0;
    // The hook captures count, boxes and release by reference. If a box's release started another
    // install, the hook would run again and count would exceed the expected value.
    form.setInstallHook([&] {
        ++count;
        // Each message box of the install is answered with Enter: its release lands on the list.
        if (boxes > 0) {
            --boxes;
            release(false);
        }
    });
    // The 'b' letters are skipped in this loop; they only set boxes.
    for (const QChar k : keys) {
        if (k == QLatin1Char('p'))
            QTest::keyPress(list, Qt::Key_Return);
        else if (k == QLatin1Char('r'))
            release(false);
        else if (k == QLatin1Char('R'))
            release(true);
    }
    QCOMPARE(count, calls);
}

void TestShellBrowser::listTriggers()
{
    ShellSetup s;
    QVERIFY(s.addCatalogue("cd.zol", makeCatalogue({{"Racer"}}, {}, {})));
    auto form = s.start();
    QVERIFY(form);
    // Before a list hook is set, the slot does nothing and must not fail.
    form->ListbtnClick(); // no CD list yet: nothing happens
    int count = 0;
    // The button click and the menu action each call the hook once, giving 2.
    form->setListHook([&count] { ++count; });
    QTest::mouseClick(form->findChild<QPushButton *>("Listbtn"), Qt::LeftButton);
    form->findChild<QAction *>("List1")->trigger();
    QCOMPARE(count, 2);
}

// Creates the application and runs every test slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestShellBrowser)
#include "tst_shellbrowser.moc"
