/*
 * Empty defaults, so an observer overrides only the callbacks it needs.
 */
#include "install/ExtractObserver.h"

namespace zolix::install {

void ExtractObserver::progress(qint64, qint64) {}
void ExtractObserver::entryWriting(const QString &, qint64, qint64) {}

} // namespace zolix::install
