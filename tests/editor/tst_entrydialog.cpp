// Tests of the program entry dialog TForm2: filling, validation, write-back, pictures, keys, Italian.
#include "catalogue/Catalogue.h"
#include "catalogue/TextCodec.h"
#include "editor/EntryDialog.h"
#include "tests/support/EntryRules.h"
#include "platform/InterfaceLanguage.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestServices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstring>

using zolix::Catalogue;
using zolix::CatalogueTable;
using zolix::ProgramEntry;
using zolix::TableKind;
using zolix::editor::TForm2;

// Lets TableKind be a QTest data column and be read back out of QSignalSpy arguments with
// value<TableKind>().
Q_DECLARE_METATYPE(TableKind)

namespace {

// The dialog's control for a cell.
const char *fieldName(zolix::CatalogueColumn column)
{
    // Gives the objectName that validation() looks up to check where focus went after a refusal.
    // Image has no text control, so it maps to an empty name.
    switch (column) {
    case zolix::Name: return "edName";
    case zolix::Path: return "edPath";
    case zolix::SizeMB: return "edSize";
    case zolix::Category: return "edCat";
    case zolix::Notes: return "edNotes";
    case zolix::Run: return "edRUN";
    case zolix::Image: break;
    }
    return "";
}

ProgramEntry row(const QString &name, const QString &path = QStringLiteral("\\GAMES\\RACER.ZIP"),
                 const QString &size = QStringLiteral("12"))
{
    ProgramEntry e;
    e.setCell(zolix::Name, name);
    e.setCell(zolix::Path, path);
    e.setCell(zolix::SizeMB, size);
    e.setCell(zolix::Category, QStringLiteral("Arcade"));
    e.setCell(zolix::Notes, QStringLiteral("first line\r\nsecond line"));
    e.setCell(zolix::Run, QStringLiteral("RACER.EXE"));
    return e;
}

zolix::PreviewImage solid(QColor colour)
{
    // Solid 20x14 picture. The dialog shows it at 200x140, ten times larger, and because it is one
    // flat colour, any sampled pixel such as the centre (100, 70) stays exact after scaling.
    QImage image(20, 14, QImage::Format_RGB32);
    image.fill(colour);
    return zolix::PreviewImage::fromImage(image);
}

// Four blocks: red top left, blue top right, green bottom left, white bottom right.
QImage quadrants(int w, int h)
{
    // With w = 40 and h = 30, x >= 20 is the right half and y >= 15 the bottom half. Scaled to
    // 200x140, the sample points (50,35), (150,35), (50,105) and (150,105) each land in the middle
    // of one block, away from the edges where scaling blends colours.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2;
            const bool bottom = y >= h / 2;
            image.setPixelColor(x, y, bottom ? (right ? Qt::white : Qt::green) : (right ? Qt::blue : Qt::red));
        }
    return image;
}

// A 256-colour PCX file with run-length encoding, written the way paint programs write them.
QByteArray pcx8(const QImage &source)
{
    // Reduces the picture to an 8-bit palette. ThresholdDither keeps each flat block one palette
    // colour instead of a dither pattern, so runs stay long.
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const int w = image.width();
    const int h = image.height();
    // Each PCX scan line holds an even number of bytes: width 40 stays 40, width 41 becomes 42
    // with one padding byte.
    const int bytesPerLine = (w + 1) & ~1;
    QByteArray header(128, '\0');
    // PCX header words are little-endian: the low byte comes first.
    auto put16 = [&header](int at, int value) {
        header[at] = char(value & 0xFF);
        header[at + 1] = char((value >> 8) & 0xFF);
    };
    header[0] = 0x0A; // manufacturer
    header[1] = 5;    // version with a 256-colour palette
    header[2] = 1;    // run-length encoded
    header[3] = 8;    // bits per pixel and plane
    // The image window is stored as inclusive maxima, hence w - 1 and h - 1. The minima at bytes 4
    // to 7 stay zero from the header fill.
    put16(8, w - 1);
    put16(10, h - 1);
    // Horizontal and vertical resolution, 72 each.
    put16(12, 72);
    put16(14, 72);
    header[65] = 1; // planes
    // Bytes per line at offset 66, palette interpretation 1 at offset 68.
    put16(66, bytesPerLine);
    put16(68, 1);

    QByteArray data = header;
    for (int y = 0; y < h; ++y) {
        const uchar *line = image.constScanLine(y);
        QByteArray plain(reinterpret_cast<const char *>(line), w);
        plain.append(QByteArray(bytesPerLine - w, '\0'));
        // Run-length encoding: a run of up to 63 equal bytes is written as a count byte (0xC0 |
        // run) followed by the value. For example, five zeros become C5 00. A single byte below
        // 0xC0 is written bare. A single byte at or above 0xC0 still needs a count of C1, or a
        // reader would take it for a count.
        for (int i = 0; i < plain.size();) {
            int run = 1;
            while (i + run < plain.size() && run < 63 && plain.at(i + run) == plain.at(i))
                ++run;
            const uchar value = uchar(plain.at(i));
            if (run > 1 || value >= 0xC0)
                data.append(char(0xC0 | run));
            data.append(char(value));
            i += run;
        }
    }
    // The 256-colour palette follows after the 0x0C marker at the end of the file: 256 RGB
    // triples. Entries past the image's colour table are filled with black so the palette is
    // always 768 bytes.
    data.append(char(0x0C));
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table.at(i) : qRgb(0, 0, 0);
        data.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    return data;
}

bool near(QColor a, QColor b)
{
    // A tolerance of 48 per channel absorbs JPEG artefacts and the blending from scaling 40x30 up
    // to 200x140 at the sampled block centres.
    return std::abs(a.red() - b.red()) < 48 && std::abs(a.green() - b.green()) < 48
        && std::abs(a.blue() - b.blue()) < 48;
}

} // namespace

// One TestServices instance serves every slot. init() clears its recorded dialogs and makes a
// fresh temporary folder before each test function and each data row, so counts such as
// boxes().size() == 1 see only the current test.
class TestEntryDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Opening.
    void categoryLists_data();
    void categoryLists();
    void openingFillsTheFieldsFromTheRow();
    void openingShowsTheRowsPictureOrABlankView();
    void typeLabel_data();
    void typeLabel();
    void nameHasTheFocusWhenShown();
    void rowTheTableDoesNotHaveIsRefused();

    // OK and Cancel.
    void validation_data();
    void validation();
    void okWritesBackAndCancelDoesNot();
    void handTypedCategoryAndSeparatorAreWrittenAsTyped();
    void refusedCharacters_data();
    void refusedCharacters();
    void typingLimits_data();
    void typingLimits();
    void textFromTheRowIsNotCutButCannotGrow();

    // Program file.
    void programFileSetsTheMediumPath();
    void cancelledOrMissingProgramFileChangesNothing();

    // Pictures.
    void pictureLoadsScaledTo200x140_data();
    void pictureLoadsScaledTo200x140();
    void largePhotoLoadsReduced();
    void loadingReusesTheSlotOrAppends();
    void unreadablePictureIsRefused_data();
    void unreadablePictureIsRefused();
    void cancelledOrMissingPictureChangesNothing();
    void removeReleasesOnlyThisRowsPicture();

    // The modal dialog and its keys.
    void loadThenCancelKeepsThePictureButNotTheFields();
    void ctrlOActsAsOk();
    void enterDoesNotCloseAndMakesANewLineInNotes();
    void escapeReleasedCancels_data();
    void escapeReleasedCancels();
    void helpOpensTopicOne_data();
    void helpOpensTopicOne();
    void helpFileMissingIsReported();

    // Italian.
    void italianTexts_data();
    void italianTexts();

