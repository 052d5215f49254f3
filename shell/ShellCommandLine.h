// What ZOLIXShell says of its command line in --help: its description and arguments.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>

namespace zolix::shell {

class ShellCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(zolix::shell::ShellCommandLine)

public:
    static void declare(QCommandLineParser &parser);
};

} // namespace zolix::shell
