/*
 * Picks ZIP, RAR or no archive from the extension of a path's file-name part, ignoring case.
 */
#include "install/ArchiveKind.h"

#include <algorithm>

namespace zolix::install {

std::optional<ArchiveKind> kindForPath(const QString &path)
{
    // With no separator both searches give -1, so the file name is the whole path.
    const qsizetype folderEnd = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString fileName = path.mid(folderEnd + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QStringView extension = QStringView(fileName).mid(dot);
    if (extension.compare(u".zip", Qt::CaseInsensitive) == 0)
        return ArchiveKind::Zip;
    if (extension.compare(u".rar", Qt::CaseInsensitive) == 0)
        return ArchiveKind::Rar;
    return std::nullopt;
}

} // namespace zolix::install
