/*
 * Centres a window on the part of its screen that windows may use, and, for the first show, does
 * so once per window by marking it with a dynamic property.
 */
#include "platform/widgets/Centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zolix::platform {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is moved rather than the client area, so title bar and borders count toward the
    // centre.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centreOnFirstShow(QWidget *window)
{
    // The property stays on the widget, so every later call returns at once.
    static const char Placed[] = "zolixPlaced";
    if (window->property(Placed).toBool())
        return;
    window->setProperty(Placed, true);
    centreOnScreen(window);
}

} // namespace zolix::platform
