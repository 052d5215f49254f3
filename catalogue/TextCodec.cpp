#include "catalogue/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace zolix {

namespace {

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
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray TextCodec::toCp1252(const QString &text, bool *ok)
{
    if (isAscii(text)) {
        if (ok)
            *ok = true;
        return text.toLatin1();
    }
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray out = encoder.encode(text);
    if (ok)
        *ok = !encoder.hasError();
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
