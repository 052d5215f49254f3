// Tests of the path shortening and of the path label that uses it.
#include "platform/widgets/PathLabel.h"

#include <QtTest>

using zolix::platform::PathLabel;
using zolix::platform::shortenPath;

class TestPathLabel : public QObject
{
    Q_OBJECT

private slots:
    void shortening_data();
    void shortening();
    void labelShowsShortenedTextButKeepsPath();
    void labelShowsWholePathWhenItFits();
};

// One character is one unit wide: widths in the table are character counts.
static int charCount(const QString &text)
{
    return int(text.size());
}

void TestPathLabel::shortening_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    // Each width is a count of characters: "/home/a/b/c/d/file" has 18, so 18 keeps it whole and
    // 17, the next row, forces shortening.
    QTest::newRow("fits") << "/home/a/b/c/d/file" << 18 << "/home/a/b/c/d/file";
    QTest::newRow("empty") << "" << 0 << "";
    // Replacing one short folder by "..." makes it longer: keep dropping until it fits.
    QTest::newRow("one too wide") << "/home/a/b/c/d/file" << 17 << "/home/.../d/file";
    // "/home/alpha/b/c/file" has 20 characters; putting "..." for "alpha" gives
    // "/home/.../b/c/file", 18 characters, which fits 19.
    QTest::newRow("drop first middle folder") << "/home/alpha/b/c/file" << 19 << "/home/.../b/c/file";
    // "/home/alpha/beta/c/file" has 23; dropping "alpha" still gives 21, so "beta" goes too,
    // leaving "/home/.../c/file" at 16, within 18.
    QTest::newRow("drop two") << "/home/alpha/beta/c/file" << 18 << "/home/.../c/file";
    QTest::newRow("all middle gone") << "/home/a/b/c/d/file" << 14 << "/home/.../file";
    // "/home/.../file" is 14 characters, one over 13, so the head is dropped as well, leaving
    // ".../file" at 8.
    QTest::newRow("head gone") << "/home/a/b/c/d/file" << 13 << ".../file";
    // Even ".../file" at 8 is over 7, so only the bare name "file" is left.
    QTest::newRow("only the name") << "/home/a/b/c/d/file" << 7 << "file";
    // When the name alone is too wide it is cut and "..." appended: 3 letters plus 3 dots fill
    // exactly 6.
    QTest::newRow("name cut") << "/home/a/b/longname" << 6 << "lon...";
    QTest::newRow("windows drive") << "C:\\Games\\Sub\\Deep\\RACER.ZIP" << 21 << "C:\\...\\Deep\\RACER.ZIP";
    QTest::newRow("windows drive, all middle") << "C:\\Games\\Sub\\Deep\\RACER.ZIP" << 20 << "C:\\...\\RACER.ZIP";
    QTest::newRow("trailing separator kept") << "/home/a/b/c/d/" << 12 << "/home/.../d/";
    QTest::newRow("windows folder with trailing separator")
        << "D:\\Programs\\Tools\\Archive\\" << 20 << "D:\\...\\Archive\\";
    // For a network path the server part, "\\server", is kept as the head, as the drive is for
    // "C:\" above.
    QTest::newRow("network path keeps server")
        << "\\\\server\\share\\dir\\file.zip" << 25 << "\\\\server\\...\\dir\\file.zip";
    QTest::newRow("relative path keeps first folder") << "games/x/y/z/run.exe" << 17 << "games/.../run.exe";
    QTest::newRow("single long name") << "averyveryverylongname" << 8 << "avery...";
    // With width 0 not even "..." fits, yet "..." is still returned, which is why the size check
    // below leaves out width 0.
    QTest::newRow("nothing fits") << "/a/b" << 0 << "...";
}

void TestPathLabel::shortening()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(QString, expected);

    const QString shown = shortenPath(path, charCount, width);
    QCOMPARE(shown, expected);
    // Every non-empty path with a positive width must come out no wider than asked.
    if (!path.isEmpty() && width > 0)
        QVERIFY(shown.size() <= width);
}

void TestPathLabel::labelShowsShortenedTextButKeepsPath()
{
    PathLabel label;
    label.resize(120, 20);
    label.show();
    const QString path = QStringLiteral("/home/user/one/two/three/four/five/six/seven/target");
    // The label shortens by its own font metrics and content width, and keeps the full path apart
    // from the shown text.
    label.setPath(path);

    QCOMPARE(label.path(), path);
    const QString shown = label.text();
    QVERIFY2(shown != path, qPrintable(shown));
    // Which form appears depends on the font in use, so both the kept head "/home/" and a dropped
    // head are accepted.
    QVERIFY2(shown.startsWith(QLatin1String("/home/.../")) || shown.startsWith(QLatin1String(".../")),
             qPrintable(shown));
    QVERIFY2(shown.endsWith(QLatin1String("/target")), qPrintable(shown));
    QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= label.contentsRect().width());

    // Growing the label shows more of the path again.
    label.resize(2000, 20);
    // Only a resize happened, with no new setPath, so the label must re-shorten from the path it
    // kept.
    QCOMPARE(label.text(), path);
}

void TestPathLabel::labelShowsWholePathWhenItFits()
{
    PathLabel label;
    label.resize(400, 20);
    label.setPath(QStringLiteral("/tmp/x/"));
    QCOMPARE(label.text(), QStringLiteral("/tmp/x/"));
    // A null path clears the text instead of leaving the previous one.
    label.setPath(QString());
    QCOMPARE(label.text(), QString());
}

QTEST_MAIN(TestPathLabel)
#include "tst_pathlabel.moc"
