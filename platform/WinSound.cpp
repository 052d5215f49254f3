#include "platform/WinSound.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <mmsystem.h>

namespace zolix::platform {

WinSound::~WinSound()
{
    stop();
}

void WinSound::play(const QString &path, bool loop)
{
    stop();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Asynchronous, and silent (no system beep instead) when the file is no WAV it can play.
    DWORD flags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;
    if (loop)
        flags |= SND_LOOP;
    PlaySoundW(reinterpret_cast<LPCWSTR>(file.utf16()), nullptr, flags);
}

void WinSound::stop()
{
    PlaySoundW(nullptr, nullptr, 0);
}

} // namespace zolix::platform
