// The checks an entry passes before the editor stores what the user typed into a row.
#pragma once

#include "catalogue/ProgramEntry.h"

#include <optional>

namespace zolix::EntryCheck {

enum class Problem {
    PathMissing,      // the Path is empty
    PathNoBackslash,  // the Path does not start at the medium's root ("\")
    SizeInvalid,      // Size(MB) is no whole number
    RefusedCharacter, // a cell holds a character the catalogue file cannot store
};

// What is wrong, and in which cell: the first problem in the order the user is told of them
// (Path, then Size(MB), then the cells in the order Name, Path, Category, Notes, Run).
struct Refusal {
    Problem problem;
    CatalogueColumn column;
    friend bool operator==(const Refusal &, const Refusal &) = default;
};

// typed holds the cells as the user typed them (Notes with its line ends as typed; Image is
// not looked at). Nothing when the entry can be stored.
std::optional<Refusal> check(const ProgramEntry &typed);

// The Size(MB) cell as it is stored: the whole number written plainly (" 07" -> "7").
// Only for a size that check() accepted.
QString storedSize(const QString &typedSize);

} // namespace zolix::EntryCheck
