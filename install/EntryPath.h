// Safety checks on the names and link targets stored in an archive, made before
// anything is joined to the destination folder.
#pragma once

#include "catalogue/Status.h"

#include <QString>

namespace zolix::install {

// Turns an entry name into a path relative to the destination: '\' counts as a
// separator (archives made on Windows use it), "." and empty parts are dropped.
// Refused, with the reason, for a name that could write outside the destination: an
// absolute path, a drive letter ("C:"), or any ".." part. An empty path is a name that
// means the destination itself ("./").
Result<QString> safeEntryPath(const QString &name);

// The target, with '/' separators, of a symbolic link stored at relativePath (a result of
// safeEntryPath), when it stays inside the destination, judged on the text of the target:
// absolute targets and targets whose ".." parts climb above the destination are refused.
Result<QString> linkTargetInside(const QString &relativePath, const QString &target);

// A name (or a message holding names) from an archive, fit to print on a terminal or show in a
// box: control characters, line and paragraph separators and the marks that reverse the
// direction of text are shown as escapes ("\x1b", "\u{202e}"), so that a name cannot move the
// cursor, clear a line or pass for another message.
QString printable(const QString &text);

} // namespace zolix::install
