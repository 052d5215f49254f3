// The disc image of a medium: ISO 9660 with Rock Ridge and Joliet, written through libarchive.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>

namespace zolix::medium {

class IsoWriter
{
    Q_DECLARE_TR_FUNCTIONS(zolix::medium::IsoWriter)

public:
    // The most bytes a volume label holds.
    static constexpr int LabelBytes = 32;

    // done and total in bytes of work (the medium's data read once and the image written once);
    // called on the writing thread, often, so it must return quickly.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // The catalogue's name in upper case ("games.zol" gives "GAMES"), cut to a label's length;
    // "ZOLIX" when the medium holds no catalogue.
    static QString defaultLabel(const QString &mediumDir);
    // The label cut, without splitting a character, to the bytes a label holds.
    static QString fittedLabel(const QString &label);
    // Why a label cannot go on a disc as it is (a translated sentence), or empty when it can.
    static QString labelProblem(const QString &label);

    // Writes every file and folder of the medium into the image at output: everything under
    // mediumDir, or under the disc's root when mediumDir is the CD subdirectory below it. With the given
    // label (fitted; the default label when empty). Rock Ridge keeps names, execute bits and
    // links for Linux, Joliet keeps the names for Windows. The image is written under a
    // temporary name beside output and takes output's name only once it is whole: on failure
    // or cancel nothing new is left and a former file at output is untouched. A file at output
    // inside the medium is not put into the image. Returns false with errorString() set.
    bool write(const QString &mediumDir, const QString &output, const QString &label, const Progress &progress = {});

    // From any thread: the writing stops at its next block and fails as cancelled.
    void requestCancel() { m_cancel.store(true); }
    bool cancelled() const { return m_cancelled; }

    QString errorString() const { return m_error; }
    // The label the last write put into the image.
    QString label() const { return m_label; }
    // The size of the last image written.
    qint64 imageBytes() const { return m_imageBytes; }

private:
    std::atomic<bool> m_cancel{false};
    bool m_cancelled = false;
    QString m_error;
    QString m_label;
    qint64 m_imageBytes = 0;
};

} // namespace zolix::medium
