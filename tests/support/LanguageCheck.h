// Checks of a language switch: how often each window retranslates, and texts left in the other language.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTranslator>

#include <functional>

class QWidget;

namespace zolix::test {

// Counts by context every translation the program looks up. It installs itself and stays in
// front of every translator installed after it, so that it is asked first; it translates
// nothing, so the lookup goes on to the real catalogues.
class TranslationCounter : public QTranslator
{
public:
    TranslationCounter();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    int count(const QString &context) const { return m_counts.value(context); }
    void reset() { m_counts.clear(); }

private:
    mutable QHash<QString, int> m_counts;
    bool m_moving = false;
};

// The texts of the project's Linguist files (every .ts in folder), without access-key marks.
struct LanguageTexts {
    // English sources whose Italian reads differently, and those Italian texts.
    QSet<QString> changedEnglish;
    QSet<QString> changedItalian;
    // Every source and every translation.
    QSet<QString> allEnglish;
    QSet<QString> allItalian;

    static LanguageTexts read(const QString &folder);
    // Shown texts that only the language just left would show: English that has an Italian of
    // its own and is no Italian text anywhere (toItalian), or the reverse.
    QStringList leftBehind(const QStringList &shown, bool toItalian) const;
};

// Every text a window shows: its title, and of the window and each widget and action in it the
// caption, tool tip, accessible name, placeholder, tab and menu titles and table headers,
// without access-key marks.
QStringList shownTexts(const QWidget *window);

// A window on screen and its own retranslation, called directly to learn how many texts one
// retranslation looks up.
struct SwitchedWindow {
    QWidget *widget;
    std::function<void()> retranslate;
};

// Switches to Italian and back with switchTo (which may check what it switched), and fails
// unless each window, shown, retranslates exactly once per switch and shows no text left in the
// language just left. translations: the folder of the Linguist files; changedEnglish: a text
// they translate, to show they were read.
void checkEachWindowRetranslatesOnce(const QList<SwitchedWindow> &windows, const std::function<void(bool)> &switchTo,
                                     const QString &translations, const QString &changedEnglish);

} // namespace zolix::test
