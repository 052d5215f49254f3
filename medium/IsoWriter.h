// The disc image of a medium: ISO 9660 with Rock Ridge and Joliet, written through libarchive.
#pragma once

#include "catalogue/Status.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace zolix::medium {

class IsoWriter
{
    Q_DECLARE_TR_FUNCTIONS(zolix::medium::IsoWriter)

public:
    // The most bytes a volume label holds.
    static constexpr int LabelBytes = 32;
    // The most characters a label may have: the plain ISO 9660 volume name holds 32.
    static constexpr int LabelCharacters = 32;
    // The Joliet volume name (UCS-2 in 32 bytes) holds the label's first 16 characters as they
    // are; Linux shows the rest from the plain name.
    static constexpr int JolietLabelCharacters = 16;
    // The longest Joliet file name in the image, in UTF-16 units (libarchive's long Joliet
    // names; the standard's 64 would cut many program names).
    static constexpr int JolietNameCharacters = 103;
    // A file of this size or larger needs ISO 9660 level 3, where a file spans several extents.
    static constexpr qint64 Level3FileBytes = qint64(1) << 32;

    // done and total in bytes of work (the medium's data read once and the image written once);
    // called on the writing thread, often, so it must return quickly.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // The catalogue's name in upper case ("games.zol" gives "GAMES"), cut to a label's length;
    // "ZOLIX" when the medium holds no catalogue.
    static QString defaultLabel(const QString &mediumDir);
    // The label cut, without splitting a character, to the bytes a label holds.
    static QString fittedLabel(const QString &label);
    // Why a label cannot be a disc's label (more than 32 characters, a control character, a
    // character Joliet cannot hold), as a translated message; empty when it can.
    static QString labelProblem(const QString &label);
    // The plain ISO 9660 volume name of a label: A-Z, 0-9 and _ are kept, small letters become
    // capitals and every other character becomes _.
    static QString isoVolumeName(const QString &label);

    // Writes every file and folder of the medium into the image at output: everything under
    // mediumDir, or under the disc's root when mediumDir is the CD subdirectory below it; with the given
    // label (the default label when empty; a label with a labelProblem() is refused). Rock
    // Ridge keeps names, execute bits and links for Linux, Joliet keeps the names for Windows
    // up to JolietNameCharacters; notes() says which names Joliet cut, and when a file of
    // 4 GiB or more made the image ISO 9660 level 3. The image is written under a
    // temporary name beside output and takes output's name only once it is whole: on failure
    // or cancel nothing new is left and a former file at output is untouched. A file at output
    // inside the medium is not put into the image. Failures: Refused (the label), NotFound (no
    // such folder), Cancelled (requestCancel), otherwise WriteFailed naming the file and the cause.
    Status write(const QString &mediumDir, const QString &output, const QString &label, const Progress &progress = {});

    // From any thread: the writing stops at its next block and fails as Cancelled.
    void requestCancel() { m_cancel.store(true); }

    // The label the last write put into the image.
    QString label() const { return m_label; }
    // The size of the last image written.
    qint64 imageBytes() const { return m_imageBytes; }
    // What the last write did that the user should know, one translated sentence each.
    QStringList notes() const { return m_notes; }
    // The files and folders (relative to the medium, with /) whose Joliet names the last write cut.
    QStringList cutJolietNames() const { return m_cutJolietNames; }
    // Whether the last image is ISO 9660 level 3 (a file of 4 GiB or more).
    bool usedLevel3() const { return m_level3; }

private:
    // The notes of an image written whole.
    void noteWhatChanged(const QStringList &largeFiles);

    std::atomic<bool> m_cancel{false};
    QString m_label;
    qint64 m_imageBytes = 0;
    QStringList m_notes;
    QStringList m_cutJolietNames;
    bool m_level3 = false;
};

} // namespace zolix::medium
