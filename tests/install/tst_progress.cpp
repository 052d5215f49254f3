// The percentage shown for a progress bar position.
#include "install/Progress.h"

#include <QTest>

using namespace zolix::install;

class ProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void percentFor_data();
    void percentFor();
    void zipReportsOnHundredThousandBytes();
};

void ProgressTest::percentFor_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("percent");
    // Each row gives a position, the maximum it is measured against and the whole percent
    // expected. The .5 rows show that an exact half goes to the even neighbour: 1 of 8 (12.5)
    // gives 12, and 3 of 8 (37.5) gives 38.
    QTest::newRow("start") << qint64(0) << qint64(100000) << 0;
    QTest::newRow("full") << qint64(100000) << qint64(100000) << 100;
    // Positions outside 0..maximum are clamped, so 131072 of 100000 shows 100 and -5 of 100 shows
    // 0.
    QTest::newRow("past the end is held at the end") << qint64(131072) << qint64(100000) << 100;
    QTest::newRow("below the start is held at the start") << qint64(-5) << qint64(100) << 0;
    QTest::newRow("12.5 rounds down to even") << qint64(1) << qint64(8) << 12;
    QTest::newRow("37.5 rounds up to even") << qint64(3) << qint64(8) << 38;
    QTest::newRow("62.5 rounds down to even") << qint64(5) << qint64(8) << 62;
    QTest::newRow("0.5 rounds down to even") << qint64(1) << qint64(200) << 0;
    QTest::newRow("1.5 rounds up to even") << qint64(3) << qint64(200) << 2;
    QTest::newRow("just over a half") << qint64(1001) << qint64(2000) << 50;
    QTest::newRow("49.96 rounds up") << qint64(4996) << qint64(10000) << 50;
    // A maximum of 0 yields 0 for any position instead of a division by zero.
    QTest::newRow("empty archive") << qint64(0) << qint64(0) << 0;
    QTest::newRow("empty archive, reports arrive") << qint64(32768) << qint64(0) << 0;
    // 3 GiB of 4 GiB lies past the range of a 32-bit int and must still give 75.
    QTest::newRow("beyond 32 bits") << qint64(3) * 1024 * 1024 * 1024 << qint64(4) * 1024 * 1024 * 1024 << 75;
}

void ProgressTest::percentFor()
{
    QFETCH(qint64, position);
    QFETCH(qint64, maximum);
    QFETCH(int, percent);
    QCOMPARE(zolix::install::percentFor(position, maximum), percent);
}

void ProgressTest::zipReportsOnHundredThousandBytes()
{
    // Every ZIP block report counts 32768 bytes against the total of 100000.
    QList<int> shown;
    qint64 zipProgress = 0;
    // Five reports reach 32768, 65536 and 98304 bytes (32.768, 65.536 and 98.304 percent), then
    // 131072 and 163840, which pass the total and are held at 100.
    for (int report = 0; report < 5; ++report) {
        zipProgress += ZipBlockBytes;
        shown.append(zolix::install::percentFor(zipProgress, 100000));
    }
    QCOMPARE(shown, (QList<int>{33, 66, 98, 100, 100}));
}

QTEST_APPLESS_MAIN(ProgressTest)
#include "tst_progress.moc"
