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
    out.close();
    return out.error() == QFileDevice::NoError;
}

} // namespace zolix
