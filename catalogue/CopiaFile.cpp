#include "CopiaFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace zolix {

bool CopiaFile(const QString &source, const QString &dest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(dest);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr qint64 Block = 61440;
    QByteArray buf(Block, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buf.data(), Block);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (out.write(buf.constData(), got) != got)
            return false;
    }
    if (!out.flush())
        return false;
    const QDateTime modified = QFileInfo(in).lastModified();
    out.setFileTime(modified, QFileDevice::FileModificationTime);
#ifndef Q_OS_WIN
    // A program stays a program: the launcher and the shell copied onto a medium, and a run
    // file copied into the user's folder, must start from there. Only the execute bits are
    // carried over, so a copy of a file on a read-only medium is still writable.
    const QFileDevice::Permissions execute =
        in.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    if (execute)
        out.setPermissions(out.permissions() | execute);
#endif
    out.close();
    return out.error() == QFileDevice::NoError;
}

} // namespace zolix
