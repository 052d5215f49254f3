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
    // Files and links written whole (folders not counted).
    int written = 0;
    // "name: reason" for every entry not written because it could lead outside the
    // destination or through a link, or because its name cannot be used (not valid text,
    // the same as an earlier entry's).
    QStringList refused;
    // "name: cause" for every entry the system did not let us write (no space left, a
    // read-only folder, a file where a folder is needed). The other entries are still written.
    QStringList failed;
    // Entries whose data could not be read whole (damaged, truncated or encrypted).
    // None of them is left on disk, not even in part.
    QStringList incomplete;
    // One line naming the archive and the first cause of failure; empty when nothing failed.
    QString error;
};

} // namespace zolix::install
