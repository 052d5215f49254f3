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
    cancelAndWait();
}

Job::Outcome IsoJob::run()
{
    const bool written = m_writer.write(m_mediumDir, m_output, m_label,
                                        [this](qint64 done, qint64 total) { reportProgress(done, total); });
    if (written)
        return Outcome::Succeeded;
    return m_writer.cancelled() ? Outcome::Cancelled : Outcome::Failed;
}

} // namespace zolix::medium
