// Writes into a medium folder relative to the opened folder, never through a link found there.
#pragma once

#include "catalogue/Status.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace zolix::medium {

// A destination may come from someone else (copied, unpacked) and hold links where the builder
// writes. Every name below the opened folder is reached one part at a time without following
// links: a link standing where a folder or file is written is removed and replaced by the real
// thing, never written through, and is listed in replaced(). Files take their name only once
// whole. Relative paths use '/'.
class MediumWriter
{
    Q_DECLARE_TR_FUNCTIONS(zolix::medium::MediumWriter)

public:
    explicit MediumWriter(const QString &folder);
    ~MediumWriter();
    Q_DISABLE_COPY_MOVE(MediumWriter)

    // Whether the folder could be opened; the message is the cause alone, without the path.
    const Status &opened() const { return m_opened; }

    // A failure is WriteFailed, and its message names the path and the cause.
    Status makeFolder(const QString &relative);
    Status writeFile(const QString &relative, const QByteArray &bytes, bool executable);
    // A copy with the source's date and time and, outside Windows, its execute bits.
    Status copyFile(const QString &source, const QString &relative);
    // Removes what stands at relative (a folder with all below it; a link itself, never what it
    // leads to). Nothing there counts as done.
    Status remove(const QString &relative);
    // Copies the folder source with all below it to relative; files that could not be copied
    // are added to notCopied (source paths). Returns the bytes copied.
    qint64 copyFolder(const QString &source, const QString &relative, QStringList &notCopied);

    // The paths (relative, '/') where a link stood and was replaced or removed, in order met.
    QStringList replaced() const { return m_replaced; }

private:
    QString shown(const QString &relative) const;
    Status fail(const QString &relative, const QString &cause) const;

    QString m_folder;
    Status m_opened;
    QStringList m_replaced;
#ifndef Q_OS_WIN
    // The folder of relative's parent, opened without following links (made when missing);
    // -1 with *failure set on failure. The caller closes it.
    int parentOf(const QString &relative, QString *leaf, Status *failure);
    // Puts the part file written in dirFd at leaf (replacing a link there, refusing a folder)
    // unless error is set; removes the part file on failure and closes dirFd.
    Status settle(int dirFd, const QByteArray &part, const QByteArray &leaf, bool partMade, int error,
                  const QString &relative);
    Status removeAt(int dirFd, const QByteArray &name, const QString &relative);
    int m_fd = -1;
#endif
};

} // namespace zolix::medium
