// ZOLIX.exe under Wine, started with stand-in shells: the open= line's arguments reach the shell
// as they were, the shell runs in the medium's folder and learns it, its exit code comes back,
// and a missing shell or library is named.
#include "tests/support/TestFiles.h"
#include "tests/windows/WineKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zolix::test::readAll;
using zolix::test::RunResult;
using zolix::test::WinePrefix;

namespace {

// The build folder fixed at compile time: makeMedium copies ZOLIX.exe from it, the main medium
// also takes every .exe and .dll in it, and missingLibraryIsNamed takes its shell from the needy
// subfolder.
const QString Built = QStringLiteral(ZOLIX_WINE_LAUNCHER_DIR);

// The report of the stand-in shell: key=value lines.
QMap<QString, QString> reportOf(const QString &file)
{
    // A line without '=' or starting with it is skipped, since eq must be above 0; the value keeps
    // any later '=', so "arg1=a=b" gives arg1 → "a=b", and a repeated key keeps its last value.
    QMap<QString, QString> values;
    const QStringList lines = QString::fromUtf8(readAll(file)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    // A key the report lacks reads back as an empty string through value(), and "argc" then as 0,
    // so an absent line fails the comparisons in the tests.
    return values;
}

} // namespace

// Every test runs ZOLIX.exe in the one Wine prefix that initTestCase makes; the tests that read
// the report remove it first, so a report left by an earlier row cannot pass for this one.
class TestWineLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void argumentsReachTheShell_data();
    void argumentsReachTheShell();
    void shellRunsInTheMediumFolder();
    void aNamedMediumIsKept();
    void exitCodeComesBack_data();
    void exitCodeComesBack();
    void missingShellIsNamed_data();
    void missingShellIsNamed();
    void missingLibraryIsNamed();

private:
    // A medium folder with the launcher and the stand-in shell.
    QString makeMedium(const QString &name, const QString &shellFrom);

    QTemporaryDir m_work;
    // Created only in initTestCase, after m_work is known to be valid, since the prefix lives
    // inside m_work.
    std::unique_ptr<WinePrefix> m_wine;
    // The main medium, whose name holds a non-ASCII letter, so the paths the launcher handles go
    // beyond ASCII.
    QString m_medium;
    QString m_report;
};

QString TestWineLauncher::makeMedium(const QString &name, const QString &shellFrom)
{
    // QFile::copy does not overwrite, so a second call with the same name, as each row of
    // missingShellIsNamed makes, keeps the files already there.
    const QString folder = m_work.filePath(name);
    QDir().mkpath(folder);
    QFile::copy(Built + QStringLiteral("/ZOLIX.exe"), folder + QStringLiteral("/ZOLIX.exe"));
    // An empty shellFrom gives a folder with the launcher alone, the case missingShellIsNamed
    // needs.
    if (!shellFrom.isEmpty()) {
        for (const QString &file : QDir(shellFrom).entryList({QStringLiteral("*.exe"), QStringLiteral("*.dll")}))
            QFile::copy(shellFrom + QLatin1Char('/') + file, folder + QLatin1Char('/') + file);
    }
    return folder;
}

void TestWineLauncher::initTestCase()
{
    QVERIFY(m_work.isValid());
    m_wine = std::make_unique<WinePrefix>(m_work.filePath(QStringLiteral("wine")), QString());
    const QString error = m_wine->make();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_medium = makeMedium(QStringLiteral("Medium \u00e8"), Built);
    // With the shell known to be in place, a later failure points at the launcher rather than at
    // the medium.
    QVERIFY(QFileInfo(m_medium + QStringLiteral("/ZOLIXShell.exe")).isFile());
    m_report = m_work.filePath(QStringLiteral("report.txt"));
}

void TestWineLauncher::argumentsReachTheShell_data()
{
    // The launcher must pass its arguments on so that the shell splits them back into the same
    // strings: blanks, a character outside Windows-1252, embedded quotes, a trailing back-slash
    // and back-slashes before a quote, which Windows command-line parsing treats specially.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList();
    QTest::newRow("the language word") << QStringList{QStringLiteral("ita")};
    QTest::newRow("blanks") << QStringList{QStringLiteral("ita"), QStringLiteral("two words")};
    QTest::newRow("beyond the code page") << QStringList{QStringLiteral("\u20ac \u00f9 \u65e5")};
    QTest::newRow("quotes and back-slashes")
        << QStringList{QStringLiteral("say \"hi\""), QStringLiteral("C:\\dir\\"), QStringLiteral("a\\\\\"b")};
}

void TestWineLauncher::argumentsReachTheShell()
{
    QFETCH(QStringList, arguments);
    QFile::remove(m_report);
    QProcessEnvironment env = m_wine->environment();
    // The shell runs under Wine, so it needs the report's path in Windows form.
    env.insert(QStringLiteral("ZOLIX_TEST_REPORT"), WinePrefix::windowsPath(m_report));
    const RunResult result = m_wine->run(m_medium + QStringLiteral("/ZOLIX.exe"), arguments, env, m_work.path());
    QVERIFY2(result.code == 0, result.err.constData());
    const auto report = reportOf(m_report);
    // argc counts the program too: for {"ita", "two words"} the report must hold argc=3, arg1=ita
    // and arg2=two words.
    QCOMPARE(report.value(QStringLiteral("argc")).toInt(), arguments.size() + 1);
    for (qsizetype i = 0; i < arguments.size(); ++i)
        QCOMPARE(report.value(QStringLiteral("arg%1").arg(i + 1)), arguments.at(i));
}

