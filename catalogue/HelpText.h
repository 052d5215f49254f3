// The --help text of a program or zolcat command, as its reader and help2man want it.
#pragma once

#include <QCommandLineParser>
#include <QString>

namespace zolix {

// The parser's help with the program named by shownName ("zolcat mkiso") in the usage line
// instead of the path it was started with, and the description wrapped to 79 columns as the
// parser wraps the options.
QString helpText(const QCommandLineParser &parser, const QString &shownName);

// The first line of helpText(): "Usage: NAME [options] ARGUMENTS".
QString usageLine(const QCommandLineParser &parser, const QString &shownName);

} // namespace zolix