private:
    // Looks a control up by objectName and logs the name if it is absent, so a renamed control
    // shows in the output rather than only as a null dereference.
    template<typename T> T *control(TForm2 &dialog, const char *name)
    {
        T *c = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }
    // Shows the dialog without a modal loop, so that focus can be checked.
    bool showActive(TForm2 &dialog)
    {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }
    bool loadItalian();

    zolix::test::TestServices m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestEntryDialog::init()
{
    // Scripted message boxes and file requests would otherwise pile up from earlier tests and
    // break the exact counts checked below.
    m_services.dialogs.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

bool TestEntryDialog::loadItalian()
{
    // Returns whether the Italian texts could be selected. Every caller switches back with
    // selectItalian(false) before its comparisons, because a failing QCOMPARE returns at once and
    // would leave Italian active for later tests.
    return zolix::platform::InterfaceLanguage::selectItalian(true);
}

void TestEntryDialog::categoryLists_data()
{
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("separatorAt");
    // Other's list is Games' 16 items, a separator at index 16, then Utilities' 11 items: 16 + 1 +
    // 11 = 28.
    QTest::newRow("Games") << TableKind::Games << 16 << "3D Shooter"
                           << "Simulator" << -1;
    QTest::newRow("Utilities") << TableKind::Utilities << 11 << "Antivirus"
                               << "Writing" << -1;
    QTest::newRow("Other") << TableKind::Other << 28 << "3D Shooter"
                           << "Writing" << 16;
}

void TestEntryDialog::categoryLists()
{
    QFETCH(TableKind, kind);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, separatorAt);

    Catalogue catalogue;
    TForm2 dialog(m_services);
    // Open on another table first: the list is cleared, not added to.
    QVERIFY(dialog.prepare(catalogue, kind == TableKind::Games ? TableKind::Other : TableKind::Games, 1));
    QVERIFY(dialog.prepare(catalogue, kind, 1));
    auto *edCat = control<QComboBox>(dialog, "edCat");
    QVERIFY(edCat);
    QStringList items;
    for (int i = 0; i < edCat->count(); ++i)
        items << edCat->itemText(i);
    // categoryList is compared as the static source of the combo's items. The literal lists below
    // pin its order, which is not alphabetical, for example "Arcade 3D" before "Adventure".
    QCOMPARE(items, TForm2::categoryList(kind));
    QCOMPARE(items.size(), count);
    QCOMPARE(items.first(), first);
    QCOMPARE(items.last(), last);
    QCOMPARE(items.indexOf(QStringLiteral("----------")), separatorAt);
    if (kind == TableKind::Other)
        QCOMPARE(items,
                 TForm2::categoryList(TableKind::Games) + QStringList{"----------"}
                     + TForm2::categoryList(TableKind::Utilities));
    if (kind == TableKind::Games)
        QCOMPARE(items,
                 (QStringList{"3D Shooter", "Arcade", "Arcade 3D", "Adventure", "Adventure 3D", "Car Racing",
                              "Emulator", "Fighting", "Moto Racing", "Platform", "Puzzle", "RPG", "Shoot'em'up",
                              "Sport", "Strategic", "Simulator"}));
    if (kind == TableKind::Utilities)
        QCOMPARE(items,
                 (QStringList{"Antivirus", "Database", "Disk Utility", "Driver/Patch", "Music", "File Manager",
                              "Graphic", "Internet", "Programmers", "Spreadsheet", "Writing"}));
}

void TestEntryDialog::openingFillsTheFieldsFromTheRow()
{
    Catalogue catalogue;
    ProgramEntry e = row(QStringLiteral("Racer"));
    // A category that is not in the list still shows as the combo's current text, since the box is
    // editable.
    e.setCell(zolix::Category, QStringLiteral("Hand typed"));
    catalogue.table(TableKind::Utilities).setEntry(1, e);

    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Utilities, 1));
    QCOMPARE(control<QLineEdit>(dialog, "edName")->text(), QStringLiteral("Racer"));
    QCOMPARE(control<QLineEdit>(dialog, "edPath")->text(), QStringLiteral("\\GAMES\\RACER.ZIP"));
    QCOMPARE(control<QLineEdit>(dialog, "edSize")->text(), QStringLiteral("12"));
    QCOMPARE(control<QComboBox>(dialog, "edCat")->currentText(), QStringLiteral("Hand typed"));
    QCOMPARE(control<QLineEdit>(dialog, "edRUN")->text(), QStringLiteral("RACER.EXE"));
    auto *notes = control<QPlainTextEdit>(dialog, "edNotes");
    // The stored CRLF splits the notes into two blocks and reads back from the editor with a plain
    // "\n".
    QCOMPARE(notes->blockCount(), 2);
    QCOMPARE(notes->toPlainText(), QStringLiteral("first line\nsecond line"));
    QCOMPARE(control<QLabel>(dialog, "edType")->text(), QStringLiteral("Utility"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add/Edit Program"));
}

void TestEntryDialog::openingShowsTheRowsPictureOrABlankView()
{
    Catalogue catalogue;
    CatalogueTable &games = catalogue.table(TableKind::Games);
    games.setEntry(1, row(QStringLiteral("With")));
    QVERIFY(games.appendRow(row(QStringLiteral("Without"))));
    catalogue.attachPicture(TableKind::Games, 1, solid(Qt::red));

    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    // The dialog shows the row's picture scaled to 200x140. The centre pixel stays red because the
    // source is one flat colour.
    QCOMPARE(dialog.shownPicture().size(), QSize(200, 140));
    QCOMPARE(dialog.shownPicture().pixelColor(100, 70), QColor(Qt::red));

    // Nothing of the former row shows in the next one.
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 2));
    QVERIFY(dialog.shownPicture().isNull());
    QCOMPARE(control<QLineEdit>(dialog, "edName")->text(), QStringLiteral("Without"));
}

