// zolcat's sub-commands register themselves here; main() dispatches by name.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace zolix::zolcat {

// Exit codes every command keeps: 0 success, 1 bad input (one line on stderr), 2 usage.
// unpack: 3 when the archive was read to its end but entries were refused.
enum Exit { Ok = 0, BadInput = 1, Usage = 2, EntriesRefused = 3 };

using CommandFn = int (*)(const QStringList &args);

bool registerCommand(const char *name, const char *usage, CommandFn fn);

QTextStream &out();
QTextStream &err();

// Prints "zolcat: <message>" on stderr and returns BadInput.
int fail(const QString &message);

} // namespace zolix::zolcat

#define ZOLCAT_COMMAND(name, usage, fn)                                                                                \
    static const bool zolcat_registered_##fn = ::zolix::zolcat::registerCommand(name, usage, fn)
