// Where the programs' file dialogs start: the folder last used in each picker, else home.
#pragma once

#include <QString>

namespace zolix::platform {

// The medium the programs run from is often read-only, so a dialog or a bare file name never
// falls back to the working folder: it goes where the user last chose a file, else home.
// Each picker may keep a folder of its own (the catalogue's, the pictures', ...); one that has
// none yet starts where the user last chose any file.
class StartFolder
{
public:
    // The folder last used (native separators), or the user's home folder when none is.
    static QString folder();
    // The folder the picker last used, else folder().
    static QString folder(const QString &picker);
    // A suggestion that names a folder (with or without a file name) stays as it is; an empty
    // one or a bare file name goes into the picker's folder (folder() without a picker).
    static QString resolve(const QString &suggestion, const QString &picker = QString());
    // The folder of a file the user chose becomes the one last used, and the picker's; an empty
    // path is ignored.
    static void remember(const QString &chosenFile, const QString &picker = QString());
    // Forgets every folder (not what a settings file holds).
    static void forget();
    // From now on the folders are kept in this settings file (INI) as well, and read from it
    // at once, so that they outlive the run; an empty name keeps them in memory only.
    static void keepIn(const QString &settingsFile);
};

} // namespace zolix::platform
