// The unpack destination on Windows, where the POSIX calls relative to a folder descriptor do
// not exist: every folder of an entry's path is looked at before it is used, and a link or a
// junction (a reparse point) on the way is refused, so nothing is written through one. Links
// in archives are not made: on Windows they need rights a user rarely has.
#include "Destination.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>

namespace zolix::install {

namespace {

bool isLinkOrJunction(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

QDateTime timeOf(const timespec &t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

} // namespace

Destination::~Destination()
{
    abandonFile();
}

bool Destination::open(const QString &root, QString *error)
{
    const QFileInfo info(root);
    if (!info.isDir() || isLinkOrJunction(root)) {
        *error = tr("%1 is a file, not a folder").arg(QDir::toNativeSeparators(root));
        return false;
    }
    m_rootPath = QDir::cleanPath(info.absoluteFilePath());
    m_partPrefix = QStringLiteral(".zolix-part-%1-").arg(QCoreApplication::applicationPid()).toUtf8();
    return true;
}

QString Destination::systemCause(int error)
{
    switch (DWORD(error)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return tr("no space left on the disk");
    case ERROR_WRITE_PROTECT: return tr("the disk is read-only");
    case ERROR_ACCESS_DENIED: return tr("permission denied");
    case ERROR_FILENAME_EXCED_RANGE: return tr("the name is longer than this system allows");
    default: return qt_error_string(error);
    }
}

QString Destination::parentOf(const QString &relative)
{
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 ? QString() : relative.left(slash);
}

QString Destination::leafOf(const QString &relative)
{
    return relative.mid(relative.lastIndexOf(u'/') + 1);
}

// Each part of the folder's path is made or entered in turn; a link, a junction or a file on
// the way ends the walk.
bool Destination::ensureFolder(const QString &relative, Outcome *outcome)
{
    QString path = m_rootPath;
    QString walked;
    for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        walked += (walked.isEmpty() ? QString() : QStringLiteral("/")) + part;
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink()) {
            if (isLinkOrJunction(path) || info.isSymLink()) {
                *outcome = {Outcome::Refused, tr("the folder %1 in its path is a link").arg(walked)};
                return false;
            }
            if (!info.isDir()) {
                *outcome = {Outcome::Failed, tr("%1 is a file, not a folder").arg(walked)};
                return false;
            }
            continue;
        }
        if (!CreateDirectoryW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), nullptr)) {
            *outcome = {Outcome::Failed,
                        tr("cannot make the folder %1: %2").arg(walked, systemCause(int(GetLastError())))};
            return false;
        }
    }
    return true;
}

Destination::Outcome Destination::makeFolder(const QString &relative, mode_t, std::optional<timespec> mtime)
{
    Outcome outcome;
    if (!ensureFolder(relative, &outcome))
        return outcome;
    if (mtime)
        m_folderTimes.append({relative, *mtime});
    return outcome;
}

Destination::Outcome Destination::makeSymlink(const QString &, const QString &)
{
    return {Outcome::Refused, tr("the link names something other than a file")};
}

Destination::Outcome Destination::makeHardlink(const QString &relative, const QString &existing)
{
    Outcome outcome;
    if (!ensureFolder(parentOf(existing), &outcome) || !ensureFolder(parentOf(relative), &outcome))
        return outcome;
    const QString from = m_rootPath + u'/' + existing;
    const QFileInfo source(from);
    if (isLinkOrJunction(from) || source.isSymLink())
        return {Outcome::Refused, tr("the link names something other than a file")};
    if (!source.isFile())
        return {Outcome::Failed, tr("%1 is missing").arg(existing)};
    const QString to = m_rootPath + u'/' + relative;
    if (QFileInfo(to).isDir() && !isLinkOrJunction(to))
        return {Outcome::Failed, tr("a folder of that name is in the way")};
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return {Outcome::Failed, systemCause(int(GetLastError()))};
    return outcome;
}

Destination::Outcome Destination::beginFile(const QString &relative, mode_t)
{
    abandonFile();
    Outcome outcome;
    if (!ensureFolder(parentOf(relative), &outcome))
        return outcome;
    const QString target = m_rootPath + u'/' + relative;
    if (QFileInfo(target).isDir() && !isLinkOrJunction(target))
        return {Outcome::Failed, tr("a folder of that name is in the way")};
    m_fileRelative = relative;
    const QString folder = parentOf(target);
    m_file.setFileName(folder + u'/' + QString::fromUtf8(m_partPrefix) + QString::number(++m_partCount));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::NewOnly))
        return {Outcome::Failed, m_file.errorString()};
    m_fileEnd = 0;
    return outcome;
}

Destination::Outcome Destination::writeFile(const char *data, size_t length, qint64 offset)
{
    if (!m_file.isOpen())
        return {Outcome::Failed, tr("%1 is missing").arg(m_fileRelative)};
    if (offset != m_file.pos() && !m_file.seek(offset))
        return {Outcome::Failed, m_file.errorString()};
    if (m_file.write(data, qint64(length)) != qint64(length))
        return {Outcome::Failed, m_file.errorString()};
    m_fileEnd = std::max(m_fileEnd, offset + qint64(length));
    return {};
}

Destination::Outcome Destination::commitFile(qint64 size, std::optional<timespec> mtime)
{
    if (!m_file.isOpen())
        return {Outcome::Failed, tr("%1 is missing").arg(m_fileRelative)};
    if (size > m_fileEnd && !m_file.resize(size)) {
        const Outcome failed{Outcome::Failed, m_file.errorString()};
        abandonFile();
        return failed;
    }
    if (mtime)
        m_file.setFileTime(timeOf(*mtime), QFileDevice::FileModificationTime);
    m_file.close();
    const QString part = m_file.fileName();
    const QString target = m_rootPath + u'/' + m_fileRelative;
    const std::wstring from = QDir::toNativeSeparators(part).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    // Replaces a file or a link of that name (never what a link leads to) only now, whole.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const Outcome failed{Outcome::Failed, systemCause(int(GetLastError()))};
        QFile::remove(part);
        return failed;
    }
    m_fileRelative.clear();
    return {};
}

void Destination::abandonFile()
{
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
    m_fileRelative.clear();
}

QStringList Destination::finish()
{
    // Deepest first, so that setting a folder's time is not undone by its children.
    for (qsizetype i = m_folderTimes.size() - 1; i >= 0; --i) {
        QFile folder(m_rootPath + u'/' + m_folderTimes.at(i).first);
        if (!isLinkOrJunction(folder.fileName()) && folder.open(QIODevice::ReadOnly))
            folder.setFileTime(timeOf(m_folderTimes.at(i).second), QFileDevice::FileModificationTime);
    }
    return {};
}

} // namespace zolix::install
