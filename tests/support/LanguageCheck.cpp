/*
 * Helpers that check a language switch. TranslationCounter installs itself as a translator that
 * returns nothing but counts lookups per context, and it moves itself back to the front whenever
 * another translator arrives. LanguageTexts reads the .ts files into sets of sources and
 * translations, and shownTexts collects what a window displays. checkEachWindowRetranslatesOnce
 * ties these together. It first measures one direct retranslation of each window, then switches to
 * Italian and back, and compares the lookup counts with those measured. It also looks for texts
 * still in the language just left.
 */
#include "tests/support/LanguageCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

namespace zolix::test {

namespace {

// Removes access-key marks. "&&" stands for a literal ampersand, so it is parked as \x01 while
// single '&' signs are dropped. "[*]" is also removed. For example, "Save && &Quit [*]" becomes
// "Save & Quit".
QString plain(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text.remove(QLatin1String("[*]"));
    return text.trimmed();
}

// Texts that are empty after cleaning are skipped, so blank captions never count.
void add(QStringList &texts, const QString &text)
{
    const QString t = plain(text);
    if (!t.isEmpty())
        texts << t;
}

} // namespace

TranslationCounter::TranslationCounter()
{
    // Installed last, so it is searched first. That position is what lets it see every lookup.
    QCoreApplication::installTranslator(this);
    // Watches the application for LanguageChange, which signals that another translator was
    // installed.
    QCoreApplication::instance()->installEventFilter(this);
}

// Every translator installed sends the application a LanguageChange once it is in the list.
bool TranslationCounter::eventFilter(QObject *watched, QEvent *event)
{
    // Removing and installing a translator sends LanguageChange again. m_moving keeps that nested
    // event from starting another move, which would otherwise recurse.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange && !m_moving) {
        m_moving = true;
        // Removing and reinstalling puts the counter back in front of any translator installed
        // after it.
        QCoreApplication::removeTranslator(this);
        QCoreApplication::installTranslator(this);
        m_moving = false;
    }
    return QTranslator::eventFilter(watched, event);
}

QString TranslationCounter::translate(const char *context, const char *, const char *, int) const
{
    // Counts by context only. Returning an empty string leaves the lookup to the next translator.
    ++m_counts[QString::fromUtf8(context)];
    return QString();
}

LanguageTexts LanguageTexts::read(const QString &folder)
{
    LanguageTexts texts;
    const QDir dir(folder);
    // Only .ts files directly in the folder are read. A file that cannot be opened is skipped.
    for (const QString &name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                // The source is held until its translation element arrives. IncludeChildElements
                // takes the text of any child elements instead of stopping with an error on them.
                source = plain(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            } else if (xml.name() == QLatin1String("translation")) {
                const QString italian = plain(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                texts.allEnglish.insert(source);
                texts.allItalian.insert(italian);
                // A translation identical to its source stays out of the changed sets, so a text
                // that reads the same in both languages is never reported as left behind.
                if (italian != source) {
                    texts.changedEnglish.insert(source);
                    texts.changedItalian.insert(italian);
                }
            }
        }
    }
    return texts;
}

QStringList LanguageTexts::leftBehind(const QStringList &shown, bool toItalian) const
{
    // After a switch to Italian, a shown text counts as left behind only when it is English with a
    // different Italian translation and no translation anywhere reads the same. For example,
    // "File" is not reported if some Italian text is also "File".
    const QSet<QString> &old = toItalian ? changedEnglish : changedItalian;
    const QSet<QString> &now = toItalian ? allItalian : allEnglish;
    QStringList left;
    for (const QString &text : shown) {
        if (old.contains(text) && !now.contains(text))
            left << text;
    }
    return left;
}

QStringList shownTexts(const QWidget *window)
{
    QStringList texts;
    add(texts, window->windowTitle());
    // The window itself is checked first, then every descendant widget.
    QList<const QWidget *> widgets{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        add(texts, w->toolTip());
        add(texts, w->accessibleName());
        add(texts, w->statusTip());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            add(texts, label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(texts, button->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(w))
            add(texts, group->title());
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            add(texts, edit->placeholderText());
        if (const auto *menu = qobject_cast<const QMenu *>(w))
            add(texts, menu->title());
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(texts, tabs->tabText(i));
                add(texts, tabs->tabToolTip(i));
            }
        }
        // Collects the horizontal header of each model column.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(texts, view->model()->headerData(c, Qt::Horizontal).toString());
        }
        for (const QAction *action : w->actions()) {
            add(texts, action->text());
            add(texts, action->toolTip());
        }
    }
    // Actions anywhere under the window are added as well, including those attached to no widget.
    for (const QAction *action : window->findChildren<QAction *>()) {
        add(texts, action->text());
        add(texts, action->toolTip());
    }
    return texts;
}

void checkEachWindowRetranslatesOnce(const QList<SwitchedWindow> &windows, const std::function<void(bool)> &switchTo,
                                     const QString &translations, const QString &changedEnglish)
{
    for (const SwitchedWindow &w : windows) {
        // Every window is shown and exposed before counting, so the checks apply to windows on
        // screen.
        w.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.widget));
    }
    // The counter is created after the windows are up, so lookups made while building them are not
    // counted. processEvents then delivers the pending events.
    TranslationCounter counter;
    QCoreApplication::processEvents();
    // How many texts one retranslation of each window looks up in its own context.
    QHash<QWidget *, int> once;
    for (const SwitchedWindow &w : windows) {
        // Each window's baseline comes from calling its retranslate directly and counting lookups
        // in the context named after its class.
        counter.reset();
        w.retranslate();
        once.insert(w.widget, counter.count(QString::fromLatin1(w.widget->metaObject()->className())));
        // A zero baseline would make the per-switch comparison prove nothing.
        QVERIFY2(once.value(w.widget) > 0, w.widget->metaObject()->className());
    }

    const LanguageTexts texts = LanguageTexts::read(translations);
    // Confirms that the .ts files were found and parsed, not silently empty.
    QVERIFY(texts.changedEnglish.contains(changedEnglish));
    for (const bool italian : {true, false}) {
        counter.reset();
        switchTo(italian);
        // switchTo may fail a check of its own. The loop stops there rather than piling further
        // failures on it.
        if (QTest::currentTestFailed())
            return;
        // Whatever Qt still had to deliver changes nothing.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (const SwitchedWindow &w : windows) {
            const QString name = QString::fromLatin1(w.widget->metaObject()->className());
            // Equal to the baseline means exactly one retranslation. Two retranslations would
            // double the count, and none would give zero.
            QCOMPARE(counter.count(name), once.value(w.widget));
            const QStringList left = texts.leftBehind(shownTexts(w.widget), italian);
            QVERIFY2(left.isEmpty(), qPrintable(name + QStringLiteral(": ") + left.join(QStringLiteral(" | "))));
        }
    }
}

} // namespace zolix::test
