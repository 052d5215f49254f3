// The three catalogue tables and the seven columns of a row.
#pragma once

#include <array>

namespace zolix {

enum class TableKind { Games = 0, Utilities = 1, Other = 2 };

inline constexpr int TableCount = 3;
inline constexpr std::array<TableKind, TableCount> AllTableKinds{TableKind::Games, TableKind::Utilities,
                                                                 TableKind::Other};

inline constexpr int tableIndex(TableKind kind)
{
    return static_cast<int>(kind);
}

enum CatalogueColumn { Name = 0, Path = 1, SizeMB = 2, Category = 3, Notes = 4, Image = 5, Run = 6 };

inline constexpr int ColumnCount = 7;

// The columns a catalogue file stores, in file order (Image is derived, never stored).
inline constexpr std::array<CatalogueColumn, 6> StoredColumns{Name, Path, SizeMB, Category, Notes, Run};

} // namespace zolix
