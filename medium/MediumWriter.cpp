/*
 * Writes files and folders below one chosen folder, taking paths relative to it with '/'. On
 * Windows, each call works by path through QDir and QFile. Elsewhere the constructor opens the
 * folder once, and each call walks down from that descriptor one component at a time without
 * following links. A link found where a folder belongs is removed and recorded in m_replaced.
 * Files go to a uniquely named part file, which is then renamed onto the name, so a link there is
 * replaced rather than written through. Failures come back as WriteFailed statuses naming the
 * native path and the cause, and m_opened keeps a failure from the constructor.
 */
#include "medium/MediumWriter.h"

#include "catalogue/CopiaFile.h"
#include "catalogue/Status.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifndef Q_OS_WIN
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zolix::medium {

QString MediumWriter::shown(const QString &relative) const
{
    return QDir::toNativeSeparators(QDir(m_folder).filePath(relative));
}

Status MediumWriter::fail(const QString &relative, const QString &cause) const
{
    return {ErrorKind::WriteFailed, tr("Cannot write %1: %2").arg(shown(relative), cause)};
}

// When the top folder cannot be made, the whole source is listed once and nothing else is tried.
// Past that point each entry is tried on its own, and only files that were copied add their size
// to the total.
qint64 MediumWriter::copyFolder(const QString &source, const QString &relative, QStringList &notCopied)
{
    qint64 total = 0;
    if (!makeFolder(relative).ok()) {
        notCopied << QDir::toNativeSeparators(source);
        return 0;
    }
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = relative + QLatin1Char('/') + from.relativeFilePath(info.filePath());
        if ((info.isDir() ? makeFolder(target) : copyFile(info.filePath(), target)).ok()) {
            if (!info.isDir())
                total += info.size();
        } else {
            notCopied << QDir::toNativeSeparators(info.filePath());
        }
    }
    return total;
}

#ifdef Q_OS_WIN

// Links are rare on Windows media and need rights to make: the plain file calls do.
MediumWriter::MediumWriter(const QString &folder)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    // On Windows the folder is checked but not held open; each later call goes by path again.
    if (!QFileInfo(m_folder).isDir())
        m_opened = Status(ErrorKind::NotFound, zolix::systemCause(ENOENT));
}

MediumWriter::~MediumWriter() = default;

Status MediumWriter::makeFolder(const QString &relative)
{
    // mkpath tells no cause, so every failure here is reported as EACCES.
    return QDir(m_folder).mkpath(relative) ? Status() : fail(relative, zolix::systemCause(EACCES));
}

Status MediumWriter::writeFile(const QString &relative, const QByteArray &bytes, bool)
{
    const QString path = QDir(m_folder).filePath(relative);
    // If the parent cannot be made, that shows up as the error of the open below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // The write succeeds only when the open, the full write, the flush and the close all go
    // through.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return {};
    }
    return fail(relative, file.errorString());
}

Status MediumWriter::copyFile(const QString &source, const QString &relative)
{
    const QString path = QDir(m_folder).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    const Status copied = CopiaFile(source, path);
    return copied.ok() ? Status() : fail(relative, copied.message());
}

Status MediumWriter::remove(const QString &relative)
{
    const QString path = QDir(m_folder).filePath(relative);
    const QFileInfo info(path);
    // A link is removed itself, a folder is removed with its contents, and a name that does not
    // exist counts as removed.
    bool removed = true;
    if (info.isSymLink())
        removed = QFile::remove(path);
    else if (info.isDir())
        removed = QDir(path).removeRecursively();
    else
        removed = !info.exists() || QFile::remove(path);
    return removed ? Status() : fail(relative, zolix::systemCause(EACCES));
}

#else

namespace {

// A name for the part file, unique within this process; the pid keeps two builders apart.
QByteArray partName()
{
    // The counter is atomic, so threads get distinct names: the first two in process 1234 are
    // ".zolix-part-1234-0" and ".zolix-part-1234-1".
    static std::atomic<unsigned> counter{0};
    return ".zolix-part-" + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(counter++);
}

} // namespace

