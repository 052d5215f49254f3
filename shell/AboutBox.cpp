/*
 * TForm2 builds a fixed-size modal tool dialog from its Designer form and adds a word-wrapped
 * label inside Panel1, placed by hand. While the dialog is shown, a 100 ms timer calls scrollStep,
 * which raises the label one pixel at a time and wraps it back in from below; placeText turns
 * m_offset into a position. An event filter on the panel, picture and texts closes the dialog on
 * any mouse release and paints Title with layered lettering. Language changes reach retranslateUi
 * through m_language, and it refills and re-places the text.
 */
#include "shell/AboutBox.h"

#include "shell/ShellResources.h"
#include "platform/WebPages.h"
#include "ui_AboutBox.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zolix::shell {

TForm2::TForm2(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TForm2>())
{
    // The resources are registered here so that ":/shell/about.png" can be found when the pixmap
    // is loaded below.
    initShellResources();
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(232, 173);
    setModal(true);

    m_ui->Image1->setPixmap(QPixmap(QStringLiteral(":/shell/about.png"), "png"));
    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    m_ui->Title->setFont(titleFont);
    QFont small(QStringLiteral("Arial"), 8);
    small.setBold(true);
    m_ui->Version->setFont(small);

    // The label is not in any layout, so it is moved by hand; Panel1 clips it, which hides the
    // lines that have scrolled out.
    m_text = new QLabel(m_ui->Panel1);
    m_text->setObjectName(QStringLiteral("ScrollText"));
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setWordWrap(true);
    QFont textFont(QStringLiteral("Arial"), 8);
    m_text->setFont(textFont);

    // Any click on the box's pictures and texts closes it, as on a splash screen.
    for (QWidget *w :
         {static_cast<QWidget *>(m_ui->Panel1), static_cast<QWidget *>(m_ui->Image1),
          static_cast<QWidget *>(m_ui->Title), static_cast<QWidget *>(m_ui->Version), static_cast<QWidget *>(m_text)})
        w->installEventFilter(this);

    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TForm2::scrollStep);
    // This call comes after m_text exists. Any earlier call triggered through m_language stops at
    // the null check in retranslateUi.
    retranslateUi();
}

TForm2::~TForm2() = default;

QString TForm2::aboutText()
{
    return tr("ZOLIX Shell\n"
              "Version 1.3a\n"
              "Released December 2026\n"
              "\n"
              "The catalogue files (.zol) that this menu shows are made with the catalogue "
              "editor ZOLIXMaker.\n"
              "\n"
              "I file di catalogo (.zol) mostrati da questo menu si creano con l'editor di "
              "cataloghi ZOLIXMaker.\n"
              "\n"
              "Contact\n"
              "%1\n"
              "%2\n"
              "\n"
              "Thank you for using ZOLIX!")
        .arg(platform::WebPages::site(), platform::WebPages::supportAddress());
}

void TForm2::retranslateUi()
{
    m_ui->retranslateUi(this);
    if (!m_text)
        return;
    m_text->setText(aboutText());
    placeText();
}

void TForm2::changeEvent(QEvent *event)
{
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

void TForm2::placeText()
{
    if (!m_text)
        return;
    const QRect inner = m_ui->Panel1->contentsRect();
    // The width is fixed before adjustSize, so the height is computed for the final wrapping. The
    // label is 2 px narrower than the panel's contents on each side.
    m_text->setFixedWidth(inner.width() - 4);
    m_text->adjustSize();
    // With offset 0 the first line sits at the top; a negative offset places the text below the
    // top edge.
    m_text->move(inner.left() + 2, inner.top() - m_offset);
}

void TForm2::restartText()
{
    m_offset = 0;
    placeText();
}

void TForm2::scrollStep()
{
    ++m_offset;
    // Once the last line has left the top, the text comes in again from below the panel.
    const int inner = m_ui->Panel1->contentsRect().height();
    // For a text 300 px tall in a panel 100 px high, the offset climbs to 300 and then jumps to
    // -100. That puts the text's top at the panel's bottom edge, and it takes 100 more ticks to
    // reach the top again.
    if (m_offset > m_text->height())
        m_offset = -inner;
    placeText();
}

void TForm2::showEvent(QShowEvent *event)
{
    // The offset is not reset on show, so the text resumes where it stopped when the dialog was
    // hidden.
    m_timer.start();
    QDialog::showEvent(event);
}

void TForm2::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QDialog::hideEvent(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        accept();
        // Returning true keeps the release from reaching the widget, and accept() closes the
        // dialog.
        return true;
    }
    if (watched == m_ui->Title && event->type() == QEvent::Paint) {
        // Raised lettering: a yellow highlight up-left, a dark shadow down-right, blue on top.
        QPainter p(m_ui->Title);
        p.setFont(m_ui->Title->font());
        const QRect r = m_ui->Title->rect();
        const QString text = m_ui->Title->text();
        p.setPen(QColor(255, 255, 0));
        p.drawText(r.translated(-1, -1), Qt::AlignCenter, text);
        p.setPen(QColor(64, 64, 64));
        p.drawText(r.translated(2, 2), Qt::AlignCenter, text);
        p.setPen(QColor(0, 0, 255));
        p.drawText(r, Qt::AlignCenter, text);
        // Returning true replaces the label's own painting, so only these three layers appear.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zolix::shell
