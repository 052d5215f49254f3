// The cost of progress reporting: the 200 MiB ZIP unpacked on a worker thread with the
// progress dialog's path (listing pass for the total, every callback forwarded as a queued
// signal to an object on the main thread that computes the percentage) against the same
// unpacking with no observer, and the signals alone without the listing pass. The runs of a
// round go in rotating order; the figure is the median of the ratios within rounds, so that
// slow and fast moments of a shared machine fall on both sides alike.
//
//   bench_progress ZIP [RUNS [--only MODE]]
// Environment: BENCH_DEST (folder to unpack into; default /dev/shm when it exists, so that
// the disk's write-back does not drown a difference of a per cent).
#include "BenchRuns.h"

#include "ArchiveKind.h"
#include "ExtractObserver.h"
#include "Extractor.h"
#include "Progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <utility>

using namespace zolix::install;

namespace {

// The dialog's side: receives the events on the main thread and works out what it would show.
class ProgressReceiver : public QObject
{
    Q_OBJECT

public:
    void setMaximum(qint64 maximum) { m_maximum = maximum; }
    int shownPercent() const { return m_percent; }
    int updates() const { return m_updates; }
    qint64 events() const { return m_events; }

public slots:
    void zipEntryStarted(const QString &name, qint64 size)
    {
        m_name = name;
        m_entrySize = size;
        ++m_events;
    }
    void zipBlock()
    {
        m_position += ZipBlockBytes;
        show(m_position);
    }
    void zipBatchEnded() { ++m_events; }
    void rarListed(qint64 size)
    {
        m_maximum += size;
        ++m_events;
    }
    void rarListingEnded(qint64 total)
    {
        m_maximum = total;
        ++m_events;
    }
    void rarData(qint64 bytesInEntry) { show(m_done + bytesInEntry); }
    void rarEntryExtracted(qint64 size)
    {
        m_done += size;
        show(m_done);
    }

private:
    void show(qint64 position)
    {
        ++m_events;
        const int percent = percentFor(position, m_maximum);
        if (percent != m_percent) {
            m_percent = percent;
            ++m_updates;
        }
    }

    QString m_name;
    qint64 m_entrySize = 0;
    qint64 m_maximum = 0;
    qint64 m_position = 0;
    qint64 m_done = 0;
    qint64 m_events = 0;
    int m_percent = 0;
    int m_updates = 0;
};

// The worker's side: every callback becomes a queued signal.
class ProgressForwarder : public QObject, public ExtractObserver
{
    Q_OBJECT

public:
    explicit ProgressForwarder(ProgressReceiver *receiver)
    {
        const auto q = Qt::QueuedConnection;
        connect(this, &ProgressForwarder::entryStarted, receiver, &ProgressReceiver::zipEntryStarted, q);
        connect(this, &ProgressForwarder::block, receiver, &ProgressReceiver::zipBlock, q);
        connect(this, &ProgressForwarder::batchEnded, receiver, &ProgressReceiver::zipBatchEnded, q);
        connect(this, &ProgressForwarder::listed, receiver, &ProgressReceiver::rarListed, q);
        connect(this, &ProgressForwarder::listingEnded, receiver, &ProgressReceiver::rarListingEnded, q);
        connect(this, &ProgressForwarder::data, receiver, &ProgressReceiver::rarData, q);
        connect(this, &ProgressForwarder::entryExtracted, receiver, &ProgressReceiver::rarEntryExtracted, q);
    }

    void zipEntryStarted(const QString &name, qint64 size) override { emit entryStarted(name, size); }
    void zipBlock() override { emit block(); }
    void zipBatchEnded() override { emit batchEnded(); }
    void rarListed(qint64 size) override { emit listed(size); }
    void rarListingEnded(qint64 total) override { emit listingEnded(total); }
    void rarData(qint64 bytesInEntry) override { emit data(bytesInEntry); }
    void rarEntryExtracted(qint64 size) override { emit entryExtracted(size); }

signals:
    void entryStarted(const QString &name, qint64 size);
    void block();
    void batchEnded();
    void listed(qint64 size);
    void listingEnded(qint64 total);
    void data(qint64 bytesInEntry);
    void entryExtracted(qint64 size);
};

// A lighter way to forward the same events, measured beside the above: the worker counts the
// blocks itself and posts what has gathered at most every 20 ms (a bar needs no more than 50
// updates a second), and once more at the end. The main thread is woken some tens of times
// instead of once per 32 KiB block.
class ThrottledForwarder : public ExtractObserver
{
public:
    static constexpr qint64 IntervalNs = 20 * 1000 * 1000;

