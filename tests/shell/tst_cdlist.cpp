// The "CD List" window TForm4: output choice, text file, overwrite question, printing, Italian.
#include "shell/CdListDialog.h"
#include "platform/InterfaceLanguage.h"
#include "tests/support/ModalDriver.h"
#include "tests/shell/ShellTestKit.h"
#include "tests/support/TestFiles.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using zolix::shell::TForm4;
using zolix::test::readAll;
using zolix::test::Row;
using zolix::test::runWhenModal;
using zolix::test::ScriptedDialogs;
using zolix::test::TestServices;
using Kind = zolix::platform::Dialogs::Kind;

namespace {

// The Base colour the path field takes while the printer is the chosen output.
const QColor Silver(192, 192, 192);

// Games and Other with programs, Utilities without.
struct Fixture {
    // Games holds Chess and Go, Utilities is empty and Other holds Caffè. The has flags {true,
    // false, true} and the label MY GAMES CD are what the list and the printout are built from.
    Fixture()
        : catalogue(
            zolix::test::makeCatalogue({Row(QStringLiteral("Chess"), QStringLiteral("2"), QStringLiteral("Puzzle")),
                                        Row(QStringLiteral("Go"), QStringLiteral("12"))},
                                       {}, {Row(QStringLiteral("Caff\u00e8"), QStringLiteral("1"), QStringLiteral("Misc"))}))
    {
        // The form is built in the body, where every member, handles included, already exists.
        form = std::make_unique<TForm4>(handles);
        form->setSource(&catalogue, {true, false, true}, QStringLiteral("MY GAMES CD"));
    }

    // Looks a child up by object name; the result is null when no child of that type has that
    // name.
    template<typename T> T *child(const char *name) const { return form->findChild<T *>(QLatin1String(name)); }
    QLineEdit *fileEdit() const { return child<QLineEdit>("FileEdit"); }
    void clickOk() const { QTest::mouseClick(child<QPushButton>("OKbtn"), Qt::LeftButton); }
    void clickCancel() const { QTest::mouseClick(child<QPushButton>("Cancelbtn"), Qt::LeftButton); }

    // Members are built in declaration order, so handles is made from services after it exists.
    // form is declared last, so it is destroyed first, before the catalogue it was given a pointer
    // to.
    QTemporaryDir dir;
    TestServices services;
    zolix::platform::Services handles = services.services();
    zolix::Catalogue catalogue;
    std::unique_ptr<TForm4> form;
};

// The list of the fixture's catalogue, shared with the builder's and zolcat's tests.
QByteArray gamesAndOther()
{
    return readAll(QStringLiteral(ZOLIX_TEST_DATA_DIR "/cdlist/games-and-other.lst"));
}

// Runs pdftotext with -layout and reads the text from standard output. If it does not finish
// within 30 seconds the result is empty, and the later contains() checks then fail.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each call of the factory makes a fresh high-resolution printer that writes a PDF to path, so
// printing needs no real printer. path is captured by value, so the factory outlives the caller's
// string.
TForm4::PrinterFactory pdfPrinter(const QString &path)
{
    return [path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    };
}

} // namespace

class TestCdList : public QObject
{
    Q_OBJECT

private slots:
    void startsWithFile();
    void printerMakesPathInert();
    void saveDialogFillsPath();
    void saveWritesTheList();
    void emptyPathWarns();
    void overwriteNoKeepsDialogOpen();
    void overwriteYesReplaces();
    void writeFailureKeepsDialogOpen();
    void noPrinterSaysSo();
    void printsToPdf();
    void longListBreaksPages();
    void italianTexts_data();
    void italianTexts();
    void italianMessages();
};

