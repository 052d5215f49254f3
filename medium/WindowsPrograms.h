// The Windows programs a medium carries: which files they are and which libraries they lack.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zolix::medium {

class WindowsPrograms
{
public:
    struct Missing {
        QString file;     // relative to the folder, with '/'
        QString neededBy; // the file that loads it; empty for a part of the set itself
        bool operator==(const Missing &) const = default;
    };

    // The libraries a Windows program or library (a PE image) names in its import table, as
    // written there; empty for bytes that are no PE image or import nothing.
    static QStringList importsOf(const QByteArray &image);

    // The launcher AutoRun.inf names and the shell it starts.
    static QString launcherName();
    static QString shellName();

    // Whether folder holds the Windows launcher and shell.
    static bool presentIn(const QString &folder);

    // The files of the Windows programs in folder, relative to it with '/': the launcher, the
    // shell, the libraries beside them and the Qt plugin folders (sub-folders that hold only
    // libraries). The editor and zolcat for Windows are not part of a medium.
    static QStringList filesIn(const QString &folder);

    // What keeps the shell in folder from starting on Windows: the launcher, the shell or the
    // window-system plugin missing, or a library that the shell, its libraries or its plugins
    // load and that is neither in folder nor one of Windows' own. Empty when nothing is missing.
    static QList<Missing> missingIn(const QString &folder);
};

} // namespace zolix::medium
