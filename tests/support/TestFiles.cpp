/*
 * Reads, writes and lists files for tests. treeOf describes each item by its own kind and uses
 * linkText to report a link's target as stored rather than resolved.
 */
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zolix::test {

namespace {

// What a link holds, as written: QFileInfo offers only the target made absolute.
QString linkText(const QString &path)
{
#ifdef Q_OS_UNIX
    char buffer[4096];
    // readlink does not end the text with a zero, so only the returned length is used; a failure
    // gives an empty target.
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(length)));
#else
    return QFile::symLinkTarget(path);
#endif
}

} // namespace

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure, just like a failed open.
    const bool written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    if (!written)
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, f.errorString())), __FILE__, __LINE__);
    return written;
}

QStringList treeOf(const QString &dir)
{
    QStringList lines;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(dir).relativeFilePath(info.filePath());
        // Links are checked before folders because isDir follows a link, which would list a link
        // to a folder as a folder.
        if (info.isSymLink())
            lines << QStringLiteral("l %1 -> %2").arg(relative, linkText(info.filePath()));
        else if (info.isDir())
            lines << QStringLiteral("d %1").arg(relative);
        else
            lines << QStringLiteral("f %1 %2").arg(relative).arg(info.size());
    }
    // Sorting makes the list independent of the order the file system returns; paths sort as text,
    // so "d a" comes before "d a/b".
    lines.sort();
    return lines;
}

} // namespace zolix::test
