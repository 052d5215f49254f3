// The progress window for long loads and saves: nothing before the delay, then the product's
// name, the text and the share done; gone when the work is done.
#include "platform/LoadingProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using zolix::platform::LoadingProgress;

class TestLoadingProgress : public QObject
{
    Q_OBJECT

private slots:
    void nothingBeforeTheDelay();
    void showsShareDone_data();
    void showsShareDone();
    void unknownTotalIsBusy();
    void sitsOnItsParent();
};

void TestLoadingProgress::nothingBeforeTheDelay()
{
    // The last argument is the delay in milliseconds: with 60000 the whole run of steps, 0 to 10
    // of 10, ends long before it, so no window is ever made and window() stays null.
    LoadingProgress progress("Product", "Working", nullptr, 60000);
    for (int i = 0; i <= 10; ++i)
        progress.step(i, 10);
    QVERIFY(!progress.wasShown());
    QVERIFY(!progress.window());
}

void TestLoadingProgress::showsShareDone_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("permille");
    // permille is the share done in thousandths, e.g. 250 of 1000 gives 250; the large-file row, 3
    // GiB of 4 GiB, needs 64-bit values and gives 750, and a done past the total is expected to
    // stop at 1000.
    QTest::newRow("start") << qint64(0) << qint64(1000) << 0;
    QTest::newRow("a quarter") << qint64(250) << qint64(1000) << 250;
    QTest::newRow("large file") << qint64(3) * 1024 * 1024 * 1024 << qint64(4) * 1024 * 1024 * 1024 << 750;
    QTest::newRow("all") << qint64(77) << qint64(77) << 1000;
    QTest::newRow("past the end") << qint64(90) << qint64(77) << 1000;
}

void TestLoadingProgress::showsShareDone()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(int, permille);

    // With a delay of 0 the first step shows the window; holding it in a unique_ptr lets the test
    // destroy it part way and then check the window.
    auto progress = std::make_unique<LoadingProgress>("Product", "Working", nullptr, 0);
    progress->step(done, total);
    QWidget *w = progress->window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Product"));
    QCOMPARE(w->findChild<QLabel *>("ProductName")->text(), QStringLiteral("Product"));
    QCOMPARE(w->findChild<QLabel *>("ProgressText")->text(), QStringLiteral("Working"));
    auto *bar = w->findChild<QProgressBar *>("ProgressBar");
    QCOMPARE(progress->permille(), permille);
    // The bar's own range may be other than 0 to 1000, so its value is scaled by its maximum and
    // must give the same share.
    QCOMPARE(bar->value() * 1000 / bar->maximum(), permille);
    QPointer<QWidget> gone = w;
    progress.reset();
    // Destroying the progress may either delete the window or only hide it; the QPointer turns
    // null on deletion, so both outcomes pass.
    QVERIFY(!gone || !gone->isVisible());
}

void TestLoadingProgress::unknownTotalIsBusy()
{
    LoadingProgress progress("Product", "Working", nullptr, 0);
    // A negative total means the total is unknown: a range of 0 to 0 makes QProgressBar show a
    // busy indicator instead of a share.
    progress.step(12345, -1);
    QVERIFY(progress.window());
    auto *bar = progress.window()->findChild<QProgressBar *>("ProgressBar");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    // After finish() the window is gone and the object stays finished, so later steps do not bring
    // it back.
    progress.finish();
    QVERIFY(!progress.window());
    // Steps after the end show nothing again.
    progress.step(1, 2);
    QVERIFY(!progress.window());
}

void TestLoadingProgress::sitsOnItsParent()
{
    QWidget main;
    main.show();
    // With a shown parent the window becomes its child yet stays a top-level window, blocking only
    // the parent's window, not the whole application.
    LoadingProgress progress("Product", "Working", &main, 0);
    progress.step(1, 2);
    QVERIFY(progress.window());
    QCOMPARE(progress.window()->parentWidget(), &main);
    QVERIFY(progress.window()->isWindow());
    QCOMPARE(progress.window()->windowModality(), Qt::WindowModal);
}

QTEST_MAIN(TestLoadingProgress)
#include "tst_loadingprogress.moc"
