/*
 * Pure functions that give the cursor's data row after each row command, from the cursor's row and
 * the table's size.
 */
#include "catalogue/CursorMove.h"

#include <algorithm>

namespace zolix::CursorMove {

int afterInsert(int row)
{
    return std::max(row, 1);
}

int afterDelete(int row, int rowsLeft)
{
    return std::clamp(row, 1, std::max(rowsLeft, 1));
}

int afterUp(int row)
{
    return row > 1 ? row - 1 : row;
}

int afterDown(int row, int rowCount)
{
    return row < rowCount ? row + 1 : row;
}

} // namespace zolix::CursorMove
