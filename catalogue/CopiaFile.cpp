#include "catalogue/CopiaFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSaveFile>

#include <cerrno>

#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zolix {

namespace {

constexpr qint64 Block = 61440;

// How the data copy ended: which side failed, and the system's error number then.
struct Copied {
    enum Failure { None, Reading, Writing } failure = None;
    int error = 0;
};

#ifdef Q_OS_LINUX
// The same blocks copied inside the kernel, without the round trip through a buffer of ours:
// a 500 MB catalogue copies in two thirds of the time. Returns 1 when done, 0 when this
// kind of copy is not possible between these files (before anything was copied), -1 on failure
// with errno set.
int copyInKernel(QFile &in, QFileDevice &out)
{
    bool first = true;
    for (;;) {
        const ssize_t got = copy_file_range(in.handle(), nullptr, out.handle(), nullptr, Block, 0);
        if (got == 0)
            return 1;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Other file systems, old kernels, special files: the plain copy takes over.
            if (first
                && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF
                    || errno == EPERM))
                return 0;
            return -1;
        }
        first = false;
    }
}
#endif

Copied copyThroughBuffer(QFile &in, QFileDevice &out)
{
    QByteArray buf(Block, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 got = in.read(buf.data(), Block);
        if (got < 0)
            return {Copied::Reading, errno};
        if (got == 0)
            return {};
        errno = 0;
        if (out.write(buf.constData(), got) != got)
            return {Copied::Writing, errno};
    }
}

Copied copyData(QFile &in, QFileDevice &out)
{
#ifdef Q_OS_LINUX
    const int inKernel = copyInKernel(in, out);
    if (inKernel > 0)
        return {};
    if (inKernel < 0) {
        // copy_file_range does not say which side failed: only a read error is the source's.
        const int error = errno;
        return {error == EIO || error == EISDIR ? Copied::Reading : Copied::Writing, error};
    }
#endif
    return copyThroughBuffer(in, out);
}

// The cause of a failed copy in words the user understands: the system's error when there is
// one, otherwise what the file device says.
QString copyCause(int error, const QFileDevice &file)
{
    if (error != 0)
        return systemCause(error);
    const QString said = file.errorString();
    return said.isEmpty() ? systemCause(EIO) : said;
}

QString copyCause(int error)
{
    return systemCause(error != 0 ? error : EIO);
}

#ifndef Q_OS_WIN
const QLatin1StringView CopyMark(".zolix-copy-");

// A part file ".NAME.zolix-copy-PID-N" whose process is gone: a copy killed half-way left it.
bool isLeftover(const QString &name)
{
    const qsizetype mark = name.lastIndexOf(CopyMark);
    if (!name.startsWith(u'.') || mark < 1)
        return false;
    const QStringList numbers = name.mid(mark + CopyMark.size()).split(u'-');
    bool pidOk = false;
    bool attemptOk = false;
    const qint64 pid = numbers.size() == 2 ? numbers.at(0).toLongLong(&pidOk) : 0;
    if (numbers.size() == 2)
        numbers.at(1).toInt(&attemptOk);
    if (!pidOk || !attemptOk || pid <= 0 || pid == qint64(::getpid()))
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Removes what killed copies left in folder (files only, never through a link).
void removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*.zolix-copy-*")},
                                            QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (isLeftover(name))
            ::unlink(QFile::encodeName(dir.filePath(name)).constData());
    }
}

// The descriptor of a new hidden file beside dest, and its name; -1 when none can be made.
int openBeside(const QString &dest, QByteArray *name)
{
    const QString folder = QFileInfo(dest).absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = QFile::encodeName(folder
                                  + QStringLiteral("/.%1.zolix-copy-%2-%3")
                                        .arg(QFileInfo(dest).fileName())
                                        .arg(qint64(::getpid()))
                                        .arg(attempt));
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
#endif

} // namespace

bool sameFile(const QString &a, const QString &b)
{
#ifndef Q_OS_WIN
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
#else
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

Status CopiaFile(const QString &source, const QString &dest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        const int cause = errno;
        if (!QFileInfo::exists(source))
            return {ErrorKind::NotFound, copyCause(ENOENT)};
        return {ErrorKind::ReadFailed, copyCause(cause, in)};
    }
    // The same file under another name (a second path, a link, other letter case on a volume
    // that ignores it): it is already where it should be, and opening it for writing would
    // empty it.
    if (sameFile(source, dest))
        return {};
    errno = 0;
#ifndef Q_OS_WIN
    // Written beside the destination and renamed over it when whole: a copy that fails leaves
    // the former file (or none), never a shorter one, and a link standing at the name is
    // replaced, not written through.
    removeLeftovers(QFileInfo(dest).absolutePath());
    QByteArray partName;
    const int fd = openBeside(dest, &partName);
    if (fd < 0)
        return {ErrorKind::WriteFailed, copyCause(errno)};
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        const int cause = errno;
        ::close(fd);
        ::unlink(partName.constData());
        return {ErrorKind::WriteFailed, copyCause(cause, out)};
    }
    const auto discard = [&](ErrorKind kind, int cause, const QFileDevice &failed) {
        const Status status(kind, copyCause(cause, failed));
        out.close();
        ::unlink(partName.constData());
        return status;
    };
#else
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        return {ErrorKind::WriteFailed, copyCause(errno, out)};
    const auto discard = [&](ErrorKind kind, int cause, const QFileDevice &failed) {
        const Status status(kind, copyCause(cause, failed));
        out.cancelWriting();
        return status;
    };
#endif
    const Copied copied = copyData(in, out);
    if (copied.failure != Copied::None)
        return discard(copied.failure == Copied::Reading ? ErrorKind::ReadFailed : ErrorKind::WriteFailed,
                       copied.error, copied.failure == Copied::Reading ? static_cast<QFileDevice &>(in) : out);
    if (!out.flush())
        return discard(ErrorKind::WriteFailed, errno, out);
    const QDateTime modified = QFileInfo(in).lastModified();
    out.setFileTime(modified, QFileDevice::FileModificationTime);
#ifndef Q_OS_WIN
    // A program stays a program: the launcher and the shell copied onto a medium, and a run
    // file copied into the user's folder, must start from there. Only the execute bits are
    // carried over, so a copy of a file on a read-only medium is still writable.
    struct stat from;
    struct stat made;
    if (::fstat(in.handle(), &from) == 0 && (from.st_mode & 0111) && ::fstat(out.handle(), &made) == 0)
        ::fchmod(out.handle(), (made.st_mode & 07777) | (from.st_mode & 0111));
    errno = 0;
    out.close();
    if (out.error() != QFileDevice::NoError)
        return discard(ErrorKind::WriteFailed, errno, out);
    if (::rename(partName.constData(), QFile::encodeName(dest).constData()) != 0) {
        const int cause = errno;
        ::unlink(partName.constData());
        return {ErrorKind::WriteFailed, copyCause(cause)};
    }
    return {};
#else
    if (!out.commit())
        return {ErrorKind::WriteFailed, copyCause(errno, out)};
    return {};
#endif
}

} // namespace zolix
