#include "shell/ProgressDialog.h"

#include "platform/widgets/Centre.h"
#include "install/EntryInfo.h"
#include "install/ExtractObserver.h"
#include "platform/widgets/LabelElision.h"
#include "platform/widgets/PathLabel.h"
#include "install/Progress.h"
#include "ui_ProgressDialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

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

// Runs on the worker thread: hands every event of the extraction to the dialog, in order, as
// queued calls. A queued call wakes the window's thread, and one per 32 KiB block cost the
// unpacking several per cent; so the events gather and go over together, at most once every
// FlushInterval (a bar needs no more than 50 updates a second), at once when none went for
// that long, and always at the end. A stop wanted before the extractor cleared its flag at its
// start is asserted again at each event, so no STOP press is lost.
class TForm3::Forwarder : public install::ExtractObserver
{
public:
    static constexpr qint64 FlushIntervalNs = 20 * 1000 * 1000;

    Forwarder(TForm3 *dialog, WorkerProbe probe)
        : m_dialog(dialog)
        , m_probe(std::move(probe))
    {}
    ~Forwarder() override { flush(); }
    Q_DISABLE_COPY_MOVE(Forwarder)

    void zipListed(qint64 total)
    {
        event(WorkerEvent::ZipListed, total);
        queue(Call::ZipListed, total);
    }
    void entryWriting(const QString &name, qint64, qint64) override
    {
        // Only the name changes what the window shows: the bar follows the format's own reports.
        if (name == m_lastName)
            return;
        m_lastName = name;
        m_pending.push_back(Call{Call::Writing, 0, name});
        if (!m_sinceFlush.isValid() || m_sinceFlush.nsecsElapsed() >= FlushIntervalNs)
            flush();
    }
    void zipEntryStarted(const QString &, qint64 size) override
    {
        event(WorkerEvent::ZipEntry, size);
        queue(Call::Unzip, 0);
    }
    void zipBlock() override
    {
        event(WorkerEvent::ZipBlock, 0);
        queue(Call::Unzip, 1);
    }
    void zipBatchEnded() override
    {
        event(WorkerEvent::ZipEnd, 0);
        queue(Call::Unzip, 2);
        flush();
    }
    void rarListed(qint64 size) override
    {
        event(WorkerEvent::RarListed, size);
        queue(Call::RarListed, size);
    }
    void rarListingEnded(qint64 total) override
    {
        event(WorkerEvent::RarListingEnded, total);
        queue(Call::RarListingEnded, total);
    }
    void rarData(qint64 bytesInEntry) override
    {
        event(WorkerEvent::RarData, bytesInEntry);
        queue(Call::RarData, bytesInEntry);
    }
    void rarEntryExtracted(qint64 size) override
    {
        event(WorkerEvent::RarEntry, size);
        queue(Call::RarEntry, size);
    }

private:
    struct Call {
        enum Kind { ZipListed, Unzip, RarListed, RarListingEnded, RarData, RarEntry, Writing } kind;
        qint64 value;
        QString name = {};
    };

    void event(WorkerEvent which, qint64 value)
    {
        if (m_probe) {
            // A test that holds the worker here sees every earlier event on the window.
            flush();
            m_probe(which, value);
        }
        if (m_dialog->m_stopWanted.load())
            m_dialog->m_extractor.requestStop();
    }

    void queue(Call::Kind kind, qint64 value)
    {
        m_pending.push_back(Call{kind, value});
        if (!m_sinceFlush.isValid() || m_sinceFlush.nsecsElapsed() >= FlushIntervalNs)
            flush();
    }

    void flush()
    {
        if (m_pending.empty())
            return;
        m_sinceFlush.start();
        // The dialog is the context: were it gone, the call would be dropped, not run.
        QMetaObject::invokeMethod(
            m_dialog,
            [d = m_dialog, calls = std::move(m_pending)] {
                d->m_inBatch = true;
                for (const Call &c : calls)
                    replay(d, c);
                d->m_inBatch = false;
                if (std::exchange(d->m_displayPending, false))
                    d->displayPosition();
                d->showEntryName();
            },
            Qt::QueuedConnection);
        m_pending.clear();
    }

    static void replay(TForm3 *d, const Call &c)
    {
        switch (c.kind) {
        case Call::ZipListed: d->zipListed(c.value); break;
        case Call::Unzip: d->Unzip1Progress(int(c.value)); break;
        case Call::RarListed: d->RAR1ListFile(c.value); break;
        case Call::RarListingEnded: d->rarListingEnded(c.value); break;
        case Call::RarData: d->RAR1ProcessData(c.value); break;
        case Call::RarEntry: d->RAR1Extract(c.value); break;
        case Call::Writing: d->entryWriting(c.name); break;
        }
    }

    TForm3 *m_dialog;
    WorkerProbe m_probe;
    QString m_lastName;
    std::vector<Call> m_pending;
    QElapsedTimer m_sinceFlush;
};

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

TForm3::~TForm3()
{
    if (m_thread) {
        m_stopWanted.store(true);
        m_extractor.requestStop();
        m_thread->wait();
        delete m_thread;
    }
}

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

