// What a medium looks like: its names, where its root and catalogue are, how a catalogue path becomes a file.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace zolix {

// A medium is a disc root with the start files (AutoRun.inf, autorun.sh) and a medium folder,
// the root itself or the CD subdirectory AutoRun.inf names, that holds the launcher, the
// runtime folder with the shell, the catalogue, the icon, the music and the picture. Catalogue
// paths ("\GAMES\RACER.ZIP") are relative to the root. The builder, the check, the image
// writer, the shell and zolcat all ask this class; none keeps a rule of its own.
//
// An object is one medium seen from one folder of it; it remembers the folder listings it has
// read, so a medium with thousands of rows costs one listing per folder.
class MediumLayout
{
public:
    // ---- names ----

    // The launcher and the shell on this platform (".exe" on Windows), and the folder beside
    // them that holds the medium runtime.
    static QString launcherName();
    static QString shellName();
    static QString runtimeFolderName();
    // The launcher AutoRun.inf names: Windows reads that file from every medium. The Windows
    // shell it starts lies beside it.
    static QString windowsLauncherName();
    static QString windowsShellName();
    static QString autorunInfName();
    static QString autorunShName();
    // The names the shell looks for beside its catalogue: "ZOLIX.wav", and "ZOLIX" followed by
    // the picture's own extension.
    static QString musicName();
    static QString pictureName(const QString &pictureFile);

    // ---- the CD subdirectory ----

    // The subdirectory as AutoRun.inf writes it, ending with a back-slash ("" and "\" give "\").
    static QString normalisedSubdir(const QString &subdir);
    // The subdirectory as a relative folder ("\SHELL\MENU\" -> "SHELL/MENU", "\" -> ""), or
    // nothing when it would leave the root (a ".." part) or names a drive: *ok tells which.
    static QString subdirFolder(const QString &subdir, bool *ok = nullptr);
    // The subdirectory AutoRun.inf's open= line names, as it stands there ("\" when the
    // launcher is at the root); empty when the file is missing or names no launcher.
    static QString subdirOfAutorunInf(const QByteArray &autorunInf);

    // ---- the size rule ----

    // One megabyte, wherever a size is counted: Size(MB), free space, the check's figures.
    static constexpr qint64 Megabyte = 1024 * 1024;
    // The Size(MB) cell in whole megabytes; spaces around the digits are allowed, anything
    // else counts as 0.
    static qint64 sizeOfCell(const QString &cell);
    // Room for a program of sizeMB megabytes: more whole megabytes free than the size, on a
    // destination the user may write to. freeBytes is -1 when it cannot be asked: none free.
    static bool hasRoom(qint64 sizeMB, qint64 freeBytes, bool writable);
    // The honest Size(MB) of an archive that unpacks to this many bytes: rounded up.
    static qint64 megabytesFor(qint64 unpackedBytes);
    // The megabytes a program needs: the larger of the catalogue's Size(MB) and what its
    // archive unpacks to (nullopt when that is not known). A Size(MB) of 0 or too small would
    // otherwise let an archive run a disk full.
    static qint64 neededMB(qint64 catalogueMB, std::optional<qint64> archiveBytes);

    // ---- paths inside one folder ----

    // The first *.zol in folder by name, letter case ignored, hidden files unseen: the shell's
    // catalogue. Empty when there is none.
    static QString findCatalogue(const QString &folder);
    // The folder part of a catalogue path, up to and including its last separator.
    static QString folderOf(const QString &mediumPath);
    // The run file for an archive found at archiveFile: the file-name part of the Run value in
    // the archive's own folder, in whatever letter case it stands there (the name as given
    // when no file matches). Empty when Run names no file.
    static QString runFileBeside(const QString &archiveFile, const QString &runValue);
    // The folder an archive is unpacked into: the destination without its final separator,
    // except at a drive or file-system root ("D:\GAMES\" -> "D:\GAMES"; "D:\" and "/" stay).
    static QString unpackFolderFor(const QString &destination);
    // Whether folder holds AutoRun.inf or autorun.sh, in any letter case.
    static bool holdsStartFiles(const QString &folder);

    // ---- one medium ----

    // The medium seen from folder: the disc root (where the start files stand; the medium
    // folder is then the subdirectory AutoRun.inf names, when that holds the medium's files)
    // or the medium folder (the root is then the nearest folder above holding a start file,
    // looked for no higher than mountRoot; without one the medium folder is its own root, so
    // nothing above a copied medium is ever taken for a file of it). Start files inside the
    // subdirectory they name, as older media had them, put the root as many folders up.
    explicit MediumLayout(const QString &folder, const QString &mountRoot = QString());

    QString root() const { return m_root; }
    QString mediumFolder() const { return m_mediumFolder; }
    // The medium folder relative to the root ("" at the root, "ZOLIX" below it).
    QString mediumFolderInRoot() const;
    // The catalogue in the medium folder; empty when there is none.
    QString catalogueFile() const { return findCatalogue(m_mediumFolder); }

    // The file a catalogue path names: at the root, then in the medium folder and each folder
    // above it below the root, nearest first (a medium's folder tried out on a hard disk).
    // In each place the exact path is tried first, then each part without regard to letter
    // case, as discs and sticks show names in another case. Parts "." and ".." are never
    // followed. Empty when there is none.
    QString find(const QString &mediumPath);
    // The same within one folder only.
    QString findIn(const QString &base, const QString &mediumPath);
    // Each folder's entries by case-folded name, read once per object.
    void forget() { m_listings.clear(); }

private:
    QStringList namesLike(const QString &folder, const QString &name);
    bool resolve(const QString &here, const QStringList &parts, qsizetype at, QString &found);

    QString m_root;
    QString m_mediumFolder;
    QHash<QString, QHash<QString, QStringList>> m_listings;
};

} // namespace zolix
