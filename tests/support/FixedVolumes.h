// A Volumes double for tests: volumes are declared by path prefix with fixed answers.
#pragma once

#include "platform/Volumes.h"

#include <QList>
#include <QStringList>

namespace zolix::test {

class FixedVolumes : public platform::Volumes
{
public:
    // Declares (or replaces) the volume whose paths start with prefix. A prefix matches
    // whole path components, with '/' and '\' alike; the longest matching prefix wins.
    void setVolume(const QString &prefix, const QString &root, const QString &label, qint64 freeBytes);
    // Changes the free space of a declared volume (declares it with root = prefix if new).
    void setFreeBytes(const QString &prefix, qint64 freeBytes);
    // Makes a declared volume read-only or writable again (declares it with root = prefix if
    // new); volumes are writable unless told otherwise.
    void setWritable(const QString &prefix, bool writable);

    // Every path freeBytes() was asked about, in order.
    const QStringList &freeBytesQueries() const { return m_freeQueries; }

    // Paths outside every declared volume: rootOf and label answer "", freeBytes -1.
    QString rootOf(const QString &path) const override;
    QString label(const QString &root) const override;
    qint64 freeBytes(const QString &path) const override;
    // Paths outside every declared volume are not writable.
    bool isWritable(const QString &folder) const override;

private:
    struct Volume {
        QString prefix;
        QString root;
        QString label;
        qint64 freeBytes;
        bool writable = true;
    };
    const Volume *find(const QString &path) const;

    QList<Volume> m_volumes;
    mutable QStringList m_freeQueries;
};

} // namespace zolix::test
