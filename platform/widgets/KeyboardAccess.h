// Keys and names for buttons whose captions carry no mnemonic, and names for unnamed controls.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QShortcut;
class QWidget;

namespace zolix::platform {

// Gives each button an Alt+letter key taken from its own caption, without changing what the
// caption shows: the first letter of the caption not yet taken (a letter in reserved is never
// given), then the caption's further letters. A caption that holds a '&' keeps its own
// mnemonic. assign() again after the captions change (another language) takes new letters.
class Mnemonics : public QObject
{
    Q_OBJECT

public:
    Mnemonics(QWidget *window, const QString &reserved = {});

    void assign(const QList<QAbstractButton *> &buttons);
    // The letter a button answers to (upper case), or a null QChar when it has none.
    QChar letterOf(const QAbstractButton *button) const;

private:
    QWidget *m_window;
    QString m_reserved;
    QList<QShortcut *> m_shortcuts;
    QHash<const QAbstractButton *, QChar> m_letters;
};

// Every button, view, edit and box of root's window that a screen reader would announce without
// a name gets one: its tool tip's first line. Called again after the tool tips are translated;
// each window, dialogs included, names its own.
void nameControlsFromTips(QWidget *root);

} // namespace zolix::platform
