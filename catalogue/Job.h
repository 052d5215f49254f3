// Job: long work run on a worker thread that reports progress, honours cancel and ends with one result.
#pragma once

#include "catalogue/Status.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

class QThread;
class QTimer;

namespace zolix {

// A job is started once, on the thread it lives on (the window's). Its work (run()) goes on a
// worker thread of its own; what the work reports comes back as signals emitted on the job's
// thread, in the order it was reported, so a window connects to them and paints. The worker's
// reports cross threads in batches, at most every BatchIntervalMs, so that fine-grained progress
// does not flood the window's thread. finished() is emitted exactly once, after every other
// signal of the job, whether the work succeeded, failed or was cancelled. Destroying a running
// job cancels it and waits for its worker.
class Job : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Succeeded, Failed, Cancelled };
    Q_ENUM(Outcome)

    static constexpr int BatchIntervalMs = 20;

    explicit Job(QObject *parent = nullptr);
    ~Job() override;

    // Starts the work on its worker. A second call does nothing.
    void start();
    // From any thread, at any time: asks the work to stop at its next check. A job cancelled
    // before it starts still runs (its work sees the request at once) and ends Cancelled.
    void cancel();
    bool isCancelRequested() const { return m_cancel.load(); }
    // Started and not yet finished (finished() not yet emitted).
    bool isRunning() const { return m_started && !m_finished; }
    bool isFinished() const { return m_finished; }
    // The outcome finished() carried; Failed before then.
    Outcome outcome() const { return m_outcome; }

    // For a caller that cannot go on without the answer: starts the job and returns its
    // outcome once finished() has been emitted. Meanwhile the thread's events are handled,
    // except the user's input (windows paint; clicks and keys wait).
    Outcome exec();

    // Cancels and waits for the worker to end (finished() then still comes, from the event
    // loop). Every subclass calls it first in its destructor: run() is the subclass's own.
    void cancelAndWait();

signals:
    // done of total units (bytes); total <= 0 when it is not known yet.
    void progressed(qint64 done, qint64 total);
    // The name of the item the work has in hand (a file being written or read).
    void entryChanged(const QString &name);
    // The job's end; emitted once, last.
    void finished(zolix::Job::Outcome outcome);

protected:
    // The work, on the worker thread. Checks isCancelRequested() as it begins and often enough
    // after for a cancel to be seen at once, and returns Cancelled when it stopped for one.
    virtual Outcome run() = 0;
    // On the thread that called cancel(), once: for work that must be told itself (an engine
    // with a stop flag of its own).
    virtual void cancelRequested() {}

    // From the worker: report progress and the item in hand. Cheap; call as often as needed.
    void reportProgress(qint64 done, qint64 total);
    void reportEntry(const QString &name);

private:
    struct Report {
        enum Kind { Progress, Entry } kind;
        qint64 done = 0;
        qint64 total = 0;
        QString name = {};
    };

    void queue(Report report);
    void deliver();
    void end(Outcome outcome);

    QThread *m_worker = nullptr;
    QTimer *m_batchTimer = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_cancelTold{false};
    bool m_started = false;
    bool m_finished = false;
    Outcome m_outcome = Outcome::Failed;

    QMutex m_lock; // guards the members below
    std::vector<Report> m_pending;
    bool m_deliveryPosted = false;
    QElapsedTimer m_sinceDelivery;
};

// A job whose work is one function that reports done of total as it goes and returns its Status:
// reading or writing a catalogue file. Such work is short and all or nothing, so it has no
// cancel of its own; a Status of kind Cancelled still ends the job Cancelled.
class TaskJob : public Job
{
    Q_OBJECT

public:
    using Progress = std::function<void(qint64 done, qint64 total)>;
    using Work = std::function<Status(const Progress &progress)>;

    explicit TaskJob(Work work, QObject *parent = nullptr);
    ~TaskJob() override;

    // What the work returned; complete once finished() has come.
    const Status &status() const { return m_status; }

protected:
    Outcome run() override;

private:
    Work m_work;
    Status m_status;
};

} // namespace zolix
