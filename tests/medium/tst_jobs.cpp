// The job contract, through the real jobs: unpacking an archive and writing a disc image.
#include "medium/IsoJob.h"
#include "catalogue/Job.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestZip.h"
#include "install/UnpackJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace zolix;
using zolix::test::makeZip;
using zolix::test::treeOf;
using zolix::test::writeFile;

namespace {

// Fixtures come from a folder fixed at build time; the RAR case reads its archive from there,
// outside the work folder.
QString fixture(const QString &name)
{
    return QStringLiteral(ZOLIX_FIXTURES_DIR "/") + name;
}

// The same seed always gives the same bytes, so a failing run repeats exactly; fillRange writes
// size / 4 32-bit words straight into the array's storage.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// Everything a job told, and on which thread.
struct Watch {
    // done and totals are appended together from each progressed signal, so index i of both comes
    // from one report.
    QList<qint64> done;
    QList<qint64> totals;
    QStringList entries;
    QList<Job::Outcome> outcomes;
    // note() runs before a finished handler appends its outcome, so the first finished is not
    // counted here, but any signal after it, including a second finished, is.
    int signalsAfterEnd = 0;
    // Becomes true and stays true once any handler ran on a thread other than the application's
    // main thread.
    bool offThread = false;

    // Each connection takes the job as its context, so handlers run in the thread the job lives
    // in; a signal a worker emits is queued and delivered only while that thread's event loop
    // runs, which is why the tests wait with QTRY or call processEvents.
    void on(Job &job)
    {
        QObject::connect(&job, &Job::progressed, &job, [this](qint64 d, qint64 t) {
            note();
            done << d;
            totals << t;
        });
        QObject::connect(&job, &Job::entryChanged, &job, [this](const QString &name) {
            note();
            entries << name;
        });
        QObject::connect(&job, &Job::finished, &job, [this](Job::Outcome outcome) {
            note();
            outcomes << outcome;
        });
    }

    void note()
    {
        offThread = offThread || QThread::currentThread() != QCoreApplication::instance()->thread();
        if (!outcomes.isEmpty())
            ++signalsAfterEnd;
    }
};

// Holds an unpacking's worker as the named file begins, until the test lets it go.
struct HoldAt : install::ExtractObserver {
    // The entry name, as the observer is given it, at whose start the worker is stopped.
    QString atEntry;
    QSemaphore reached;
    QSemaphore proceed;
    // Runs on the worker. done == 0 marks the start of an entry, so later calls for the same entry
    // pass through; the worker signals reached, then blocks on proceed, going on by itself after
    // 15 seconds if the test never releases it.
    void entryWriting(const QString &name, qint64 done, qint64) override
    {
        if (done == 0 && name == atEntry) {
            reached.release();
            proceed.tryAcquire(1, 15000);
        }
    }
};

enum class Kind { Zip, Rar, Image };

// job is declared after dir, so it is destroyed first, before the folder it writes into is
// removed.
struct Work {
    QTemporaryDir dir;
    std::unique_ptr<Job> job;

    explicit Work(Kind kind)
    {
        // Every kind writes inside the temporary folder, the unpackers under out and the image job
        // to out.iso, which is where left() looks.
        const QString out = dir.filePath(QStringLiteral("out"));
        if (kind == Kind::Zip) {
            makeZip(dir.filePath(QStringLiteral("a.zip")),
                    {{"one.bin", randomBytes(200000, 1)}, {"sub/two.bin", randomBytes(300000, 2)}});
            job = std::make_unique<install::UnpackJob>(install::ArchiveKind::Zip, dir.filePath(QStringLiteral("a.zip")),
                                                       out);
        } else if (kind == Kind::Rar) {
            job = std::make_unique<install::UnpackJob>(install::ArchiveKind::Rar, fixture("rar5-multi.rar"), out);
        } else {
            QDir().mkpath(dir.filePath(QStringLiteral("medium/data")));
            writeFile(dir.filePath(QStringLiteral("medium/data/one.bin")), randomBytes(3 * 1024 * 1024, 3));
            writeFile(dir.filePath(QStringLiteral("medium/two.txt")), "two");
            job = std::make_unique<medium::IsoJob>(dir.filePath(QStringLiteral("medium")),
                                                   dir.filePath(QStringLiteral("out.iso")), QStringLiteral("JOBS"));
        }
    }

