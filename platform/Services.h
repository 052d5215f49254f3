// One of each platform service, handed to a main window as a single object.
#pragma once

#include "platform/Browser.h"
#include "platform/Dialogs.h"
#include "platform/Programs.h"
#include "platform/Sound.h"
#include "platform/Volumes.h"

namespace zolix::platform {

// References only: whoever builds the Services (main, or a test) owns the services and
// keeps them alive as long as the windows that use them.
struct Services {
    Dialogs &dialogs;
    Volumes &volumes;
    Programs &programs;
    Sound &sound;
    Browser &browser;
};

} // namespace zolix::platform
