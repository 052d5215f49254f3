#include "install/UnpackJob.h"

namespace zolix::install {

// On the worker: passes the extraction's events on as the job's reports.
class UnpackJob::Relay : public ExtractObserver
{
public:
    explicit Relay(UnpackJob &job)
        : m_job(job)
    {}

    void progress(qint64 done, qint64 total) override
    {
        keepStopAsked();
        m_job.reportProgress(done, total);
        if (m_job.m_observer)
            m_job.m_observer->progress(done, total);
    }

    void entryWriting(const QString &name, qint64 done, qint64 size) override
    {
        keepStopAsked();
        if (done == 0 && name != m_lastName) {
            m_lastName = name;
            m_job.reportEntry(name);
        }
        if (m_job.m_observer)
            m_job.m_observer->entryWriting(name, done, size);
    }

private:
    // The extractor clears its stop flag as it starts: a cancel that came just before then is
    // asserted again at its first report (the total, before any entry).
    void keepStopAsked()
    {
        if (m_job.isCancelRequested())
            m_job.m_extractor.requestStop();
    }

    UnpackJob &m_job;
    QString m_lastName;
};

UnpackJob::UnpackJob(ArchiveKind kind, const QString &archive, const QString &destDir, QObject *parent)
    : Job(parent)
    , m_kind(kind)
    , m_archive(archive)
    , m_destDir(destDir)
{}

UnpackJob::~UnpackJob()
{
    cancelAndWait();
}

Job::Outcome UnpackJob::run()
{
    if (isCancelRequested()) {
        m_result.status = {ErrorKind::Cancelled, QString()};
        return Outcome::Cancelled;
    }
    Relay relay(*this);
    m_result = m_extractor.extract(m_archive, m_kind, m_destDir, &relay);
    if (m_result.stopped())
        return Outcome::Cancelled;
    return m_result.ok() ? Outcome::Succeeded : Outcome::Failed;
}

} // namespace zolix::install
