// The Programs interface over QProcess.
#pragma once

#include "platform/Programs.h"

namespace zolix::platform {

// Waits in a local event loop while an application-wide event filter swallows user input
// (mouse, keys, wheel, touch, window close). Unlike disabling the windows this leaves them
// looking as they did, and unlike QEventLoop::ExcludeUserInputEvents it drops the input
// instead of delivering it once the program ends, so a click made meanwhile cannot start a
// second installation.
class QtPrograms : public Programs
{
public:
    Status runAndWait(const QString &exe, const QString &workingDir) override;
    Status startDetached(const QString &program, const QStringList &arguments, const QString &workingDir) override;

    // The exit code of the last program that ran to its end (-1 when it crashed or none ran).
    int lastExitCode() const { return m_lastExitCode; }

private:
    int m_lastExitCode = -1;
};

} // namespace zolix::platform
