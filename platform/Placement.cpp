/*
 * Centres a window on its screen's available area once, marking it with a dynamic property.
 */
#include "Placement.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace zolix::platform {

void centreOnFirstShow(QWidget *window)
{
    static const char Placed[] = "zolixPlaced";
    if (window->property(Placed).toBool())
        return;
    window->setProperty(Placed, true);
    if (const QScreen *screen = window->screen()) {
        // Centring the frame rather than the client area keeps the title bar in the reckoning.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace zolix::platform
