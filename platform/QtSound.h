// The Sound interface over QSoundEffect.
#pragma once

#include "Sound.h"

#include <memory>

class QSoundEffect;

namespace zolix::platform {

class QtSound : public Sound
{
public:
    QtSound();
    ~QtSound() override;

    void play(const QString &path, bool loop) override;
    void stop() override;

private:
    // Made on the first play: a program that plays nothing never opens the audio device.
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace zolix::platform
