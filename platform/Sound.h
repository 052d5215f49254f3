// Background WAV playback.
#pragma once

#include <QString>

namespace zolix::platform {

class Sound
{
public:
    virtual ~Sound() = default;

    // Plays the WAV file once, or over and over when loop is true, replacing what plays.
    // A file that cannot be played is silently ignored.
    virtual void play(const QString &path, bool loop) = 0;
    virtual void stop() = 0;
};

} // namespace zolix::platform
