// The catalogue cipher: the key byte of a password, and the XOR that enciphers and deciphers.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace zolix {

// The 8-bit sum of each character code times its 1-based position.
quint8 KeyByte(QByteArrayView password);
// XOR of every byte with the key: the same call enciphers and deciphers.
void xorBytes(char *data, qsizetype size, quint8 key);

} // namespace zolix
