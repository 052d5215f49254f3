#include "platform/QtVolumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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
#ifdef Q_OS_WIN
    // The title the disc was burnt with. A drive without a disc must not bring up the system's
    // "insert a disk" box: it just has no label.
    QString drive = QDir::toNativeSeparators(root);
    if (!drive.endsWith(QLatin1Char('\\')))
        drive += QLatin1Char('\\');
    wchar_t name[MAX_PATH + 1] = {};
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
    const bool read = GetVolumeInformationW(reinterpret_cast<LPCWSTR>(drive.utf16()), name, MAX_PATH + 1, nullptr,
                                            nullptr, nullptr, nullptr, 0);
    SetThreadErrorMode(previousMode, nullptr);
    return read ? QString::fromWCharArray(name) : QString();
#else
    const QStorageInfo info(root);
    return info.isValid() ? info.name() : QString();
#endif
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