void TestWineLauncher::shellRunsInTheMediumFolder()
{
    QFile::remove(m_report);
    QProcessEnvironment env = m_wine->environment();
    env.insert(QStringLiteral("ZOLIX_TEST_REPORT"), WinePrefix::windowsPath(m_report));
    // A runtime folder named by a Linux starter means nothing to the Windows shell.
    env.insert(QStringLiteral("ZOLIX_RUNTIME"), QStringLiteral("/somewhere/runtime"));
    // Started from another folder, as AutoPlay or a double click may do.
    const RunResult result = m_wine->run(m_medium + QStringLiteral("/ZOLIX.exe"), {}, env, m_work.path());
    QVERIFY2(result.code == 0, result.err.constData());
    const auto report = reportOf(m_report);
    const QString folder = WinePrefix::windowsPath(m_medium);
    // Compared in lower case, since Windows paths ignore letter case; the run started in m_work,
    // yet the shell must report the medium folder as both its working folder and its medium.
    QCOMPARE(report.value(QStringLiteral("cwd")).toLower(), folder.toLower());
    QCOMPARE(report.value(QStringLiteral("medium")).toLower(), folder.toLower());
    // ZOLIX_RUNTIME was set above, yet the shell must report none.
    QCOMPARE(report.value(QStringLiteral("runtime")), QStringLiteral("(none)"));
}

void TestWineLauncher::aNamedMediumIsKept()
{
    QFile::remove(m_report);
    QProcessEnvironment env = m_wine->environment();
    env.insert(QStringLiteral("ZOLIX_TEST_REPORT"), WinePrefix::windowsPath(m_report));
    const QString elsewhere = WinePrefix::windowsPath(m_work.path());
    env.insert(QStringLiteral("ZOLIX_MEDIUM"), elsewhere);
    const RunResult result = m_wine->run(m_medium + QStringLiteral("/ZOLIX.exe"), {}, env);
    QVERIFY2(result.code == 0, result.err.constData());
    const auto report = reportOf(m_report);
    // The named medium comes back exactly, letter case included, and the shell also runs in it; no
    // working folder is passed to run() here.
    QCOMPARE(report.value(QStringLiteral("medium")), elsewhere);
    QCOMPARE(report.value(QStringLiteral("cwd")).toLower(), elsewhere.toLower());
}

void TestWineLauncher::exitCodeComesBack_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("success") << 0;
    QTest::newRow("failure") << 1;
    // A code above 127 must also come back unchanged.
    QTest::newRow("large") << 200;
}

void TestWineLauncher::exitCodeComesBack()
{
    QFETCH(int, code);
    QProcessEnvironment env = m_wine->environment();
    env.insert(QStringLiteral("ZOLIX_TEST_EXIT"), QString::number(code));
    const RunResult result = m_wine->run(m_medium + QStringLiteral("/ZOLIX.exe"), {}, env);
    QCOMPARE(result.code, code);
}

void TestWineLauncher::missingShellIsNamed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // No arguments give the English message, the language word "ita" the Italian one.
    QTest::newRow("English") << QStringList() << QStringLiteral("cannot be found. The medium is incomplete.");
    QTest::newRow("Italian") << QStringList{QStringLiteral("ita")} << QStringLiteral("Il supporto \u00e8 incompleto.");
}

void TestWineLauncher::missingShellIsNamed()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const QString bare = makeMedium(QStringLiteral("bare"), QString());
    QProcessEnvironment env = m_wine->environment();
    // With this variable set, the test expects the message on standard error, where result.err
    // holds it.
    env.insert(QStringLiteral("ZOLIX_LAUNCHER_NO_BOX"), QStringLiteral("1"));
    const RunResult result = m_wine->run(bare + QStringLiteral("/ZOLIX.exe"), arguments, env);
    QCOMPARE(result.code, 127);
    const QString said = QString::fromUtf8(result.err);
    QVERIFY2(said.contains(expected), qPrintable(said));
    // The message must also name the full Windows path of the missing shell, in any letter case.
    QVERIFY2(said.contains(WinePrefix::windowsPath(bare) + QStringLiteral("\\ZOLIXShell.exe"), Qt::CaseInsensitive),
             qPrintable(said));
}

void TestWineLauncher::missingLibraryIsNamed()
{
    const QString needy = makeMedium(QStringLiteral("needy"), Built + QStringLiteral("/needy"));
    QProcessEnvironment env = m_wine->environment();
    env.insert(QStringLiteral("ZOLIX_LAUNCHER_NO_BOX"), QStringLiteral("1"));
    // With the library the shell starts; without it the launcher names it.
    RunResult result = m_wine->run(needy + QStringLiteral("/ZOLIX.exe"), {}, env);
    QVERIFY2(result.code == 0, result.err.constData());
    // QVERIFY also proves the library was there for the first run.
    QVERIFY(QFile::remove(needy + QStringLiteral("/zolixneeded.dll")));
    result = m_wine->run(needy + QStringLiteral("/ZOLIX.exe"), {}, env);
    QCOMPARE(result.code, 127);
    QVERIFY2(result.err.contains("the library zolixneeded.dll, which ZOLIXShell.exe needs, is missing"),
             result.err.constData());
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestWineLauncher)
#include "tst_wine_launcher.moc"