    explicit ThrottledForwarder(ProgressReceiver *receiver) : m_receiver(receiver) { m_last.start(); }

    void zipBlock() override
    {
        ++m_blocks;
        if (m_last.nsecsElapsed() >= IntervalNs)
            flush();
    }
    void zipEntryStarted(const QString &name, qint64 size) override
    {
        // The dialog shows only the latest name; it goes with the next flush.
        m_name = name;
        m_size = size;
        m_newEntry = true;
    }
    void zipBatchEnded() override
    {
        flush();
        QMetaObject::invokeMethod(m_receiver, [r = m_receiver] { r->zipBatchEnded(); }, Qt::QueuedConnection);
    }

private:
    void flush()
    {
        m_last.restart();
        const qint64 blocks = std::exchange(m_blocks, 0);
        const bool entry = std::exchange(m_newEntry, false);
        QMetaObject::invokeMethod(m_receiver, [r = m_receiver, blocks, entry, name = m_name, size = m_size] {
            if (entry)
                r->zipEntryStarted(name, size);
            for (qint64 i = 0; i < blocks; ++i)
                r->zipBlock();
        }, Qt::QueuedConnection);
    }

    ProgressReceiver *m_receiver;
    QElapsedTimer m_last;
    qint64 m_blocks = 0;
    QString m_name;
    qint64 m_size = 0;
    bool m_newEntry = false;
};

struct Outcome
{
    double ms = 0;
    double cpuMs = 0;
    int percent = 0;
    int updates = 0;
    qint64 events = 0;
};

// None: no observer. Signals: the events forwarded, no total. Full: the dialog's whole path.
// Coalesced: the whole path with the forwarding throttled to one call per 20 ms.
enum class Mode { None, Signals, Full, Coalesced };

// One unpacking into an empty dest on a worker thread while the main thread runs its event
// loop, as under the modal dialog. In Full mode the listing pass gives the total first.
Outcome unpack(const QString &zip, const QString &dest, Mode mode)
{
    QDir(dest).removeRecursively();
    Outcome outcome;
    ProgressReceiver receiver;
    ProgressForwarder forwarder(&receiver);
    ThrottledForwarder throttled(&receiver);
    ExtractObserver *observer = mode == Mode::None        ? nullptr
                                : mode == Mode::Coalesced ? static_cast<ExtractObserver *>(&throttled)
                                                          : &forwarder;
    Extractor extractor;
    QEventLoop loop;
    bool ok = false;
    QElapsedTimer timer;
    const double cpuBefore = bench::cpuMs();
    timer.start();
    QThread *worker = QThread::create([&] {
        if (mode == Mode::Full || mode == Mode::Coalesced) {
            QList<EntryInfo> entries;
            extractor.list(zip, ArchiveKind::Zip, &entries, nullptr);
            const qint64 total = totalSize(entries);
            QMetaObject::invokeMethod(&receiver, [&receiver, total] { receiver.setMaximum(total); },
                                      Qt::QueuedConnection);
        }
        ok = extractor.extract(zip, ArchiveKind::Zip, dest, observer).ok;
    });
    // The dialog closes when the worker ends, once the events it sent have been handled.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    worker->wait();
    outcome.ms = bench::msSince(timer);
    outcome.cpuMs = bench::cpuMs() - cpuBefore;
    delete worker;
    if (!ok)
        qFatal("unpacking %s failed", qPrintable(zip));
    outcome.percent = receiver.shownPercent();
    outcome.updates = receiver.updates();
    outcome.events = receiver.events();
    return outcome;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2 || !QFileInfo(args.at(1)).isFile()) {
        fprintf(stderr, "usage: bench_progress ZIP [RUNS]\n");
        return 2;
    }
    const QString zip = args.at(1);
    const int runs = args.size() > 2 ? args.at(2).toInt() : 9;
    const QString base = qEnvironmentVariable("BENCH_DEST", QFileInfo(QStringLiteral("/dev/shm")).isDir()
                                                                ? QStringLiteral("/dev/shm")
                                                                : QDir::tempPath());
    const QString dest = QDir(base).filePath(QStringLiteral("zolix-bench-progress-%1").arg(QCoreApplication::applicationPid()));

