#include "install/ExtractObserver.h"

namespace zolix::install {

void ExtractObserver::entryWriting(const QString &, qint64, qint64) {}
void ExtractObserver::zipEntryStarted(const QString &, qint64) {}
void ExtractObserver::zipBlock() {}
void ExtractObserver::zipBatchEnded() {}
void ExtractObserver::rarListed(qint64) {}
void ExtractObserver::rarListingEnded(qint64) {}
void ExtractObserver::rarData(qint64) {}
void ExtractObserver::rarEntryExtracted(qint64) {}

} // namespace zolix::install