void TestEntryDialog::typeLabel_data()
{
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<QString>("text");
    QTest::newRow("Games") << TableKind::Games << false << "Game";
    QTest::newRow("Utilities") << TableKind::Utilities << false << "Utility";
    QTest::newRow("Other") << TableKind::Other << false << "Other";
    QTest::newRow("Giochi") << TableKind::Games << true << "Gioco";
    QTest::newRow("Utilità") << TableKind::Utilities << true << "Utilità";
    QTest::newRow("Altri") << TableKind::Other << true << "Altro";
}

void TestEntryDialog::typeLabel()
{
    QFETCH(TableKind, kind);
    QFETCH(bool, italiano);
    QFETCH(QString, text);
    if (italiano)
        QVERIFY(loadItalian());
    Catalogue catalogue;
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, kind, 1));
    const QString shown = control<QLabel>(dialog, "edType")->text();
    // English is restored before the comparison so that a failure cannot leave Italian selected
    // for the next test.
    zolix::platform::InterfaceLanguage::selectItalian(false);
    QCOMPARE(shown, text);
    // The type label is also expected in bold in every language and table.
    QVERIFY(control<QLabel>(dialog, "edType")->font().bold());
}

void TestEntryDialog::nameHasTheFocusWhenShown()
{
    Catalogue catalogue;
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    // Focus is deliberately moved to Path first, so the check proves the dialog itself puts focus
    // on Name when shown.
    control<QLineEdit>(dialog, "edPath")->setFocus();
    QVERIFY(showActive(dialog));
    QTRY_COMPARE(QApplication::focusWidget(), control<QLineEdit>(dialog, "edName"));
}

void TestEntryDialog::rowTheTableDoesNotHaveIsRefused()
{
    Catalogue catalogue;
    TForm2 dialog(m_services);
    // Rows count from 1, and a fresh table has exactly one row, so both 0 and 2 are out of range.
    // editRow refuses such a row without ever showing the dialog.
    QVERIFY(!dialog.prepare(catalogue, TableKind::Games, 0));
    QVERIFY(!dialog.prepare(catalogue, TableKind::Games, 2));
    QVERIFY(!dialog.editRow(catalogue, TableKind::Games, 2));
    QVERIFY(!dialog.isVisible());
}

void TestEntryDialog::validation_data()
{
    QTest::addColumn<bool>("italiano");
    QTest::addColumn<zolix::test::EntryRuleRow>("rule");
    QTest::addColumn<QString>("message"); // empty: OK closes; for a refused character, see validation()

    // The rows of the entry check's own rule table, each typed into the dialog in both languages.
    for (bool it : {false, true}) {
        const QString missing = it ? QStringLiteral("Pathname non inserito") : QStringLiteral("Pathname must exists!");
        const QString backslash = it ? QStringLiteral("Pathname deve cominciare con il carattere \"\\\"")
                                     : QStringLiteral("Pathname must start with \"\\\"");
        const QString size = it ? QStringLiteral("Inserire un numero valido!")
                                : QStringLiteral("Enter a valid Integer Size!");
        for (const zolix::test::EntryRuleRow &rule : zolix::test::entryRuleRows()) {
            // The message stays empty for accepted rules and for refused characters, whose text
            // depends on the character found; that case is checked separately below.
            QString message;
            if (rule.refusal) {
                switch (rule.refusal->problem) {
                case zolix::EntryCheck::Problem::PathMissing: message = missing; break;
                case zolix::EntryCheck::Problem::PathNoBackslash: message = backslash; break;
                case zolix::EntryCheck::Problem::SizeInvalid: message = size; break;
                case zolix::EntryCheck::Problem::RefusedCharacter: break;
                }
            }
            QTest::newRow((QByteArray(it ? "it: " : "en: ") + rule.tag).constData()) << it << rule << message;
        }
    }
}

void TestEntryDialog::validation()
{
    QFETCH(bool, italiano);
    QFETCH(zolix::test::EntryRuleRow, rule);
    QFETCH(QString, message);

    if (italiano)
        QVERIFY(loadItalian());
    // The scope guard restores English even when a QVERIFY returns from the middle of the test.
    auto restore = qScopeGuard([this] { zolix::platform::InterfaceLanguage::selectItalian(false); });

    Catalogue catalogue;
    // rule.typed() is the row exactly as a user would type it into the fields. prepare copies it
    // into the dialog, and OK then runs the entry check on those field values.
    catalogue.table(TableKind::Games).setEntry(1, rule.typed());
    const ProgramEntry before = catalogue.table(TableKind::Games).entry(1);
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    QVERIFY(showActive(dialog));
    // rowChanged must fire once on an accepted OK and never on a refusal.
    QSignalSpy changed(&dialog, &TForm2::rowChanged);

    dialog.OKbtnClick();

    if (!rule.refusal) {
        QVERIFY(m_services.dialogs.boxes().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::SizeMB), rule.stored);
        QCOMPARE(control<QLineEdit>(dialog, "edSize")->text(), rule.stored);
        QCOMPARE(changed.size(), 1);
        return;
    }
    // A refusal shows exactly one warning with only an OK button. The dialog stays open with focus
    // on the offending field, and the row and rowChanged are untouched.
    QCOMPARE(m_services.dialogs.boxes().size(), 1);
    const auto box = m_services.dialogs.lastBox();
    QCOMPARE(box.kind, zolix::platform::Dialogs::Kind::Warning);
    if (rule.refusal->problem == zolix::EntryCheck::Problem::RefusedCharacter) {
        // The message names the first character the catalogue cannot store (refusedCharacters
        // checks the whole sentence).
        const QString cell = rule.typed().cell(rule.refusal->column);
        const std::optional<QChar> first = zolix::TextCodec::firstRefused(cell);
        QVERIFY(first.has_value());
        QVERIFY2(box.text.contains(*first), qPrintable(box.text));
    } else {
        QCOMPARE(box.text, message);
    }
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(dialog.isVisible());
    const QWidget *field = dialog.findChild<QWidget *>(fieldName(rule.refusal->column));
    QVERIFY(field);
    // isAncestorOf covers the editable category box, where focus lands on its inner line edit
    // rather than on the combo box itself.
    QVERIFY2(QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget()),
             fieldName(rule.refusal->column));
    QCOMPARE(catalogue.table(TableKind::Games).entry(1), before);
    QCOMPARE(changed.size(), 0);
}

