// The menu's font: Arial's widths on every PC, from the runtime's own sans font where needed.
#pragma once

#include <QString>

namespace zolix::shell {

// The family the PC gives for "Arial", when its letters are as wide as Arial's (Arial itself, or
// a free face made to Arial's metrics); empty when the PC would give a wider or narrower face.
QString arialMetricFamily();

// The menu's windows are laid out for Arial: where the PC has no face with its widths, the font
// files in fontsFolder (a face made to them) are loaded and stand in for Arial. Returns the
// family that "Arial" now gives; empty when neither the PC nor fontsFolder has a fitting face.
QString useArialMetrics(const QString &fontsFolder);

} // namespace zolix::shell