MediumWriter::MediumWriter(const QString &folder)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    // The folder the user chose is opened as it is named, a link included: what lies below is
    // never followed.
    m_fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        const int cause = errno;
        m_opened = Status(cause == ENOENT ? ErrorKind::NotFound : ErrorKind::WriteFailed, zolix::systemCause(cause));
    }
}

MediumWriter::~MediumWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Returns a descriptor of the leaf's parent, which the caller must close, or -1 with *failure set.
// Empty parts are skipped, so "A//B/c" walks A, then B, with leaf "c". If A is a link, it is
// unlinked and recorded as "A", then made anew as a folder.
int MediumWriter::parentOf(const QString &relative, QString *leaf, Status *failure)
{
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || m_fd < 0) {
        *failure = fail(relative, zolix::systemCause(EINVAL));
        return -1;
    }
    *leaf = parts.takeLast();
    // Works on a duplicate, so the loop can close fd at each step without ever closing m_fd.
    int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    QString walked;
    for (const QString &part : parts) {
        walked += (walked.isEmpty() ? QString() : QStringLiteral("/")) + part;
        const QByteArray name = QFile::encodeName(part);
        int child = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0 && (errno == ELOOP || errno == ENOTDIR)) {
            // A link (or a file) where a folder belongs: a link goes, a file is the user's.
            struct stat st {};
            if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
                && ::unlinkat(fd, name.constData(), 0) == 0) {
                m_replaced << walked;
                // Setting errno to ENOENT makes the next step create a real folder where the link
                // stood.
                errno = ENOENT;
            } else {
                errno = ENOTDIR;
            }
        }
        if (child < 0 && errno == ENOENT && ::mkdirat(fd, name.constData(), 0755) == 0)
            child = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) {
            const int error = errno;
            ::close(fd);
            *failure = fail(walked, zolix::systemCause(error));
            return -1;
        }
        ::close(fd);
        fd = child;
    }
    return fd;
}

Status MediumWriter::makeFolder(const QString &relative)
{
    QString leaf;
    Status failure;
    // The dummy leaf "x" makes every component of relative a folder to walk or create. "x" itself
    // is never made.
    const int fd = parentOf(relative + QStringLiteral("/x"), &leaf, &failure);
    if (fd < 0)
        return failure;
    ::close(fd);
    return {};
}

