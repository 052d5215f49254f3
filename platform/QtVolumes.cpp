#include "platform/QtVolumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace zolix::platform {

QString QtVolumes::rootOf(const QString &path) const
{
    if (path.isEmpty())
        return {};
    // A folder that is yet to be made lies on the volume of its nearest existing parent.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return {};
        existing = parent;
    }
    const QStorageInfo info(existing);
    return info.isValid() ? info.rootPath() : QString();
}

QString QtVolumes::label(const QString &root) const
{
    if (root.isEmpty())
        return {};
    const QStorageInfo info(root);
    return info.isValid() ? info.name() : QString();
}

qint64 QtVolumes::freeBytes(const QString &path) const
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    const QStorageInfo info(path);
    if (!info.isValid() || !info.isReady())
        return -1;
    const qint64 bytes = info.bytesAvailable();
    return bytes < 0 ? -1 : bytes;
}

bool QtVolumes::isWritable(const QString &folder) const
{
    // QFileInfo asks the system (access() on Unix), which also says no on a read-only mount,
    // whoever the user is.
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

} // namespace zolix::platform
