// Puts a window in the middle of the screen it is on.
#pragma once

class QWidget;

namespace zolix::platform {

// Centres the window's frame (its bare area before the first show) on the part of its screen
// that windows may use; nothing happens without a screen.
void centreOnScreen(QWidget *window);

// Centres the window the first time it is shown; later shows leave it where it was. Re-centring
// at every show measures the frame, which the window manager reports only while the window is
// mapped, so a dialog would open lower the second time than the first.
void centreOnFirstShow(QWidget *window);

} // namespace zolix::platform
