#include "Room.h"

#include <algorithm>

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

qint64 megabytesFor(qint64 bytes)
{
    if (bytes <= 0)
        return 0;
    return (bytes - 1) / Megabyte + 1;
}

qint64 neededMB(qint64 catalogueMB, std::optional<qint64> archiveBytes)
{
    if (!archiveBytes)
        return catalogueMB;
    return std::max(catalogueMB, megabytesFor(*archiveBytes));
}

} // namespace zolix::Room
