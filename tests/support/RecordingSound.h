// A Sound double for tests: records what would have played.
#pragma once

#include "platform/Sound.h"

#include <QList>

namespace zolix::test {

class RecordingSound : public platform::Sound
{
public:
    struct Play {
        QString path;
        bool loop;
    };

    const QList<Play> &plays() const { return m_plays; }
    int stopCount() const { return m_stops; }
    // Whether the last play has not been stopped since.
    bool isPlaying() const { return m_playing; }

    void play(const QString &path, bool loop) override
    {
        m_plays.append({path, loop});
        m_playing = true;
    }
    void stop() override
    {
        ++m_stops;
        m_playing = false;
    }

private:
    QList<Play> m_plays;
    int m_stops = 0;
    bool m_playing = false;
};

} // namespace zolix::test
