/*
 * Shows a fixed-size tool dialog with the product picture and a scrolling banner of bilingual
 * lines, and closes it on any mouse press inside. The constructor builds the generated form, fixes
 * the size to the form's own, and routes the window's and its current children's events through
 * eventFilter. Hiding stops the banner, and restartBanner starts it again, so each showing can
 * begin from the top.
 */
#include "editor/AboutBox.h"

#include "editor/Banner.h"
#include "platform/widgets/Centre.h"
#include "editor/Glyphs.h"
#include "platform/WebPages.h"
#include "ui_AboutBox.h"

#include <QEvent>
#include <QGuiApplication>

namespace zolix::editor {

TForm3::TForm3(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TForm3>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TForm3"));
    // Fixes the size at what setupUi produced, so the box cannot be resized.
    setFixedSize(size());
    m_ui->Image1->setPixmap(Glyphs::productPicture(64));
    m_ui->Banner1->setLines(bannerLines());
    // A click anywhere closes the box: on the window and on everything inside it.
    installEventFilter(this);
    // Only children that exist at this point get the filter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

TForm3::~TForm3() = default;

Banner *TForm3::banner() const
{
    return m_ui->Banner1;
}

QStringList TForm3::bannerLines()
{
    // Not translated: the banner always speaks both languages.
    return {
        QStringLiteral("ZOLIX Maker"),
        QStringLiteral("Version 1.3a"),
        QStringLiteral("Released December 2026"),
        QString(),
        QStringLiteral("Visit Tarvo on the web:"),
        zolix::platform::WebPages::siteName(),
        QStringLiteral("Write to us:"),
        zolix::platform::WebPages::makerAddress(),
        QString(),
        QStringLiteral("Visita Tarvo nel web:"),
        zolix::platform::WebPages::siteName(),
        QStringLiteral("Scrivici:"),
        zolix::platform::WebPages::makerAddress(),
    };
}

void TForm3::restartBanner()
{
    m_ui->Banner1->restart();
}

void TForm3::retranslateUi()
{
    m_ui->retranslateUi(this);
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // A press while the box is hidden passes through; while it is visible, the box is accepted and
    // the press is swallowed, so the clicked child never acts on it.
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::changeEvent(QEvent *event)
{
    // The language helper sees the change event before the dialog handles it.
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

void TForm3::showEvent(QShowEvent *event)
{
    zolix::platform::centreOnFirstShow(this);
    QDialog::showEvent(event);
}

void TForm3::hideEvent(QHideEvent *event)
{
    // Nothing scrolls while the box is closed; About restarts it from the beginning.
    m_ui->Banner1->stop();
    QDialog::hideEvent(event);
}

} // namespace zolix::editor
