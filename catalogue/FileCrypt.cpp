#include "catalogue/FileCrypt.h"

#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace zolix {

quint8 KeyByte(QByteArrayView password)
{
    unsigned sum = 0;
    for (qsizetype i = 0; i < password.size(); ++i)
        sum += static_cast<unsigned char>(password[i]) * unsigned(i + 1);
    return quint8(sum & 0xFF);
}

void xorBytes(char *data, qsizetype size, quint8 key)
{
    if (key == 0)
        return;
    // Blocks of 64 bytes with a fixed-length inner loop: compilers turn it into vector
    // instructions at -O2, several times faster than one byte or one word at a time.
    auto *p = reinterpret_cast<unsigned char *>(data);
    qsizetype i = 0;
    for (; i + 64 <= size; i += 64) {
        for (int j = 0; j < 64; ++j)
            p[i + j] ^= key;
    }
    for (; i < size; ++i)
        p[i] ^= key;
}

namespace {
struct CursorGuard {
    bool active = false;
    CursorGuard()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            active = true;
        }
    }
    ~CursorGuard()
    {
        if (active)
            QGuiApplication::restoreOverrideCursor();
    }
};
} // namespace

bool TFileCrypt::ProcessFile()
{
    m_error.clear();
    if (Password.isEmpty()) {
        m_error = tr("Cannot process file without a password.");
        return false;
    }
    if (Filename.isEmpty()) {
        m_error = tr("The filename must be supplied.");
        return false;
    }
    if (!QFileInfo::exists(Filename)) {
        m_error = tr("%1 does not exist.").arg(Filename);
        return false;
    }
    const quint8 key = KeyByte(Password);

    QDateTime modified;
    if (Retaindate)
        modified = QFileInfo(Filename).lastModified();

    QFile file(Filename);
    // Unbuffered: each block is read, and written back, with one call of exactly its size.
    // Through Qt's buffer every 10240-byte block read 16384 bytes that the seek then dropped.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        m_error = tr("Cannot open %1: %2").arg(Filename, file.errorString());
        return false;
    }
    CursorGuard cursor;
    const qint64 size = file.size();
    qint64 pos = 0;
    QByteArray buffer(BlockSize, Qt::Uninitialized);
    while (pos < size) {
        const qint64 len = qMin(BlockSize, size - pos);
        const qint64 got = file.read(buffer.data(), len);
        if (got != len) {
            m_error = tr("Read error: %1").arg(file.errorString());
            return false;
        }
        xorBytes(buffer.data(), got, key);
        if (!file.seek(pos)) {
            m_error = tr("Seek error: %1").arg(file.errorString());
            return false;
        }
        if (file.write(buffer.constData(), got) != got) {
            m_error = tr("error: %1").arg(file.errorString());
            return false;
        }
        pos += got;
    }
    if (!file.flush()) {
        m_error = tr("error: %1").arg(file.errorString());
        return false;
    }
    file.close();
    if (Retaindate && modified.isValid()) {
        QFile again(Filename);
        if (again.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            again.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    return true;
}

} // namespace zolix
