// The Volumes interface over QStorageInfo.
#pragma once

#include "platform/Volumes.h"

namespace zolix::platform {

// Implements Volumes with QStorageInfo and QFileInfo; on Windows the label is read with
// GetVolumeInformationW, with the system's critical-error box held off.
class QtVolumes : public Volumes
{
public:
    QString rootOf(const QString &path) const override;
    QString label(const QString &root) const override;
    qint64 freeBytes(const QString &path) const override;
    bool isWritable(const QString &folder) const override;
};

} // namespace zolix::platform
