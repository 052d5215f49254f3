// Puts a window in the middle of the screen it is on.
#pragma once

class QWidget;

namespace zolix::platform {

// Centres the window's frame (its bare area before the first show) on the part of its screen
// that windows may use; nothing happens without a screen.
void centreOnScreen(QWidget *window);

} // namespace zolix::platform
