// Finding a row of a catalogue table by what its name, path, category or notes hold.
#pragma once

#include "catalogue/CatalogueTable.h"

#include <QString>

namespace zolix::editor {

class RowFinder
{
public:
    // The first row at or after `from` whose Name, Path, Category or Notes holds text (letter
    // case ignored), going on from row 1 after the last row; 0 when no row does or text is empty.
    static int find(const zolix::CatalogueTable &table, const QString &text, int from);
    // Whether the row holds the text in one of those cells.
    static bool matches(const zolix::CatalogueTable &table, int row, const QString &text);
};

} // namespace zolix::editor
