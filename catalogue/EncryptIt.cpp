/*
 * A reversible byte scrambler: both directions XOR each byte with the high byte of a 16-bit key,
 * then advance the key with the scrambled byte. Decrypt therefore rebuilds Encrypt's key sequence
 * from its own input.
 */
#include "catalogue/EncryptIt.h"

namespace zolix::EncryptIt {

namespace {
constexpr quint16 Multiplier = 40503;
constexpr quint16 Increment = 12289;

quint16 advance(quint16 key, unsigned char scrambled)
{
    // The quint16 cast wraps the result to 16 bits.
    return quint16((quint32(key) + scrambled) * Multiplier + Increment);
}
} // namespace

QByteArray Encrypt(QByteArrayView text, quint16 seed)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    quint16 key = seed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i] ^ char(key >> 8));
        out[i] = char(c);
        key = advance(key, c);
    }
    return out;
}

QByteArray Decrypt(QByteArrayView text, quint16 seed)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    quint16 key = seed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The key advances with the scrambled input byte, just as Encrypt advances it with its
        // scrambled output byte.
        const auto c = static_cast<unsigned char>(text[i]);
        out[i] = char(c ^ (key >> 8));
        key = advance(key, c);
    }
    return out;
}

} // namespace zolix::EncryptIt
