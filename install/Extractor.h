// The archive extractor: lists and unpacks ZIP and RAR archives with progress and stop.
#pragma once

#include "catalogue/Status.h"
#include "install/ArchiveKind.h"
#include "install/EntryInfo.h"
#include "install/ExtractObserver.h"
#include "install/ExtractResult.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <atomic>
#include <optional>

namespace zolix::install {

// One extraction at a time, on any thread (a worker keeps the GUI responsive);
// requestStop() may come from any thread. Only the formats of the given kind are
// enabled, so a RAR that stores a ZIP is never read as that ZIP. Entry names are
// decoded as UTF-8 whatever the process locale (ZIP names without the UTF-8 flag as
// code page 437).
class Extractor
{
    Q_DECLARE_TR_FUNCTIONS(zolix::install::Extractor)

public:
    // Reads every entry header. On failure *entries holds what was read before it; the kind is
    // NotFound or ReadFailed when the archive could not be opened, Damaged when it breaks off.
    Status list(const QString &archive, ArchiveKind kind, QList<EntryInfo> *entries);

    // Unpacks everything under destDir (created when missing): stored folders and their
    // parents are made, existing files are replaced without asking. A file is written
    // under a temporary name in its folder and renamed only once its data is whole; the
    // temporary files an interrupted earlier unpack left in the folders it meets are removed.
    // Nothing is written through a link, and no link made leads outside destDir.
    // First finds the total the progress counts against (progressTotal()) and reports it.
    // Clears any earlier stop request first. observer may be null.
    ExtractResult extract(const QString &archive, ArchiveKind kind, const QString &destDir, ExtractObserver *observer);

    // What the progress of an extraction counts against: a ZIP's file sizes from its central
    // directory (or, without one, its listing), a RAR's listing pass. NotFound or ReadFailed
    // when the archive cannot be opened; a listing that breaks off gives the sizes it read.
    Result<qint64> progressTotal(const QString &archive, ArchiveKind kind);

    // The sum of the sizes of a ZIP's files, read from its central directory alone (one read
    // at the end of the file). nullopt when the directory cannot be read; list() then tells.
    static std::optional<qint64> zipTotalSize(const QString &archive);

    // ZIP: the extraction ends at the next block report and the file being written is
    // removed. RAR: the entry being written completes, no further entry starts.
    void requestStop() { m_stopRequested.store(true); }
    void clearStop() { m_stopRequested.store(false); }
    bool stopRequested() const { return m_stopRequested.load(); }

private:
    std::atomic<bool> m_stopRequested{false};
};

} // namespace zolix::install
