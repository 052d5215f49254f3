// One catalogue table: the data rows of Games, Utilities or Other with their image slots.
#pragma once

#include "ProgramEntry.h"

#include <QCoreApplication>
#include <QList>

namespace zolix {

class Catalogue;

// Row 0 is the title row and is not held here; data rows are numbered 1..rowCount().
// Each row carries its own image slot, so no operation can move a row without its picture.
// A table always holds at least one data row.
class CatalogueTable
{
    Q_DECLARE_TR_FUNCTIONS(zolix::CatalogueTable)

public:
    static constexpr int EditorMaxRows = 2000;
    static constexpr int Unbounded = 0;

    explicit CatalogueTable(int maxRows = EditorMaxRows);

    int maxRows() const { return m_maxRows; }
    int rowCount() const { return int(m_rows.size()); }
    bool isValidRow(int row) const { return row >= 1 && row <= rowCount(); }

    const ProgramEntry &entry(int row) const { return m_rows.at(row - 1).entry; }
    // Image reads "X" exactly when the row's slot holds a picture.
    QString cell(int row, CatalogueColumn column) const;
    void setCell(int row, CatalogueColumn column, const QString &text);
    void setEntry(int row, const ProgramEntry &entry) { m_rows[row - 1].entry = entry; }

    // Image slot of data row `row`: an index into the image list, or -1. Rows past the end read -1.
    int slot(int row) const { return isValidRow(row) ? m_rows.at(row - 1).slot : -1; }

    // Room for `count` more rows under the bound; the message explains a refusal.
    bool canAdd(int count, QString *error = nullptr) const;
    static QString boundMessage(int maxRows);

    // Blank row at `row` (1..rowCount()+1) reading "0" under Size(MB); rows below move down with their slots.
    bool insertBlankRow(int row, QString *error = nullptr);
    // Rows after the last row, without pictures. All or nothing against the bound.
    bool appendRows(const QList<ProgramEntry> &entries, QString *error = nullptr);
    bool appendRow(const ProgramEntry &entry, QString *error = nullptr) { return appendRows({entry}, error); }

    // Exchanges two rows with their slots (Up, Down, Sort).
    void swapRows(int a, int b);

    // Selection sort order of the editor: bubble sort by Name, byte-wise in Windows-1252, stable.
    void bubbleSort();

private:
    friend class Catalogue;
    struct Row {
        ProgramEntry entry;
        int slot = -1;
    };

    QList<Row> m_rows;
    int m_maxRows;
};

} // namespace zolix