    // --only MODE (0 none, 1 signals, 2 whole path, 3 every 20 ms): that mode alone, RUNS times,
    // for a profiler.
    if (args.size() > 3 && args.at(3) == QLatin1String("--only") && args.size() > 4) {
        const Mode mode = Mode(args.at(4).toInt());
        for (int i = 0; i < runs; ++i)
            printf("%.1f ms\n", unpack(zip, dest, mode).ms);
        QDir(dest).removeRecursively();
        return 0;
    }
    unpack(zip, dest, Mode::None); // warms the cache
    // Each round runs the three in a rotating order; ratios are taken within the round.
    const Mode modes[] = {Mode::None, Mode::Signals, Mode::Full, Mode::Coalesced};
    std::vector<double> ms[4], ratios[4], cpu[4], cpuRatios[4], listMs;
    Outcome last;
    for (int i = 0; i < runs; ++i) {
        double round[4] = {}, roundCpu[4] = {};
        for (int m : bench::rotatedOrder(4, i)) {
            const Outcome o = unpack(zip, dest, modes[m]);
            round[m] = o.ms;
            roundCpu[m] = o.cpuMs;
            ms[m].push_back(o.ms);
            cpu[m].push_back(o.cpuMs);
            if (modes[m] == Mode::Full)
                last = o;
        }
        for (int m = 0; m < 4; ++m) {
            ratios[m].push_back(round[m] / round[0]);
            cpuRatios[m].push_back(roundCpu[m] / roundCpu[0]);
        }
        listMs.push_back(bench::timeMs([&] {
            QList<EntryInfo> entries;
            Extractor().list(zip, ArchiveKind::Zip, &entries, nullptr);
        }));
    }
    QDir(dest).removeRecursively();

    printf("progress cost: %s (%lld bytes) unpacked into %s, %d rounds\n", qPrintable(zip),
           static_cast<long long>(QFileInfo(zip).size()), qPrintable(base), runs);
    printf("%-44s %9s %17s %21s %10s %21s\n", "run", "median ms", "min-max ms", "ratio in round", "CPU ms",
           "CPU ratio in round");
    const char *names[] = {"no observer", "queued signals + percentFor, no listing",
                           "listing + queued signals + percentFor", "listing + calls every 20 ms + percentFor"};
    for (int m = 0; m < 4; ++m) {
        const bench::Spread t = bench::spreadOf(ms[m]);
        const bench::Spread r = bench::spreadOf(ratios[m]);
        const bench::Spread c = bench::spreadOf(cpuRatios[m]);
        printf("%-44s %9.1f %8.1f-%-8.1f %5.3f (%.3f-%.3f) %10.1f %5.3f (%.3f-%.3f)\n", names[m], t.median, t.min,
               t.max, r.median, r.min, r.max, bench::spreadOf(cpu[m]).median, c.median, c.min, c.max);
    }
    const bench::Spread l = bench::spreadOf(listMs);
    printf("%-44s %9.1f %8.1f-%-8.1f\n", "the listing pass alone", l.median, l.min, l.max);
    printf("the receiver handled %lld events, changed the percentage %d times and ended at %d%%\n",
           static_cast<long long>(last.events), last.updates, last.percent);
    bench::printResult("5 progress, dialog's whole path", "time with / without (median of rounds)",
                       bench::spreadOf(ratios[2]).median, 1.02);
    bench::printResult("5 progress, signals without listing", "time with / without (median of rounds)",
                       bench::spreadOf(ratios[1]).median, 1.02);
    bench::printResult("5 progress, forwarding every 20 ms", "time with / without (median of rounds)",
                       bench::spreadOf(ratios[3]).median, 1.02);
    bench::printResult("5 progress, dialog's whole path", "CPU time with / without (median of rounds)",
                       bench::spreadOf(cpuRatios[2]).median, 1.02);
    return 0;
}

#include "bench_progress.moc"
