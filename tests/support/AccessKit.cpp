/*
 * Finds the controls in a window that a screen reader would announce without a name.
 * unnamedControls walks every widget under the root and keeps the visible buttons, item views,
 * line and text edits, combo boxes and spin boxes. It skips those that sit inside a combo box,
 * spin box or item view, and those whose object name is empty or starts with "qt_". Of the rest,
 * it returns the object names of those whose accessible name is blank.
 */
#include "tests/support/AccessKit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zolix::test {

QStringList unnamedControls(QWidget *root)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        if (!control || !w->isVisibleTo(root))
            continue;
        bool part = false;
        // Only ancestors below root are checked, so a control is left out as a part only when the
        // combo box, spin box or view lies inside the window being checked.
        for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
            if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)
                || qobject_cast<QAbstractItemView *>(p))
                part = true;
        }
        // Tab bars' scroll arrows and the like carry no object name of ours.
        if (part || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        // A whitespace-only name counts as missing, and a widget with no accessible interface is
        // reported as well.
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

} // namespace zolix::test
