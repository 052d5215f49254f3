// The Sound interface over the sound module (QSoundEffect), loaded when music first plays.
#pragma once

#include "platform/Sound.h"

#include <QString>

#include <memory>

class QLibrary;

namespace zolix::platform {

class QtSound : public Sound
{
public:
    // modulePath names the sound module without its prefix and suffix; empty for the one that
    // ships beside the program.
    explicit QtSound(QString modulePath = QString());
    ~QtSound() override;

    void play(const QString &path, bool loop) override;
    void stop() override;

    // Whether the module is loaded: only after a play, and only where the PC has what it needs.
    bool loaded() const { return m_sound != nullptr; }
    // Why sound stays off (the module or a library it needs is missing); empty otherwise.
    QString errorString() const { return m_error; }

    // The module shipped with the programs: in lib/ beside the program (a medium's runtime), or
    // beside the program itself (the build and the installed programs).
    static QString defaultModulePath();

private:
    bool load();

    QString m_modulePath;
    bool m_tried = false;
    QString m_error;
    std::unique_ptr<QLibrary> m_library;
    // Declared after the library, so it is gone before the library could be.
    std::unique_ptr<Sound> m_sound;
};

} // namespace zolix::platform
