// The menu's labels fit on a PC whose only fonts are DejaVu (wider than Arial, the face the
// windows are laid out for): the runtime's own sans font, made to Arial's widths, stands in.
#include "platform/InterfaceLanguage.h"
#include "shell/MainWindow.h"
#include "shell/MenuFont.h"
#include "tests/shell/ShellTestKit.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace zolix;
using namespace zolix::test;

namespace {

const char RuntimeFonts[] = ZOLIX_BIN_DIR "/runtime/fonts";

// Every label of the window whose text is wider than the room it has, with both figures.
QStringList overflowing(const QWidget &window)
{
    QStringList out;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->wordWrap())
            continue;
        int need = 0;
        for (const QString &line : label->text().split(QLatin1Char('\n')))
            need = qMax(need, label->fontMetrics().horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
        if (need > room)
            out << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                       .arg(label->objectName(), label->text())
                       .arg(need)
                       .arg(room);
    }
    return out;
}

} // namespace

class TestShellFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelsFit_data();
    void labelsFit();

private:
    std::unique_ptr<ShellSetup> m_setup;
};

void TestShellFont::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral("%1/LiberationSans-Regular.ttf").arg(QLatin1String(RuntimeFonts))))
        QSKIP("the build made no medium runtime, so there is no font of its own to load");
    // The font configuration main() set up took: DejaVu is all there is.
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    // (Qt adds the generic names, which stand for the same faces.)
    const QStringList generic{QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace")};
    for (const QString &family : families)
        QVERIFY2(family.startsWith(QLatin1String("DejaVu")) || generic.contains(family),
                 qPrintable(families.join(QLatin1String(", "))));
    QVERIFY(shell::arialMetricFamily().isEmpty());

    m_setup = std::make_unique<ShellSetup>();
    QVERIFY(m_setup->isValid());
    QVERIFY(m_setup->addCatalogue(QStringLiteral("Disc.zol"),
                                  makeCatalogue({Row("Racer", "12", "Driving", "Fast")}, {Row("Disk Tidy")}, {})));

    // On DejaVu alone the labels do not fit: what the test below guards against is real here.
    {
        auto form = m_setup->start();
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY2(!overflowing(*form).isEmpty(), "every label fits even in DejaVu: the check proves nothing");
    }

    QCOMPARE(shell::useArialMetrics(QString::fromLatin1(RuntimeFonts)), QStringLiteral("Liberation Sans"));
    QCOMPARE(shell::arialMetricFamily(), QStringLiteral("Liberation Sans"));
}

void TestShellFont::labelsFit_data()
{
    QTest::addColumn<bool>("italiano");
    QTest::newRow("English") << false;
    QTest::newRow("Italian") << true;
}

void TestShellFont::labelsFit()
{
    QFETCH(bool, italiano);
    QVERIFY(platform::InterfaceLanguage::selectItalian(italiano));
    auto form = m_setup->start(italiano);
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("Liberation Sans"));
    const QStringList tight = overflowing(*form);
    QVERIFY2(tight.isEmpty(), qPrintable(tight.join(QLatin1Char('\n'))));
    QVERIFY(platform::InterfaceLanguage::selectItalian(false));
}

int main(int argc, char **argv)
{
    // Before Qt reads a font: a font configuration that knows DejaVu only, as on a PC that has
    // neither Arial nor a face made to its widths.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    QFile file(config.filePath(QStringLiteral("fonts.conf")));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
               "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n  <cachedir>"
               + config.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir>\n</fontconfig>\n");
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(file.fileName()));
    QApplication app(argc, argv);
    TestShellFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellfont.moc"
