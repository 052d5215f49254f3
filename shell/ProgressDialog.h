// TForm3, "Installing...": the modal progress dialog that unpacks one archive with a STOP button.
#pragma once

#include "install/ArchiveKind.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zolix::install {
class UnpackJob;
}

namespace zolix::platform {
class PathLabel;
}

namespace zolix::shell {

namespace Ui {
class TForm3;
}

// Created once and reused for every install. It shows one unpacking job at a time: the first
// show after prepare() starts the job (StartPending), and the job's progress and file names
// come as its signals, so the dialog stays responsive and STOP is seen at once. However the
// dialog is asked to close (STOP, close box, Escape), it first cancels the job and closes only
// once the job has ended: a closed dialog never leaves files being written behind it.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    // Readies the dialog for one unpacking before it is shown: the picture of the job's archive
    // kind (ZIP or RAR), the program's name and the destination as the user chose it
    // (shortened to fit). The caller then shows the dialog modally with exec(); the job, not yet
    // started, must outlive that call.
    void prepare(install::UnpackJob &job, const QString &programName, const QString &destination);

    // Whether the dialog watches a job that has not ended.
    bool isWorking() const;

    QLabel *ProgramPanel() const;
    QLabel *imZIP() const;
    QLabel *imRAR() const;
    platform::PathLabel *FileLabel1() const;
    QProgressBar *Barra1() const;
    QLabel *lblpercent() const;
    QPushButton *STOPbtn() const;
    // The file being written, as a sentence ("Writing setup/data.bin"); empty between unpackings.
    QLabel *EntryLabel() const;
    // The name of the file being written, as the job last reported it.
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

    // Every way of closing ends here: while the job runs, the job is cancelled and the dialog
    // closes when it has ended.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // FormShow: the first show after prepare() starts the job.
    void FormShow();
    void jobProgressed(qint64 done, qint64 total);
    void jobEntryChanged(const QString &name);
    void jobFinished();
    // The bar, the percentage and the file's name are painted once after each batch of the
    // job's reports: each update of the bar repaints it at once.
    void scheduleDisplay();
    void display();
    void centre();

    std::unique_ptr<Ui::TForm3> m_ui;
    QPointer<install::UnpackJob> m_job;
    bool StartPending = false;
    bool m_closeWanted = false;
    int m_closeResult = QDialog::Rejected;
    qint64 m_maximum = 0;
    bool m_displayPending = false;
    int m_barValue = 0;
    int m_percent = 0;
    QString m_entryName;
    bool m_entryShown = true;
};

} // namespace zolix::shell
