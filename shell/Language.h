// The shell's interface language: the "ita" argument and the Italian translator.
#pragma once

#include <QStringList>

namespace zolix::shell {

// True when the first argument (after the program's name) reads "ITA" in any letter case;
// further arguments never count. Pass QCoreApplication::arguments().mid(1).
bool CheckItaliano(const QStringList &arguments);

class ShellLanguage
{
public:
    // Installs the Italian translator (built into the program) when italian is true and it is
    // not installed yet, or removes it when italian is false. Installing it makes Qt send a
    // LanguageChange to every widget. Returns false when the translation could not be loaded.
    static bool select(bool italian);
    static bool isItalian();
};

} // namespace zolix::shell
