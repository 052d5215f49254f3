// Which archive names and link targets may be written under the destination, and the archive kind of a path.
#include "install/ArchiveKind.h"
#include "install/EntryPath.h"

#include <QTest>

using namespace zolix::install;

// Registers std::optional<ArchiveKind> with Qt's meta-type system, which QTest::addColumn and
// QFETCH need before kindForPath_data can use it as a column type.
Q_DECLARE_METATYPE(std::optional<zolix::install::ArchiveKind>)

class EntryPathTest : public QObject
{
    Q_OBJECT

private slots:
    void safeEntryPath_data();
    void safeEntryPath();
    void linkTarget_data();
    void linkTarget();
    void kindForPath_data();
    void kindForPath();
};

void EntryPathTest::safeEntryPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("relative");
    // Accepted rows give the cleaned relative path: backslashes become slashes, "." parts and
    // empty parts from doubled slashes are dropped, and a trailing slash is removed.
    QTest::newRow("plain") << "readme.txt" << true << "readme.txt";
    QTest::newRow("nested") << "data/values.csv" << true << "data/values.csv";
    QTest::newRow("folder entry") << "testdir/" << true << "testdir";
    QTest::newRow("back-slashes are separators") << "testdir\\test.txt" << true << "testdir/test.txt";
    QTest::newRow("dot parts dropped") << "./a/./b//c.txt" << true << "a/b/c.txt";
    QTest::newRow("dots inside a name are fine") << "a..b/..c/d.." << true << "a..b/..c/d..";
    QTest::newRow("colon later in the name") << "notes/a:b.txt" << true << "notes/a:b.txt";
    // "./" cleans down to nothing and is accepted with an empty path, which names the destination
    // itself; an empty name (last row) is refused instead.
    QTest::newRow("the destination itself") << "./" << true << "";
    QTest::newRow("unicode") << QStringLiteral("表だよ/新しいフォルダ/") << true
                             << QStringLiteral("表だよ/新しいフォルダ");
    QTest::newRow("parent") << "../evil.txt" << false << "";
    QTest::newRow("parent in the middle") << "a/../../evil.txt" << false << "";
    // Any ".." part is refused, even one whose result would stay inside: "a/../b.txt" would land
    // on "b.txt", but it is refused all the same.
    QTest::newRow("parent that would stay inside") << "a/../b.txt" << false << "";
    QTest::newRow("only parent") << ".." << false << "";
    QTest::newRow("back-slash parent") << "..\\evil.txt" << false << "";
    QTest::newRow("back-slash parent in the middle") << "a\\..\\..\\evil.txt" << false << "";
    QTest::newRow("absolute") << "/etc/passwd" << false << "";
    QTest::newRow("absolute with back-slash") << "\\windows\\evil.dll" << false << "";
    QTest::newRow("UNC") << "\\\\server\\share\\x" << false << "";
    QTest::newRow("drive letter") << "C:/evil.txt" << false << "";
    // A drive prefix is refused with or without a separator after it, while a colon later in a
    // name (the "notes/a:b.txt" row) is kept as part of the name.
    QTest::newRow("drive relative") << "c:evil.txt" << false << "";
    QTest::newRow("drive with back-slash") << "D:\\evil.txt" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void EntryPathTest::safeEntryPath()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, relative);
    const zolix::Result<QString> result = zolix::install::safeEntryPath(name);
    QCOMPARE(result.ok(), accepted);
    if (accepted) {
        QCOMPARE(*result, relative);
    } else {
        // Every refusal has the kind Refused and a non-empty message; the relative column is not
        // looked at for these rows.
        QCOMPARE(result.kind(), zolix::ErrorKind::Refused);
        QVERIFY(!result.message().isEmpty());
    }
}

void EntryPathTest::linkTarget_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("inside");
    QTest::newRow("sibling") << "testlink"
                             << "test.txt" << true;
    QTest::newRow("into a folder") << "a/link"
                                   << "b/c.txt" << true;
    // Targets are read from the link's own folder: from a/b, "../../x.txt" climbs to the
    // destination root and no further, so it stays inside.
    QTest::newRow("up to the root") << "a/b/link"
                                    << "../../x.txt" << true;
    QTest::newRow("current folder") << "link"
                                    << "." << true;
    QTest::newRow("up from the root") << "link"
                                      << "../outside" << false;
    QTest::newRow("up too far from a folder") << "a/link"
                                              << "../../outside" << false;
    // From folder a, "b/../../../x" goes to a/b, back to a, then to the root, then one level above
    // it, so it is refused.
    QTest::newRow("down then too far up") << "a/link"
                                          << "b/../../../x" << false;
    QTest::newRow("back-slash climb") << "link"
                                      << "..\\outside" << false;
    QTest::newRow("absolute") << "link"
                              << "/etc/passwd" << false;
    QTest::newRow("drive") << "link"
                           << "C:\\Windows" << false;
    QTest::newRow("empty") << "link"
                           << "" << false;
}

void EntryPathTest::linkTarget()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, inside);
    const zolix::Result<QString> normalized = linkTargetInside(link, target);
    QCOMPARE(normalized.ok(), inside);
    // The message is empty exactly when the target is accepted, so a refusal always explains
    // itself.
    QCOMPARE(normalized.message().isEmpty(), inside);
    if (inside)
        QCOMPARE(*normalized, QString(target).replace(u'\\', u'/'));
}

void EntryPathTest::kindForPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<ArchiveKind>>("kind");
    // The kind comes from the text after the last dot of the last path part, compared without
    // regard to case, with either kind of slash as a separator.
    QTest::newRow("zip") << "E:\\GAMES\\CHESS.ZIP" << std::optional(ArchiveKind::Zip);
    QTest::newRow("zip lower case") << "E:\\GAMES\\X.zip" << std::optional(ArchiveKind::Zip);
    QTest::newRow("rar") << "E:\\UTIL\\TOOL.RAR" << std::optional(ArchiveKind::Rar);
    QTest::newRow("rar mixed case, slashes") << "/media/cd/util/tool.RaR" << std::optional(ArchiveKind::Rar);
    QTest::newRow("exe") << "E:\\TOOLS\\SETUP.EXE" << std::optional<ArchiveKind>();
    QTest::newRow("no extension") << "E:\\TOOLS\\SETUP" << std::optional<ArchiveKind>();
    // ".ZIP" here belongs to a folder, and the last part "SETUP" has no extension, so no kind is
    // found.
    QTest::newRow("dot in a folder only") << "E:\\GAMES.ZIP\\SETUP" << std::optional<ArchiveKind>();
    QTest::newRow("dot in a slash folder only") << "/cd/games.rar/setup" << std::optional<ArchiveKind>();
    QTest::newRow("last dot counts") << "E:\\X.ZIP.EXE" << std::optional<ArchiveKind>();
    QTest::newRow("double extension") << "E:\\X.TAR.ZIP" << std::optional(ArchiveKind::Zip);
    // A trailing dot leaves an empty extension, which matches no kind.
    QTest::newRow("trailing dot") << "E:\\X.ZIP." << std::optional<ArchiveKind>();
}

void EntryPathTest::kindForPath()
{
    QFETCH(QString, path);
    QFETCH(std::optional<ArchiveKind>, kind);
    // A path that is not a ZIP or RAR gives an empty optional rather than a default kind.
    QCOMPARE(zolix::install::kindForPath(path), kind);
}

QTEST_APPLESS_MAIN(EntryPathTest)
#include "tst_entrypath.moc"