void TestEntryDialog::okWritesBackAndCancelDoesNot()
{
    Catalogue catalogue;
    catalogue.table(TableKind::Other).setEntry(1, row(QStringLiteral("Racer")));
    QVERIFY(catalogue.table(TableKind::Other).appendRow(row(QStringLiteral("Second"))));
    const ProgramEntry before = catalogue.table(TableKind::Other).entry(1);
    TForm2 dialog(m_services);

    // Types the same values both times, so the Cancel pass and the OK pass differ only in the
    // button pressed.
    auto type = [&dialog, this]() {
        control<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Racer 2"));
        control<QLineEdit>(dialog, "edPath")->setText(QStringLiteral("\\NEW\\RACER2.ZIP"));
        control<QLineEdit>(dialog, "edSize")->setText(QStringLiteral("040"));
        // Index 3 of Other's list is "Adventure", since Other begins with the Games list.
        control<QComboBox>(dialog, "edCat")->setCurrentIndex(3);
        control<QPlainTextEdit>(dialog, "edNotes")->setPlainText(QStringLiteral("one\ntwo\nthree"));
        control<QLineEdit>(dialog, "edRUN")->setText(QStringLiteral("R2.EXE"));
    };

    QVERIFY(dialog.prepare(catalogue, TableKind::Other, 1));
    type();
    dialog.CancelbtnClick();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(catalogue.table(TableKind::Other).entry(1), before);

    // Re-preparing after Cancel refills from the row, so the name is back to "Racer" and none of
    // the cancelled typing remains in the dialog.
    QVERIFY(dialog.prepare(catalogue, TableKind::Other, 1));
    QCOMPARE(control<QLineEdit>(dialog, "edName")->text(), QStringLiteral("Racer"));
    type();
    dialog.OKbtnClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const CatalogueTable &other = catalogue.table(TableKind::Other);
    QCOMPARE(other.cell(1, zolix::Name), QStringLiteral("Racer 2"));
    QCOMPARE(other.cell(1, zolix::Path), QStringLiteral("\\NEW\\RACER2.ZIP"));
    // The typed "040" is stored as "40", the notes' newlines become CRLF, and Image stays empty
    // because no picture was loaded.
    QCOMPARE(other.cell(1, zolix::SizeMB), QStringLiteral("40"));
    QCOMPARE(other.cell(1, zolix::Category), QStringLiteral("Adventure"));
    QCOMPARE(other.cell(1, zolix::Notes), QStringLiteral("one\r\ntwo\r\nthree"));
    QCOMPARE(other.cell(1, zolix::Run), QStringLiteral("R2.EXE"));
    QCOMPARE(other.cell(1, zolix::Image), QString());
    // The other row is untouched.
    QCOMPARE(other.entry(2), row(QStringLiteral("Second")));
}

void TestEntryDialog::handTypedCategoryAndSeparatorAreWrittenAsTyped()
{
    Catalogue catalogue;
    catalogue.table(TableKind::Other).setEntry(1, row(QStringLiteral("Racer")));
    TForm2 dialog(m_services);
    QVERIFY(showActive(dialog));

    QVERIFY(dialog.prepare(catalogue, TableKind::Other, 1));
    auto *edCat = control<QComboBox>(dialog, "edCat");
    // Index 16 is the separator line. It is accepted and stored as a plain category text like any
    // other item.
    edCat->setCurrentIndex(16);
    dialog.OKbtnClick();
    QCOMPARE(catalogue.table(TableKind::Other).cell(1, zolix::Category), QStringLiteral("----------"));

    // Typed by hand, beginning like an item: no completion turns it into the item.
    QVERIFY(dialog.prepare(catalogue, TableKind::Other, 1));
    QVERIFY(showActive(dialog));
    edCat->lineEdit()->clear();
    edCat->setFocus();
    QTest::keyClicks(edCat->lineEdit(), QStringLiteral("Arc"));
    QCOMPARE(edCat->currentText(), QStringLiteral("Arc"));
    dialog.OKbtnClick();
    QCOMPARE(catalogue.table(TableKind::Other).cell(1, zolix::Category), QStringLiteral("Arc"));
    // The hand-typed text is not added to the list: the count stays at the 28 items of Other.
    QCOMPARE(edCat->count(), 28);
}

void TestEntryDialog::refusedCharacters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("fieldName");
    // Each row names the character that must appear in the warning and the field name that must
    // appear in double quotes. The whole sentence must equal TextCodec::refusalMessage for that
    // text and name.
    QTest::newRow("Name, outside 1252") << "edName"
                                        << "Ωmega"
                                        << "Ω"
                                        << "Name";
    QTest::newRow("Name, field terminator") << "edName"
                                            << "BÈta"
                                            << "È"
                                            << "Name";
    QTest::newRow("Path") << "edPath"
                          << "\\GAMES\\日本.ZIP"
                          << "日"
                          << "Path";
    QTest::newRow("Category") << "edCat"
                              << "Rôle ✓"
                              << "✓"
                              << "Category";
    QTest::newRow("Notes") << "edNotes"
                           << "fine\nthen È"
                           << "È"
                           << "Notes";
    QTest::newRow("Run") << "edRUN"
                         << "ŁÓDŹ.EXE"
                         << "Ł"
                         << "RUN file";
}

void TestEntryDialog::refusedCharacters()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, character);
    QFETCH(QString, fieldName);

    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    const ProgramEntry before = catalogue.table(TableKind::Games).entry(1);
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    QVERIFY(showActive(dialog));

    // Fills whichever kind of control the row names: line edit, editable combo box or notes memo.
    QWidget *w = dialog.findChild<QWidget *>(field);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(text);
    else
        QFAIL("no such field");
    // Accented letters that 1252 holds are fine elsewhere in the row.
    control<QLineEdit>(dialog, "edSize")->setText(QStringLiteral("7"));

    dialog.OKbtnClick();
    QCOMPARE(m_services.dialogs.boxes().size(), 1);
    const QString shown = m_services.dialogs.lastBox().text;
    QVERIFY2(shown.contains(character), qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1Char('"') + fieldName + QLatin1Char('"')), qPrintable(shown));
    QCOMPARE(shown, zolix::TextCodec::refusalMessage(text, fieldName));
    QVERIFY(dialog.isVisible());
    // Focus must land on the refused field, or inside it for the category box, and the row must
    // stay as it was.
    QCOMPARE(QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()), true);
    QCOMPARE(catalogue.table(TableKind::Games).entry(1), before);
}

void TestEntryDialog::typingLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    QTest::newRow("Name") << "edName" << 50;
    // Size is limited to 5 characters, Name and RUN file to 50. Nines are typed because they are
    // also valid for the size field.
    QTest::newRow("Size") << "edSize" << 5;
    QTest::newRow("Run") << "edRUN" << 50;
}

void TestEntryDialog::typingLimits()
{
    QFETCH(QString, field);
    QFETCH(int, limit);
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, ProgramEntry());
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    QVERIFY(showActive(dialog));
    auto *edit = dialog.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    // Typing 7 more characters than the limit must leave exactly the limit, for example 5 nines in
    // Size.
    QTest::keyClicks(edit, QString(limit + 7, QLatin1Char('9')));
    QCOMPARE(edit->text(), QString(limit, QLatin1Char('9')));
}

