// The Qt implementations of all platform services, owned together for a program's main.
#pragma once

#include "platform/QtBrowser.h"
#include "platform/QtDialogs.h"
#include "platform/QtPrograms.h"
#include "platform/QtVolumes.h"
#include "platform/Services.h"

#ifdef Q_OS_WIN
#include "platform/WinSound.h"
#else
#include "platform/QtSound.h"
#endif

namespace zolix::platform {

// Owns one Qt implementation of each platform service. Copying is deleted because the Services it
// hands out refer to these members, so a copy's Services would still point into the original.
class QtServices
{
public:
    QtServices() = default;
    QtServices(const QtServices &) = delete;
    QtServices &operator=(const QtServices &) = delete;

    // Each call builds references to the members, good only while this object lives; the
    // conversion operator lets a QtServices be passed wherever a Services is expected.
    Services services() { return {m_dialogs, m_volumes, m_programs, m_sound, m_browser}; }
    operator Services() { return services(); }

private:
    QtDialogs m_dialogs;
    QtVolumes m_volumes;
    QtPrograms m_programs;
#ifdef Q_OS_WIN
    WinSound m_sound;
#else
    QtSound m_sound;
#endif
    QtBrowser m_browser;
};

} // namespace zolix::platform