    // What the work left: the unpacked tree, or the files beside the medium.
    QStringList left() const
    {
        // treeOf lists the whole temporary folder; dropping each line that mentions a.zip or
        // medium removes the inputs, leaving only the unpacked out tree or out.iso.
        QStringList files = treeOf(dir.path());
        files.removeIf([](const QString &line) {
            return line.contains(u"a.zip") || line.contains(u"medium");
        });
        return files;
    }
};

} // namespace

class TestJobs : public QObject
{
    Q_OBJECT

private slots:
    void contract_data();
    void contract();
    void cancelBeforeStart_data();
    void cancelBeforeStart();
    void cancelWhileUnpacking();
    void taskJobReportsAndEnds_data();
    void taskJobReportsAndEnds();
};

void TestJobs::contract_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("unpack a ZIP") << Kind::Zip << QStringList{"one.bin", "sub/two.bin"};
    QTest::newRow("unpack a RAR") << Kind::Rar
                                  << QStringList{"test.bin",  "test1.bin", "test2.bin", "test3.bin",
                                                 "test4.bin", "test5.bin", "test6.bin"};
    QTest::newRow("write an image") << Kind::Image << QStringList();
}

void TestJobs::contract()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, entries);
    Work work(kind);
    Watch watch;
    watch.on(*work.job);
    // A job does not run before start() is called.
    QVERIFY(!work.job->isRunning());

    work.job->start();
    QVERIFY(work.job->isRunning());
    // QTRY_VERIFY spins the event loop while it waits, which is what delivers the queued signals;
    // 30 seconds covers the 3 MiB image.
    QTRY_VERIFY_WITH_TIMEOUT(work.job->isFinished(), 30000);
    // Later events of the loop bring nothing more.
    QCoreApplication::processEvents();

    QCOMPARE(watch.outcomes, QList<Job::Outcome>{Job::Outcome::Succeeded});
    QCOMPARE(work.job->outcome(), Job::Outcome::Succeeded);
    QCOMPARE(watch.signalsAfterEnd, 0);
    QVERIFY(!watch.offThread);
    QCOMPARE(watch.entries, entries);
    // The progress only goes forward, against one total, and reaches it.
    QVERIFY(watch.done.size() >= 2);
    for (qsizetype i = 1; i < watch.done.size(); ++i)
        QVERIFY2(watch.done.at(i) >= watch.done.at(i - 1), qPrintable(QString::number(i)));
    QVERIFY(watch.totals.first() > 0);
    // A set built from the totals has one member only when every report carried the same total.
    QCOMPARE(QSet<qint64>(watch.totals.cbegin(), watch.totals.cend()).size(), 1);
    // An unpacking tells its total before it writes anything.
    if (kind != Kind::Image)
        QCOMPARE(watch.done.first(), 0);
    QVERIFY(watch.done.constLast() >= watch.totals.constLast());
    QVERIFY(!work.left().isEmpty());
}

void TestJobs::cancelBeforeStart_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("unpack a ZIP") << Kind::Zip;
    QTest::newRow("unpack a RAR") << Kind::Rar;
    QTest::newRow("write an image") << Kind::Image;
}

void TestJobs::cancelBeforeStart()
{
    QFETCH(Kind, kind);
    Work work(kind);
    Watch watch;
    watch.on(*work.job);
    // The cancel is made before exec, so exec must end Cancelled.
    work.job->cancel();
    QCOMPARE(work.job->exec(), Job::Outcome::Cancelled);
    QCoreApplication::processEvents();
    QCOMPARE(watch.outcomes, QList<Job::Outcome>{Job::Outcome::Cancelled});
    QCOMPARE(watch.signalsAfterEnd, 0);
    // The static_cast holds only because Work builds a medium::IsoJob for Kind::Image.
    if (kind == Kind::Image)
        QCOMPARE(static_cast<medium::IsoJob &>(*work.job).status().kind(), ErrorKind::Cancelled);
    // Nothing was written, not even in part.
    QCOMPARE(work.left().filter(QRegularExpression(QStringLiteral("^f "))), QStringList());
}

