// Labels whose text may not fit: they end in "…" and offer their whole text as a tool tip.
#pragma once

#include <QString>

class QLabel;

namespace zolix::platform {

// From now on the label shows its text cut at the end with "…" when the text does not fit
// its width, and shows the whole text as a tool tip then. text() stays the whole text.
void elideOverflow(QLabel *label);
// The text as the label shows it.
QString shownText(const QLabel *label);

} // namespace zolix::platform