// Writes all of data to fd; 0, or the errno of the failure.
static int writeAll(int fd, const char *data, qint64 size)
{
    // Loops over short writes and retries on EINTR. A write that returns 0 is reported as EIO,
    // which keeps the loop from spinning.
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

// Takes ownership of dirFd and always closes it. A folder standing at the name fails with EISDIR,
// while a link there is recorded and then replaced by the rename. On any failure, the part file is
// unlinked if it was made.
Status MediumWriter::settle(int dirFd, const QByteArray &part, const QByteArray &leaf, bool partMade, int error,
                            const QString &relative)
{
    if (error == 0) {
        struct stat st {};
        if (::fstatat(dirFd, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(st.st_mode))
                error = EISDIR;
            else if (S_ISLNK(st.st_mode))
                m_replaced << relative;
        }
    }
    // The rename puts the file in place of a link standing at the name, never behind it.
    if (error == 0 && ::renameat(dirFd, part.constData(), dirFd, leaf.constData()) != 0)
        error = errno;
    if (error != 0 && partMade)
        ::unlinkat(dirFd, part.constData(), 0);
    ::close(dirFd);
    return error == 0 ? Status() : fail(relative, zolix::systemCause(error));
}

Status MediumWriter::writeFile(const QString &relative, const QByteArray &bytes, bool executable)
{
    QString leafName;
    Status failure;
    const int dirFd = parentOf(relative, &leafName, &failure);
    if (dirFd < 0)
        return failure;
    const QByteArray leaf = QFile::encodeName(leafName);
    const QByteArray part = partName();
    const mode_t mode = executable ? 0755 : 0644;
    int error = 0;
    // O_EXCL with a unique name means the part file is always new and never opened through an
    // existing link.
    const int fd = ::openat(dirFd, part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        error = errno;
    } else {
        error = writeAll(fd, bytes.constData(), bytes.size());
        // The bits on the part file itself: a path would be followed.
        if (error == 0 && ::fchmod(fd, mode) != 0)
            error = errno;
        // A failed close counts as a write failure, unless an earlier error is already held.
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    return settle(dirFd, part, leaf, fd >= 0, error, relative);
}

Status MediumWriter::copyFile(const QString &source, const QString &relative)
{
    QFile in(source);
    struct stat from {};
    // The source is opened before the target's parent is walked, so an unreadable source creates
    // no folders.
    if (!in.open(QIODevice::ReadOnly) || ::fstat(in.handle(), &from) != 0)
        return fail(relative, in.errorString());
    QString leafName;
    Status failure;
    const int dirFd = parentOf(relative, &leafName, &failure);
    if (dirFd < 0)
        return failure;
    const QByteArray leaf = QFile::encodeName(leafName);
    const QByteArray part = partName();
    // Keeps the source's execute bits on top of 0644, so a source with mode 0750 gives 0754.
    const mode_t mode = 0644 | (from.st_mode & 0111);
    int error = 0;
    const int fd = ::openat(dirFd, part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        error = errno;
    } else {
        QByteArray block(61440, Qt::Uninitialized);
        for (;;) {
            const qint64 got = in.read(block.data(), block.size());
            if (got < 0) {
                error = EIO;
                break;
            }
            if (got == 0)
                break;
            error = writeAll(fd, block.constData(), got);
            if (error != 0)
                break;
        }
        // The source's access and modification times are carried onto the copy.
        const struct timespec times[2] = {from.st_atim, from.st_mtim};
        if (error == 0 && (::fchmod(fd, mode) != 0 || ::futimens(fd, times) != 0))
            error = errno;
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    return settle(dirFd, part, leaf, fd >= 0, error, relative);
}

// Removes a name without following it: a link or file is unlinked, and a folder is emptied
// depth-first and then removed. A name that is already gone counts as removed.
Status MediumWriter::removeAt(int dirFd, const QByteArray &name, const QString &relative)
{
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Status() : fail(relative, zolix::systemCause(errno));
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(dirFd, name.constData(), 0) == 0 ? Status() : fail(relative, zolix::systemCause(errno));
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(relative, zolix::systemCause(errno));
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return fail(relative, zolix::systemCause(error));
    }
    // All names are gathered before any removal, so the listing is never read while it is
    // changing.
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray child(entry->d_name);
        if (child != "." && child != "..")
            names << child;
    }
    // Every child is tried; the first failure is the one told.
    Status first;
    for (const QByteArray &child : names) {
        // ::dirfd borrows the stream's descriptor, which closedir then closes together with the
        // stream.
        const Status removed = removeAt(::dirfd(dir), child, relative + QLatin1Char('/') + QFile::decodeName(child));
        if (first.ok())
            first = removed;
    }
    ::closedir(dir);
    if (!first.ok())
        return first;
    return ::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) == 0 ? Status()
                                                                  : fail(relative, zolix::systemCause(errno));
}

Status MediumWriter::remove(const QString &relative)
{
    QString leafName;
    Status failure;
    const int dirFd = parentOf(relative, &leafName, &failure);
    if (dirFd < 0)
        return failure;
    const QByteArray leaf = QFile::encodeName(leafName);
    struct stat st {};
    // A link at the name is recorded as replaced, since removeAt unlinks the link and leaves its
    // target alone.
    if (::fstatat(dirFd, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        m_replaced << relative;
    const Status removed = removeAt(dirFd, leaf, relative);
    ::close(dirFd);
    return removed;
}

#endif

} // namespace zolix::medium
