// One test double of each platform service, convertible to the Services a window takes.
#pragma once

#include "FixedVolumes.h"
#include "RecordingBrowser.h"
#include "RecordingPrograms.h"
#include "RecordingSound.h"
#include "ScriptedDialogs.h"
#include "Services.h"

namespace zolix::test {

struct TestServices {
    TestServices() = default;
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    ScriptedDialogs dialogs;
    FixedVolumes volumes;
    RecordingPrograms programs;
    RecordingSound sound;
    RecordingBrowser browser;

    platform::Services services() { return {dialogs, volumes, programs, sound, browser}; }
    operator platform::Services() { return services(); }
};

} // namespace zolix::test
