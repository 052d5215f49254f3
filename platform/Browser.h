// Opening a web address or mail address in the user's browser or mail program.
#pragma once

#include <QUrl>

namespace zolix::platform {

class Browser
{
public:
    virtual ~Browser() = default;

    // Returns whether the address could be handed on; nothing is shown when it could not.
    virtual bool open(const QUrl &url) = 0;
};

} // namespace zolix::platform
