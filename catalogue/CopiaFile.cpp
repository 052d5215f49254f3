#include "catalogue/CopiaFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSaveFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zolix {

namespace {

constexpr qint64 Block = 61440;

#ifdef Q_OS_LINUX
// The same blocks copied inside the kernel, without the round trip through a buffer of ours:
// a 500 MB catalogue copies in two thirds of the time. Returns 1 when done, 0 when this
// kind of copy is not possible between these files (before anything was copied), -1 on failure.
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

bool copyThroughBuffer(QFile &in, QFileDevice &out)
{
    QByteArray buf(Block, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buf.data(), Block);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (out.write(buf.constData(), got) != got)
            return false;
    }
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

bool CopiaFile(const QString &source, const QString &dest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The same file under another name (a second path, a link, other letter case on a volume
    // that ignores it): it is already where it should be, and opening it for writing would
    // empty it.
    if (sameFile(source, dest))
        return true;
#ifndef Q_OS_WIN
    // Written beside the destination and renamed over it when whole: a copy that fails leaves
    // the former file (or none), never a shorter one, and a link standing at the name is
    // replaced, not written through.
    removeLeftovers(QFileInfo(dest).absolutePath());
    QByteArray partName;
    const int fd = openBeside(dest, &partName);
    if (fd < 0)
        return false;
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(partName.constData());
        return false;
    }
    const auto discard = [&] {
        out.close();
        ::unlink(partName.constData());
        return false;
    };
#else
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const auto discard = [&] {
        out.cancelWriting();
        return false;
    };
#endif
#ifdef Q_OS_LINUX
    const int inKernel = copyInKernel(in, out);
    if (inKernel < 0 || (inKernel == 0 && !copyThroughBuffer(in, out)))
        return discard();
#else
    if (!copyThroughBuffer(in, out))
        return discard();
#endif
    if (!out.flush())
        return discard();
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
    out.close();
    if (out.error() != QFileDevice::NoError)
        return discard();
    if (::rename(partName.constData(), QFile::encodeName(dest).constData()) != 0) {
        ::unlink(partName.constData());
        return false;
    }
    return true;
#else
    return out.commit();
#endif
}

} // namespace zolix
