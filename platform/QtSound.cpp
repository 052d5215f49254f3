#include "platform/QtSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace zolix::platform {

namespace {
Q_LOGGING_CATEGORY(lcSound, "zolix.sound")
const char ModuleName[] = "zolix_sound";
} // namespace

QtSound::QtSound(QString modulePath)
    : m_modulePath(std::move(modulePath))
{}

QtSound::~QtSound() = default;

QString QtSound::defaultModulePath()
{
    const QDir here(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(ModuleName);
    const QStringList lib = QDir(here.filePath(QStringLiteral("lib")))
                                .entryList({QStringLiteral("*") + name + QStringLiteral(".*")}, QDir::Files);
    return lib.isEmpty() ? here.filePath(name) : here.filePath(QStringLiteral("lib/") + name);
}

bool QtSound::load()
{
    if (m_tried)
        return m_sound != nullptr;
    m_tried = true;
    // Qt Multimedia and the PC's sound server libraries come in with the module, when the
    // first music plays: the window never waits for them, and a PC without them stays silent.
    m_library = std::make_unique<QLibrary>(m_modulePath.isEmpty() ? defaultModulePath() : m_modulePath);
    using Create = Sound *(*)();
    const auto create = m_library->load() ? reinterpret_cast<Create>(m_library->resolve("zolix_sound_create"))
                                          : nullptr;
    if (!create) {
        m_error = m_library->errorString();
        qCWarning(lcSound, "No sound: %s", qUtf8Printable(m_error));
        return false;
    }
    m_sound.reset(create());
    return m_sound != nullptr;
}

void QtSound::play(const QString &path, bool loop)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (load())
        m_sound->play(path, loop);
}

void QtSound::stop()
{
    if (m_sound)
        m_sound->stop();
}

} // namespace zolix::platform
