// IsoJob: a medium's disc image written as a job, for a window to watch.
#pragma once

#include "medium/IsoWriter.h"
#include "catalogue/Job.h"

namespace zolix::medium {

// Writes the image of IsoWriter::write() on the job's worker and reports its progress (bytes
// of work done of the total). Cancel stops the writing at its next block; the job then ends
// Cancelled and nothing new is left, as after a failure (Failed). status() says which, and why.
class IsoJob : public Job
{
    Q_OBJECT

public:
    IsoJob(const QString &mediumDir, const QString &output, const QString &label, QObject *parent = nullptr);
    ~IsoJob() override;

    const QString &output() const { return m_output; }
    // What IsoWriter::write() returned: the failure's kind and message; complete once finished()
    // has come.
    const Status &status() const { return m_status; }
    // What the writing did (its label, size and notes); complete once finished() has come.
    const IsoWriter &writer() const { return m_writer; }

protected:
    Outcome run() override;
    void cancelRequested() override { m_writer.requestCancel(); }

private:
    const QString m_mediumDir;
    const QString m_output;
    const QString m_label;
    IsoWriter m_writer;
    Status m_status;
};

} // namespace zolix::medium
