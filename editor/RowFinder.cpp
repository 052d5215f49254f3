/*
 * Searches rows from a given one, wrapping past the last, for one whose name, path, category or
 * notes contain a text in any letter case.
 */
#include "editor/RowFinder.h"

#include <algorithm>

namespace zolix::editor {

bool RowFinder::matches(const zolix::CatalogueTable &table, int row, const QString &text)
{
    const zolix::ProgramEntry &entry = table.entry(row);
    for (zolix::CatalogueColumn column : {zolix::Name, zolix::Path, zolix::Category, zolix::Notes}) {
        if (entry.cell(column).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int RowFinder::find(const zolix::CatalogueTable &table, const QString &text, int from)
{
    const int rows = table.rowCount();
    if (text.isEmpty() || rows == 0)
        return 0;
    const int start = std::clamp(from, 1, rows);
    for (int i = 0; i < rows; ++i) {
        // Rows are 1-based: with 5 rows and start 4 the order is 4, 5, 1, 2, 3.
        const int row = (start - 1 + i) % rows + 1;
        if (matches(table, row, text))
            return row;
    }
    return 0;
}

} // namespace zolix::editor
