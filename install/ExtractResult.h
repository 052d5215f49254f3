// What an extraction did: finished, stopped, refused entries, incomplete files, error.
#pragma once

#include <QString>
#include <QStringList>

namespace zolix::install {

struct ExtractResult {
    // True when the whole archive was read to its end with no error and no stop.
    // Refused entries alone do not clear it: refusing them is the safe outcome.
    bool ok = false;
    // A stop request ended the work early (everything finished before it stays).
    bool stopped = false;
    // "name: reason" for every entry not written because its path or link target
    // could lead outside the destination.
    QStringList refused;
    // Entries whose data could not be read whole (damaged, truncated or encrypted).
    // None of them is left on disk, not even in part.
    QStringList incomplete;
    // One line naming the archive and the first cause of failure; empty when nothing failed.
    QString error;
};

} // namespace zolix::install
