// zolcat's sub-commands register themselves here; main() parses their command lines and dispatches by name.
#pragma once

#include "catalogue/Status.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace zolix::zolcat {

// Exit codes every command keeps: 0 success, 1 bad input (one line on stderr), 2 usage.
// unpack: 3 when the archive was read to its end but entries were refused.
enum Exit { Ok = 0, BadInput = 1, Usage = 2, EntriesRefused = 3 };

// One sub-command. declare() gives the parser the command's description, options and
// positional arguments; main() answers --help and --version from them and refuses unknown
// options, so run() sees a parsed command line. run() returns Usage for a wrong number of
// arguments, and main() then prints the command's usage line.
struct Command {
    const char *name;
    const char *summary; // one line for the list of commands in `zolcat --help`
    void (*declare)(QCommandLineParser &parser);
    int (*run)(const QCommandLineParser &parser);
};

bool registerCommand(const Command &command);

QTextStream &out();
QTextStream &err();

// Prints "zolcat: <message>" on stderr and returns BadInput.
int fail(const QString &message);
// The same for a failure of the core: its message.
int fail(const Status &status);

// Whether standard error is a terminal, where a progress line that rewrites itself is read by
// a person rather than stored by a script.
bool stderrIsTerminal();

} // namespace zolix::zolcat

#define ZOLCAT_COMMAND(name, summary, declare, run)                                                                    \
    static const bool zolcat_registered_##run = ::zolix::zolcat::registerCommand(                                      \
        ::zolix::zolcat::Command{name, summary, declare, run})
