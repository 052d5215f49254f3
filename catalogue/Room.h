// Whether a destination has room for a program: the rule behind the shell's lamp.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zolix::Room {

// A free megabyte as the lamp counts it (not 1,048,576): kept so that a medium judged
// "enough room" before stays so.
inline constexpr qint64 Megabyte = 1048768;

// The Size(MB) cell in whole megabytes. The editor lets only whole numbers through; spaces
// around them are allowed, anything else counts as 0.
qint64 sizeOfCell(const QString &cell);

// Room for a program of sizeMB megabytes: more whole megabytes free than the size, on a
// destination the user may write to. freeBytes is -1 when the free space cannot be asked,
// which counts as none free.
bool hasRoom(qint64 sizeMB, qint64 freeBytes, bool writable);

// Whole megabytes that hold bytes, rounded up: a file of one byte more than a megabyte needs two.
qint64 megabytesFor(qint64 bytes);

// The megabytes a program needs: the larger of the catalogue's Size(MB) and what its archive
// unpacks to (archiveBytes; nullopt when the archive's size is not known). A catalogue whose
// size is 0 or too small would otherwise let an archive run a disk full.
qint64 neededMB(qint64 catalogueMB, std::optional<qint64> archiveBytes);

} // namespace zolix::Room
