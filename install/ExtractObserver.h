// Callbacks an extraction makes on its own thread: how far the work is, and the file in hand.
#pragma once

#include <QString>

namespace zolix::install {

// Every callback runs on the extracting thread and must return quickly. The defaults do nothing.
class ExtractObserver
{
public:
    virtual ~ExtractObserver() = default;

    // done bytes of total. Comes once with 0 when the total is known (before any entry is
    // written), then as the work moves on; done never goes back. The extractor counts the way
    // each format's unpacker has it, so that a bar shows what the user has always seen: a ZIP
    // counts 32768 bytes for each block of an entry begun (the last, short block of an entry
    // counts whole, so done may pass total, and a bar holds it at its end); a RAR counts the
    // bytes of the entry in hand and the recorded sizes of the entries before it.
    virtual void progress(qint64 done, qint64 total);

    // The file (relative to the destination) is being written; done bytes of its size are
    // written. Comes with 0 as the file begins, then after every write.
    virtual void entryWriting(const QString &name, qint64 done, qint64 size);
};

} // namespace zolix::install
