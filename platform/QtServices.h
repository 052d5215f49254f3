// The Qt implementations of all platform services, owned together for a program's main.
#pragma once

#include "platform/QtBrowser.h"
#include "platform/QtDialogs.h"
#include "platform/QtPrograms.h"
#include "platform/QtSound.h"
#include "platform/QtVolumes.h"
#include "platform/Services.h"

namespace zolix::platform {

class QtServices
{
public:
    QtServices() = default;
    QtServices(const QtServices &) = delete;
    QtServices &operator=(const QtServices &) = delete;

    Services services() { return {m_dialogs, m_volumes, m_programs, m_sound, m_browser}; }
    operator Services() { return services(); }

private:
    QtDialogs m_dialogs;
    QtVolumes m_volumes;
    QtPrograms m_programs;
    QtSound m_sound;
    QtBrowser m_browser;
};

} // namespace zolix::platform
