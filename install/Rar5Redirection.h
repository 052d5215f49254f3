// What kind of file-system redirection a RAR 5 file header carries, read from the archive itself.
#pragma once

#include <QIODevice>

#include <optional>

namespace zolix::install {

// RAR 5 redirection kinds, as the file header's redirection record numbers them.
enum class Rar5Redirection { None = 0, UnixLink = 1, WindowsLink = 2, Junction = 3, HardLink = 4, FileCopy = 5 };

// The redirection of the first file header at or after position in a RAR 5 archive (position 0:
// the archive's start, before its signature). The extraction library passes over kinds it does
// not know (a Windows junction) and hands such an entry out as a plain file or folder.
// nullopt when the headers cannot be read (damaged, enciphered).
std::optional<Rar5Redirection> rar5RedirectionAt(QIODevice &archive, qint64 position);

} // namespace zolix::install
