/*
 * Gives the command-line parser the editor's translated description and two optional positional
 * arguments, the language switch and the catalogue file.
 */
#include "editor/EditorCommandLine.h"

namespace zolix::editor {

void EditorCommandLine::declare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        tr("ZOLIX Maker lists the programs of a CD, DVD or USB medium in a catalogue (games, utilities, other) "
           "and builds the medium's folder with its autorun menu."));
    // The third argument is the syntax shown for this argument in the usage line.
    parser.addPositionalArgument(QStringLiteral("ita"), tr("Shows the windows in Italian (ITA works as well)."),
                                 QStringLiteral("[ita]"));
    parser.addPositionalArgument(QStringLiteral("FILE.zol"),
                                 tr("The catalogue to open; it and ita may come in either order."),
                                 QStringLiteral("[FILE.zol]"));
}

} // namespace zolix::editor
