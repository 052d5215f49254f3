#include "shell/RunDialog.h"

#include "platform/widgets/Centre.h"
#include "platform/widgets/FolderTree.h"
#include "platform/widgets/KeyboardAccess.h"
#include "ui_RunDialog.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

namespace zolix::shell {

TForm5::TForm5(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TForm5>())
{
    m_ui->setupUi(this);
    // Customised, so that no window manager adds minimise or maximise buttons to a dialog.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fitTitle();
    setModal(true);
    QFont font(QStringLiteral("Arial"), 8);
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    m_ui->filepanel->setFont(bold);
    connect(m_ui->OKbtn, &QPushButton::clicked, this, &TForm5::OKbtnClick);
    connect(m_ui->Cancelbtn, &QPushButton::clicked, this, &TForm5::CancelbtnClick);
    connect(m_ui->OpenFolderbtn, &QPushButton::clicked, this, &TForm5::openFolderRequested);
    // The label above the tree names it for screen readers.
    m_ui->DirTree2->setAccessibleName(m_ui->Label1->text());
    m_mnemonics = new platform::Mnemonics(this);
    m_mnemonics->assign({m_ui->OKbtn, m_ui->Cancelbtn, m_ui->OpenFolderbtn});
    for (QObject *watched :
         std::initializer_list<QObject *>{this, m_ui->OKbtn, m_ui->Cancelbtn, m_ui->OpenFolderbtn, m_ui->DirTree2})
        watched->installEventFilter(this);
    platform::nameControlsFromTips(this);
}

TForm5::~TForm5() = default;

QLabel *TForm5::Label1() const
{
    return m_ui->Label1;
}
QLabel *TForm5::filepanel() const
{
    return m_ui->filepanel;
}
platform::FolderTree *TForm5::DirTree2() const
{
    return m_ui->DirTree2;
}
QPushButton *TForm5::OKbtn() const
{
    return m_ui->OKbtn;
}
QPushButton *TForm5::Cancelbtn() const
{
    return m_ui->Cancelbtn;
}
QPushButton *TForm5::OpenFolderbtn() const
{
    return m_ui->OpenFolderbtn;
}

void TForm5::retranslateUi()
{
    // The file name shown is the installer's, not the designer's placeholder.
    const QString file = m_ui->filepanel->text();
    m_ui->retranslateUi(this);
    m_ui->filepanel->setText(file);
    m_ui->DirTree2->setAccessibleName(m_ui->Label1->text());
    fitTitle();
    if (m_mnemonics)
        m_mnemonics->assign({m_ui->OKbtn, m_ui->Cancelbtn, m_ui->OpenFolderbtn});
    platform::nameControlsFromTips(this);
}

int TForm5::widthForTitle(const QString &title)
{
    // The window manager's title bar holds an icon and up to three buttons beside the title,
    // in a bold font about the size of ours.
    QFont font = QApplication::font();
    font.setBold(true);
    return std::max(BaseWidth, QFontMetrics(font).horizontalAdvance(title) + TitleBarRoom);
}

void TForm5::fitTitle()
{
    const int width = widthForTitle(windowTitle());
    setFixedSize(width, BaseHeight);
    // The controls keep their margins and the buttons their place around the middle.
    const int extra = width - BaseWidth;
    for (QWidget *w : {static_cast<QWidget *>(m_ui->Label1), static_cast<QWidget *>(m_ui->filepanel),
                       static_cast<QWidget *>(m_ui->DirTree2)})
        w->resize(BaseWidth - 16 + extra, w->height());
    m_ui->OKbtn->move(20 + extra / 2, m_ui->OKbtn->y());
    m_ui->Cancelbtn->move(115 + extra / 2, m_ui->Cancelbtn->y());
    m_ui->OpenFolderbtn->move(20 + extra / 2, m_ui->OpenFolderbtn->y());
}

void TForm5::changeEvent(QEvent *event)
{
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

bool TForm5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (key->isAutoRepeat())
        return true;
    if (event->type() == QEvent::KeyPress) {
        m_enterDownHere = true;
        return true;
    }
    if (!m_enterDownHere)
        return true;
    m_enterDownHere = false;
    // As a dialog answers Enter: the button that has the focus, otherwise OK.
    QPushButton *answer = m_ui->Cancelbtn->hasFocus() ? m_ui->Cancelbtn : m_ui->OKbtn;
    answer->click();
    return true;
}

void TForm5::showEvent(QShowEvent *event)
{
    m_enterDownHere = false;
    platform::centreOnFirstShow(this);
    QDialog::showEvent(event);
    // The folder is what the user chooses here, so the tree takes the keys.
    m_ui->DirTree2->setFocus();
}

} // namespace zolix::shell
