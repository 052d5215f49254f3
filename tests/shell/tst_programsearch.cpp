// Search as you type in the program list: the list is filtered to the names that hold the typed
// text, the details and the picture follow the row found, Escape shows every row again.
#include "platform/widgets/FolderTree.h"
#include "platform/InterfaceLanguage.h"
#include "shell/MainWindow.h"
#include "shell/ProgramList.h"
#include "tests/shell/ShellTestKit.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zolix;
using namespace zolix::test;
using zolix::shell::TForm1;

namespace {

// As many rows as a table holds: the programs, then one name with an accent.
constexpr int Rows = 2000;
constexpr int Programs = Rows - 1;

// Every hundredth row is a "Racer" with its own size, category, notes and picture.
QList<Row> manyRows()
{
    QList<Row> rows;
    for (int i = 0; i < Programs; ++i) {
        if (i % 100 == 50)
            rows.append(Row(QStringLiteral("Racer %1").arg(i), QString::number(i / 100),
                            QStringLiteral("Cars %1").arg(i), QStringLiteral("notes of %1").arg(i),
                            i == 150 ? QColor(Qt::blue) : QColor(Qt::red)));
        else
            rows.append(Row(QStringLiteral("Program %1").arg(i, 4, 10, QLatin1Char('0'))));
    }
    rows.append(Row("Café Tycoon", "1", "Business"));
    return rows;
}

QString labelText(const TForm1 &form, const char *name)
{
    return form.findChild<QLabel *>(name)->text();
}

QColor previewColour(const TForm1 &form)
{
    const QLabel *preview = form.findChild<QLabel *>("ImageEn1");
    return preview->isVisible() ? preview->pixmap().toImage().pixelColor(100, 70) : QColor();
}

} // namespace

class TestProgramSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingFilters_data();
    void typingFilters();
    void escapeShowsEveryRowAgain();
    void backspaceWidens();
    void nothingFound();
    void tableSwitchEndsTheSearch();
    void enterInstallsTheRowFound();
    void windowKeysAreNoSearch();

private:
    // The shell shown with the list holding the keys.
    bool start(QList<Row> games = manyRows(), QList<Row> utilities = {Row("Tool")});
    void type(const QString &text) { QTest::keyClicks(m_form->ProgList(), text); }

    std::unique_ptr<ShellSetup> m_setup;
    QTemporaryDir m_destination;
    std::unique_ptr<TForm1> m_form;
};

void TestProgramSearch::init()
{
    m_setup = std::make_unique<ShellSetup>();
}

void TestProgramSearch::cleanup()
{
    m_form.reset();
    m_setup.reset();
    platform::InterfaceLanguage::selectItalian(false);
}

bool TestProgramSearch::start(QList<Row> games, QList<Row> utilities)
{
    if (!m_setup->isValid() || !m_destination.isValid()
        || !m_setup->addCatalogue("cd.zol", makeCatalogue(games, utilities, {})))
        return false;
    const QString dest = QDir::toNativeSeparators(m_destination.path() + "/");
    m_setup->doubles.volumes.setVolume(dest, dest, "DISK", 100 * TForm1::LampMegabyte);
    m_form = m_setup->start();
    if (!m_form || !m_form->DirTree1()->selectPath(m_destination.path()))
        return false;
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        return false;
    m_form->ProgList()->setFocus();
    return true;
}

void TestProgramSearch::typingFilters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("row"); // the table row selected, 1-based
    QTest::addColumn<QString>("size");
    QTest::addColumn<QColor>("picture");

    QTest::newRow("a word, any case") << "rACER" << 20 << 51 << "0" << QColor(Qt::red);
    QTest::newRow("more letters narrow it") << "racer 15" << 2 << 151 << "1" << QColor(Qt::blue);
    QTest::newRow("inside a name") << "1998" << 1 << 1999 << "1" << QColor();
    QTest::newRow("without accents") << "cafe" << 1 << Rows << "1" << QColor();
}

void TestProgramSearch::typingFilters()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(int, row);
    QFETCH(QString, size);
    QFETCH(QColor, picture);
    QVERIFY(start());
    QCOMPARE(m_form->ProgList()->shownCount(), Rows);

    type(typed);

    QCOMPARE(m_form->ProgList()->shownCount(), shown);
    QCOMPARE(m_form->ProgList()->count(), Rows);
    QVERIFY(m_form->searchField()->isVisible());
    QCOMPARE(m_form->searchField()->text(), typed);
    // The first row found is selected, and the details and the picture are that row's.
    QCOMPARE(m_form->selectedRow(), row);
    const ShellTable &table = m_form->catalogue().table(TableKind::Games);
    QCOMPARE(m_form->ProgList()->currentText(), table.cell(row, Name));
    QCOMPARE(labelText(*m_form, "HDlbl"), size);
    QCOMPARE(labelText(*m_form, "Typelbl"), table.cell(row, Category));
    QCOMPARE(m_form->findChild<QPlainTextEdit *>("notesmemo")->toPlainText(), table.cell(row, Notes));
    QCOMPARE(previewColour(*m_form), picture);
    // Every line shown holds the text; the keys stayed with the list.
    for (int line = 0; line < shown; ++line) {
        const QString name = m_form->ProgList()->model()->index(line, 0).data().toString();
        QVERIFY2(shell::ProgramListModel::folded(name).contains(shell::ProgramListModel::folded(typed)),
                 qPrintable(name));
    }
    QVERIFY(m_form->ProgList()->hasFocus());
}

