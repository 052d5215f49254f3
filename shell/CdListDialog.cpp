#include "shell/CdListDialog.h"

#include "platform/widgets/Centre.h"
#include "platform/widgets/KeyboardAccess.h"
#include "platform/StartFolder.h"
#include "ui_CdListDialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace zolix::shell {

namespace {

const QColor Silver(192, 192, 192);

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// The first character of a locale format that is neither a field letter nor a quote.
QChar separatorOf(const QString &format, QChar fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    }
    return fallback;
}

// Keeps the wait cursor up while a file is written, whichever way the function leaves.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TForm4::TForm4(platform::Services &services, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TForm4>())
    , m_services(services)
    , m_printerFactory(defaultPrinter)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    m_ui->setupUi(this);
    // Customised, so that no window manager adds minimise or maximise buttons to a dialog.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(296, 129);

    m_group = new QButtonGroup(this);
    m_group->addButton(m_ui->PrinterItem, PrinterOutput);
    m_group->addButton(m_ui->FileItem, FileOutput);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            SelOutputClick();
    });
    connect(m_ui->Button1, &QToolButton::clicked, this, &TForm4::Button1Click);
    connect(m_ui->OKbtn, &QPushButton::clicked, this, &TForm4::OKbtnClick);
    connect(m_ui->Cancelbtn, &QPushButton::clicked, this, &TForm4::CancelbtnClick);
    m_mnemonics = new platform::Mnemonics(this);
    retranslateUi();
    SelOutputClick();
}

TForm4::~TForm4() = default;

void TForm4::setSource(const Catalogue *catalogue, const std::array<bool, TableCount> &has, const QString &cdTitle)
{
    m_source = nullptr;
    if (catalogue)
        m_source = [catalogue](const std::array<bool, TableCount> &listed) { return CdList::rows(*catalogue, listed); };
    m_has = has;
    m_cdTitle = cdTitle;
}

void TForm4::setSource(const ShellCatalogue *catalogue, const std::array<bool, TableCount> &has, const QString &cdTitle)
{
    m_source = nullptr;
    if (catalogue)
        m_source = [catalogue](const std::array<bool, TableCount> &listed) { return CdList::rows(*catalogue, listed); };
    m_has = has;
    m_cdTitle = cdTitle;
}

bool TForm4::run()
{
    return exec() == QDialog::Accepted;
}

TForm4::Output TForm4::output() const
{
    return m_group->checkedId() == PrinterOutput ? PrinterOutput : FileOutput;
}

void TForm4::SelOutputClick()
{
    // The path stays either way; only whether it can be edited changes.
    const bool toFile = output() == FileOutput;
    m_ui->FileEdit->setReadOnly(!toFile);
    QPalette pal = m_ui->FileEdit->palette();
    pal.setColor(QPalette::Base, toFile ? QColor(Qt::white) : Silver);
    m_ui->FileEdit->setPalette(pal);
}

void TForm4::Button1Click()
{
    if (m_ui->FileEdit->isReadOnly())
        return;
    // The medium is no place to start: a bare name goes with the folder last used, else home.
    const QString chosen = m_services.dialogs.saveFileName(this, tr("Save list as..."),
                                                           platform::StartFolder::resolve(m_ui->FileEdit->text()),
                                                           QStringLiteral("Text files (*.txt)"), QStringLiteral("txt"));
    if (!chosen.isEmpty()) {
        platform::StartFolder::remember(chosen);
        m_ui->FileEdit->setText(QDir::toNativeSeparators(chosen));
    }
}

void TForm4::OKbtnClick()
{
    // Rebuilt from the catalogue every time, never added to the previous list.
    m_rows = m_source ? m_source(m_has) : QList<CdListRow>();
    if (output() == PrinterOutput)
        PrintGrid();
    else
        SaveGrid();
}

void TForm4::PrintGrid()
{
    const std::unique_ptr<QPrinter> printer = m_printerFactory ? m_printerFactory() : nullptr;
    if (!printer) {
        // Closing here would tell the user the list is on its way to a printer that is not there.
        m_services.dialogs.warning(this, QString(), tr("No printer is installed: the list cannot be printed."));
        return;
    }
    printer->setDocName(m_cdTitle.isEmpty() ? QStringLiteral("CD List") : m_cdTitle);
    if (!printList(*printer, m_rows, m_cdTitle, m_clock())) {
        m_services.dialogs.error(this, QString(), tr("The list could not be printed."));
        return;
    }
    accept();
}

