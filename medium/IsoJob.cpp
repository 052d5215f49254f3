/*
 * Runs IsoWriter::write() on the job's worker, passes its progress on, keeps its Status for
 * status(), and maps it to an outcome: Cancelled for a Cancelled kind, Failed for any other
 * failure.
 */
#include "medium/IsoJob.h"

namespace zolix::medium {

IsoJob::IsoJob(const QString &mediumDir, const QString &output, const QString &label, QObject *parent)
    : Job(parent)
    , m_mediumDir(mediumDir)
    , m_output(output)
    , m_label(label)
{}

IsoJob::~IsoJob()
{
    // This runs in the destructor body, before the members are destroyed, since run() uses
    // m_writer and m_status.
    cancelAndWait();
}

Job::Outcome IsoJob::run()
{
    m_status = m_writer.write(m_mediumDir, m_output, m_label,
                              [this](qint64 done, qint64 total) { reportProgress(done, total); });
    if (m_status.ok())
        return Outcome::Succeeded;
    return m_status.kind() == ErrorKind::Cancelled ? Outcome::Cancelled : Outcome::Failed;
}

} // namespace zolix::medium
