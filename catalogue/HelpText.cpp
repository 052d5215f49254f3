/*
 * Builds a command's --help text from its QCommandLineParser for the reader and for help2man. The
 * description is wrapped to 79 columns, and the started path in the usage line is replaced by the
 * shown name; usageLine() keeps that first line.
 */
#include "catalogue/HelpText.h"

#include <QCoreApplication>
#include <QStringList>

namespace zolix {

namespace {

constexpr qsizetype Columns = 79;

QString wrapped(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.size() <= Columns) {
            lines << line;
            continue;
        }
        QString current;
        // Splitting drops runs of spaces, and a word longer than 79 columns still gets a line of
        // its own, since a word is never broken.
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!current.isEmpty() && current.size() + 1 + word.size() > Columns) {
                lines << current;
                current.clear();
            }
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        lines << current;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString helpText(const QCommandLineParser &parser, const QString &shownName)
{
    QString text = parser.helpText();
    const QString description = parser.applicationDescription();
    if (!description.isEmpty())
        text.replace(description, wrapped(description));
    const QStringList args = QCoreApplication::arguments();
    const QString started = args.isEmpty() ? QString() : args.constFirst();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype at = started.isEmpty() ? -1 : text.indexOf(started);
    // Only a match before the first line end is replaced, so a started path quoted in the
    // description or the options stays as it is.
    if (at >= 0 && (lineEnd < 0 || at < lineEnd))
        text.replace(at, started.size(), shownName);
    return text;
}

QString usageLine(const QCommandLineParser &parser, const QString &shownName)
{
    const QString text = helpText(parser, shownName);
    return text.left(text.indexOf(QLatin1Char('\n')));
}

} // namespace zolix
