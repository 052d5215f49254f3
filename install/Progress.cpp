#include "install/Progress.h"

#include <algorithm>

namespace zolix::install {

int percentFor(qint64 position, qint64 maximum)
{
    if (maximum <= 0)
        return 0;
    position = std::clamp<qint64>(position, 0, maximum);
    // Integer arithmetic keeps the half-way cases exact (12.5 must round to 12).
    const qint64 scaled = position * 100;
    qint64 quotient = scaled / maximum;
    const qint64 twiceRemainder = (scaled % maximum) * 2;
    if (twiceRemainder > maximum || (twiceRemainder == maximum && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

} // namespace zolix::install
