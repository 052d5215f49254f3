// UnpackJob: one archive unpacked into a folder as a job, for a window to watch.
#pragma once

#include "catalogue/Job.h"
#include "install/ArchiveKind.h"
#include "install/ExtractObserver.h"
#include "install/ExtractResult.h"
#include "install/Extractor.h"

namespace zolix::install {

// Reports the progress as the extractor counts it (ExtractObserver::progress) and the name of
// each file as its writing begins. Cancel is the unpacker's stop: a ZIP drops the file in hand
// at its next block, a RAR completes it; either way no further entry starts, and the job ends
// Cancelled with what was written before kept. Failed when the archive could not be unpacked
// whole for any other cause; result() says what was written, refused and failed.
class UnpackJob : public Job
{
    Q_OBJECT

public:
    UnpackJob(ArchiveKind kind, const QString &archive, const QString &destDir, QObject *parent = nullptr);
    ~UnpackJob() override;

    ArchiveKind kind() const { return m_kind; }
    const QString &archive() const { return m_archive; }
    const QString &destination() const { return m_destDir; }
    // What the extraction did; complete once finished() has come.
    const ExtractResult &result() const { return m_result; }
    // The same as every library call gives it (ExtractResult::status): Cancelled after a
    // cancel, Failed with the cause otherwise.
    Status status() const { return m_result.status; }

    // Also told every event of the extraction, on the worker, as it happens: for a caller that
    // must act at an exact point of the work. Set before start(); it must outlive the work.
    void setObserver(ExtractObserver *observer) { m_observer = observer; }

protected:
    Outcome run() override;
    void cancelRequested() override { m_extractor.requestStop(); }

private:
    class Relay;

    const ArchiveKind m_kind;
    const QString m_archive;
    const QString m_destDir;
    Extractor m_extractor;
    ExtractObserver *m_observer = nullptr;
    ExtractResult m_result;
};

} // namespace zolix::install
