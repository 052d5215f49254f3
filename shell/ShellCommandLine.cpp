/*
 * Gives the parser what --help shows: a description of the shell and its single optional
 * positional argument, the language switch.
 */
#include "shell/ShellCommandLine.h"

namespace zolix::shell {

void ShellCommandLine::declare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        tr("ZOLIX Shell is the menu of a CD, DVD or USB medium: it lists the programs of the medium's catalogue "
           "and installs or runs them. The launcher ZOLIX starts it from the medium, which it finds in the "
           "environment variable ZOLIX_MEDIUM or else in its own folder."));
    // The last argument is the syntax written in the usage line, with brackets marking the
    // argument as optional.
    parser.addPositionalArgument(QStringLiteral("ita"), tr("Shows the menu in Italian (ITA works as well)."),
                                 QStringLiteral("[ita]"));
}

} // namespace zolix::shell
