/*
 * Gives fixed answers to the platform volume queries. The setters fill a list of volumes keyed by
 * path prefix, and every query looks up the volume whose prefix is the longest one matching the
 * path on a whole component, with backslashes read as slashes. freeBytes also records every path
 * it is asked about, in order, so a test can see which paths were queried. A path outside every
 * volume gets an empty root and label, -1 free bytes, and is not writable.
 */
#include "tests/support/FixedVolumes.h"

namespace zolix::test {

// Takes its argument by value, so it can replace in place and return the copy. For example,
// "D:\GAMES" becomes "D:/GAMES".
static QString slashed(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void FixedVolumes::setVolume(const QString &prefix, const QString &root, const QString &label, qint64 freeBytes)
{
    for (Volume &volume : m_volumes) {
        if (volume.prefix == prefix) {
            // Replacing a volume keeps its writable flag, so an earlier setWritable survives a
            // later setVolume.
            volume = {prefix, root, label, freeBytes, volume.writable};
            return;
        }
    }
    // A new volume is writable through the default member initialiser.
    m_volumes.append({prefix, root, label, freeBytes});
}

void FixedVolumes::setFreeBytes(const QString &prefix, qint64 freeBytes)
{
    for (Volume &volume : m_volumes) {
        if (volume.prefix == prefix) {
            volume.freeBytes = freeBytes;
            return;
        }
    }
    // An unknown prefix is declared with root equal to the prefix and an empty label.
    m_volumes.append({prefix, prefix, QString(), freeBytes});
}

void FixedVolumes::setWritable(const QString &prefix, bool writable)
{
    for (Volume &volume : m_volumes) {
        if (volume.prefix == prefix) {
            volume.writable = writable;
            return;
        }
    }
    // -1 free bytes, the same answer an undeclared path gets.
    m_volumes.append({prefix, prefix, QString(), -1, writable});
}

const FixedVolumes::Volume *FixedVolumes::find(const QString &path) const
{
    const QString target = slashed(path);
    const Volume *best = nullptr;
    for (const Volume &volume : m_volumes) {
        const QString prefix = slashed(volume.prefix);
        // An empty prefix is skipped, so it never matches every path.
        if (prefix.isEmpty() || !target.startsWith(prefix))
            continue;
        // A match must end on a component boundary. "/m/cd" matches "/m/cd" and "/m/cd/x" but not
        // "/m/cdrom". at() is in range because the target starts with the prefix and the first
        // test failed, so the target is longer.
        const bool wholeComponent = target.size() == prefix.size() || prefix.endsWith(QLatin1Char('/'))
            || target.at(prefix.size()) == QLatin1Char('/');
        // The strictly longer prefix wins. Between equal lengths, the volume declared first stays
        // chosen.
        if (wholeComponent && (!best || prefix.size() > slashed(best->prefix).size()))
            best = &volume;
    }
    return best;
}

QString FixedVolumes::rootOf(const QString &path) const
{
    const Volume *volume = find(path);
    return volume ? volume->root : QString();
}

// Matches the root itself, compared after slashing, not by prefix.
QString FixedVolumes::label(const QString &root) const
{
    for (const Volume &volume : m_volumes) {
        if (slashed(volume.root) == slashed(root))
            return volume.label;
    }
    return {};
}

qint64 FixedVolumes::freeBytes(const QString &path) const
{
    // The path is recorded before the lookup, so paths outside every volume are listed too.
    m_freeQueries.append(path);
    const Volume *volume = find(path);
    return volume ? volume->freeBytes : -1;
}

bool FixedVolumes::isWritable(const QString &folder) const
{
    const Volume *volume = find(folder);
    return volume && volume->writable;
}

} // namespace zolix::test
