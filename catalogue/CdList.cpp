/*
 * Builds the CD list rows from either catalogue type through one template, measures each column's
 * widest text, and lays the rows out as padded CR LF text in Windows-1252.
 */
#include "catalogue/CdList.h"

#include "catalogue/TextCodec.h"

#include <algorithm>

namespace zolix::CdList {

QString gamesHeading()
{
    return QStringLiteral("<<<   GAMES   >>>");
}

QString utilitiesHeading()
{
    return QStringLiteral("<<< UTILITIES >>>");
}

QString otherHeading()
{
    return QStringLiteral("<<<   OTHER   >>>");
}

namespace {

// Works with any type whose table(kind) offers rowCount() and cell(row, column).
template<typename Tables> QList<CdListRow> rowsOf(const Tables &catalogue, const std::array<bool, TableCount> &listed)
{
    QList<CdListRow> out;
    // The order of AllTableKinds sets the order of the sections.
    for (const TableKind kind : AllTableKinds) {
        if (!listed[tableIndex(kind)])
            continue;
        switch (kind) {
        case TableKind::Games: out.append({gamesHeading(), {}, {}}); break;
        case TableKind::Utilities:
            // The empty row comes even when Utilities is the first section listed, so listing only
            // Utilities starts the list with a blank line.
            out.append(CdListRow{});
            out.append({utilitiesHeading(), {}, {}});
            break;
        case TableKind::Other:
            out.append(CdListRow{});
            out.append({otherHeading(), {}, {}});
            break;
        }
        const auto &table = catalogue.table(kind);
        for (int row = 1; row <= table.rowCount(); ++row)
            out.append({table.cell(row, Name), table.cell(row, Category), table.cell(row, SizeMB)});
    }
    return out;
}

} // namespace

QList<CdListRow> rows(const Catalogue &catalogue, const std::array<bool, TableCount> &listed)
{
    return rowsOf(catalogue, listed);
}

QList<CdListRow> rows(const ShellCatalogue &catalogue, const std::array<bool, TableCount> &listed)
{
    return rowsOf(catalogue, listed);
}

std::array<int, 3> widths(const QList<CdListRow> &rows)
{
    // Widths count QString characters, measured before the text is converted to bytes.
    std::array<int, 3> w{};
    for (const CdListRow &row : rows) {
        for (int c = 0; c < Columns; ++c)
            w[c] = std::max(w[c], int(row[c].size()));
    }
    return w;
}

QByteArray text(const QList<CdListRow> &rows)
{
    const std::array<int, 3> w = widths(rows);
    QString all;
    for (const CdListRow &row : rows) {
        for (int c = 0; c < Columns; ++c) {
            // For example, with widths {10,5,3}, a size of "7" becomes "  7 ". Every field, the
            // last one included, ends with at least one space.
            const QString cell = c == RightAlignedColumn ? row[c].rightJustified(w[c]) : row[c];
            all += cell.leftJustified(w[c] + 1);
        }
        all += QLatin1String("\r\n");
    }
    return TextCodec::toCp1252(all);
}

} // namespace zolix::CdList
