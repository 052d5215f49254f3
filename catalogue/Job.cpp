/*
 * Runs a subclass's run() on its own worker thread and brings the work's reports back to the job's
 * thread as signals. Reports wait in a locked list, and one queued call per batch delivers them at
 * most every BatchIntervalMs. When run() returns, a queued end() delivers what is left, joins and
 * deletes the worker, then emits finished(). TaskJob is a Job whose run() calls one function and
 * turns its Status into the outcome.
 */
#include "catalogue/Job.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace zolix {

Job::Job(QObject *parent)
    : QObject(parent)
    , m_batchTimer(new QTimer(this))
{
    m_batchTimer->setSingleShot(true);
    connect(m_batchTimer, &QTimer::timeout, this, &Job::deliver);
}

Job::~Job()
{
    // A subclass has already stopped its work (cancelAndWait() in its destructor): run() is
    // one of its functions.
    Q_ASSERT(!m_worker || m_worker->isFinished());
    cancelAndWait();
    delete m_worker;
}

void Job::start()
{
    if (m_started)
        return;
    m_started = true;
    m_worker = QThread::create([this] {
        const Outcome outcome = run();
        // Queued after every delivery the work asked for, so the end comes last.
        QMetaObject::invokeMethod(this, [this, outcome] { end(outcome); }, Qt::QueuedConnection);
    });
    m_worker->setObjectName(QStringLiteral("%1 worker").arg(QString::fromLatin1(metaObject()->className())));
    m_worker->start();
}

void Job::cancel()
{
    m_cancel.store(true);
    // exchange() lets only the first cancel() call cancelRequested(), even when several threads
    // cancel at once.
    if (!m_cancelTold.exchange(true))
        cancelRequested();
}

void Job::cancelAndWait()
{
    if (!m_worker)
        return;
    cancel();
    m_worker->wait();
}

Job::Outcome Job::exec()
{
    start();
    // A job that has already finished returns its stored outcome at once, without an event loop.
    if (!m_finished) {
        QEventLoop loop;
        connect(this, &Job::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return m_outcome;
}

void Job::reportProgress(qint64 done, qint64 total)
{
    queue(Report{Report::Progress, done, total});
}

void Job::reportEntry(const QString &name)
{
    queue(Report{Report::Entry, 0, 0, name});
}

void Job::queue(Report report)
{
    QMutexLocker locker(&m_lock);
    m_pending.push_back(std::move(report));
    // A delivery is already posted, so this report joins its batch. deliver() clears the flag
    // under the same lock, so a report that arrives after the swap posts a new wake-up.
    if (std::exchange(m_deliveryPosted, true))
        return;
    locker.unlock();
    // One wake-up of the job's thread per batch: the reports gather until it is handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // For example, a delivery 5 ms ago starts the timer for 15 ms; before any delivery the
            // elapsed time counts as 20 ms, so delivery is at once.
            const qint64 since = m_sinceDelivery.isValid() ? m_sinceDelivery.elapsed() : BatchIntervalMs;
            if (since >= BatchIntervalMs)
                deliver();
            else
                m_batchTimer->start(int(BatchIntervalMs - since));
        },
        Qt::QueuedConnection);
}

void Job::deliver()
{
    std::vector<Report> reports;
    {
        QMutexLocker locker(&m_lock);
        reports.swap(m_pending);
        m_deliveryPosted = false;
    }
    m_sinceDelivery.start();
    for (const Report &report : reports) {
        if (report.kind == Report::Progress)
            emit progressed(report.done, report.total);
        else
            emit entryChanged(report.name);
    }
}

void Job::end(Outcome outcome)
{
    // The pending timer is stopped and the last batch is delivered here, so no report signal can
    // follow finished().
    m_batchTimer->stop();
    deliver();
    // run() has returned, but the thread may still be ending; waiting before the delete keeps a
    // running QThread from being destroyed.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_outcome = outcome;
    m_finished = true;
    emit finished(outcome);
}

TaskJob::TaskJob(Work work, QObject *parent)
    : Job(parent)
    , m_work(std::move(work))
{}

TaskJob::~TaskJob()
{
    cancelAndWait();
}

Job::Outcome TaskJob::run()
{
    m_status = m_work([this](qint64 done, qint64 total) { reportProgress(done, total); });
    if (m_status.ok())
        return Outcome::Succeeded;
    // Only a Status of kind Cancelled ends Cancelled; every other error ends Failed.
    return m_status.kind() == ErrorKind::Cancelled ? Outcome::Cancelled : Outcome::Failed;
}

} // namespace zolix
