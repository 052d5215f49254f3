// CopiaFile: the whole-file copy both programs use, keeping the source's date and time.
#pragma once

#include <QString>

namespace zolix {

// Copies in blocks of 61440 bytes and gives the copy the source's modification time (and,
// outside Windows, the source's execute permissions).
// The original routine swallows every failure; this one still shows no message, but
// returns whether the copy is complete so that callers can tell the user.
bool CopiaFile(const QString &source, const QString &dest);

} // namespace zolix
