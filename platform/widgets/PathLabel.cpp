/*
 * shortenPath() makes a path fit a width measured by the caller. It keeps the root and first
 * folder, then drops middle folders one at a time in place of "...". Failing that it tries "..."
 * with the last name, then the last name alone, and at last cuts that name. PathLabel keeps the
 * whole path in m_path and its tool tip, and shortens it again whenever its width or font changes.
 */
#include "platform/widgets/PathLabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace zolix::platform {

namespace {

const QString Ellipsis = QStringLiteral("...");

// Tries the longest prefix first; when not even one character fits, "..." is returned even if it
// is wider.
QString cutToFit(const QString &text, const std::function<int(const QString &)> &measure, int maxWidth)
{
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        const QString candidate = text.left(keep) + Ellipsis;
        if (measure(candidate) <= maxWidth)
            return candidate;
    }
    return Ellipsis;
}

} // namespace

QString shortenPath(const QString &path, const std::function<int(const QString &)> &measure, int maxWidth)
{
    if (path.isEmpty() || measure(path) <= maxWidth)
        return path;

    // A backslash anywhere makes the path Windows-style; otherwise '/' splits it.
    const QChar sep = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    QString body = path;
    QString trailing;
    // The trailing separator is set aside so split() leaves no empty last part; a lone "/" keeps
    // it.
    if (body.size() > 1 && body.endsWith(sep)) {
        trailing = sep;
        body.chop(1);
    }
    const QStringList parts = body.split(sep);

    // The head: leading empty parts (the root of an absolute or network path) plus the first
    // named part.
    qsizetype headCount = 0;
    // "/home/u/docs/a" gives head "", "home", middle "u", "docs" and last "a", so
    // "/home/.../docs/a" is tried, then "/home/.../a".
    while (headCount < parts.size() && parts.at(headCount).isEmpty())
        ++headCount;
    // The last part never joins the head.
    if (headCount < parts.size() - 1)
        ++headCount;
    const QStringList head = parts.mid(0, headCount);
    const QString last = parts.constLast();
    const QStringList middle = headCount < parts.size() ? parts.mid(headCount, parts.size() - headCount - 1)
                                                        : QStringList();

    for (qsizetype dropped = 1; dropped <= middle.size(); ++dropped) {
        const QStringList kept = head + QStringList{Ellipsis} + middle.mid(dropped) + QStringList{last};
        const QString candidate = kept.join(sep) + trailing;
        if (measure(candidate) <= maxWidth)
            return candidate;
    }
    // "...\last" only makes sense when something came before last.
    if (!head.isEmpty() || !middle.isEmpty()) {
        const QString tail = Ellipsis + sep + last + trailing;
        if (measure(tail) <= maxWidth)
            return tail;
    }
    const QString name = last + trailing;
    if (measure(name) <= maxWidth)
        return name;
    return cutToFit(name, measure, maxWidth);
}

PathLabel::PathLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void PathLabel::setPath(const QString &path)
{
    m_path = path;
    setToolTip(path);
    updateText();
}

QSize PathLabel::minimumSizeHint() const
{
    // The text adapts to any width; only the height matters for layouts.
    QSize size = QLabel::minimumSizeHint();
    // The ellipsis width is the least, so layouts may squeeze the label freely.
    size.setWidth(fontMetrics().horizontalAdvance(Ellipsis));
    return size;
}

void PathLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateText();
}

void PathLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateText();
}

void PathLabel::updateText()
{
    const QFontMetrics metrics = fontMetrics();
    const int available = contentsRect().width() - 2 * margin() - 2 * indent();
    const QString shown = shortenPath(
        m_path, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); }, qMax(0, available));
    // Setting unchanged text would only cause needless relayout and repaint.
    if (shown != text())
        QLabel::setText(shown);
}

} // namespace zolix::platform
