// Starting a program: waiting for it to end, or leaving it to run on its own.
#pragma once

#include "catalogue/Status.h"

#include <QString>
#include <QStringList>

namespace zolix::platform {

class Programs
{
public:
    virtual ~Programs() = default;

    // Starts exe without arguments in workingDir (the current folder when empty) and returns
    // when it has ended, however long that takes. While it runs the windows keep painting but
    // take no input. Fails when the program could not be started, with the system's text as
    // the message; succeeds once it has run, whatever its exit code.
    virtual Status runAndWait(const QString &exe, const QString &workingDir) = 0;

    // Starts program with arguments in workingDir and returns at once, the way a desktop starts
    // what the user opened: the program lives on by itself, even after ours ends. Fails when it
    // could not be started, with the system's text as the message.
    virtual Status startDetached(const QString &program, const QStringList &arguments, const QString &workingDir) = 0;
};

} // namespace zolix::platform
