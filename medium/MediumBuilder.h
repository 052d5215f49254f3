// The medium folder: AutoRun.inf and autorun.sh texts, and the builder that fills a CD folder.
#pragma once

#include "catalogue/Status.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zolix::medium {

struct BuildRequest {
    QString catalogue;  // the .zol file; copied under its own name when it exists
    QString dest;       // the folder that becomes the medium
    QString toolFolder; // where the launcher and the shell are taken from
    // Where the Windows programs are taken from (ZOLIX.exe, ZOLIXShell.exe, their libraries and
    // plugins); empty: the tool folder, when they lie there.
    QString windowsFolder;
    QString subdir = QStringLiteral("\\");
    bool italian = false;
    QString icon;    // copied under its own name when it exists; named in AutoRun.inf when not empty
    QString wav;     // copied as ZOLIX.wav when it exists
    QString picture; // copied as "ZOLIX" + its own extension when it exists
};

struct BuildResult {
    // Whether the medium can start: AutoRun.inf and autorun.sh written. Otherwise WriteFailed
    // with the path and the cause, or Refused for a subdirectory outside the medium.
    Status status = Status(ErrorKind::Failed, QString());
    bool ok() const { return status.ok(); }
    // Source files whose copy failed, in copy order (a missing launcher, shell or catalogue
    // included). The medium is complete only when ok and this is empty.
    QStringList notCopied;
    // The subdirectory as it was written into AutoRun.inf, ending with a back-slash.
    QString subdir;
    // Bytes of the runtime folder copied into the medium; -1 when the tool folder has none.
    qint64 runtimeBytes = -1;
    // Whether the medium holds the Windows launcher that AutoRun.inf names.
    bool startsOnWindows = false;
    // The medium folder: dest, or dest's subdirectory that AutoRun.inf names.
    QString mediumFolder;
    // Links found in dest where the builder writes, each replaced by what was written (never
    // written through): the paths in dest, native separators.
    QStringList replacedLinks;
};

class MediumBuilder
{
    Q_DECLARE_TR_FUNCTIONS(zolix::medium::MediumBuilder)

public:
    // The bytes of AutoRun.inf: "[Autorun]", "open=<S>ZOLIX.exe[ ita]" and, when iconPath is not
    // empty, "icon=<S><icon file name>", each line ended by a single CR. Windows reads this file
    // from every medium, so the launcher is named ZOLIX.exe whatever platform builds it.
    // S is the normalised subdirectory, also stored in *normalised when given.
    static QByteArray autorunInf(const QString &subdir, bool italian, const QString &iconPath,
                                 QString *normalised = nullptr);

    // A POSIX sh script for desktops that offer to run autorun.sh when a medium is mounted
    // (as "sh autorun.sh", from any folder). It starts the launcher in subdir (the folder
    // AutoRun.inf's open= line names, back-slashes as in the dialog) below the script's own
    // folder, with ZOLIX_MEDIUM naming that folder: as it is where it may be run; through the PC's dynamic
    // loader where the files carry no execute bit; and from a temporary copy of the runtime
    // folder (or of the launcher and the shell), removed afterwards, where the medium is
    // mounted noexec. What keeps it from starting is told in a window where the desktop
    // offers one, and on standard error; it then ends with 127.
    static QByteArray autorunSh(const QString &subdir, bool italian);

    // True when the two folders are the same (cleaned absolute paths; symbolic links resolved
    // when the folders exist).
    static bool sameFolder(const QString &a, const QString &b);

    // dest is the disc's root: AutoRun.inf (and autorun.sh outside Windows) are written there;
    // then, unless the medium folder (dest, or its subdirectory where AutoRun.inf points) is
    // the tool folder, the launcher, the shell, the catalogue, the icon, the WAV and the
    // picture are copied into the medium folder. When AutoRun.inf cannot be written nothing
    // else is done. When the tool folder holds a runtime folder, that folder replaces the
    // medium's and the shell comes from there, so no copy of it lands beside the launcher.
    // The Windows programs (ZOLIX.exe, ZOLIXShell.exe, the libraries beside them and the Qt
    // plugin folders) go into the medium folder too when they lie in the Windows folder, so the
    // medium starts on Windows as well. Nothing is written through a link found in dest: such a
    // link is replaced (see BuildResult::replacedLinks).
    static BuildResult buildMedium(const BuildRequest &request);

    // The programs that go into the medium folder, as (source file, name on the medium with
    // '/'): the launcher, the shell when there is no runtime folder, and the Windows programs
    // (ZOLIX.exe, ZOLIXShell.exe, the DLLs beside them and their plugin folders) when they lie
    // in windowsFolder (empty: the tool folder). The runtime folder itself is copied whole
    // beside them.
    static QList<QPair<QString, QString>> programsFor(const QString &toolFolder, bool haveRuntime,
                                                      const QString &windowsFolder = QString());
};

} // namespace zolix::medium