void TestEntryDialog::textFromTheRowIsNotCutButCannotGrow()
{
    // The name is 60 characters against a limit of 50, and the size is 7 digits against a limit of
    // 5. Both come from the row and must be shown whole.
    const QString longName(60, QLatin1Char('N'));
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(longName, QStringLiteral("\\A.EXE"), QStringLiteral("1234567")));
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    QVERIFY(showActive(dialog));
    auto *edName = control<QLineEdit>(dialog, "edName");
    QCOMPARE(edName->text(), longName);
    QCOMPARE(control<QLineEdit>(dialog, "edSize")->text(), QStringLiteral("1234567"));

    edName->setFocus();
    edName->end(false);
    // Trace: at 60 characters a typed X is refused. Backspace brings the name to 59, still over
    // 50, so a second X is refused too. Text that is already too long can only shrink.
    QTest::keyClick(edName, Qt::Key_X);
    QCOMPARE(edName->text(), longName);
    QTest::keyClick(edName, Qt::Key_Backspace);
    QCOMPARE(edName->text().size(), 59);
    QTest::keyClick(edName, Qt::Key_X);
    QCOMPARE(edName->text().size(), 59);

    // The shortened text is written back as it now is.
    dialog.OKbtnClick();
    // OK writes the 59-character name as it now stands. The untouched 7-digit size still passes as
    // an integer and is kept.
    QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::Name), QString(59, QLatin1Char('N')));
    QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::SizeMB), QStringLiteral("1234567"));
}

void TestEntryDialog::programFileSetsTheMediumPath()
{
    // Makes UTIL/TOOL.EXE under the temporary folder and registers that folder as a volume root,
    // so the chosen file becomes "\UTIL\TOOL.EXE" relative to the volume, with backslashes.
    QDir root(m_dir->path());
    QVERIFY(root.mkpath(QStringLiteral("UTIL")));
    const QString tool = root.filePath(QStringLiteral("UTIL/TOOL.EXE"));
    QFile f(tool);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    m_services.volumes.setVolume(m_dir->path(), m_dir->path(), QStringLiteral("D"), 0);

    Catalogue catalogue;
    ProgramEntry e;
    e.setCell(zolix::SizeMB, QStringLiteral("3"));
    catalogue.table(TableKind::Utilities).setEntry(1, e);
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Utilities, 1));
    // The scripted file dialog returns this name, in native separators, for the next open request.
    m_services.dialogs.setNextFileName(QDir::toNativeSeparators(tool));
    QTest::mouseClick(control<QToolButton>(dialog, "loadbtn1"), Qt::LeftButton);

    QCOMPARE(m_services.dialogs.fileRequests().size(), 1);
    const auto request = m_services.dialogs.fileRequests().first();
    QCOMPARE(request.kind, zolix::test::ScriptedDialogs::FileKind::Open);
    QCOMPARE(request.filter, QStringLiteral("Programs & ZIP Files (*.exe *.com *.zip *.rar)"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("exe"));
    QCOMPARE(control<QLineEdit>(dialog, "edPath")->text(), QStringLiteral("\\UTIL\\TOOL.EXE"));
    // Choosing a program file fills only Path: Name stays empty and the size typed before ("3") is
    // kept.
    QCOMPARE(control<QLineEdit>(dialog, "edName")->text(), QString());
    QCOMPARE(control<QLineEdit>(dialog, "edSize")->text(), QStringLiteral("3"));
    // Only OK writes it into the row.
    QCOMPARE(catalogue.table(TableKind::Utilities).cell(1, zolix::Path), QString());

    // The next chooser starts in the folder of the last choice.
    dialog.loadbtn1Click();
    QCOMPARE(QDir::cleanPath(m_services.dialogs.fileRequests().last().dir), QDir::cleanPath(root.filePath("UTIL")));
}

void TestEntryDialog::cancelledOrMissingProgramFileChangesNothing()
{
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    // An empty name means the chooser was cancelled, and GONE.EXE does not exist. Both are ignored
    // without a warning, and Path keeps the row's value.
    m_services.dialogs.setNextFileName(QString());
    dialog.loadbtn1Click();
    m_services.dialogs.setNextFileName(m_dir->filePath(QStringLiteral("GONE.EXE")));
    dialog.loadbtn1Click();
    QCOMPARE(m_services.dialogs.fileRequests().size(), 2);
    QCOMPARE(control<QLineEdit>(dialog, "edPath")->text(), QStringLiteral("\\GAMES\\RACER.ZIP"));
    QVERIFY(m_services.dialogs.boxes().isEmpty());
}

void TestEntryDialog::pictureLoadsScaledTo200x140_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("BMP") << "shot.bmp";
    QTest::newRow("other extension read as BMP") << "shot.dib";
    QTest::newRow("JPEG .jpg") << "shot.jpg";
    QTest::newRow("JPEG .JPEG") << "shot.JPEG";
    QTest::newRow("GIF") << "shot.gif";
    QTest::newRow("PCX") << "shot.pcx";
    QTest::newRow("PNG") << "shot.png";
    QTest::newRow("PNG .PNG") << "shot.PNG";
}

void TestEntryDialog::pictureLoadsScaledTo200x140()
{
    QFETCH(QString, fileName);
    const QString file = m_dir->filePath(fileName);
    // The extension is lowercased only to choose how to write the file. shot.dib is written by the
    // BMP writer, and the row's tag expects it to be read as BMP.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    const QImage source = quadrants(40, 30);
    if (ext == QLatin1String("gif")) {
        // Qt writes no GIF: the picture tests keep one made once (the same four blocks).
        QVERIFY(QFile::copy(QStringLiteral(ZOLIX_TEST_DATA_DIR "/pictures/quadrants.gif"), file));
    } else if (ext == QLatin1String("pcx")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pcx8(source));
    } else {
        // JPEG quality 95 keeps the four blocks close enough to their colours for near().
        const char *format = ext.startsWith(QLatin1String("jp")) ? "JPEG" : ext == QLatin1String("png") ? "PNG" : "BMP";
        QVERIFY(source.save(file, format, 95));
    }

    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    TForm2 dialog(m_services);
    QSignalSpy changed(&dialog, &TForm2::rowChanged);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    m_services.dialogs.setNextFileName(file);
    QTest::mouseClick(control<QToolButton>(dialog, "loadbtn2"), Qt::LeftButton);

    QCOMPARE(m_services.dialogs.fileRequests().size(), 1);
    QCOMPARE(m_services.dialogs.fileRequests().first().filter,
             QStringLiteral("Image Files (BMP,GIF,JPG,PCX,PNG) (*.bmp *.gif *.jpg *.jpeg *.pcx *.png)"));
    QVERIFY2(m_services.dialogs.boxes().isEmpty(), qPrintable(m_services.dialogs.texts().join(QLatin1Char('\n'))));
    // "X" in the Image cell marks a row that has a picture. The stored picture is 200x140 whatever
    // the source size, here 40x30.
    QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::Image), QStringLiteral("X"));
    const QImage stored = catalogue.picture(TableKind::Games, 1).image();
    QCOMPARE(stored.size(), QSize(200, 140));
    QVERIFY(near(stored.pixelColor(50, 35), Qt::red));
    QVERIFY(near(stored.pixelColor(150, 35), Qt::blue));
    QVERIFY(near(stored.pixelColor(50, 105), Qt::green));
    QVERIFY(near(stored.pixelColor(150, 105), Qt::white));
    QCOMPARE(dialog.shownPicture().size(), QSize(200, 140));
    QCOMPARE(dialog.shownPicture().pixelColor(50, 35), stored.pixelColor(50, 35));
    // Loading a picture emits rowChanged at once, without OK being pressed.
    QCOMPARE(changed.size(), 1);
}

