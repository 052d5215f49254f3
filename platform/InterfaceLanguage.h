// The interface language of a program: English, or Italian from the catalogues built into it.
#pragma once

#include <QStringList>

namespace zolix::platform {

// The one way to switch language: a translator installed past it is not followed by the
// windows. Italian is every catalogue the program carries under :/i18n/ whose name ends in
// "_it.qm": the program's own, one per library it links (catalogue, install, medium,
// platform) and Qt's own. Qt sends LanguageChange to every window, and each window
// retranslates itself once (see LanguageFollower).
class InterfaceLanguage
{
public:
    // Installs the Italian catalogues, or removes them for English, and delivers the language
    // change to every window before it returns. Choosing the language in use does nothing.
    // Returns false, and stays in English, when a catalogue could not be loaded or the program
    // carries none.
    static bool selectItalian(bool italian);
    static bool isItalian();
    // How many times the language has switched in this run.
    static quint64 switches();
    // The resource paths of the Italian catalogues built into the program, sorted.
    static QStringList italianCatalogues();
};

} // namespace zolix::platform
