/*
 * Checks archive entry names and link targets as text, before they reach the disk, and escapes
 * names for display. safeEntryPath and linkTargetInside share withSlashes and
 * startsWithDriveLetter, so both treat '\' as a separator and refuse the same absolute forms.
 * printable works alone, on any text.
 */
#include "install/EntryPath.h"

#include <QCoreApplication>
#include <QStringList>

namespace zolix::install {

namespace {

class EntryPathText
{
    Q_DECLARE_TR_FUNCTIONS(zolix::install::EntryPath)
};

bool startsWithDriveLetter(const QString &text)
{
    // Only an ASCII letter before ':' counts, so "C:x" is refused while a non-ASCII letter
    // followed by ':' passes as an ordinary name.
    return text.size() >= 2 && text.at(1) == u':' && text.at(0).isLetter() && text.at(0).unicode() < 128;
}

QString withSlashes(const QString &text)
{
    QString result = text;
    result.replace(u'\\', u'/');
    return result;
}

} // namespace

Result<QString> safeEntryPath(const QString &name)
{
    const auto refuse = [](const QString &why) { return Result<QString>(ErrorKind::Refused, why); };
    if (name.isEmpty())
        return refuse(EntryPathText::tr("the name is empty"));
    const QString path = withSlashes(name);
    if (path.startsWith(u'/'))
        return refuse(EntryPathText::tr("absolute path"));
    if (startsWithDriveLetter(path))
        return refuse(EntryPathText::tr("drive letter"));
    QStringList kept;
    // Example: "a\./b//c" becomes "a/./b//c", splits into a, ., b, c, and comes back as "a/b/c";
    // "./" leaves no part and gives an empty path.
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return refuse(EntryPathText::tr("refers to a parent folder (..)"));
        if (part != u".")
            kept.append(part);
    }
    return kept.join(u'/');
}

Result<QString> linkTargetInside(const QString &relativePath, const QString &target)
{
    const auto refuse = [](const QString &why) { return Result<QString>(ErrorKind::Refused, why); };
    const QString path = withSlashes(target);
    if (path.isEmpty())
        return refuse(EntryPathText::tr("the link target is empty"));
    if (path.startsWith(u'/') || startsWithDriveLetter(path))
        return refuse(EntryPathText::tr("the link points to an absolute path"));
    // The target is read from the folder that holds the link.
    QStringList position = relativePath.split(u'/', Qt::SkipEmptyParts);
    // For "a/b/l" the link's folder is [a, b]; a link with no folder starts from an empty list,
    // the destination itself.
    if (!position.isEmpty())
        position.removeLast();
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            // Link "a/l" to "../../x": the first ".." takes [a] to [], and the second finds
            // nothing to remove and is refused; "../x" would end at [x] and pass.
            if (position.isEmpty())
                return refuse(EntryPathText::tr("the link leads outside the destination"));
            position.removeLast();
        } else {
            position.append(part);
        }
    }
    // The target's text is returned, not the resolved position, with its "." and ".." parts kept.
    return path;
}

QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7f && u < 0xa0);
        const bool layout = u == 0x2028 || u == 0x2029 || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069)
            || u == 0x200e || u == 0x200f || u == 0x061c;
        // Controls get two zero-padded hex digits, enough for the whole range up to 0x9f; layout
        // marks get four.
        if (control)
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (layout)
            shown += QStringLiteral("\\u{%1}").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace zolix::install
