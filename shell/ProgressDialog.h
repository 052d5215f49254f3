// TForm3, "Installing...": the modal progress dialog that unpacks one archive with a STOP button.
#pragma once

#include "install/ArchiveKind.h"
#include "install/ExtractResult.h"
#include "install/Extractor.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace zolix::platform {
class PathLabel;
}

namespace zolix::shell {

namespace Ui {
class TForm3;
}

// Created once and reused for every install. The unpacking runs in a worker thread that the
// first show starts (StartPending); the extractor's events come back as queued calls to the
// handlers below, so the dialog stays responsive and STOP is seen at once. However the dialog
// is asked to close (STOP, close box, Escape), it first stops the work and closes only once
// the worker has ended: a closed dialog never leaves files being written behind it.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    // What the extraction reported, as the worker thread saw it; a test can hold the worker at
    // one of them (the call blocks the worker, never the window).
    enum class WorkerEvent { ZipListed, ZipEntry, ZipBlock, ZipEnd, RarListed, RarListingEnded, RarData, RarEntry };
    using WorkerProbe = std::function<void(WorkerEvent event, qint64 value)>;

    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    // Readies the dialog for one unpacking before it is shown: the picture of the archive's
    // kind (ZIP or RAR), the archive and the folder to unpack into, the program's name and the
    // destination as the user chose it (shortened to fit). The unpacking itself starts when
    // the caller then shows the dialog modally with exec().
    void prepare(install::ArchiveKind kind, const QString &archive, const QString &unpackFolder,
                 const QString &programName, const QString &destination);

    // What the last unpacking did; valid once exec() has returned.
    const install::ExtractResult &result() const { return m_result; }
    // Whether a worker thread is unpacking now.
    bool isWorking() const { return m_thread != nullptr; }
    // Whether the user asked the last unpacking to stop (STOP, close box, Escape).
    bool stopWasRequested() const { return m_stopWanted.load(); }

    void setWorkerProbe(WorkerProbe probe) { m_probe = std::move(probe); }

    // Whether the next show starts an unpacking (set by prepare(), cleared when it starts).
    bool startPending() const { return StartPending; }
    // The byte counts of the last unpacking: ZIP bytes written, RAR bytes listed and done.
    qint64 zipProgress() const { return ZipProgress; }
    qint64 rarTotal() const { return RarTotal; }
    qint64 rarDone() const { return RarDone; }

    QLabel *ProgramPanel() const;
    QLabel *imZIP() const;
    QLabel *imRAR() const;
    platform::PathLabel *FileLabel1() const;
    QProgressBar *Barra1() const;
    QLabel *lblpercent() const;
    QPushButton *STOPbtn() const;
    // The file being written, as a sentence ("Writing setup/data.bin"); empty between unpackings.
    QLabel *EntryLabel() const;
    // The name of the file being written, as the extractor last reported it.
    const QString &entryName() const { return m_entryName; }

    // The bar's maximum for a byte total: the bar holds an int, so totals past 2 GiB (beyond
    // what the installer handles) are held at its limit; 0 becomes 1 so that an archive of
    // empty files shows an empty bar rather than a busy one.
    static int barMaximumFor(qint64 total);

signals:
    // The figure just put into lblpercent.
    void percentShown(int percent);

public slots:
    void STOPbtnClick();
    // The ZIP unpacker's progress: kind 0 a file begins, 1 a block was written, 2 the batch ended.
    void Unzip1Progress(int kind);
    void RAR1ListFile(qint64 unpackedSize);
    void RAR1ProcessData(qint64 bytesInEntry);
    void RAR1Extract(qint64 unpackedSize);

    // Every way of closing ends here: while the worker runs, the result is kept, the work is
    // stopped and the dialog closes when the worker has ended.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Forwarder;

    // FormShow: the first show after prepare() starts the unpacking.
    void FormShow();
    void startWorker();
    void workerEnded();
    void showPosition(qint64 position);
    void entryWriting(const QString &name);
    void showEntryName();
    // Puts the last position shown into the bar and the percentage.
    void displayPosition();
    void zipListed(qint64 total);
    void rarListingEnded(qint64 total);
    void centre();

    std::unique_ptr<Ui::TForm3> m_ui;
    install::Extractor m_extractor;
    install::ArchiveKind m_kind = install::ArchiveKind::Zip;
    QString m_archive;
    QString m_unpackFolder;
    install::ExtractResult m_result;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_stopWanted{false};
    bool m_closeWanted = false;
    int m_closeResult = QDialog::Rejected;
    qint64 m_maximum = 0;
    // While a batch of the worker's events is handled, the bar and the percentage are updated
    // once, at its end: each update of the bar repaints it at once.
    bool m_inBatch = false;
    bool m_displayPending = false;
    int m_barValue = 0;
    int m_percent = 0;
    QString m_entryName;
    bool m_entryShown = true;
    WorkerProbe m_probe;

    bool StartPending = false;
    qint64 ZipProgress = 0;
    qint64 RarTotal = 0;
    qint64 RarDone = 0;
};

} // namespace zolix::shell
