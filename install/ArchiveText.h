// Text helpers for work through libarchive: the UTF-8 locale its name conversions need, and its errors as one line.
#pragma once

#include <QString>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <locale.h>
#endif

struct archive;

namespace zolix::install {

// libarchive converts entry names through the C library's locale: under the plain C locale a
// non-ASCII name cannot be converted (a read skips the entry, a Joliet name is lost). While
// this lives, only this thread's LC_CTYPE is UTF-8; the rest of the program is left alone.
class Utf8LocaleScope
{
public:
    Utf8LocaleScope();
    ~Utf8LocaleScope();
    Q_DISABLE_COPY_MOVE(Utf8LocaleScope)

private:
#ifndef Q_OS_WIN
    locale_t m_previous = nullptr;
#endif
};

// A message made to fit one line of a terminal or a label: line breaks (\n and \r) become
// spaces, and the ends are trimmed.
QString oneLine(QString text);

// libarchive's last error on a, on one line ("unknown error" when it gives none).
QString archiveError(archive *a);

} // namespace zolix::install
