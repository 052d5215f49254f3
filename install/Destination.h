// The folder an archive is unpacked into, written relative to its own descriptor.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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
    // through a link) or failed (the system refused; cause says why).
    struct Outcome {
        enum Kind { Done, Refused, Failed } kind = Done;
        QString cause;
        bool ok() const { return kind == Done; }
    };

    Destination() = default;
    ~Destination();
    Q_DISABLE_COPY_MOVE(Destination)

    // root must be an existing folder given by its canonical path.
    bool open(const QString &root, QString *error);

    Outcome makeFolder(const QString &relative, mode_t mode, std::optional<timespec> mtime);

    // A symbolic link, made only when it resolves inside the destination on the file system as
    // it stands, every link already there counted.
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

    // Checks every link this unpack made against the final state of the file system and
    // removes those that now lead outside (a later link can change where an earlier one
    // leads). Gives "name: reason" for each removed link. Also applies the folders' times.
    QStringList finish();

    // The cause of a system failure, in words a user understands.
    static QString systemCause(int error);

private:
    static QString parentOf(const QString &relative);
    static QString leafOf(const QString &relative);
    QList<QPair<QString, timespec>> m_folderTimes;
    QString m_fileRelative;
    QByteArray m_partPrefix; // ".zolix-part-PID-"
    qint64 m_fileEnd = 0;
    int m_partCount = 0;

#ifdef Q_OS_WIN
    // Each part of the folder's path made or entered in turn; false and *outcome set when a
    // link, a junction or a file stands on the way or the system refuses.
    bool ensureFolder(const QString &relative, Outcome *outcome);

    QString m_rootPath;
    QFile m_file; // the part file being written
#else
    // The folder's descriptor (made when missing, with create); -1 and *outcome set on failure.
    int folder(const QString &relative, bool create, Outcome *outcome);
    int openChild(int parentFd, const QString &parentRelative, const QString &name, bool create, Outcome *outcome);
    void forgetFolders(const QString &relative);
    void trimFolders();
    // Empties the way for a new item at name in dirFd: a link or file is left for rename or
    // removed when remove is set, an empty folder is removed, anything else fails.
    Outcome clearName(int dirFd, const QString &relative, const QByteArray &name, bool removeFile);
    // Where a link at relative pointing at target leads, as parts under the root; nullopt when
    // it leaves the destination.
    std::optional<QStringList> resolve(QStringList position, const QString &target, int depth) const;
    void removeLeftovers(int dirFd);

    int m_root = -1;
    QHash<QString, int> m_folders; // relative folder -> descriptor
    QList<QString> m_links;        // every link this unpack made
    QString m_folderBeingMade;     // the folder entry in hand, made with m_newFolderMode
    mode_t m_newFolderMode = 0755;

    // The file being written.
    int m_fileFd = -1;
    int m_fileDirFd = -1;
    QByteArray m_partName;
#endif
};

} // namespace zolix::install
