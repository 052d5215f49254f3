/*
 * Builds the Find dialog in code: a label bound to a line edit, a status line under them and a row
 * with Find Next and Close. The dialog searches nothing itself: typing emits searchChanged, and
 * Find Next or F3 emits findNext, for the connected owner to act on and report through setStatus.
 * It is shown with show() rather than exec(), so it stays open beside the editor. Captions are set
 * by retranslateUi, which the language follower runs again on a language change.
 */
#include "editor/FindDialog.h"
#include "platform/widgets/KeyboardAccess.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zolix::editor {

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_text(new QLineEdit(this))
    , m_status(new QLabel(this))
    , m_next(new QPushButton(this))
    , m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("FindDialog"));
    // Drops the title-bar "?" button, which this dialog has no use for.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_status->setObjectName(QStringLiteral("FindStatus"));
    m_next->setObjectName(QStringLiteral("FindNextbtn"));
    m_close->setObjectName(QStringLiteral("FindClosebtn"));
    // Lets Alt+F from the "&Find:" caption move focus into the text field.
    m_label->setBuddy(m_text);
    m_text->setClearButtonEnabled(true);
    // As the default button, Find Next is what Enter in the text field presses.
    m_next->setDefault(true);
    m_next->setAutoDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(m_status, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setMinimumWidth(320);

    // F3 goes on from the dialog as from the main window.
    auto *again = new QAction(this);
    again->setShortcut(QKeySequence(Qt::Key_F3));
    // The action must belong to the dialog for its F3 shortcut to fire while the dialog has focus.
    addAction(again);
    connect(again, &QAction::triggered, this, &FindDialog::findNext);
    connect(m_next, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // textEdited fires only on typing, so setting the text from code does not restart the search.
    connect(m_text, &QLineEdit::textEdited, this, &FindDialog::searchChanged);
    retranslateUi();
}

QString FindDialog::text() const
{
    return m_text->text();
}

QString FindDialog::status() const
{
    return m_status->text();
}

void FindDialog::setStatus(const QString &status)
{
    m_status->setText(status);
}

void FindDialog::showFind()
{
    show();
    // A dialog already open behind the editor is brought to the front and given focus.
    raise();
    activateWindow();
    m_text->setFocus();
    m_text->selectAll();
}

void FindDialog::retranslateUi()
{
    setWindowTitle(tr("Find"));
    m_label->setText(tr("&Find:"));
    m_text->setToolTip(tr("Looks in the name, path, category and notes of each row"));
    m_next->setText(tr("Find &Next"));
    m_close->setText(tr("&Close"));
    zolix::platform::nameControlsFromTips(this);
}

void FindDialog::changeEvent(QEvent *event)
{
    // The follower sees the event first, so the captions are re-read before the base class handles
    // it.
    m_language.changeEvent(event);
    QDialog::changeEvent(event);
}

} // namespace zolix::editor
