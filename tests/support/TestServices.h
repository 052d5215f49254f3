// One test double of each platform service, convertible to the Services a window takes.
#pragma once

#include "tests/support/FixedVolumes.h"
#include "tests/support/RecordingBrowser.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/ScriptedDialogs.h"
#include "platform/Services.h"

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
