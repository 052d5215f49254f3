// The Sound interface over the Windows sound call PlaySoundW (no Qt Multimedia on Windows).
#pragma once

#include "platform/Sound.h"

namespace zolix::platform {

class WinSound : public Sound
{
public:
    WinSound() = default;
    WinSound(const WinSound &) = delete;
    WinSound &operator=(const WinSound &) = delete;
    ~WinSound() override;

    void play(const QString &path, bool loop) override;
    void stop() override;
};

} // namespace zolix::platform
