// Which unpacker an install path calls for: ZIP, RAR, or none (a program to start).
#pragma once

#include <QString>

#include <optional>

namespace zolix::install {

enum class ArchiveKind { Zip, Rar };

// Looks only at the extension of the file-name part (from its last dot; a dot in a
// folder name does not count), in any case: ".ZIP" and ".RAR" are archives, anything
// else, or no extension, means the file is a program (nullopt). Both '/' and '\'
// separate folders, because catalogue paths use back-slashes.
std::optional<ArchiveKind> kindForPath(const QString &path);

} // namespace zolix::install