void TestJobs::cancelWhileUnpacking()
{
    // The cancel comes from the window's thread while the worker writes the second file: the
    // first stays whole, the second is dropped, and the job ends once, cancelled.
    Work work(Kind::Zip);
    // Work always builds an UnpackJob for Kind::Zip, which this cast relies on.
    auto &job = static_cast<install::UnpackJob &>(*work.job);
    HoldAt hold;
    hold.atEntry = QStringLiteral("sub/two.bin");
    job.setObserver(&hold);
    Watch watch;
    watch.on(job);
    job.start();
    // Once this succeeds, one.bin is written and the worker is paused at the start of sub/two.bin.
    QVERIFY(hold.reached.tryAcquire(1, 15000));
    // Both cancels come from the main thread while the worker is blocked, so the request is in
    // place before it resumes.
    job.cancel();
    job.cancel(); // twice is once
    // The worker is let go only now, resuming with the cancel already made.
    hold.proceed.release();
    QTRY_VERIFY(job.isFinished());
    QCoreApplication::processEvents();
    QCOMPARE(watch.outcomes, QList<Job::Outcome>{Job::Outcome::Cancelled});
    QCOMPARE(watch.signalsAfterEnd, 0);
    QVERIFY(!watch.offThread);
    QVERIFY(job.result().stopped());
    QCOMPARE(job.status().kind(), ErrorKind::Cancelled);
    // written counts the one file finished before the cancel; the tree then holds one.bin at its
    // full 200000 bytes and nothing of sub/two.bin.
    QCOMPARE(job.result().written, 1);
    QCOMPARE(treeOf(job.destination()).filter(QRegularExpression(QStringLiteral("^f "))),
             QStringList{"f one.bin 200000"});
}

void TestJobs::taskJobReportsAndEnds_data()
{
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<Job::Outcome>("outcome");
    QTest::newRow("succeeds") << ErrorKind::None << Job::Outcome::Succeeded;
    QTest::newRow("fails") << ErrorKind::ReadFailed << Job::Outcome::Failed;
    QTest::newRow("is cancelled") << ErrorKind::Cancelled << Job::Outcome::Cancelled;
}

void TestJobs::taskJobReportsAndEnds()
{
    QFETCH(ErrorKind, kind);
    QFETCH(Job::Outcome, outcome);
    // A success carries an empty message, so the comparison below expects QString().
    const QString why = kind == ErrorKind::None ? QString() : QStringLiteral("the disk went away");
    Qt::HANDLE workedOn = nullptr;
    // The work records the thread it runs on and sends eleven reports, 0 to 1000 in steps of 100,
    // before returning its Status.
    TaskJob job([&](const TaskJob::Progress &progress) {
        workedOn = QThread::currentThreadId();
        for (qint64 done = 0; done <= 1000; done += 100)
            progress(done, 1000);
        // ErrorKind::None maps to a default Status, the other rows to one with that kind and
        // message.
        return kind == ErrorKind::None ? Status() : Status(kind, why);
    });
    Watch watch;
    watch.on(job);
    QCOMPARE(job.exec(), outcome);
    // The work ran on a thread other than the one exec was called from.
    QVERIFY(workedOn && workedOn != QThread::currentThreadId());
    // The work's own Status comes out whole: its kind and why.
    QCOMPARE(job.status().kind(), kind);
    QCOMPARE(job.status().message(), why);
    // Every report arrives, in order, before the one end.
    QCOMPARE(watch.done, (QList<qint64>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
    QCOMPARE(watch.outcomes, QList<Job::Outcome>{outcome});
    QVERIFY(!watch.offThread);
}

QTEST_MAIN(TestJobs)
#include "tst_jobs.moc"
