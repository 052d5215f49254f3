// A window's title as the window system shows it: Qt's "[*]" becomes "*" while the window is
// marked modified and disappears otherwise.
#pragma once

#include <QWidget>

namespace zolix::test {

inline QString shownTitle(const QWidget *window)
{
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace zolix::test
