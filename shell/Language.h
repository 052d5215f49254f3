// The shell's interface language on its command line: the "ita" argument.
#pragma once

#include <QStringList>

namespace zolix::shell {

// True when the first argument (after the program's name) reads "ITA" in any letter case;
// further arguments never count. Pass QCoreApplication::arguments().mid(1).
bool CheckItaliano(const QStringList &arguments);

} // namespace zolix::shell
