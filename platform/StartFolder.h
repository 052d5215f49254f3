// Where the programs' file dialogs start: the folder last used in one of them, else home.
#pragma once

#include <QString>

namespace zolix::platform {

// The medium the programs run from is often read-only, so a dialog or a bare file name never
// falls back to the working folder: it goes where the user last chose a file, else home.
class StartFolder
{
public:
    // The folder last used (native separators), or the user's home folder when none is.
    static QString folder();
    // A suggestion that names a folder (with or without a file name) stays as it is; an empty
    // one or a bare file name goes into folder().
    static QString resolve(const QString &suggestion);
    // The folder of a file the user chose becomes the one last used; an empty path is ignored.
    static void remember(const QString &chosenFile);
    static void forget();
};

} // namespace zolix::platform
