// The unpack destination on Windows, where the POSIX calls relative to a folder descriptor do
// not exist: every folder of an entry's path is looked at before it is used, and a link or a
// junction (a reparse point) on the way is refused, so nothing is written through one. Links
// in archives are not made, since on Windows they need rights a user rarely has: a link to a
// file of the same archive becomes a copy of that file instead.
#include "install/Destination.h"

#include "install/EntryPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <windows.h>

namespace zolix::install {

namespace {

bool isLinkOrJunction(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

QDateTime timeOf(const timespec &t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

const QLatin1StringView PartPrefix(".zolix-part-");

// As many links in a row as a link may lead through, as on the other systems.
constexpr int MaxLinksFollowed = 40;

// The cause of a failed Windows call (GetLastError), in the words zolix::systemCause gives the
// same failures elsewhere.
QString windowsCause(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return zolix::systemCause(ENOSPC);
    case ERROR_WRITE_PROTECT: return zolix::systemCause(EROFS);
    case ERROR_ACCESS_DENIED: return zolix::systemCause(EACCES);
    case ERROR_FILENAME_EXCED_RANGE: return zolix::systemCause(ENAMETOOLONG);
    default: return qt_error_string(int(error));
    }
}

// The process that wrote a part file named ".zolix-part-PID-N" is gone: the file is a leftover
// of an unpack that was killed.
bool isLeftover(const QString &name)
{
    if (!name.startsWith(PartPrefix))
        return false;
    const qsizetype dash = name.indexOf(u'-', PartPrefix.size());
    bool ok = false;
    const qint64 pid = name.mid(PartPrefix.size(), dash - PartPrefix.size()).toLongLong(&ok);
    if (dash < 0 || !ok || pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no process has that id
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

} // namespace

Destination::~Destination()
{
    abandonFile();
}

Status Destination::open(const QString &root)
{
    const QFileInfo info(root);
    if (!info.exists())
        return {ErrorKind::NotFound, zolix::systemCause(ENOENT)};
    if (!info.isDir() || isLinkOrJunction(root))
        return {ErrorKind::WriteFailed, tr("%1 is a file, not a folder").arg(QDir::toNativeSeparators(root))};
    m_rootPath = QDir::cleanPath(info.absoluteFilePath());
    m_partPrefix = QStringLiteral("%1%2-").arg(PartPrefix).arg(QCoreApplication::applicationPid()).toUtf8();
    removeLeftovers(m_rootPath);
    return {};
}

void Destination::removeLeftovers(const QString &path)
{
    const QStringList names = QDir(path).entryList({PartPrefix + QLatin1Char('*')},
                                                   QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (isLeftover(name))
            DeleteFileW(native(path + u'/' + name).c_str());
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
            // A folder this unpack did not make may hold what an interrupted one left behind.
            if (!m_entered.contains(walked)) {
                m_entered.insert(walked);
                removeLeftovers(path);
            }
            continue;
        }
        if (!CreateDirectoryW(native(path).c_str(), nullptr)) {
            *outcome = {Outcome::Failed, tr("cannot make the folder %1: %2").arg(walked, windowsCause(GetLastError()))};
            return false;
        }
        m_entered.insert(walked);
        if (m_collectMadeFolders)
            m_madeForFile.append(walked);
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

Destination::Outcome Destination::makeSymlink(const QString &relative, const QString &target)
{
    // Where the link leads, worked out from its own folder by its words alone: nothing on
    // the disk is followed, and the copy is made by finish() once every file is there.
    const Result<QString> words = linkTargetInside(relative, target);
    if (!words)
        return {Outcome::Refused, words.message()};
    const QString from = parentOf(relative);
    m_linkCopies.append({relative, QDir::cleanPath(from.isEmpty() ? *words : from + u'/' + *words)});
    return {};
}

Destination::Outcome Destination::copyForLink(const QString &relative, QString source,
                                              const QHash<QString, QString> &links)
{
    // A link to a link leads on, as far as the other systems would follow.
    for (int followed = 0; links.contains(source); ++followed) {
        if (followed == MaxLinksFollowed)
            return {Outcome::Refused,
                    tr("the link leads through more than %1 links (a loop or a fan of links)").arg(MaxLinksFollowed)};
        source = links.value(source);
    }
    // Only what this destination holds, reached through real folders.
    QString walked = m_rootPath;
    for (const QString &part : source.split(u'/')) {
        walked += u'/' + part;
        if (isLinkOrJunction(walked))
            return {Outcome::Refused, tr("the link names something other than a file")};
    }
    if (!QFileInfo(walked).isFile())
        return {Outcome::Refused, tr("the link names something other than a file")};
    Outcome outcome;
    if (!ensureFolder(parentOf(relative), &outcome))
        return outcome;
    const QString to = m_rootPath + u'/' + relative;
    const DWORD there = GetFileAttributesW(native(to).c_str());
    if (there != INVALID_FILE_ATTRIBUTES) {
        if (there & FILE_ATTRIBUTE_DIRECTORY)
            return {Outcome::Failed, tr("a folder of that name is in the way")};
        // A file, or a link to one: the link itself goes, never what it leads to.
        if (!DeleteFileW(native(to).c_str()))
            return {Outcome::Failed, windowsCause(GetLastError())};
    }
    if (!CopyFileW(native(walked).c_str(), native(to).c_str(), TRUE))
        return {Outcome::Failed, windowsCause(GetLastError())};
    return outcome;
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
        return {Outcome::Failed, windowsCause(GetLastError())};
    return outcome;
}

Destination::Outcome Destination::beginFile(const QString &relative, mode_t)
{
    abandonFile();
    Outcome outcome;
    // The folders made for this file alone go again if its data never comes whole: a damaged
    // header's made-up name leaves nothing behind.
    m_madeForFile.clear();
    m_collectMadeFolders = true;
    const bool folderThere = ensureFolder(parentOf(relative), &outcome);
    m_collectMadeFolders = false;
    if (!folderThere) {
        removeFoldersMadeForFile();
        return outcome;
    }
    const QString target = m_rootPath + u'/' + relative;
    if (QFileInfo(target).isDir() && !isLinkOrJunction(target)) {
        removeFoldersMadeForFile();
        return {Outcome::Failed, tr("a folder of that name is in the way")};
    }
    m_fileRelative = relative;
    const QString folder = parentOf(target);
    m_file.setFileName(folder + u'/' + QString::fromUtf8(m_partPrefix) + QString::number(++m_partCount));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::NewOnly)) {
        const Outcome failed{Outcome::Failed, m_file.errorString()};
        m_fileRelative.clear();
        removeFoldersMadeForFile();
        return failed;
    }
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
    // Replaces a file or a link of that name (never what a link leads to) only now, whole.
    if (!MoveFileExW(native(part).c_str(), native(target).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const Outcome failed{Outcome::Failed, windowsCause(GetLastError())};
        QFile::remove(part);
        m_fileRelative.clear();
        removeFoldersMadeForFile();
        return failed;
    }
    m_fileRelative.clear();
    m_madeForFile.clear();
    return {};
}

void Destination::abandonFile()
{
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
        removeFoldersMadeForFile();
    }
    m_fileRelative.clear();
}

void Destination::removeFoldersMadeForFile()
{
    // Deepest first; a folder something else has gone into since stays.
    const QStringList made = std::exchange(m_madeForFile, {});
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        if (!RemoveDirectoryW(native(m_rootPath + u'/' + *it).c_str()))
            return;
        m_entered.remove(*it);
    }
}

Destination::Finish Destination::finish()
{
    Finish finished;
    QHash<QString, QString> links;
    for (const auto &[relative, leads] : std::as_const(m_linkCopies))
        links.insert(relative, leads);
    for (const auto &[relative, leads] : std::as_const(m_linkCopies)) {
        if (m_stop && m_stop->load())
            break;
        const Outcome outcome = copyForLink(relative, leads, links);
        if (outcome.kind == Outcome::Refused)
            finished.refused << QStringLiteral("%1: %2").arg(relative, outcome.cause);
        else if (outcome.kind == Outcome::Failed)
            finished.failed << QStringLiteral("%1: %2").arg(relative, outcome.cause);
    }
    m_linkCopies.clear();

    // Deepest first, so that setting a folder's time is not undone by its children. A folder
    // opens only with backup semantics; a link or junction standing there now is not followed.
    for (qsizetype i = m_folderTimes.size() - 1; i >= 0; --i) {
        const QString path = m_rootPath + u'/' + m_folderTimes.at(i).first;
        if (isLinkOrJunction(path))
            continue;
        HANDLE folder = CreateFileW(native(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (folder == INVALID_HANDLE_VALUE)
            continue;
        // 100-nanosecond steps since 1601.
        const timespec &t = m_folderTimes.at(i).second;
        const quint64 ticks = (quint64(t.tv_sec) + 11644473600ULL) * 10000000ULL + quint64(t.tv_nsec) / 100;
        FILETIME time;
        time.dwLowDateTime = DWORD(ticks & 0xFFFFFFFFu);
        time.dwHighDateTime = DWORD(ticks >> 32);
        SetFileTime(folder, nullptr, nullptr, &time);
        CloseHandle(folder);
    }
    return finished;
}

} // namespace zolix::install