// A fresh form defaults to file output, with an editable, white, empty path field.
void TestCdList::startsWithFile()
{
    Fixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("CD List"));
    QCOMPARE(f.child<QGroupBox>("SelOutput")->title(), QStringLiteral("Select Output..."));
    QCOMPARE(f.child<QRadioButton>("PrinterItem")->text(), QStringLiteral("Printer"));
    QCOMPARE(f.child<QRadioButton>("FileItem")->text(), QStringLiteral("File:"));
    QCOMPARE(f.form->output(), TForm4::FileOutput);
    QVERIFY(!f.fileEdit()->isReadOnly());
    QCOMPARE(f.fileEdit()->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(f.fileEdit()->text().isEmpty());
}

// Choosing the printer makes the path field read-only and silver, and makes the browse button do
// nothing: no file request is logged even with a name queued. Choosing the file again restores the
// field and keeps the typed path.
void TestCdList::printerMakesPathInert()
{
    Fixture f;
    f.fileEdit()->setText(QStringLiteral("/tmp/list.txt"));
    f.child<QRadioButton>("PrinterItem")->click();
    QCOMPARE(f.form->output(), TForm4::PrinterOutput);
    QVERIFY(f.fileEdit()->isReadOnly());
    QCOMPARE(f.fileEdit()->palette().color(QPalette::Base), Silver);
    f.services.dialogs.setNextFileName(QStringLiteral("/tmp/other.txt"));
    QTest::mouseClick(f.child<QToolButton>("Button1"), Qt::LeftButton);
    QVERIFY(f.services.dialogs.fileRequests().isEmpty());

    f.child<QRadioButton>("FileItem")->click();
    QVERIFY(!f.fileEdit()->isReadOnly());
    QCOMPARE(f.fileEdit()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(f.fileEdit()->text(), QStringLiteral("/tmp/list.txt"));
}

// The browse button asks for a Save file with a txt default suffix and puts the chosen name into
// the field as given.
void TestCdList::saveDialogFillsPath()
{
    Fixture f;
    const QString chosen = QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("cd.txt")));
    f.services.dialogs.setNextFileName(chosen);
    QTest::mouseClick(f.child<QToolButton>("Button1"), Qt::LeftButton);
    QCOMPARE(f.fileEdit()->text(), chosen);
    QCOMPARE(f.services.dialogs.fileRequests().size(), 1);
    const ScriptedDialogs::FileRequest r = f.services.dialogs.fileRequests().first();
    QCOMPARE(r.kind, ScriptedDialogs::FileKind::Save);
    QCOMPARE(r.title, QStringLiteral("Save list as..."));
    QCOMPARE(r.filter, QStringLiteral("Text files (*.txt)"));
    QCOMPARE(r.defaultSuffix, QStringLiteral("txt"));
    // A cancelled dialog keeps the path.
    QTest::mouseClick(f.child<QToolButton>("Button1"), Qt::LeftButton);
    QCOMPARE(f.fileEdit()->text(), chosen);
}

void TestCdList::saveWritesTheList()
{
    Fixture f;
    // Used as typed: no extension is added.
    const QString path = f.dir.filePath(QStringLiteral("cdlist"));
    f.fileEdit()->setText(path);
    // The driver presses OK once the form is modal; run() returns true when the form was accepted.
    auto done = runWhenModal([&](QWidget *) { f.clickOk(); });
    QVERIFY(f.form->run());
    QTRY_VERIFY(*done);
    QCOMPARE(readAll(path), gamesAndOther());
    QVERIFY(f.services.dialogs.boxes().isEmpty());
}

// OK with an empty path raises one warning and leaves the form open; Cancel then makes run()
// return false.
void TestCdList::emptyPathWarns()
{
    Fixture f;
    auto done = runWhenModal([&](QWidget *w) {
        f.clickOk();
        QVERIFY(w->isVisible());
        f.clickCancel();
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*done);
    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Warning);
    QCOMPARE(f.services.dialogs.lastBox().text, QStringLiteral("Please specify an output file!"));
}

