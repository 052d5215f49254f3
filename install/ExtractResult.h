// What an extraction did: finished, stopped, refused entries, incomplete files, error.
#pragma once

#include "catalogue/Status.h"

#include <QString>
#include <QStringList>

namespace zolix::install {

struct ExtractResult {
    // Success when the whole archive was read to its end with no error and no stop (refused
    // entries alone do not make it fail: refusing them is the safe outcome). Cancelled after a
    // stop, with the first cause of failure when one came before it (everything finished
    // before the stop stays). Otherwise the kind of failure and one line naming the archive
    // and its first cause.
    Status status{ErrorKind::Failed, QString()};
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

    bool ok() const { return status.ok(); }
    bool stopped() const { return status.kind() == ErrorKind::Cancelled; }
    // Every entry written as the archive holds it.
    bool whole() const { return ok() && refused.isEmpty() && failed.isEmpty() && incomplete.isEmpty(); }
};

} // namespace zolix::install
