// The Browser interface over QDesktopServices.
#pragma once

#include "platform/Browser.h"

namespace zolix::platform {

class QtBrowser : public Browser
{
public:
    bool open(const QUrl &url) override;
};

} // namespace zolix::platform
