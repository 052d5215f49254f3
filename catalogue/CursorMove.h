// Where the editor's cursor goes after a row command. Rows are data rows, numbered from 1.
#pragma once

namespace zolix::CursorMove {

// Insert puts the new row where the cursor is and the cursor stays on it.
int afterInsert(int row);
// Delete leaves the cursor on the row that took the deleted one's place, or on the last row.
int afterDelete(int row, int rowsLeft);
// Up and Down move the cursor's row one place and the cursor with it; at the top (Up) or at
// the bottom (Down) nothing moves and the answer is row itself.
int afterUp(int row);
int afterDown(int row, int rowCount);

} // namespace zolix::CursorMove
