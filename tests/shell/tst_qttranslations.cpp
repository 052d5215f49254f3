// Qt's own Italian, built into the programs: standard buttons and file dialogs follow the language.
#include "shell/Language.h"
#include "platform/QtTranslations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace zolix;

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        shell::ShellLanguage::select(false);
        platform::removeQtItalian();
    }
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
    QVERIFY(shell::ShellLanguage::select(italian));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), yes);
}

void TestQtTranslations::installsOnce()
{
    QVERIFY(platform::installQtItalian());
    QVERIFY(platform::installQtItalian());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    platform::removeQtItalian();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
