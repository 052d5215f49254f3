#include "QtSound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace zolix::platform {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const QString &path, bool loop)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    m_effect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
    // Plays as soon as the file is loaded; a file it cannot decode just stays silent.
    m_effect->play();
}

void QtSound::stop()
{
    if (m_effect)
        m_effect->stop();
}

} // namespace zolix::platform