void TestEntryDialog::largePhotoLoadsReduced()
{
    // A 48-megapixel phone photo. Written from an 8-bit picture with a colour table (48 MB, not
    // the 192 MB of the decoded photo); the JPEG itself is in full colour.
    const int w = 8000, h = 6000;
    const QString file = m_dir->filePath(QStringLiteral("phone.jpg"));
    {
        QImage big(w, h, QImage::Format_Indexed8);
        big.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < h; ++y) {
            uchar *line = big.scanLine(y);
            const int bottom = y >= h / 2 ? 2 : 0;
            std::memset(line, bottom, w / 2);
            std::memset(line + w / 2, bottom + 1, w - w / 2);
        }
        QVERIFY(big.save(file, "JPEG", 80));
    }
    QImageReader probe(file);
    QCOMPARE(probe.size(), QSize(w, h));
    // Read whole, the photo is more than the reader may allocate: the case this test is about.
    const qint64 decodedMegabytes = qint64(w) * h * 4 / (1024 * 1024);
    if (QImageReader::allocationLimit() > 0 && decodedMegabytes > QImageReader::allocationLimit())
        QVERIFY(probe.read().isNull());

    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    m_services.dialogs.setNextFileName(file);
    dialog.loadbtn2Click();

    QVERIFY2(m_services.dialogs.boxes().isEmpty(), qPrintable(m_services.dialogs.texts().join(QLatin1Char('\n'))));
    QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::Image), QStringLiteral("X"));
    const QImage stored = catalogue.picture(TableKind::Games, 1).image();
    QCOMPARE(stored.size(), QSize(200, 140));
    QVERIFY(near(stored.pixelColor(50, 35), Qt::red));
    QVERIFY(near(stored.pixelColor(150, 35), Qt::blue));
    QVERIFY(near(stored.pixelColor(50, 105), Qt::green));
    QVERIFY(near(stored.pixelColor(150, 105), Qt::white));
    // Stored as the catalogue stores every picture: a 24-bit BMP.
    QVERIFY(catalogue.picture(TableKind::Games, 1).bmpBytes().startsWith("BM"));
}

void TestEntryDialog::loadingReusesTheSlotOrAppends()
{
    const QString file = m_dir->filePath(QStringLiteral("blue.bmp"));
    QImage blue(30, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(file));

    Catalogue catalogue;
    CatalogueTable &games = catalogue.table(TableKind::Games);
    games.setEntry(1, row(QStringLiteral("One")));
    QVERIFY(games.appendRow(row(QStringLiteral("Two"))));
    catalogue.attachPicture(TableKind::Games, 1, solid(Qt::red));
    catalogue.attachPicture(TableKind::Utilities, 1, solid(Qt::green));
    QCOMPARE(catalogue.images().count(), 2);
    const int slot = games.slot(1);

    TForm2 dialog(m_services);
    // A row with a picture: replaced in place.
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    m_services.dialogs.setNextFileName(file);
    dialog.loadbtn2Click();
    // Replacing a picture keeps the row's slot and the image count, so no other row's index moves.
    QCOMPARE(games.slot(1), slot);
    QCOMPARE(catalogue.images().count(), 2);
    QCOMPARE(catalogue.picture(TableKind::Games, 1).image().pixelColor(10, 10), QColor(Qt::blue));

    // A row without one: appended, its index stored in the slot.
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 2));
    m_services.dialogs.setNextFileName(file);
    dialog.loadbtn2Click();
    QCOMPARE(catalogue.images().count(), 3);
    // A row without a picture gets a new entry appended at the end: index 2, making the count 3.
    // The Utilities picture in slot 1 is untouched.
    QCOMPARE(games.slot(2), 2);
    QCOMPARE(games.cell(2, zolix::Image), QStringLiteral("X"));
    QCOMPARE(catalogue.picture(TableKind::Utilities, 1).image().pixelColor(10, 10), QColor(Qt::green));
}

void TestEntryDialog::unreadablePictureIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    // Each file's bytes cannot be read as a picture whatever its extension: text, a PCX header cut
    // off after four bytes, and an empty file.
    QTest::newRow("garbage named .bmp") << "broken.bmp" << QByteArray("this is no picture");
    QTest::newRow("text named .jpg") << "notes.jpg" << QByteArray("hello\r\n");
    QTest::newRow("truncated PCX") << "cut.pcx" << QByteArray("\x0A\x05\x01\x08", 4);
    QTest::newRow("empty GIF") << "empty.gif" << QByteArray();
}

void TestEntryDialog::unreadablePictureIsRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    const QString file = m_dir->filePath(fileName);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    catalogue.attachPicture(TableKind::Games, 1, solid(Qt::red));
    TForm2 dialog(m_services);
    QSignalSpy changed(&dialog, &TForm2::rowChanged);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    m_services.dialogs.setNextFileName(file);
    dialog.loadbtn2Click();

    QCOMPARE(m_services.dialogs.boxes().size(), 1);
    const auto box = m_services.dialogs.lastBox();
    QCOMPARE(box.kind, zolix::platform::Dialogs::Kind::Warning);
    // The warning names the file in native separators. The old picture stays in the catalogue and
    // in the view, and no rowChanged is emitted.
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(file)), qPrintable(box.text));
    QCOMPARE(catalogue.images().count(), 1);
    QCOMPARE(catalogue.picture(TableKind::Games, 1).image().pixelColor(100, 70), QColor(Qt::red));
    QCOMPARE(dialog.shownPicture().pixelColor(100, 70), QColor(Qt::red));
    QCOMPARE(changed.size(), 0);

    // A row without a picture stays without one: no blank picture, no "X".
    QVERIFY(catalogue.table(TableKind::Games).appendRow(row(QStringLiteral("Bare"))).ok());
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 2));
    m_services.dialogs.setNextFileName(file);
    dialog.loadbtn2Click();
    // A slot of -1 means the row has no picture. A failed load must not create a blank one or set
    // "X".
    QCOMPARE(catalogue.table(TableKind::Games).slot(2), -1);
    QCOMPARE(catalogue.table(TableKind::Games).cell(2, zolix::Image), QString());
    QVERIFY(dialog.shownPicture().isNull());
}