// Answering No to the overwrite question leaves old.txt untouched and the form open, and a second
// OK with a new path writes the list. GrigliaTOT still has 6 rows after two OKs, so the list was
// rebuilt, not appended to.
void TestCdList::overwriteNoKeepsDialogOpen()
{
    Fixture f;
    const QString existing = f.dir.filePath(QStringLiteral("old.txt"));
    const QString fresh = f.dir.filePath(QStringLiteral("new.txt"));
    QVERIFY(zolix::test::writeFile(existing, "keep me"));
    f.fileEdit()->setText(existing);
    // Only one answer is queued; the second OK needs none because new.txt does not exist yet.
    f.services.dialogs.setNextAnswer(QMessageBox::No);
    auto done = runWhenModal([&](QWidget *w) {
        f.clickOk();
        QVERIFY(w->isVisible());
        // A second OK with another path builds the same list again, not a doubled one.
        f.fileEdit()->setText(fresh);
        f.clickOk();
    });
    QVERIFY(f.form->run());
    QTRY_VERIFY(*done);

    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    const ScriptedDialogs::Box box = f.services.dialogs.lastBox();
    QCOMPARE(box.kind, Kind::Warning);
    QCOMPARE(box.text, QStringLiteral("File Exists: Overwrite?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(readAll(existing), QByteArray("keep me"));
    QCOMPARE(readAll(fresh), gamesAndOther());
    QCOMPARE(f.form->GrigliaTOT().size(), 6);
}

// OKbtnClick is called without exec, and result() then reads Accepted. The old text is longer than
// the list, so equal bytes show the file was truncated, not partly overwritten.
void TestCdList::overwriteYesReplaces()
{
    Fixture f;
    const QString existing = f.dir.filePath(QStringLiteral("old.txt"));
    QVERIFY(zolix::test::writeFile(existing, "an older list, longer than the new one will be at all ......."));
    f.fileEdit()->setText(existing);
    f.services.dialogs.setNextAnswer(QMessageBox::Yes);
    f.form->OKbtnClick();
    QCOMPARE(f.form->result(), int(QDialog::Accepted));
    QCOMPARE(readAll(existing), gamesAndOther());
}

void TestCdList::writeFailureKeepsDialogOpen()
{
    Fixture f;
    // A path below a regular file cannot be created, which forces the write to fail.
    const QString blocker = f.dir.filePath(QStringLiteral("plainfile"));
    QVERIFY(zolix::test::writeFile(blocker, "x"));
    const QString path = blocker + QStringLiteral("/list.txt");
    f.fileEdit()->setText(path);
    auto done = runWhenModal([&](QWidget *w) {
        f.clickOk();
        QVERIFY(w->isVisible());
        f.clickCancel();
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*done);
    QCOMPARE(f.services.dialogs.boxes().size(), 1);
    QCOMPARE(f.services.dialogs.lastBox().kind, Kind::Error);
    const QString text = f.services.dialogs.lastBox().text;
    // The message names the path with native separators and gives a reason after ': '.
    QVERIFY2(text.startsWith(QStringLiteral("The list could not be written to ") + QDir::toNativeSeparators(path)
                             + QStringLiteral(": ")),
             qPrintable(text));
    // At least ten characters follow 'list.txt: ', so the reason is not empty.
    QVERIFY2(text.size() > text.indexOf(QStringLiteral("list.txt: ")) + 10, qPrintable(text));
}

void TestCdList::noPrinterSaysSo()
{
    Fixture f;
    // A factory that returns null stands for a machine with no printer.
    f.form->setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    auto done = runWhenModal([&](QWidget *w) {
        f.child<QRadioButton>("PrinterItem")->click();
        f.clickOk();
        QVERIFY(w->isVisible());
        f.clickCancel();
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*done);
    QCOMPARE(f.services.dialogs.texts(),
             QStringList{QStringLiteral("No printer is installed: the list cannot be printed.")});
}

void TestCdList::printsToPdf()
{
    // The test fails, rather than skips, when pdftotext cannot be found.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed to read the printed list back");
    Fixture f;
    const QString pdf = f.dir.filePath(QStringLiteral("list.pdf"));
    f.form->setPrinterFactory(pdfPrinter(pdf));
    const QDateTime when(QDate(2024, 3, 7), QTime(9, 5));
    // A fixed clock makes the footer predictable; footerStamp gives day/month/year then
    // hours:minutes, each zero-padded.
    f.form->setClock([when] { return when; });
    f.child<QRadioButton>("PrinterItem")->click();
    f.form->OKbtnClick();
    QCOMPARE(f.form->result(), int(QDialog::Accepted));
    QVERIFY(f.services.dialogs.boxes().isEmpty());

    const QString text = pdfText(pdf);
    // pdftotext gives runs of spaces back as it likes; compare words.
    const QString simple = text.simplified();
    QVERIFY2(text.contains(QStringLiteral("MY GAMES CD")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Page 1")), qPrintable(text));
    // The fixture's short list must fit on a single page.
    QVERIFY2(!text.contains(QStringLiteral("Page 2")), qPrintable(text));
    QCOMPARE(TForm4::footerStamp(when), QStringLiteral("07/03/2024 09:05"));
    QVERIFY2(text.contains(TForm4::footerStamp(when)), qPrintable(text));
    for (const QString &cell :
         {QStringLiteral("<<<   GAMES   >>>"), QStringLiteral("Chess"), QStringLiteral("Puzzle"), QStringLiteral("Go"),
          QStringLiteral("<<<   OTHER   >>>"), QStringLiteral("Caff\u00e8"), QStringLiteral("Misc")})
        QVERIFY2(simple.contains(cell.simplified()), qPrintable(cell + QLatin1Char('\n') + text));
    // Whole cells, not cut short, in the order of the list.
    QVERIFY2(simple.contains(QStringLiteral("Chess Puzzle 2")), qPrintable(text));
    QVERIFY2(simple.contains(QStringLiteral("Go 12")), qPrintable(text));
    // Chess comes from Games and Caffè from Other, so Games has to be printed first.
    QVERIFY(text.indexOf(QStringLiteral("Chess")) < text.indexOf(QStringLiteral("Caff\u00e8")));
}

// 300 rows force a second page. Each page carries the label once beside its page number, so the
// two counts match.
void TestCdList::longListBreaksPages()
{
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
    QTemporaryDir dir;
    QList<zolix::CdListRow> rows;
    for (int i = 1; i <= 300; ++i)
        rows.append({QStringLiteral("Program %1").arg(i), QStringLiteral("Cat"), QString::number(i)});
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    // printList is static and is handed the printer directly, without the form or its factory.
    const std::unique_ptr<QPrinter> printer = pdfPrinter(pdf)();
    QVERIFY(TForm4::printList(*printer, rows, QStringLiteral("BIG CD"), QDateTime::currentDateTime()));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Page 2")), qPrintable(text.left(2000)));
    QCOMPARE(text.count(QStringLiteral("BIG CD")), text.count(QStringLiteral("Page ")));
    QVERIFY(text.contains(QStringLiteral("Program 300")));
}

void TestCdList::italianTexts_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    QTest::newRow("caption") << "TForm4"
                             << "CD List"
                             << "CD List";
    QTest::newRow("SelOutput") << "SelOutput"
                               << "Select Output..."
                               << "Scelta output:";
    QTest::newRow("Printer") << "PrinterItem"
                             << "Printer"
                             << "Stampante";
    QTest::newRow("File") << "FileItem"
                          << "File:"
                          << "File:";
    QTest::newRow("OK") << "OKbtn"
                        << "OK"
                        << "OK";
    QTest::newRow("Cancel") << "Cancelbtn"
                            << "Cancel"
                            << "Cancel";
}

// Group boxes show their title and buttons their text; any other widget, such as the form, shows
// its window title.
static QString shownText(QWidget *w)
{
    if (auto *box = qobject_cast<QGroupBox *>(w))
        return box->title();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return w->windowTitle();
}

void TestCdList::italianTexts()
{
    QFETCH(QString, widget);
    QFETCH(QString, english);
    QFETCH(QString, italian);
    Fixture f;
    // The row named TForm4 stands for the form itself rather than a child.
    QWidget *w = widget == QLatin1String("TForm4") ? f.form.get() : f.form->findChild<QWidget *>(widget);
    QVERIFY(w);
    QCOMPARE(shownText(w), english);
    // The guard switches back to English even when a QVERIFY below returns early.
    const auto backToEnglish = qScopeGuard([] { zolix::platform::InterfaceLanguage::selectItalian(false); });
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(true));
    // A text that stays English must still be in the translation, as English.
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/i18n/zolixshell_it.qm")));
    // translate() gives an empty string for a missing source text, so this proves the entry exists
    // even where the Italian equals the English.
    QVERIFY(!catalogue.translate("zolix::shell::TForm4", qPrintable(english)).isEmpty());
    // QTRY_COMPARE keeps the event loop running until the shown text switches language.
    QTRY_COMPARE(shownText(w), italian);
    zolix::platform::InterfaceLanguage::selectItalian(false);
    QTRY_COMPARE(shownText(w), english);
}

// Italian is chosen before the fixture, so the form is built in Italian. One modal run then walks
// through every message: a browse with no name queued, an empty path, an existing file, an
// unwritable path, a missing printer, then Cancel.
void TestCdList::italianMessages()
{
    const auto backToEnglish = qScopeGuard([] { zolix::platform::InterfaceLanguage::selectItalian(false); });
    QVERIFY(zolix::platform::InterfaceLanguage::selectItalian(true));
    Fixture f;
    const QString existing = f.dir.filePath(QStringLiteral("old.txt"));
    QVERIFY(zolix::test::writeFile(existing, "x"));
    f.form->setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    // Answers are used in order: Ok for the empty-path warning and No for the overwrite question.
    // The error boxes later fall back to the default answer.
    f.services.dialogs.setNextAnswer(QMessageBox::Ok); // empty path
    f.services.dialogs.setNextAnswer(QMessageBox::No); // overwrite
    auto done = runWhenModal([&](QWidget *) {
        QTest::mouseClick(f.child<QToolButton>("Button1"), Qt::LeftButton);
        f.clickOk();
        f.fileEdit()->setText(existing);
        f.clickOk();
        // none/ does not exist in the temporary folder, so this write fails.
        f.fileEdit()->setText(f.dir.filePath(QStringLiteral("none/x.txt")));
        f.clickOk();
        f.child<QRadioButton>("PrinterItem")->click();
        f.clickOk();
        f.clickCancel();
    });
    QVERIFY(!f.form->run());
    QTRY_VERIFY(*done);
    zolix::platform::InterfaceLanguage::selectItalian(false);

    QCOMPARE(f.services.dialogs.fileRequests().size(), 1);
    QCOMPARE(f.services.dialogs.fileRequests().first().title, QStringLiteral("Salva la lista come..."));
    const QStringList texts = f.services.dialogs.texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.at(0), QStringLiteral("Specificare un nome di file valido!"));
    // The overwrite question keeps its English text in Italian.
    QCOMPARE(texts.at(1), QStringLiteral("File Exists: Overwrite?"));
    QVERIFY2(texts.at(2).startsWith(QStringLiteral("Impossibile scrivere la lista in ")), qPrintable(texts.at(2)));
    QCOMPARE(texts.at(3), QStringLiteral("Nessuna stampante installata: impossibile stampare la lista."));
}

QTEST_MAIN(TestCdList)
#include "tst_cdlist.moc"
