/*
 * Gives Alt+letter keys to buttons and accessible names to unnamed controls. Mnemonics::assign()
 * throws away the keys of its previous call and hands out letters in two passes. The first pass
 * collects the letters that captions already claim with '&'. The second gives each remaining
 * button the first free ASCII letter or digit of its caption, earlier buttons in the list winning.
 * nameControlsFromTips() copies a tool tip's first line into the accessible name and marks the
 * widget with a property, so a later call may replace a name it set itself but never one set
 * elsewhere.
 */
#include "platform/widgets/KeyboardAccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace zolix::platform {

namespace {

// The dynamic property that marks an accessible name as copied from a tool tip.
const char NamedFromTip[] = "zolixNamedFromTip";

} // namespace

// Upper-cased once, so it compares with the upper-cased caption letters below.
Mnemonics::Mnemonics(QWidget *window, const QString &reserved)
    : QObject(window)
    , m_window(window)
    , m_reserved(reserved.toUpper())
{}

void Mnemonics::assign(const QList<QAbstractButton *> &buttons)
{
    // A retranslation calls assign() again, so the old Alt+keys must not stay bound.
    qDeleteAll(m_shortcuts);
    m_shortcuts.clear();
    m_letters.clear();
    QString taken = m_reserved;
    // Captions with a mnemonic of their own keep it and keep others off it.
    for (const QAbstractButton *button : buttons) {
        const QString text = button->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // "&&" is a literal ampersand, and a '&' at the very end marks nothing: "&Open" takes 'O',
        // "Save && Quit" takes none.
        if (amp >= 0 && amp + 1 < text.size() && text.at(amp + 1) != QLatin1Char('&'))
            taken += text.at(amp + 1).toUpper();
    }
    for (QAbstractButton *button : buttons) {
        const QString text = button->text();
        // Any '&' sends the button past, whether or not the first pass took a letter from it.
        if (text.contains(QLatin1Char('&')))
            continue;
        QChar letter;
        for (const QChar c : text) {
            const QChar upper = c.toUpper();
            // Only ASCII letters and digits are used: for "Öffnen", 'Ö' is skipped and 'F' is
            // taken if free.
            if (upper.isLetterOrNumber() && upper.unicode() < 128 && !taken.contains(upper)) {
                letter = upper;
                break;
            }
        }
        if (letter.isNull())
            continue;
        taken += letter;
        m_letters.insert(button, letter);
        auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + letter), m_window);
        shortcut->setContext(Qt::WindowShortcut);
        // A button deleted before the key is pressed is then skipped rather than reached through a
        // dangling pointer.
        QPointer<QAbstractButton> target(button);
        connect(shortcut, &QShortcut::activated, this, [target] {
            if (target && target->isVisible() && target->isEnabled()) {
                target->setFocus(Qt::ShortcutFocusReason);
                target->click();
            }
        });
        m_shortcuts.append(shortcut);
    }
}

QChar Mnemonics::letterOf(const QAbstractButton *button) const
{
    // A button without a letter gets value()'s default, a null QChar.
    return m_letters.value(button);
}

void nameControlsFromTips(QWidget *root)
{
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        // A dialog names its own controls when its own tips are translated: the window it
        // belongs to may retranslate before it.
        if (!control || w->window() != root->window())
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && !button->text().isEmpty())
            continue; // the caption is its name
        // A name copied by an earlier call carries the property, so a new tip replaces it.
        if (!w->accessibleName().isEmpty() && !w->property(NamedFromTip).toBool())
            continue; // named on purpose
        // Only the first line is used, and '\r' is dropped for "\r\n" tips: "Delete\r\nRemoves it"
        // names the control "Delete".
        const QString tip = w->toolTip().section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed();
        if (tip.isEmpty())
            continue;
        w->setAccessibleName(tip);
        w->setProperty(NamedFromTip, true);
    }
}

} // namespace zolix::platform
