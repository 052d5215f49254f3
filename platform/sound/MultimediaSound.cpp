// The sound module: Sound over QSoundEffect, in a library of its own that QtSound loads when music
// first plays, so that the programs start on PCs without sound libraries.
#include "platform/Sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {

class MultimediaSound : public zolix::platform::Sound
{
public:
    void play(const QString &path, bool loop) override
    {
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        m_effect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
        // Plays as soon as the file is loaded; a file it cannot decode just stays silent.
        m_effect->play();
    }
    void stop() override
    {
        if (m_effect)
            m_effect->stop();
    }

private:
    // Made on the first play: a program that plays nothing never opens the audio device.
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT zolix::platform::Sound *zolix_sound_create()
{
    return new MultimediaSound;
}
