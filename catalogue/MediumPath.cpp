/*
 * Converts between absolute files on disk and catalogue paths, which start with a back-slash and
 * are relative to the medium's root, and splits such paths. fromFile strips the drive letter or
 * the volume root and writes back-slashes. toFile drops the leading separators and joins the rest
 * onto a root with native separators. fileName and withoutFirstFolder work on the text alone and
 * never touch the disk.
 */
#include "catalogue/MediumPath.h"

#include <QDir>

namespace zolix::MediumPath {

QString fromFile(const QString &absoluteFile, const QString &volumeRoot)
{
    QString file = QDir::fromNativeSeparators(QDir::cleanPath(absoluteFile));
    QString root = QDir::fromNativeSeparators(QDir::cleanPath(volumeRoot));
#ifdef Q_OS_WIN
    // "D:/GAMES/RACER.ZIP" → "/GAMES/RACER.ZIP": the drive letter and colon go.
    if (file.size() >= 2 && file.at(1) == QLatin1Char(':'))
        file = file.mid(2);
    Q_UNUSED(root);
#else
    // A root of "/" is skipped because stripping it would leave nothing. The added '/' keeps root
    // "/mnt/cd" from matching "/mnt/cdrom/X", while "/mnt/cd/GAMES/R.ZIP" becomes "/GAMES/R.ZIP".
    if (!root.isEmpty() && root != QLatin1String("/")) {
        if (file == root)
            file = QStringLiteral("/");
        else if (file.startsWith(root + QLatin1Char('/')))
            file = file.mid(root.size());
    }
#endif
    if (!file.startsWith(QLatin1Char('/')))
        file.prepend(QLatin1Char('/'));
    file.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return file;
}

QString toFile(const QString &mediumPath, const QString &root)
{
    QString rel = mediumPath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Every leading separator goes, so "\\GAMES" and "GAMES" both join the root as "GAMES", and
    // the root gets exactly one '/' added.
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    QString base = QDir::fromNativeSeparators(root);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QDir::toNativeSeparators(base + rel);
}

QString fileName(const QString &path)
{
    // cut stays -1 when there is no separator, so mid(0) returns the whole path. For
    // "A:\GAMES\R.ZIP" the last cut is 8, which gives "R.ZIP".
    qsizetype cut = -1;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            cut = i;
    }
    return path.mid(cut + 1);
}

QString withoutFirstFolder(const QString &path)
{
    // The first and the last character are not looked at: a leading back-slash is the root,
    // a trailing one ends a folder name.
    for (qsizetype k = 1; k + 1 < path.size(); ++k) {
        // The result keeps its back-slash. A lone "\GAMES\" has its only back-slash at the last
        // position, which is never examined, so it comes back unchanged.
        if (path.at(k) == QLatin1Char('\\'))
            return path.mid(k);
    }
    return path;
}

} // namespace zolix::MediumPath
