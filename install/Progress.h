// The percentage the install progress dialog shows for a bar position.
#pragma once

#include <QtGlobal>

namespace zolix::install {

// Bytes the ZIP progress counts for every block report.
inline constexpr qint64 ZipBlockBytes = 32768;

// Holds position within 0..maximum the way a progress bar does (so the figure never
// passes 100), then gives position / maximum * 100 rounded to the nearest whole number,
// halves to the even one. A maximum of 0 (an archive whose entries are all empty) has
// no meaningful ratio; it gives 0, which is what the dialog shows before any work.
int percentFor(qint64 position, qint64 maximum);

} // namespace zolix::install
