// The command line of the window programs, answered before any window exists: --help and --version.
#pragma once

#include <QCommandLineParser>
#include <QString>

#include <functional>
#include <optional>

namespace zolix::platform {

// Reads the program's arguments before the application object is made, so that --help and
// --version work without a display. declare() adds the program's description and positional
// arguments; Qt's own window options (-platform, -style, ...) are accepted silently and left
// to the application. Returns the exit code when the program ends at once (0 after the help
// or the version on standard output, 2 after a usage error on standard error), or nothing
// when it goes on to open its windows.
std::optional<int> answerCommandLine(int argc, char **argv, const QString &program, const QString &version,
                                     const std::function<void(QCommandLineParser &parser)> &declare);

} // namespace zolix::platform
