#include "catalogue/FileCrypt.h"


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

} // namespace zolix
