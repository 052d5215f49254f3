// The text scrambler that keeps the programs' fixed secrets out of plain sight.
#pragma once

#include <QByteArray>

namespace zolix::EncryptIt {

// Each output byte is the input byte XOR the high byte of a running 16-bit key; the key then
// advances by the scrambled byte, so Decrypt(Encrypt(t, s), s) == t.
QByteArray Encrypt(QByteArrayView text, quint16 seed);
QByteArray Decrypt(QByteArrayView text, quint16 seed);

} // namespace zolix::EncryptIt
