#include "install/ArchiveText.h"

#include <QCoreApplication>

#include <archive.h>

namespace zolix::install {

#ifndef Q_OS_WIN
namespace {
// Made once and kept: a locale in use by a thread must not be freed.
locale_t utf8Locale()
{
    static const locale_t locale = [] {
        for (const char *name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t made = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr)))
                return made;
        }
        return locale_t(nullptr);
    }();
    return locale;
}
} // namespace
#endif

Utf8LocaleScope::Utf8LocaleScope()
{
#ifndef Q_OS_WIN
    if (locale_t utf8 = utf8Locale())
        m_previous = uselocale(utf8);
#endif
}

Utf8LocaleScope::~Utf8LocaleScope()
{
#ifndef Q_OS_WIN
    if (m_previous)
        uselocale(m_previous);
#endif
}

QString oneLine(QString text)
{
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text.trimmed();
}

QString archiveError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? oneLine(QString::fromLocal8Bit(text))
                : QCoreApplication::translate("zolix::install::Extractor", "unknown error");
}

} // namespace zolix::install
