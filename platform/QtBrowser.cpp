#include "QtBrowser.h"

#include <QDesktopServices>

namespace zolix::platform {

bool QtBrowser::open(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace zolix::platform
