// One data row of a catalogue table: the six text cells a user types.
#pragma once

#include "catalogue/TableKind.h"

#include <QString>
#include <array>

namespace zolix {

class ProgramEntry
{
public:
    ProgramEntry() = default;

    // The Image column is not held here: it is derived from the row's image slot.
    QString cell(CatalogueColumn column) const { return column == Image ? QString() : m_cells[column]; }
    void setCell(CatalogueColumn column, const QString &text)
    {
        if (column != Image)
            m_cells[column] = text;
    }

    QString name() const { return m_cells[Name]; }
    bool isBlank() const { return m_cells[Name].isEmpty(); }

    // A new row from Insert reads "0" under Size(MB).
    static ProgramEntry blankWithZeroSize()
    {
        ProgramEntry e;
        e.m_cells[SizeMB] = QStringLiteral("0");
        return e;
    }

    friend bool operator==(const ProgramEntry &, const ProgramEntry &) = default;

private:
    std::array<QString, ColumnCount> m_cells;
};

} // namespace zolix
