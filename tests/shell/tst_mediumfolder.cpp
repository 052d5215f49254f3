// Where the shell takes its medium and its runtime's plugins from, as its starter names them.
#include "shell/MediumFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zolix::shell;

// Tests two functions from the header, mediumFolder and runtimePluginPaths, with one data table
// for each.
class TestMediumFolder : public QObject
{
    Q_OBJECT

private slots:
    void mediumFolder_data();
    void mediumFolder();
    void runtimePlugins_data();
    void runtimePlugins();
};

// Each row names a path relative to a fresh temporary folder and the folder mediumFolder should
// return. The expected text OWN is turned into the runtime folder passed as the second argument,
// so rows whose name cannot be used expect that fallback.
void TestMediumFolder::mediumFolder_data()
{
    QTest::addColumn<QString>("named"); // relative to a temporary folder; "-" for nothing named
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing named: own folder") << "-"
                                               << "OWN";
    QTest::newRow("named medium") << "medium"
                                  << "medium";
    // The path cleans to base/medium, and the expected side is also passed through
    // QDir::cleanPath, so the function must return the named folder with its dot segments removed.
    QTest::newRow("named with dot segments") << "medium/./sub/.."
                                             << "medium";
    QTest::newRow("named folder missing: own folder") << "gone"
                                                      << "OWN";
    QTest::newRow("named file, not a folder: own folder") << "file"
                                                          << "OWN";
    // The test below writes disc/AutoRun.inf with open=MENU\ZOLIX.exe. The folder part of that
    // entry, MENU, gives the expected base/disc/MENU, which also holds a cd.zol.
    QTest::newRow("the disc's root named: the subdirectory AutoRun.inf names") << "disc"
                                                                               << "disc/MENU";
    // The shell started by hand from the runtime folder beside the catalogue.
    QTest::newRow("nothing named, catalogue above the runtime") << "-+zol"
                                                                << "medium";
}

// Every row gets the same tree: medium/sub, medium/runtime as the own folder, a plain file called
// file, and disc with AutoRun.inf and MENU/cd.zol.
void TestMediumFolder::mediumFolder()
{
    QFETCH(QString, named);
    QFETCH(QString, expected);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QDir dir(base.path());
    QVERIFY(dir.mkpath(QStringLiteral("medium/sub")) && dir.mkpath(QStringLiteral("medium/runtime")));
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(dir.mkpath(QStringLiteral("disc/MENU")));
    QFile inf(dir.filePath(QStringLiteral("disc/AutoRun.inf")));
    // The entries are separated by bare carriage returns and the path uses a backslash. write()
    // returns the number of bytes written, so a count above zero shows the text went out.
    QVERIFY(inf.open(QIODevice::WriteOnly) && inf.write("[Autorun]\ropen=MENU\\ZOLIX.exe\r") > 0);
    // Closing flushes QFile's buffer, so the file already holds its text when mediumFolder reads
    // it.
    inf.close();
    QFile zol(dir.filePath(QStringLiteral("disc/MENU/cd.zol")));
    QVERIFY(zol.open(QIODevice::WriteOnly));
    const QString own = dir.filePath(QStringLiteral("medium/runtime"));
    // A "+zol" suffix first places cd.zol in medium, next to runtime, and chop(4) then strips the
    // suffix. So "-+zol" becomes "-" and nothing is named, yet base/medium is expected: the folder
    // above the runtime that holds the catalogue.
    if (named.endsWith(QLatin1String("+zol"))) {
        // This zol shadows the outer one; both files remain on disk after their handles close.
        QFile zol(dir.filePath(QStringLiteral("medium/cd.zol")));
        QVERIFY(zol.open(QIODevice::WriteOnly));
        named.chop(4);
    }

    // "-" becomes an empty QString; any other name becomes an absolute path inside the temporary
    // folder.
    const QString given = named == QLatin1String("-") ? QString() : dir.filePath(named);
    const QString want = expected == QLatin1String("OWN") ? own : QDir::cleanPath(dir.filePath(expected));
    QCOMPARE(zolix::shell::mediumFolder(given, own), want);
}

// A runtime's plugin folder is used only in the first row, where qt.conf exists, plugins exists
// and the folder is named. Taking away any one of the three gives an empty list.
void TestMediumFolder::runtimePlugins_data()
{
    QTest::addColumn<bool>("qtConf");
    QTest::addColumn<bool>("plugins");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("used");
    QTest::newRow("a runtime") << true << true << true << true;
    QTest::newRow("not named") << true << true << false << false;
    QTest::newRow("no qt.conf: a build folder") << false << true << true << false;
    QTest::newRow("no plugin folder") << true << false << true << false;
}

void TestMediumFolder::runtimePlugins()
{
    QFETCH(bool, qtConf);
    QFETCH(bool, plugins);
    QFETCH(bool, named);
    QFETCH(bool, used);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    if (qtConf) {
        QFile conf(runtime.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
    }
    // mkpath creates plugins/platforms; the path the test expects is its parent, plugins.
    if (plugins)
        QVERIFY(QDir(runtime.path()).mkpath(QStringLiteral("plugins/platforms")));

    // When the row is not named, an empty path is passed in place of the runtime folder.
    const QStringList got = runtimePluginPaths(named ? runtime.path() : QString());
    // The expected result is either a one-element list holding the cleaned runtime/plugins path or
    // an empty list.
    QCOMPARE(got, used ? QStringList{QDir::cleanPath(runtime.filePath(QStringLiteral("plugins")))} : QStringList());
}

QTEST_GUILESS_MAIN(TestMediumFolder)
#include "tst_mediumfolder.moc"
