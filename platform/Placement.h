// Where dialogs appear: centred on their screen the first time, where they were after that.
#pragma once

class QWidget;

namespace zolix::platform {

// Centres the window on its screen the first time it is shown; later shows leave it where it
// was. Re-centring at every show measures the frame, which the window manager reports only
// while the window is mapped, so the dialog would open lower the second time than the first.
void centreOnFirstShow(QWidget *window);

} // namespace zolix::platform
