// What an archive unpacks to, read from its directory or headers alone, without unpacking.
#pragma once

#include "install/ArchiveKind.h"

#include <QString>
#include <optional>

namespace zolix::install {

// The sum of the recorded uncompressed sizes of the archive's files (folders and links count
// nothing), as its central directory (ZIP) or its block headers (RAR 4, RAR 5) record them.
// Only headers are read; the data between them is skipped, so a large archive on a slow disc
// costs a few small reads. nullopt when the headers cannot be read to the archive's end
// (damaged, cut short, enciphered headers) or a header does not record its size.
std::optional<qint64> unpackedSize(const QString &archive, ArchiveKind kind);

} // namespace zolix::install