void TForm3::prepare(ArchiveKind kind, const QString &archive, const QString &unpackFolder, const QString &programName,
                     const QString &destination)
{
    StartPending = true;
    m_kind = kind;
    m_archive = archive;
    m_unpackFolder = unpackFolder;
    m_ui->imZIP->setVisible(kind == ArchiveKind::Zip);
    m_ui->imRAR->setVisible(kind == ArchiveKind::Rar);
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
    ZipProgress = 0;
    RarTotal = 0;
    RarDone = 0;
    m_maximum = 0;
    m_ui->Barra1->setRange(0, barMaximumFor(0));
    m_ui->Barra1->setValue(0);
    m_ui->lblpercent->setText(QStringLiteral("0%"));
    m_entryName.clear();
    m_ui->EntryLabel->clear();
    startWorker();
}

void TForm3::startWorker()
{
    m_stopWanted.store(false);
    m_closeWanted = false;
    m_closeResult = QDialog::Rejected;
    m_result = {};

    auto outcome = std::make_shared<install::ExtractResult>();
    m_thread = QThread::create(
        [this, outcome, kind = m_kind, archive = m_archive, folder = m_unpackFolder, probe = m_probe] {
            Forwarder forwarder(this, probe);
            if (kind == ArchiveKind::Zip) {
                // The bar counts against the recorded sizes, from the central directory when it
                // can be read; else a listing that fails part-way gives the sizes it read, and the
                // extraction below reports the failure itself.
                std::optional<qint64> total = install::Extractor::zipTotalSize(archive);
                if (!total) {
                    QList<install::EntryInfo> entries;
                    QString ignored;
                    m_extractor.list(archive, kind, &entries, &ignored);
                    total = install::totalSize(entries);
                }
                forwarder.zipListed(*total);
            }
            if (m_stopWanted.load()) {
                outcome->stopped = true;
                if (kind == ArchiveKind::Zip)
                    forwarder.zipBatchEnded();
                return;
            }
            *outcome = m_extractor.extract(archive, kind, folder, &forwarder);
        });
    // finished is emitted on the worker after every event it posted, so this queued call
    // comes after the last progress report.
    connect(m_thread, &QThread::finished, this, [this, outcome] {
        m_result = *outcome;
        workerEnded();
    });
    m_thread->start();
}

void TForm3::workerEnded()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The end of the batch or pass closes with OK; a stop or a close asked for its own result.
    done(m_closeWanted ? m_closeResult : QDialog::Accepted);
}

void TForm3::done(int result)
{
    if (m_thread) {
        m_closeWanted = true;
        m_closeResult = result;
        m_ui->STOPbtn->setText(tr("WAIT"));
        m_stopWanted.store(true);
        m_extractor.requestStop();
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

void TForm3::zipListed(qint64 total)
{
    m_maximum = total;
    ZipProgress = 0;
    m_ui->Barra1->setRange(0, barMaximumFor(total));
}

void TForm3::Unzip1Progress(int kind)
{
    if (kind == 1)
        ZipProgress += install::ZipBlockBytes;
    showPosition(ZipProgress);
    if (kind == 2)
        m_ui->STOPbtn->setText(tr("WAIT"));
}

void TForm3::RAR1ListFile(qint64 unpackedSize)
{
    RarTotal += unpackedSize;
}

void TForm3::rarListingEnded(qint64)
{
    m_maximum = RarTotal;
    m_ui->Barra1->setRange(0, barMaximumFor(RarTotal));
}

void TForm3::RAR1ProcessData(qint64 bytesInEntry)
{
    showPosition(RarDone + bytesInEntry);
}

void TForm3::RAR1Extract(qint64 unpackedSize)
{
    RarDone += unpackedSize;
}

void TForm3::showPosition(qint64 position)
{
    // The bar holds its value within its range; the figure is taken from the held value so
    // that it never passes 100.
    const qint64 held = qBound<qint64>(0, position, m_maximum);
    m_barValue = int(qMin<qint64>(held, m_ui->Barra1->maximum()));
    m_percent = install::percentFor(held, m_maximum);
    if (m_inBatch)
        m_displayPending = true;
    else
        displayPosition();
    emit percentShown(m_percent);
}

void TForm3::entryWriting(const QString &name)
{
    m_entryName = name;
    m_entryShown = false;
}

void TForm3::showEntryName()
{
    if (std::exchange(m_entryShown, true))
        return;
    // A deep path keeps its file name in sight: the middle gives way.
    const QFontMetrics metrics(m_ui->EntryLabel->font());
    const int room = m_ui->EntryLabel->width() - metrics.horizontalAdvance(tr("Writing %1").arg(QString()));
    const QString name = metrics.elidedText(QDir::toNativeSeparators(m_entryName), Qt::ElideMiddle, std::max(room, 20));
    m_ui->EntryLabel->setText(tr("Writing %1").arg(name));
    m_ui->EntryLabel->setToolTip(QDir::toNativeSeparators(m_entryName));
}

void TForm3::displayPosition()
{
    m_ui->Barra1->setValue(m_barValue);
    m_ui->lblpercent->setText(QStringLiteral("%1%").arg(m_percent));
}

void TForm3::centre()
{
    platform::centreOnFirstShow(this);
}

} // namespace zolix::shell
