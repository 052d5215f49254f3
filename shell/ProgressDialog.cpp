#include "shell/ProgressDialog.h"

#include "platform/widgets/Centre.h"
#include "platform/widgets/LabelElision.h"
#include "platform/widgets/PathLabel.h"
#include "install/Progress.h"
#include "install/UnpackJob.h"
#include "ui_ProgressDialog.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <utility>

namespace zolix::shell {

using install::ArchiveKind;

namespace {

// The small picture that tells which unpacker works: a coloured tile with the format's name.
QPixmap kindPicture(const QString &name, const QColor &face)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(face.darker(160), 2));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(2, 4, 36, 32), 5, 5);
    // The binding strap across the tile, as on a packed parcel.
    painter.fillRect(QRectF(17, 5, 6, 30), face.darker(130));
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(2, 4, 36, 32), Qt::AlignCenter, name);
    return pixmap;
}

} // namespace

TForm3::TForm3(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TForm3>())
{
    m_ui->setupUi(this);
    // Customised, so that no window manager adds minimise or maximise buttons to a dialog.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(310, 188);
    setModal(true);

    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);
    setFont(bold);
    QFont plain = bold;
    plain.setBold(false);
    m_ui->EntryLabel->setFont(plain);
    QFont name(QStringLiteral("Arial"), 10);
    name.setBold(true);
    m_ui->ProgramPanel->setFont(name);
    m_ui->STOPbtn->setStyleSheet(
        QStringLiteral("QPushButton { background: rgb(128,0,0); color: white; border: 2px outset rgb(160,40,40); }"
                       "QPushButton:pressed { border-style: inset; }"));
    m_ui->imZIP->setPixmap(kindPicture(QStringLiteral("ZIP"), QColor(200, 150, 0)));
    m_ui->imRAR->setPixmap(kindPicture(QStringLiteral("RAR"), QColor(110, 40, 140)));

    connect(m_ui->STOPbtn, &QPushButton::clicked, this, &TForm3::STOPbtnClick);
    // A long program name ends in "…" and shows whole as a tip.
    platform::elideOverflow(m_ui->ProgramPanel);
}

TForm3::~TForm3() = default;

QLabel *TForm3::ProgramPanel() const
{
    return m_ui->ProgramPanel;
}
QLabel *TForm3::imZIP() const
{
    return m_ui->imZIP;
}
QLabel *TForm3::imRAR() const
{
    return m_ui->imRAR;
}
platform::PathLabel *TForm3::FileLabel1() const
{
    return m_ui->FileLabel1;
}
QProgressBar *TForm3::Barra1() const
{
    return m_ui->Barra1;
}
QLabel *TForm3::lblpercent() const
{
    return m_ui->lblpercent;
}
QPushButton *TForm3::STOPbtn() const
{
    return m_ui->STOPbtn;
}
QLabel *TForm3::EntryLabel() const
{
    return m_ui->EntryLabel;
}

int TForm3::barMaximumFor(qint64 total)
{
    return int(std::clamp<qint64>(total, 1, std::numeric_limits<int>::max()));
}

bool TForm3::isWorking() const
{
    return m_job && m_job->isRunning();
}

void TForm3::prepare(install::UnpackJob &job, const QString &programName, const QString &destination)
{
    if (m_job)
        m_job->disconnect(this);
    m_job = &job;
    StartPending = true;
    connect(&job, &install::UnpackJob::progressed, this, &TForm3::jobProgressed);
    connect(&job, &install::UnpackJob::entryChanged, this, &TForm3::jobEntryChanged);
    connect(&job, &install::UnpackJob::finished, this, &TForm3::jobFinished);
    m_ui->imZIP->setVisible(job.kind() == ArchiveKind::Zip);
    m_ui->imRAR->setVisible(job.kind() == ArchiveKind::Rar);
    m_ui->ProgramPanel->setText(programName);
    m_ui->FileLabel1->setPath(destination);
}

void TForm3::showEvent(QShowEvent *event)
{
    centre();
    QDialog::showEvent(event);
    if (StartPending)
        FormShow();
}

void TForm3::FormShow()
{
    StartPending = false;
    m_ui->STOPbtn->setText(tr("STOP!"));
    m_maximum = 0;
    m_ui->Barra1->setRange(0, barMaximumFor(0));
    m_ui->Barra1->setValue(0);
    m_ui->lblpercent->setText(QStringLiteral("0%"));
    m_entryName.clear();
    m_ui->EntryLabel->clear();
    m_closeWanted = false;
    m_closeResult = QDialog::Rejected;
    if (m_job)
        m_job->start();
}

void TForm3::jobFinished()
{
    // The last figures are shown before the dialog closes.
    if (m_displayPending)
        display();
    // The end of the work closes with OK; a stop or a close asked for its own result.
    if (m_job)
        m_job->disconnect(this);
    m_job = nullptr;
    done(m_closeWanted ? m_closeResult : QDialog::Accepted);
}

void TForm3::done(int result)
{
    if (isWorking()) {
        m_closeWanted = true;
        m_closeResult = result;
        m_ui->STOPbtn->setText(tr("WAIT"));
        m_job->cancel();
        return;
    }
    // FormClose: the next unpacking starts from a clean label.
    m_ui->lblpercent->setText(QStringLiteral("0%"));
    QDialog::done(result);
}

void TForm3::STOPbtnClick()
{
    m_ui->STOPbtn->setText(tr("WAIT"));
    done(QDialog::Rejected);
}

void TForm3::jobProgressed(qint64 done, qint64 total)
{
    if (total != m_maximum) {
        m_maximum = total;
        m_ui->Barra1->setRange(0, barMaximumFor(total));
    }
    // The bar holds its value within its range; the figure is taken from the held value so
    // that it never passes 100.
    const qint64 held = qBound<qint64>(0, done, m_maximum);
    m_barValue = int(qMin<qint64>(held, m_ui->Barra1->maximum()));
    m_percent = install::percentFor(held, m_maximum);
    scheduleDisplay();
    emit percentShown(m_percent);
}

void TForm3::jobEntryChanged(const QString &name)
{
    m_entryName = name;
    m_entryShown = false;
    scheduleDisplay();
}

void TForm3::scheduleDisplay()
{
    if (std::exchange(m_displayPending, true))
        return;
    QMetaObject::invokeMethod(this, &TForm3::display, Qt::QueuedConnection);
}

void TForm3::display()
{
    m_displayPending = false;
    m_ui->Barra1->setValue(m_barValue);
    m_ui->lblpercent->setText(QStringLiteral("%1%").arg(m_percent));
    if (std::exchange(m_entryShown, true))
        return;
    // A deep path keeps its file name in sight: the middle gives way.
    const QFontMetrics metrics(m_ui->EntryLabel->font());
    const int room = m_ui->EntryLabel->width() - metrics.horizontalAdvance(tr("Writing %1").arg(QString()));
    const QString name = metrics.elidedText(QDir::toNativeSeparators(m_entryName), Qt::ElideMiddle, std::max(room, 20));
    m_ui->EntryLabel->setText(tr("Writing %1").arg(name));
    m_ui->EntryLabel->setToolTip(QDir::toNativeSeparators(m_entryName));
}

void TForm3::centre()
{
    platform::centreOnFirstShow(this);
}

} // namespace zolix::shell
