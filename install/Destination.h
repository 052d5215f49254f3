// The folder an archive is unpacked into, written relative to its own descriptor.
#pragma once

#include "catalogue/Status.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <sys/types.h>

namespace zolix::install {

// Every name is relative to the destination and already checked by safeEntryPath. Folders are
// opened one part at a time without following links, so nothing is ever created or written
// through a link, whatever links the destination holds or the archive made earlier; a file
// replaces what stands at its name (a link included) only once its data is whole.
class Destination
{
    Q_DECLARE_TR_FUNCTIONS(zolix::install::Destination)

public:
    // What became of one entry: written, refused (it could lead outside the destination or
    // through a link), failed (the system refused; cause says why) or cut short by a stop
    // request.
    struct Outcome {
        enum Kind { Done, Refused, Failed, Stopped } kind = Done;
        QString cause;
        bool ok() const { return kind == Done; }
    };

    Destination() = default;
    ~Destination();
    Q_DISABLE_COPY_MOVE(Destination)

    // root must be an existing folder given by its canonical path. The message is the cause alone.
    Status open(const QString &root);

    // A stop request that ends the working out of a link (the flag outlives this object).
    void setStopFlag(const std::atomic<bool> *stop) { m_stop = stop; }

    Outcome makeFolder(const QString &relative, mode_t mode, std::optional<timespec> mtime);

    // A symbolic link, accepted only when it resolves inside the destination on the file
    // system as it stands, every link already there and every link accepted before counted.
    // It is made by finish(), after every other entry: until then it only holds its name, so
    // an unpack killed half-way leaves no link behind, and nothing is written through one.
    Outcome makeSymlink(const QString &relative, const QString &target);

    // A second name for a file already unpacked (never for a link or a folder).
    Outcome makeHardlink(const QString &relative, const QString &existing);

    // A file: its data goes to a hidden part file in its folder (beginFile), which replaces
    // whatever stands at its name when the data is whole (commitFile) or is removed
    // (abandonFile).
    Outcome beginFile(const QString &relative, mode_t mode);
    Outcome writeFile(const char *data, size_t length, qint64 offset);
    Outcome commitFile(qint64 size, std::optional<timespec> mtime);
    void abandonFile();

    // Checks every accepted link against the final state (a later link can change where an
    // earlier one leads), drops those that now lead outside and makes the others. Refused
    // gets "name: reason" for each dropped link, failed "name: cause" for each the system did
    // not let us make. Also applies the folders' times.
    struct Finish {
        QStringList refused;
        QStringList failed;
    };
    Finish finish();

private:
    static QString parentOf(const QString &relative);
    static QString leafOf(const QString &relative);
    void removeFoldersMadeForFile();

    QList<QPair<QString, timespec>> m_folderTimes;
    const std::atomic<bool> *m_stop = nullptr;
    QString m_fileRelative;
    QByteArray m_partPrefix; // ".zolix-part-PID-"
    qint64 m_fileEnd = 0;
    int m_partCount = 0;
    // The folders made for the file being written, outermost first.
    QStringList m_madeForFile;
    bool m_collectMadeFolders = false;

#ifdef Q_OS_WIN
    // Each part of the folder's path made or entered in turn; false and *outcome set when a
    // link, a junction or a file stands on the way or the system refuses.
    bool ensureFolder(const QString &relative, Outcome *outcome);
    // Removes the part files that unpacks killed half-way left in the folder at path.
    void removeLeftovers(const QString &path);
    // The copy that stands for the link at relative, of the file at source (both relative to
    // the root), following the archive's other links.
    Outcome copyForLink(const QString &relative, QString source, const QHash<QString, QString> &links);

    QString m_rootPath;
    QSet<QString> m_entered; // folders made or swept of leftovers by this unpack
    QFile m_file;            // the part file being written
    // The archive's links in its order, as (link, where it leads), copied by finish().
    QList<QPair<QString, QString>> m_linkCopies;
#else
    // The folder's descriptor (made when missing, with create); -1 and *outcome set on failure.
    int folder(const QString &relative, bool create, Outcome *outcome);
    int openChild(int parentFd, const QString &parentRelative, const QString &name, bool create, Outcome *outcome);
    void forgetFolders(const QString &relative);
    void trimFolders();
    // Empties the way for a new item at name in dirFd: a link or file is left for rename or
    // removed when remove is set, an empty folder is removed, anything else fails.
    Outcome clearName(int dirFd, const QString &relative, const QByteArray &name, bool removeFile);
    // Where a link in the folder position pointing at target leads, as parts under the root.
    enum class Reach { Inside, Outside, TooManyLinks, Stopped };
    Reach resolve(QStringList *position, const QString &target, int *linksFollowed, int budget);
    Outcome judgeLink(const QString &relative, const QString &target);
    // The target of the link at relative (one accepted by this unpack first, then one on
    // disk); nullopt when no link stands there.
    std::optional<QString> linkAt(const QString &relative) const;
    Outcome refusedAsLink(const QString &relative) const;
    void removeLeftovers(int dirFd);

    int m_root = -1;
    QHash<QString, int> m_folders; // relative folder -> descriptor
    // The links accepted so far, in the archive's order, made by finish().
    QList<QPair<QString, QString>> m_pendingLinks;
    QHash<QString, QString> m_pendingTargets; // relative -> target
    // What each link resolved to, while the links stay as they are.
    struct Resolved {
        Reach reach;
        QStringList position;
        int links; // followed inside its target
    };
    QHash<QString, Resolved> m_resolved;
    QString m_folderBeingMade; // the folder entry in hand, made with m_newFolderMode
    mode_t m_newFolderMode = 0755;

    // The file being written.
    int m_fileFd = -1;
    int m_fileDirFd = -1;
    QByteArray m_partName;
#endif
};

} // namespace zolix::install
