// CopiaFile: the whole-file copy both programs use, keeping the source's date and time.
#pragma once

#include "catalogue/Status.h"

#include <QString>

namespace zolix {

// Copies in blocks of 61440 bytes and gives the copy the source's modification time (and,
// outside Windows, the source's execute permissions).
// The original routine swallows every failure; this one still shows no message, but
// returns whether the copy is complete, and otherwise the cause (its message is the cause alone,
// such as "no space left on the disk", for a sentence of the caller's that names the files), so
// that callers can tell the user.
// When dest names the source itself (by another path, a link, other letter case) nothing is
// copied and the copy counts as done. Otherwise the copy is written beside dest and takes its
// name only when whole: a failed copy leaves dest as it was, and a link at dest is replaced,
// never written through. What a killed copy left beside dest is removed by the next copy into
// that folder.
Status CopiaFile(const QString &source, const QString &dest);

// Whether both paths name one existing file (the same device and file number).
bool sameFile(const QString &a, const QString &b);

} // namespace zolix