void TestProgramSearch::escapeShowsEveryRowAgain()
{
    QVERIFY(start());
    type("racer");
    QTest::keyClick(m_form->ProgList(), Qt::Key_Down);
    QTest::keyClick(m_form->ProgList(), Qt::Key_Down);
    QCOMPARE(m_form->selectedRow(), 251);
    QCOMPARE(labelText(*m_form, "HDlbl"), QStringLiteral("2"));

    QTest::keyClick(m_form->ProgList(), Qt::Key_Escape);

    QVERIFY(!m_form->searchField()->isVisible());
    QCOMPARE(m_form->ProgList()->shownCount(), Rows);
    // The row found stays selected, in view, with its details.
    QCOMPARE(m_form->selectedRow(), 251);
    QCOMPARE(m_form->ProgList()->currentText(), QStringLiteral("Racer 250"));
    QCOMPARE(labelText(*m_form, "HDlbl"), QStringLiteral("2"));
    const QRect line = m_form->ProgList()->visualRowRect(250);
    QVERIFY(m_form->ProgList()->viewport()->rect().contains(line));
    QVERIFY(m_form->isVisible());
}

void TestProgramSearch::backspaceWidens()
{
    QVERIFY(start());
    type("racer 19");
    QCOMPARE(m_form->ProgList()->shownCount(), 1);
    QTest::keyClick(m_form->ProgList(), Qt::Key_Backspace);
    QCOMPARE(m_form->searchField()->text(), QStringLiteral("racer 1"));
    QCOMPARE(m_form->ProgList()->shownCount(), 11);
    // The row found before still shows, so it stays selected.
    QCOMPARE(m_form->selectedRow(), 1951);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(m_form->ProgList(), Qt::Key_Backspace);
    QVERIFY(!m_form->searchField()->isVisible());
    QCOMPARE(m_form->ProgList()->shownCount(), Rows);
    QCOMPARE(m_form->selectedRow(), 1951);
}

void TestProgramSearch::nothingFound()
{
    QVERIFY(start());
    int installs = 0;
    m_form->setInstallHook([&installs] { ++installs; });
    type("zzz");
    QCOMPARE(m_form->ProgList()->shownCount(), 0);
    QCOMPARE(m_form->selectedRow(), 0);
    QVERIFY(m_form->searchField()->isVisible());
    QVERIFY(m_form->searchField()->toolTip().contains("zzz"));
    QCOMPARE(m_form->searchField()->palette().color(QPalette::Text), QColor(200, 0, 0));
    // Nothing to install.
    QTest::keyClick(m_form->ProgList(), Qt::Key_Return);
    QCOMPARE(installs, 0);
}

void TestProgramSearch::tableSwitchEndsTheSearch()
{
    QVERIFY(start());
    type("racer");
    QTest::mouseClick(m_form->findChild<QPushButton *>("Utilbtn"), Qt::LeftButton);
    QCOMPARE(m_form->CurrentTable(), 2);
    QVERIFY(!m_form->searchField()->isVisible());
    QCOMPARE(m_form->ProgList()->search(), QString());
    QCOMPARE(m_form->ProgList()->shownCount(), 1);
    QCOMPARE(m_form->selectedRow(), 1);
    QTest::mouseClick(m_form->findChild<QPushButton *>("Gamesbtn"), Qt::LeftButton);
    QCOMPARE(m_form->ProgList()->shownCount(), Rows);
}

void TestProgramSearch::enterInstallsTheRowFound()
{
    QVERIFY(start());
    QList<int> installed;
    m_form->setInstallHook([&] { installed.append(m_form->selectedRow()); });
    type("racer 7");
    QTest::keyClick(m_form->ProgList(), Qt::Key_Return);
    QCOMPARE(installed, QList<int>{751});
    // A double click on a line of the filtered list names the table's row too.
    const QRect line = m_form->ProgList()->visualRowRect(750);
    QVERIFY(line.isValid());
    // The view opens a double click only on the item that the first press went to.
    QTest::mouseClick(m_form->ProgList()->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(m_form->ProgList()->viewport(), Qt::LeftButton, {}, line.center());
    QCOMPARE(installed, (QList<int>{751, 751}));
}

void TestProgramSearch::windowKeysAreNoSearch()
{
    QVERIFY(start());
    // A space alone finds nothing to show, and keys with Ctrl are not typed text.
    QTest::keyClick(m_form->ProgList(), Qt::Key_Space);
    QTest::keyClick(m_form->ProgList(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(m_form->ProgList()->search(), QString());
    QVERIFY(!m_form->searchField()->isVisible());
    QCOMPARE(m_form->ProgList()->shownCount(), Rows);
    // Escape without a search leaves the window as it was.
    QTest::keyClick(m_form->ProgList(), Qt::Key_Escape);
    QVERIFY(m_form->isVisible());
}

QTEST_MAIN(TestProgramSearch)
#include "tst_programsearch.moc"
