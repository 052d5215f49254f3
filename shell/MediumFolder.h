// Where the shell finds its medium and, started from a medium runtime, its Qt plugins.
#pragma once

#include <QString>
#include <QStringList>

namespace zolix::shell {

// The medium's folder: the one the starter names, or the subdirectory its AutoRun.inf names
// when that is the disc's root (the launcher and autorun.sh set
// ZOLIX_MEDIUM, since the shell itself may run from the medium's runtime folder or from a
// temporary copy of it), else the shell's own folder, or the folder above it when the shell was
// started by hand from the medium's runtime folder. A named folder that does not exist counts
// as not named.
QString mediumFolder(const QString &named, const QString &ownFolder);

// The plugin folder of the medium runtime the starter names (ZOLIX_RUNTIME), when that folder
// is one (a qt.conf beside the shell marks it); empty otherwise. Started through the dynamic
// loader, Qt takes the loader's folder for the program's own and would miss that qt.conf.
QStringList runtimePluginPaths(const QString &runtimeFolder);

} // namespace zolix::shell
