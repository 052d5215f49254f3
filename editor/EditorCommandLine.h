// What ZOLIXMaker says of its command line in --help: its description and arguments.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>

namespace zolix::editor {

class EditorCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(zolix::editor::EditorCommandLine)

public:
    static void declare(QCommandLineParser &parser);
};

} // namespace zolix::editor
