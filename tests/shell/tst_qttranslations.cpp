// Qt's own Italian, built into the programs: standard buttons and file dialogs follow the language.
#include "platform/InterfaceLanguage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace zolix;

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { platform::InterfaceLanguage::selectItalian(false); }
    void standardButtons_data();
    void standardButtons();
    void installsOnce();
};

void TestQtTranslations::standardButtons_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("yes");
    QTest::newRow("english") << false << QStringLiteral("Cancel") << QStringLiteral("&Yes");
    QTest::newRow("italian") << true << QStringLiteral("Annulla") << QStringLiteral("&Sì");
}

// The shell's language switch brings Qt's texts with it, and takes them away again.
void TestQtTranslations::standardButtons()
{
    QFETCH(bool, italian);
    QFETCH(QString, cancel);
    QFETCH(QString, yes);
    QVERIFY(platform::InterfaceLanguage::selectItalian(italian));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), yes);
}

// Choosing Italian twice installs it once: one step back to English takes all of it away.
void TestQtTranslations::installsOnce()
{
    QVERIFY(platform::InterfaceLanguage::selectItalian(true));
    QVERIFY(platform::InterfaceLanguage::selectItalian(true));
    QVERIFY(platform::InterfaceLanguage::isItalian());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    QVERIFY(platform::InterfaceLanguage::selectItalian(false));
    QVERIFY(!platform::InterfaceLanguage::isItalian());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
