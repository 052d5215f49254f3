// Conversions between files on disk and catalogue paths, which are relative to the medium's root.
#pragma once

#include <QString>

namespace zolix::MediumPath {

// An absolute file → "\FOLDER\FILE.ZIP": without the drive on Windows, relative to the volume
// root elsewhere, always starting with a back-slash and using back-slashes.
QString fromFile(const QString &absoluteFile, const QString &volumeRoot);

// "\FOLDER\FILE.ZIP" on the medium mounted at root → the absolute file with native separators.
QString toFile(const QString &mediumPath, const QString &root);

// The file-name part of a catalogue path or Run value (after the last back-slash, slash or colon).
QString fileName(const QString &path);

// The path without its first folder level ("\GAMES\RACE\R.ZIP" -> "\RACE\R.ZIP"): the part from
// the first back-slash after the first character and before the last one; the path unchanged
// when there is none.
QString withoutFirstFolder(const QString &path);

} // namespace zolix::MediumPath