void TestEntryDialog::cancelledOrMissingPictureChangesNothing()
{
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    catalogue.attachPicture(TableKind::Games, 1, solid(Qt::red));
    TForm2 dialog(m_services);
    QVERIFY(dialog.prepare(catalogue, TableKind::Games, 1));
    // Cancelling the chooser and choosing a missing file both change nothing and, unlike an
    // unreadable file, show no warning.
    m_services.dialogs.setNextFileName(QString());
    dialog.loadbtn2Click();
    m_services.dialogs.setNextFileName(m_dir->filePath(QStringLiteral("gone.bmp")));
    dialog.loadbtn2Click();
    QCOMPARE(m_services.dialogs.fileRequests().size(), 2);
    QVERIFY(m_services.dialogs.boxes().isEmpty());
    QCOMPARE(catalogue.images().count(), 1);
    QCOMPARE(catalogue.picture(TableKind::Games, 1).image().pixelColor(100, 70), QColor(Qt::red));
    QCOMPARE(dialog.shownPicture().pixelColor(100, 70), QColor(Qt::red));
}

void TestEntryDialog::removeReleasesOnlyThisRowsPicture()
{
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Game")));
    catalogue.table(TableKind::Utilities).setEntry(1, row(QStringLiteral("Tool")));
    QVERIFY(catalogue.table(TableKind::Utilities).appendRow(row(QStringLiteral("Tool 2"))));
    catalogue.attachPicture(TableKind::Games, 1, solid(Qt::red));
    catalogue.attachPicture(TableKind::Utilities, 1, solid(Qt::green));
    catalogue.attachPicture(TableKind::Utilities, 2, solid(Qt::blue));
    const int released = catalogue.table(TableKind::Utilities).slot(1);

    TForm2 dialog(m_services);
    QSignalSpy changed(&dialog, &TForm2::rowChanged);
    QVERIFY(dialog.prepare(catalogue, TableKind::Utilities, 1));
    // Removing the picture sets the row's slot to -1 and clears its "X". The images() entry is
    // emptied in place rather than removed, so the list keeps 3 entries and every other row's slot
    // stays valid.
    QTest::mouseClick(control<QToolButton>(dialog, "Clearbtn"), Qt::LeftButton);

    QVERIFY(dialog.shownPicture().isNull());
    QCOMPARE(catalogue.table(TableKind::Utilities).slot(1), -1);
    QCOMPARE(catalogue.table(TableKind::Utilities).cell(1, zolix::Image), QString());
    // The entry is emptied in place; the other rows keep their indices and pictures.
    QCOMPARE(catalogue.images().count(), 3);
    QVERIFY(catalogue.images().at(released).isEmpty());
    QCOMPARE(catalogue.picture(TableKind::Games, 1).image().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(catalogue.picture(TableKind::Utilities, 2).image().pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(changed.size(), 1);
    // rowChanged carries the table kind and the 1-based row.
    QCOMPARE(changed.first().at(0).value<TableKind>(), TableKind::Utilities);
    QCOMPARE(changed.first().at(1).toInt(), 1);

    // Removing again, on a row without a picture, changes nothing else.
    dialog.ClearbtnClick();
    QCOMPARE(catalogue.images().count(), 3);
    QCOMPARE(catalogue.table(TableKind::Games).slot(1), 0);
}

void TestEntryDialog::loadThenCancelKeepsThePictureButNotTheFields()
{
    const QString file = m_dir->filePath(QStringLiteral("blue.bmp"));
    QImage blue(30, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(file));
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    const ProgramEntry before = catalogue.table(TableKind::Games).entry(1);
    TForm2 dialog(m_services);
    m_services.dialogs.setNextFileName(file);

    // Inside the modal dialog: change the name, load a picture, then Cancel. The picture goes into
    // the catalogue at once, while the typed name is dropped.
    auto done = zolix::test::runWhenModal([](QWidget *w) {
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("edName"));
        QVERIFY(name);
        name->setText(QStringLiteral("Changed"));
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("loadbtn2")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Cancelbtn")), Qt::LeftButton);
    });
    // editRow returns false when the dialog is cancelled.
    QVERIFY(!dialog.editRow(catalogue, TableKind::Games, 1));
    QTRY_VERIFY(*done);
    QCOMPARE(catalogue.table(TableKind::Games).entry(1), before);
    QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::Image), QStringLiteral("X"));
    QCOMPARE(catalogue.picture(TableKind::Games, 1).image().pixelColor(100, 70), QColor(Qt::blue));
}

void TestEntryDialog::ctrlOActsAsOk()
{
    Catalogue catalogue;
    // The row starts with size "9". The typed "0012" reaches the row as "12", proving Ctrl+O
    // accepts through the same check as OK, even with focus in the notes.
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer"), QStringLiteral("\\R.ZIP"), "9"));
    TForm2 dialog(m_services);
    auto done = zolix::test::runWhenModal([](QWidget *w) {
        auto *notes = w->findChild<QPlainTextEdit *>(QStringLiteral("edNotes"));
        auto *size = w->findChild<QLineEdit *>(QStringLiteral("edSize"));
        QVERIFY(notes && size);
        size->setText(QStringLiteral("0012"));
        notes->setFocus();
        QTRY_VERIFY(notes->hasFocus());
        QTest::keyClick(notes, Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(!w->isVisible());
    });
    QVERIFY(dialog.editRow(catalogue, TableKind::Games, 1));
    QTRY_VERIFY(*done);
    QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::SizeMB), QStringLiteral("12"));
}

void TestEntryDialog::enterDoesNotCloseAndMakesANewLineInNotes()
{
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    TForm2 dialog(m_services);
    auto done = zolix::test::runWhenModal([](QWidget *w) {
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("edName"));
        auto *notes = w->findChild<QPlainTextEdit *>(QStringLiteral("edNotes"));
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("OKbtn"));
        QVERIFY(name && notes && ok);
        // Name has focus on show. Return and keypad Enter in Name do not accept, and neither does
        // Return on the focused OK button. In the notes, Return adds a line.
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(name, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(w->isVisible());
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(w->isVisible());

        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("third"));
        QVERIFY(w->isVisible());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QVERIFY(dialog.editRow(catalogue, TableKind::Games, 1));
    QTRY_VERIFY(*done);
    // The line added in the notes is stored with CRLF like the others.
    QCOMPARE(catalogue.table(TableKind::Games).cell(1, zolix::Notes),
             QStringLiteral("first line\r\nsecond line\r\nthird"));
}

void TestEntryDialog::escapeReleasedCancels_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("in Name") << "edName";
    QTest::newRow("in Notes") << "edNotes";
    QTest::newRow("in the category box") << "edCat";
    QTest::newRow("on the OK button") << "OKbtn";
}

