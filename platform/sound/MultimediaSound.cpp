// The sound module: Sound over QSoundEffect, in a library of its own that QtSound loads when music
// first plays, so that the programs start on PCs without sound libraries.
#include "platform/Sound.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Qt's sample cache reads a file on a thread of its own, and tearing the cache down while that
// thread is still reading deadlocks the two: a program that ends as its music starts (the user
// closes the window at once) would never exit. The effect is let go only once the file is read.
constexpr int LongestLoadMs = 5000;

class MultimediaSound : public zolix::platform::Sound
{
public:
    ~MultimediaSound() override
    {
        if (!m_effect)
            return;
        m_effect->stop();
        if (m_effect->status() == QSoundEffect::Loading) {
            QEventLoop loop;
            QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, &loop, [this, &loop] {
                if (m_effect->status() != QSoundEffect::Loading)
                    loop.quit();
            });
            QTimer::singleShot(LongestLoadMs, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (m_effect->status() == QSoundEffect::Loading)
            (void)m_effect.release(); // still reading: leaving it alone is the only safe end
    }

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
