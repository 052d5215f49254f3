// Windows-1252 conversion of catalogue cells, and the check for text a catalogue cannot hold.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <optional>

namespace zolix {

class TextCodec
{
    Q_DECLARE_TR_FUNCTIONS(zolix::TextCodec)

public:
    // Every byte 0..255 decodes to one character and encodes back to the same byte.
    static QString fromCp1252(QByteArrayView bytes);
    // Characters 1252 cannot hold are not silently replaced: check with firstRefused() first.
    static QByteArray toCp1252(const QString &text, bool *ok = nullptr);

    // The first character of text that cannot be stored in a catalogue cell: one outside
    // Windows-1252, or the field terminator (byte 200, the letter È). Empty when all is fine.
    static std::optional<QChar> firstRefused(const QString &text);

    // A user-facing message naming the character and the field, or an empty string.
    static QString refusalMessage(const QString &text, const QString &fieldName);

    static constexpr unsigned char FieldTerminator = 200;
};

} // namespace zolix
