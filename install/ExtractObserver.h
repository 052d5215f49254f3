// Callbacks an extraction makes on its own thread: the events the installer's progress dialog needs.
#pragma once

#include <QString>

namespace zolix::install {

// Every callback runs on the extracting thread and must return quickly; a GUI
// forwards them as queued signals. The defaults do nothing.
class ExtractObserver
{
public:
    virtual ~ExtractObserver() = default;

    // Any format: the file name (relative to the destination) is being written; done bytes of
    // its size are written. Comes with 0 as the file begins, then after every write, so a
    // large file shows its progress while it is written.
    virtual void entryWriting(const QString &name, qint64 done, qint64 size);

    // ZIP, kind 0: a file (or link) begins; name relative to the destination.
    virtual void zipEntryStarted(const QString &name, qint64 size);
    // ZIP, kind 1: one block of data has been written. Blocks are counted per entry:
    // one report for every full 32768 bytes written and one more for a shorter last
    // block, so each report stands for at most 32768 bytes and a bar that counts
    // 32768 per report reaches its end on or before the last report.
    virtual void zipBlock();
    // ZIP, kind 2: the batch has ended. Exactly once, last, whatever the outcome.
    virtual void zipBatchEnded();

    // RAR listing pass: once per entry header, with its recorded uncompressed size.
    virtual void rarListed(qint64 size);
    // RAR: the listing pass is over; total is the sum of the listed sizes.
    virtual void rarListingEnded(qint64 total);
    // RAR: a block of data was written; bytes processed in the current entry so far.
    virtual void rarData(qint64 bytesInEntry);
    // RAR: an entry is done (written, or skipped as refused), with its recorded size.
    virtual void rarEntryExtracted(qint64 size);
};

} // namespace zolix::install
