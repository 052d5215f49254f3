#include "catalogue/TextCodec.h"

namespace zolix {

namespace {

// Windows-1252 is Latin-1 except for the 32 bytes 0x80..0x9F. The five bytes it leaves undefined
// stand for the C1 controls of the same number, so that every byte comes back as it was. The table
// is our own because Qt knows this encoding only through ICU, which a Windows build of Qt lacks.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

// The byte for one character, or -1 when Windows-1252 has none.
int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// Windows-1252 agrees with ASCII below 128. Most cells are plain ASCII, and making a converter
// per cell cost more than the rest of reading a catalogue's text.
bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString TextCodec::fromCp1252(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *to++ = QChar(u >= 0x80 && u < 0xA0 ? HighControls[u - 0x80] : char16_t(u));
    }
    return out;
}

QByteArray TextCodec::toCp1252(const QString &text, bool *ok)
{
    if (isAscii(text)) {
        if (ok)
            *ok = true;
        return text.toLatin1();
    }
    // A character 1252 lacks becomes '?', as a converter would make it; ok says it happened.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *to = out.data();
    bool all = true;
    for (QChar c : text) {
        const int b = cp1252Byte(c.unicode());
        all = all && b >= 0;
        *to++ = b >= 0 ? char(b) : '?';
    }
    if (ok)
        *ok = all;
    return out;
}

std::optional<QChar> TextCodec::firstRefused(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 128)
            continue;
        // Surrogate pairs can never be 1252; name the first half.
        bool ok = false;
        const QByteArray b = toCp1252(QString(c), &ok);
        if (!ok || b.size() != 1 || static_cast<unsigned char>(b.at(0)) == FieldTerminator)
            return c;
    }
    return std::nullopt;
}

QString TextCodec::refusalMessage(const QString &text, const QString &fieldName)
{
    const auto c = firstRefused(text);
    if (!c)
        return {};
    return tr("The field \"%1\" holds the character \"%2\" (U+%3), which a catalogue cannot store.")
        .arg(fieldName, QString(*c), QString::number(c->unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace zolix
