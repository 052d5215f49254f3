#include "install/Destination.h"

#include "catalogue/Status.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zolix::install {

namespace {

// Working out one link may follow at most this many links in all, each time one is named
// counted, as the kernel does: past it the kernel itself would answer "too many levels of
// links", and links that fan out (each naming the one before several times) cost no more
// than this.
constexpr int MaxLinksFollowed = 40;
// Folder descriptors kept open for the entries that follow; past this many they are closed
// and opened again as needed, so a wide archive never runs out of descriptors.
constexpr int KeptFolders = 256;

const QByteArray PartPrefix = QByteArrayLiteral(".zolix-part-");

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

int openFolderAt(int parentFd, const char *name)
{
    int fd;
    do
        fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The process that wrote a part file named ".zolix-part-PID-N" is gone: the file is a leftover
// of an unpack that was killed.
bool isLeftover(const char *name)
{
    if (std::strncmp(name, PartPrefix.constData(), size_t(PartPrefix.size())) != 0)
        return false;
    const char *digits = name + PartPrefix.size();
    char *end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0)
        return false;
    if (pid == long(::getpid()))
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

Destination::~Destination()
{
    abandonFile();
    for (int fd : std::as_const(m_folders))
        ::close(fd);
    if (m_root >= 0)
        ::close(m_root);
}

Status Destination::open(const QString &root)
{
    m_root = openFolderAt(AT_FDCWD, encoded(root).constData());
    if (m_root < 0) {
        const int cause = errno;
        return {cause == ENOENT ? ErrorKind::NotFound : ErrorKind::WriteFailed, zolix::systemCause(cause)};
    }
    m_partPrefix = PartPrefix + QByteArray::number(qint64(::getpid())) + '-';
    removeLeftovers(m_root);
    return {};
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

void Destination::removeLeftovers(int dirFd)
{
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent *item = ::readdir(dir)) {
        if (isLeftover(item->d_name))
            ::unlinkat(dirFd, item->d_name, 0);
    }
    ::closedir(dir);
}

int Destination::openChild(int parentFd, const QString &parentRelative, const QString &name, bool create,
                           Outcome *outcome)
{
    const QByteArray bytes = encoded(name);
    const QString relative = parentRelative.isEmpty() ? name : parentRelative + u'/' + name;
    int fd = openFolderAt(parentFd, bytes.constData());
    bool made = false;
    if (fd < 0 && errno == ENOENT && create) {
        if (::mkdirat(parentFd, bytes.constData(), relative == m_folderBeingMade ? m_newFolderMode : 0755) == 0
            || errno == EEXIST) {
            made = true;
            fd = openFolderAt(parentFd, bytes.constData());
        }
    }
    if (fd >= 0) {
        // A folder this unpack did not make may hold what an interrupted one left behind.
        if (!made)
            removeLeftovers(fd);
        else if (m_collectMadeFolders)
            m_madeForFile.append(relative);
        return fd;
    }
    const int cause = errno;
    struct stat st;
    if (::fstatat(parentFd, bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            *outcome = refusedAsLink(relative);
            return -1;
        }
        if (!S_ISDIR(st.st_mode)) {
            *outcome = {Outcome::Failed, tr("%1 is a file, not a folder").arg(relative)};
            return -1;
        }
    }
    *outcome = {Outcome::Failed, tr("cannot make the folder %1: %2").arg(relative, zolix::systemCause(cause))};
    return -1;
}

int Destination::folder(const QString &relative, bool create, Outcome *outcome)
{
    if (relative.isEmpty())
        return m_root;
    if (const auto found = m_folders.constFind(relative); found != m_folders.constEnd())
        return *found;
    if (m_pendingTargets.contains(relative)) {
        *outcome = refusedAsLink(relative);
        return -1;
    }
    const QString parent = parentOf(relative);
    const int parentFd = folder(parent, create, outcome);
    if (parentFd < 0)
        return -1;
    const int fd = openChild(parentFd, parent, leafOf(relative), create, outcome);
    if (fd < 0)
        return -1;
    m_folders.insert(relative, fd);
    return fd;
}

void Destination::trimFolders()
{
    if (m_folders.size() < KeptFolders)
        return;
    for (int fd : std::as_const(m_folders))
        ::close(fd);
    m_folders.clear();
}

void Destination::forgetFolders(const QString &relative)
{
    const QString below = relative + u'/';
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (it.key() == relative || it.key().startsWith(below)) {
            ::close(it.value());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

Destination::Outcome Destination::refusedAsLink(const QString &relative) const
{
    return {Outcome::Refused, tr("the folder %1 in its path is a link").arg(relative)};
}

Destination::Outcome Destination::clearName(int dirFd, const QString &relative, const QByteArray &name, bool removeFile)
{
    // What stands at a name may have been a link that others lead through.
    m_resolved.clear();
    struct stat st;
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    if (S_ISDIR(st.st_mode)) {
        if (::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) != 0)
            return {Outcome::Failed, tr("a folder of that name is in the way")};
        forgetFolders(relative);
        return {};
    }
    if (removeFile && ::unlinkat(dirFd, name.constData(), 0) != 0)
        return {Outcome::Failed, zolix::systemCause(errno)};
    return {};
}

Destination::Outcome Destination::makeFolder(const QString &relative, mode_t mode, std::optional<timespec> mtime)
{
    trimFolders();
    Outcome outcome;
    // A folder made now gets the archive's permissions as far as the user's umask allows, and
    // stays open to the files that follow; a folder that was there keeps its own.
    m_newFolderMode = (mode & 0777) | 0700;
    m_folderBeingMade = relative;
    const int fd = folder(relative, true, &outcome);
    m_folderBeingMade.clear();
    if (fd < 0)
        return outcome;
    if (mtime)
        m_folderTimes.append({relative, *mtime});
    return {};
}

std::optional<QString> Destination::linkAt(const QString &relative) const
{
    if (const auto pending = m_pendingTargets.constFind(relative); pending != m_pendingTargets.constEnd())
        return *pending;
    // Every part before the last is a real folder, or missing: the path is read without
    // passing through a link.
    const QByteArray path = encoded(relative);
    struct stat st;
    if (::fstatat(m_root, path.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(m_root, path.constData(), text.data(), size_t(text.size()));
    // A link whose text cannot be read is taken as leading nowhere safe.
    if (length < 0 || length >= text.size())
        return QStringLiteral("/");
    text.truncate(length);
    return QFile::decodeName(text);
}

Destination::Reach Destination::resolve(QStringList *position, const QString &target, int *linksFollowed, int budget)
{
    if (target.startsWith(u'/'))
        return Reach::Outside;
    for (const QString &part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (position->isEmpty())
                return Reach::Outside;
            position->removeLast();
            continue;
        }
        position->append(part);
        const QString here = position->join(u'/');
        const std::optional<QString> linked = linkAt(here);
        if (!linked)
            continue;
        if (++*linksFollowed > budget)
            return Reach::TooManyLinks;
        if (m_stop && m_stop->load())
            return Reach::Stopped;
        position->removeLast();
        auto known = m_resolved.constFind(here);
        if (known == m_resolved.constEnd()) {
            Resolved worked{Reach::Inside, *position, 0};
            worked.reach = resolve(&worked.position, *linked, &worked.links, budget - *linksFollowed);
            // Only answers that do not depend on the budget left are kept.
            if (worked.reach == Reach::TooManyLinks || worked.reach == Reach::Stopped)
                return worked.reach;
            known = m_resolved.insert(here, worked);
        }
        *linksFollowed += known->links;
        if (*linksFollowed > budget)
            return Reach::TooManyLinks;
        if (known->reach != Reach::Inside)
            return known->reach;
        *position = known->position;
    }
    return Reach::Inside;
}

Destination::Outcome Destination::judgeLink(const QString &relative, const QString &target)
{
    QStringList position = relative.split(u'/');
    position.removeLast();
    int links = 0;
    switch (resolve(&position, target, &links, MaxLinksFollowed)) {
    case Reach::Inside: return {};
    case Reach::Outside: return {Outcome::Refused, tr("the link leads outside the destination")};
    case Reach::TooManyLinks:
        return {Outcome::Refused,
                tr("the link leads through more than %1 links (a loop or a fan of links)").arg(MaxLinksFollowed)};
    case Reach::Stopped: return {Outcome::Stopped, QString()};
    }
    return {};
}

Destination::Outcome Destination::makeSymlink(const QString &relative, const QString &target)
{
    trimFolders();
    // The folder that will hold the link is made now, so that nothing leads through a link to it.
    Outcome outcome;
    if (folder(parentOf(relative), true, &outcome) < 0)
        return outcome;
    if (m_pendingTargets.contains(relative))
        return refusedAsLink(relative);
    outcome = judgeLink(relative, target);
    if (!outcome.ok())
        return outcome;
    m_pendingLinks.append({relative, target});
    m_pendingTargets.insert(relative, target);
    m_resolved.clear();
    return {};
}

Destination::Outcome Destination::makeHardlink(const QString &relative, const QString &existing)
{
    trimFolders();
    // A link of this archive is made last: until then the name holds nothing to link to.
    if (m_pendingTargets.contains(existing))
        return {Outcome::Refused, tr("the link names something other than a file")};
    if (m_pendingTargets.contains(relative))
        return refusedAsLink(relative);
    Outcome outcome;
    const int fromFd = folder(parentOf(existing), false, &outcome);
    if (fromFd < 0)
        return outcome.kind == Outcome::Refused ? outcome : Outcome{Outcome::Failed, tr("%1 is missing").arg(existing)};
    const QByteArray fromName = encoded(leafOf(existing));
    struct stat st;
    if (::fstatat(fromFd, fromName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {Outcome::Failed, tr("%1 is missing").arg(existing)};
    // A link to a link would read its target from another folder.
    if (!S_ISREG(st.st_mode))
        return {Outcome::Refused, tr("the link names something other than a file")};
    const int dirFd = folder(parentOf(relative), true, &outcome);
    if (dirFd < 0)
        return outcome;
    const QByteArray name = encoded(leafOf(relative));
    if (::linkat(fromFd, fromName.constData(), dirFd, name.constData(), 0) != 0) {
        if (errno != EEXIST)
            return {Outcome::Failed, zolix::systemCause(errno)};
        outcome = clearName(dirFd, relative, name, true);
        if (!outcome.ok())
            return outcome;
        if (::linkat(fromFd, fromName.constData(), dirFd, name.constData(), 0) != 0)
            return {Outcome::Failed, zolix::systemCause(errno)};
    }
    return {};
}

Destination::Outcome Destination::beginFile(const QString &relative, mode_t mode)
{
    abandonFile();
    trimFolders();
    if (m_pendingTargets.contains(relative))
        return refusedAsLink(relative);
    Outcome outcome;
    // The folders made for this file alone go again if its data never comes whole: a damaged
    // header's made-up name leaves nothing behind.
    m_madeForFile.clear();
    m_collectMadeFolders = true;
    const int dirFd = folder(parentOf(relative), true, &outcome);
    m_collectMadeFolders = false;
    if (dirFd < 0) {
        removeFoldersMadeForFile();
        return outcome;
    }
    m_partName = m_partPrefix + QByteArray::number(++m_partCount);
    const mode_t perm = (mode & 0777) ? (mode & 0777) : 0644;
    int fd;
    do
        fd = ::openat(dirFd, m_partName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, perm);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int cause = errno;
        removeFoldersMadeForFile();
        return {Outcome::Failed, zolix::systemCause(cause)};
    }
    m_fileFd = fd;
    m_fileDirFd = dirFd;
    m_fileRelative = relative;
    m_fileEnd = 0;
    return {};
}

Destination::Outcome Destination::writeFile(const char *data, size_t length, qint64 offset)
{
    while (length > 0) {
        const ssize_t done = ::pwrite(m_fileFd, data, length, off_t(offset));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return {Outcome::Failed, zolix::systemCause(errno)};
        }
        if (done == 0)
            return {Outcome::Failed, zolix::systemCause(ENOSPC)};
        data += done;
        length -= size_t(done);
        offset += done;
    }
    m_fileEnd = std::max(m_fileEnd, offset);
    return {};
}

Destination::Outcome Destination::commitFile(qint64 size, std::optional<timespec> mtime)
{
    // A sparse end holds no data blocks; the file still has its full length.
    if (size > m_fileEnd && ::ftruncate(m_fileFd, off_t(size)) != 0)
        return {Outcome::Failed, zolix::systemCause(errno)};
    if (mtime) {
        const timespec times[2] = {*mtime, *mtime};
        ::futimens(m_fileFd, times);
    }
    const int fd = m_fileFd;
    m_fileFd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int cause = errno;
        ::unlinkat(m_fileDirFd, m_partName.constData(), 0);
        removeFoldersMadeForFile();
        return {Outcome::Failed, zolix::systemCause(cause)};
    }
    const QByteArray name = encoded(leafOf(m_fileRelative));
    m_resolved.clear();
    // The rename replaces a file or a link standing at the name; it never follows the link.
    if (::renameat(m_fileDirFd, m_partName.constData(), m_fileDirFd, name.constData()) != 0) {
        int cause = errno;
        Outcome outcome{Outcome::Failed, zolix::systemCause(cause)};
        if (cause == EISDIR || cause == ENOTEMPTY || cause == EEXIST) {
            outcome = clearName(m_fileDirFd, m_fileRelative, name, false);
            if (outcome.ok() && ::renameat(m_fileDirFd, m_partName.constData(), m_fileDirFd, name.constData()) != 0)
                outcome = {Outcome::Failed, zolix::systemCause(errno)};
        }
        if (!outcome.ok()) {
            ::unlinkat(m_fileDirFd, m_partName.constData(), 0);
            removeFoldersMadeForFile();
            return outcome;
        }
    }
    m_madeForFile.clear();
    return {};
}

void Destination::abandonFile()
{
    if (m_fileFd < 0)
        return;
    ::close(m_fileFd);
    m_fileFd = -1;
    ::unlinkat(m_fileDirFd, m_partName.constData(), 0);
    removeFoldersMadeForFile();
}

void Destination::removeFoldersMadeForFile()
{
    // Deepest first; a folder something else has gone into since stays.
    const QStringList made = std::exchange(m_madeForFile, {});
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        forgetFolders(*it);
        Outcome unused;
        const int parentFd = folder(parentOf(*it), false, &unused);
        if (parentFd < 0 || ::unlinkat(parentFd, encoded(leafOf(*it)).constData(), AT_REMOVEDIR) != 0)
            return;
    }
}

Destination::Finish Destination::finish()
{
    Finish done;
    // The links accepted before a stop are made whatever the stop: judging them again is bounded
    // work, and a stop must not pass for a link that leads outside.
    const std::atomic<bool> *stop = std::exchange(m_stop, nullptr);
    const auto restoreStop = qScopeGuard([this, stop] { m_stop = stop; });
    // Dropping a link changes where others lead: judge again until every one left stands.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (qsizetype i = 0; i < m_pendingLinks.size();) {
            const auto &[relative, target] = m_pendingLinks.at(i);
            const Outcome judged = judgeLink(relative, target);
            if (judged.ok()) {
                ++i;
                continue;
            }
            done.refused.append(tr("%1: %2").arg(relative, judged.cause));
            m_pendingTargets.remove(relative);
            m_pendingLinks.removeAt(i);
            m_resolved.clear();
            dropped = true;
        }
    }
    const QList<QPair<QString, QString>> links = std::exchange(m_pendingLinks, {});
    m_pendingTargets.clear();
    m_resolved.clear();
    for (const auto &[relative, target] : links) {
        trimFolders();
        Outcome outcome;
        const int dirFd = folder(parentOf(relative), false, &outcome);
        if (dirFd < 0) {
            done.failed.append(tr("%1: %2").arg(relative, outcome.cause));
            continue;
        }
        const QByteArray name = encoded(leafOf(relative));
        const QByteArray targetBytes = encoded(target);
        if (::symlinkat(targetBytes.constData(), dirFd, name.constData()) == 0)
            continue;
        if (errno == EEXIST) {
            // What an earlier unpack left at the name is replaced, as a file of the archive would.
            outcome = clearName(dirFd, relative, name, true);
            if (outcome.ok() && ::symlinkat(targetBytes.constData(), dirFd, name.constData()) == 0)
                continue;
            if (outcome.ok())
                outcome = {Outcome::Failed, zolix::systemCause(errno)};
        } else {
            outcome = {Outcome::Failed, zolix::systemCause(errno)};
        }
        done.failed.append(tr("%1: %2").arg(relative, outcome.cause));
    }
    for (const auto &[relative, mtime] : std::as_const(m_folderTimes)) {
        trimFolders();
        Outcome unused;
        const int fd = folder(relative, false, &unused);
        if (fd < 0)
            continue;
        const timespec times[2] = {mtime, mtime};
        ::futimens(fd, times);
    }
    return done;
}

} // namespace zolix::install