void TestEntryDialog::escapeReleasedCancels()
{
    QFETCH(QString, target);
    Catalogue catalogue;
    catalogue.table(TableKind::Games).setEntry(1, row(QStringLiteral("Racer")));
    const ProgramEntry before = catalogue.table(TableKind::Games).entry(1);
    TForm2 dialog(m_services);
    auto done = zolix::test::runWhenModal([target](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("edName"))->setText(QStringLiteral("Changed"));
        auto *t = w->findChild<QWidget *>(target);
        QVERIFY(t);
        t->setFocus();
        // Escape is tried in a line edit, the memo, the combo box and a button, so none of them
        // consumes it.
        QTest::keyPress(t, Qt::Key_Escape);
        // Pressed is not enough: the dialog closes when the key comes up.
        QVERIFY(w->isVisible());
        QTest::keyRelease(t, Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
    });
    QVERIFY(!dialog.editRow(catalogue, TableKind::Games, 1));
    QTRY_VERIFY(*done);
    QCOMPARE(catalogue.table(TableKind::Games).entry(1), before);
}

void TestEntryDialog::helpOpensTopicOne_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Help button") << false;
    QTest::newRow("F1") << true;
}

void TestEntryDialog::helpOpensTopicOne()
{
    QFETCH(bool, byKey);
    // A stub manual with a "topic1" anchor stands in for the real one, set through setHelpFile.
    const QString help = m_dir->filePath(QStringLiteral("ZOLIXMaker.html"));
    QFile f(help);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><a name=\"topic1\"></a></html>");
    f.close();

    Catalogue catalogue;
    TForm2 dialog(m_services);
    dialog.setHelpFile(help);
    // The URL count is compared with its value before the test, since the browser record is not
    // cleared by init().
    const qsizetype before = m_services.browser.urls().size();
    auto done = zolix::test::runWhenModal([byKey](QWidget *w) {
        if (byKey) {
            auto *name = w->findChild<QLineEdit *>(QStringLiteral("edName"));
            QTRY_VERIFY(name->hasFocus());
            QTest::keyClick(name, Qt::Key_F1);
        } else {
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Helpbtn")), Qt::LeftButton);
        }
        // Opening help leaves the dialog open, and Cancel then ends editRow.
        QVERIFY(w->isVisible());
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Cancelbtn")), Qt::LeftButton);
    });
    QVERIFY(!dialog.editRow(catalogue, TableKind::Games, 1));
    QTRY_VERIFY(*done);
    QCOMPARE(m_services.browser.urls().size(), before + 1);
    const QUrl url = m_services.browser.urls().last();
    QCOMPARE(url.fragment(), QStringLiteral("topic1"));
    // Canonical paths are compared so that links inside the temporary folder's path do not cause a
    // mismatch.
    QCOMPARE(QFileInfo(url.toLocalFile()).canonicalFilePath(), QFileInfo(help).canonicalFilePath());
}

void TestEntryDialog::helpFileMissingIsReported()
{
    TForm2 dialog(m_services);
    // By default the manual is looked for beside the program.
    QCOMPARE(QFileInfo(dialog.helpFile()).fileName(), QStringLiteral("ZOLIXMaker.html"));
    // With no setHelpFile call, the manual is looked for in the application's own folder.
    QCOMPARE(QFileInfo(dialog.helpFile()).absolutePath(), QCoreApplication::applicationDirPath());

    const QString missing = m_dir->filePath(QStringLiteral("ZOLIXMaker.html"));
    dialog.setHelpFile(missing);
    const qsizetype before = m_services.browser.urls().size();
    // A missing manual opens no URL and shows one box naming the file in native separators.
    dialog.HelpbtnClick();
    QCOMPARE(m_services.browser.urls().size(), before);
    QCOMPARE(m_services.dialogs.boxes().size(), 1);
    QVERIFY2(m_services.dialogs.lastBox().text.contains(QDir::toNativeSeparators(missing)),
             qPrintable(m_services.dialogs.lastBox().text));
}

void TestEntryDialog::italianTexts_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    // An empty object name means the dialog itself. The last four rows are texts that stay the
    // same in Italian.
    QTest::newRow("caption") << ""
                             << "windowTitle"
                             << "Add/Edit Program"
                             << "Aggiungi/Edita programma";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "title"
                               << "&Name"
                               << "&Nome";
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "title"
                               << "Type"
                               << "Tipo";
    QTest::newRow("GroupBox4") << "GroupBox4"
                               << "title"
                               << "&Category"
                               << "&Categoria";
    QTest::newRow("GroupBox5") << "GroupBox5"
                               << "title"
                               << "&Size (MB)"
                               << "&Dim.(MB)";
    QTest::newRow("GroupBox6") << "GroupBox6"
                               << "title"
                               << "Preview &Image (200x140)"
                               << "&Immagine (200x140)";
    QTest::newRow("GroupBox7") << "GroupBox7"
                               << "title"
                               << "No&tes"
                               << "No&te";
    QTest::newRow("loadbtn1 hint") << "loadbtn1"
                                   << "toolTip"
                                   << "Select the program file"
                                   << "Sceglie il programma";
    QTest::newRow("loadbtn2 hint") << "loadbtn2"
                                   << "toolTip"
                                   << "Load an image for current program"
                                   << "Sceglie l'immagine";
    QTest::newRow("Clearbtn hint") << "Clearbtn"
                                   << "toolTip"
                                   << "Delete current image"
                                   << "Rimuove l'immagine";
    QTest::newRow("Cancelbtn") << "Cancelbtn"
                               << "text"
                               << "Cancel"
                               << "Annulla";
    QTest::newRow("Path stays") << "GroupBox2"
                                << "title"
                                << "&Path"
                                << "&Path";
    QTest::newRow("RUN file stays") << "GroupBox8"
                                    << "title"
                                    << "&RUN file"
                                    << "&RUN file";
    QTest::newRow("OK stays") << "OKbtn"
                              << "text"
                              << "&OK"
                              << "&OK";
    QTest::newRow("Help stays") << "Helpbtn"
                                << "text"
                                << "&Help"
                                << "&Help";
}

void TestEntryDialog::italianTexts()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, english);
    QFETCH(QString, italian);

    TForm2 dialog(m_services);
    // Each text is read by property name through QObject::property, such as title, toolTip, text
    // or windowTitle.
    QObject *o = object.isEmpty() ? &dialog : dialog.findChild<QObject *>(object);
    QVERIFY(o);
    QCOMPARE(o->property(property.toLatin1()).toString(), english);

    QVERIFY(loadItalian());
    // The texts are re-read by retranslateUi after the language switch.
    dialog.retranslateUi();
    const QString translated = o->property(property.toLatin1()).toString();
    // English is restored before the comparison so that a failure cannot leave Italian selected.
    zolix::platform::InterfaceLanguage::selectItalian(false);
    QCOMPARE(translated, italian);
}

QTEST_MAIN(TestEntryDialog)
#include "tst_entrydialog.moc"
