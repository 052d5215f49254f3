// TFileCrypt: enciphers or deciphers one file in place with the key byte of a password.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace zolix {

// The 8-bit sum of each character code times its 1-based position.
quint8 KeyByte(QByteArrayView password);
// XOR of every byte with the key: the same call enciphers and deciphers.
void xorBytes(char *data, qsizetype size, quint8 key);

class TFileCrypt
{
    Q_DECLARE_TR_FUNCTIONS(zolix::TFileCrypt)

public:
    QByteArray Password;
    QString Filename;
    bool Retaindate = false;

    static constexpr qint64 BlockSize = 10240;

    // Processes Filename in place, block by block, in constant memory. Returns false with
    // errorString() set to the message the user must see; nothing is shown from here.
    bool ProcessFile();
    QString errorString() const { return m_error; }

private:
    QString m_error;
};

} // namespace zolix