void TForm4::SaveGrid()
{
    if (m_ui->FileEdit->text().isEmpty()) {
        m_services.dialogs.warning(this, QString(), tr("Please specify an output file!"));
        return;
    }
    // A bare name would land in the working folder, often the read-only medium.
    const QString path = QDir::fromNativeSeparators(platform::StartFolder::resolve(m_ui->FileEdit->text()));
    if (QFileInfo::exists(path)
        && m_services.dialogs.warning(this, QString(), QStringLiteral("File Exists: Overwrite?"),
                                      QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No)
        return;

    const QByteArray bytes = CdList::text(m_rows);
    QSaveFile file(path);
    // A folder the user may write files in but not create them in still takes the list.
    file.setDirectWriteFallback(true);
    bool written = false;
    {
        const WaitCursor wait;
        written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written) {
        // The path stays in the box so that the user can correct it.
        m_services.dialogs.error(
            this, QString(),
            tr("The list could not be written to %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    platform::StartFolder::remember(path);
    accept();
}

void TForm4::CancelbtnClick()
{
    reject();
}

void TForm4::retranslateUi()
{
    m_ui->retranslateUi(this);
    // The edit's caption is the radio button before it.
    m_ui->FileEdit->setAccessibleName(m_ui->FileItem->text());
    m_mnemonics->assign({m_ui->PrinterItem, m_ui->FileItem, m_ui->OKbtn, m_ui->Cancelbtn});
    platform::nameControlsFromTips(this);
}

void TForm4::changeEvent(QEvent *event)
{
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

void TForm4::showEvent(QShowEvent *event)
{
    platform::centreOnFirstShow(this);
    QDialog::showEvent(event);
}

QString TForm4::footerStamp(const QDateTime &when)
{
    const QLocale locale = QLocale::system();
    const QChar date = separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    const QChar time = separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    return when.toString(QStringLiteral("dd%1MM%1yyyy hh%2mm").arg(date, time));
}

bool TForm4::printList(QPrinter &printer, const QList<CdListRow> &rows, const QString &title,
                       const QDateTime &printedAt)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&printer))
        return false;

    const QFont bodyFont(QStringLiteral("Arial"), 8);
    QFont headerFont(QStringLiteral("Arial"), 18);
    headerFont.setBold(true);
    const QFont footerFont(QStringLiteral("Arial"), 8);
    const QFontMetrics body(bodyFont, &printer);
    const QFontMetrics header(headerFont, &printer);
    const QFontMetrics footer(footerFont, &printer);

    // Lengths in points, turned into printer pixels.
    const double point = printer.resolution() / 72.0;
    const int pad = std::max(1, int(std::lround(2 * point))); // half the column spacing, each side
    const int gap = int(std::lround(6 * point));
    const QRect page(QPoint(0, 0), printer.pageRect(QPrinter::DevicePixel).size().toSize());

    std::array<int, CdList::Columns> width{};
    for (const CdListRow &row : rows) {
        for (int c = 0; c < CdList::Columns; ++c)
            width[c] = std::max(width[c], body.horizontalAdvance(row[c]));
    }
    // A little room over the measured text, so that rounding never cuts a letter off.
    const int slack = std::max(1, int(std::lround(point)));
    for (int &w : width)
        w += 2 * pad + slack;
    // A list wider than the paper gives up room from the name column first; the texts that
    // no longer fit end in an ellipsis.
    int tableWidth = width[0] + width[1] + width[2];
    for (int c = 0; c < 2 && tableWidth > page.width(); ++c) {
        const int give = std::min(tableWidth - page.width(), width[c] - 2 * pad - slack - body.averageCharWidth() * 4);
        if (give > 0) {
            width[c] -= give;
            tableWidth -= give;
        }
    }

    const int rowHeight = body.height() + 2 * pad;
    const int bodyTop = header.height() + gap;
    const int bodyBottom = page.height() - footer.height() - gap;
    const int perPage = std::max(1, (bodyBottom - bodyTop) / rowHeight);
    const int pages = std::max<int>(1, int((rows.size() + perPage - 1) / perPage));
    const int left = std::max(0, (page.width() - tableWidth) / 2);
    const QString stamp = footerStamp(printedAt);
    const QPen border(Qt::black, std::max(1.0, printer.resolution() / 150.0));

    for (int n = 0; n < pages; ++n) {
        if (n > 0 && !printer.newPage())
            return false;
        p.setFont(headerFont);
        p.drawText(QRect(0, 0, page.width(), header.height()), Qt::AlignHCenter | Qt::AlignTop, title);
        p.setFont(footerFont);
        const QRect foot(0, page.height() - footer.height(), page.width(), footer.height());
        p.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, stamp);
        p.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Page %1").arg(n + 1));

        p.setFont(bodyFont);
        p.setPen(border);
        const int first = n * perPage;
        const int last = std::min<int>(int(rows.size()), first + perPage);
        for (int r = first; r < last; ++r) {
            int x = left;
            const int y = bodyTop + (r - first) * rowHeight;
            for (int c = 0; c < CdList::Columns; ++c) {
                const QRect cell(x, y, width[c], rowHeight);
                p.drawRect(cell);
                const QRect inner = cell.adjusted(pad, 0, -pad, 0);
                const Qt::Alignment align = (c == CdList::RightAlignedColumn ? Qt::AlignRight : Qt::AlignLeft)
                    | Qt::AlignVCenter;
                const QString &cellText = rows[r][c];
                p.drawText(inner, align,
                           body.horizontalAdvance(cellText) <= inner.width()
                               ? cellText
                               : body.elidedText(cellText, Qt::ElideRight, inner.width()));
                x += width[c];
            }
        }
    }
    return p.end();
}

} // namespace zolix::shell
