// The CD list: the rows the shell lists (name, category, size per program) and its text layout.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/ShellCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace zolix {

// One row of the list: Name (or a section heading), Category, Size (MB).
using CdListRow = std::array<QString, 3>;

namespace CdList {

inline constexpr int Columns = 3;
// The size column is the one right-aligned, in the text and on paper.
inline constexpr int RightAlignedColumn = 2;

// The headings, all 17 characters long.
QString gamesHeading();
QString utilitiesHeading();
QString otherHeading();

// The rows for the tables whose flag is set (Games, Utilities, Other): each section is its
// heading and then its entries in catalogue order; the Utilities and Other headings are
// preceded by an empty row even when their section comes first.
QList<CdListRow> rows(const Catalogue &catalogue, const std::array<bool, TableCount> &listed);
QList<CdListRow> rows(const ShellCatalogue &catalogue, const std::array<bool, TableCount> &listed);

// The width of each column: the longest text of that column over all rows.
std::array<int, 3> widths(const QList<CdListRow> &rows);

// The text file: one line per row, every field padded to its column width + 1 (the size
// column right-aligned within its width), lines ended by CR LF, Windows-1252 bytes.
QByteArray text(const QList<CdListRow> &rows);

} // namespace CdList
} // namespace zolix
