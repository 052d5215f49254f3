// The volume of a path: its root, its label and its free space.
#pragma once

#include <QString>
#include <QtGlobal>

namespace zolix::platform {

class Volumes
{
public:
    virtual ~Volumes() = default;

    // The root of the volume that holds path: the drive root on Windows ("D:/"), the mount
    // point elsewhere. Empty when no volume can be found.
    virtual QString rootOf(const QString &path) const = 0;
    // The volume's label; empty when it has none or it cannot be read.
    virtual QString label(const QString &root) const = 0;
    // Bytes the user may still write on the volume of path; -1 when it cannot be asked
    // (empty path, missing path, a drive without medium).
    virtual qint64 freeBytes(const QString &path) const = 0;
    // Whether the user may create files in the folder: false for a read-only medium or mount,
    // a folder without write permission, or a folder that does not exist.
    virtual bool isWritable(const QString &folder) const = 0;
};

} // namespace zolix::platform
