#include "Room.h"

namespace zolix::Room {

qint64 sizeOfCell(const QString &cell)
{
    bool ok = false;
    const qint64 size = cell.trimmed().toLongLong(&ok);
    return ok ? size : 0;
}

bool hasRoom(qint64 sizeMB, qint64 freeBytes, bool writable)
{
    // An install into a folder the user cannot write fails half-way, so it has no room at all.
    if (!writable)
        return false;
    // Integer division truncates toward zero, so "cannot be asked" (-1) counts as 0.
    return freeBytes / Megabyte > sizeMB;
}

} // namespace zolix::Room
