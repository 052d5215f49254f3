// One catalogue table: the data rows of Games, Utilities or Other with their image slots.
#pragma once

#include "catalogue/ProgramEntry.h"
#include "catalogue/Status.h"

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

    // Told of every change to the table, before it happens and once it is done, so that a view
    // over the table can keep its cursor and selection on the right rows. Rows are data rows.
    // An observer and its table unlink themselves from each other whichever ends first.
    class Observer
    {
    public:
        Observer() = default;
        Observer(const Observer &) = delete;
        Observer &operator=(const Observer &) = delete;
        virtual ~Observer();

        // Starts (or, with nullptr, ends) observing a table; one table at a time.
        void observe(CatalogueTable *table);
        CatalogueTable *observed() const { return m_table; }

        virtual void rowsAboutToBeInserted(int first, int last) = 0;
        virtual void rowsInserted() = 0;
        virtual void rowsAboutToBeRemoved(int first, int last) = 0;
        virtual void rowsRemoved() = 0;
        // Row `from` is about to move to just above row `before` (as numbered before the move).
        virtual void rowAboutToMove(int from, int before) = 0;
        virtual void rowMoved() = 0;
        // The rows are about to be put in another order; the number of rows stays.
        virtual void rowsAboutToBeReordered() = 0;
        virtual void rowsReordered() = 0;
        // Everything is about to be replaced.
        virtual void aboutToReset() = 0;
        virtual void resetDone() = 0;
        // Cells of rows first..last changed (the Image column too, when a slot changed).
        virtual void rowsChanged(int first, int last) = 0;

    private:
        friend class CatalogueTable;
        CatalogueTable *m_table = nullptr;
    };

    explicit CatalogueTable(int maxRows = EditorMaxRows);
    // Copies and moves take the rows, never the observers; assigning over a table tells its
    // observers that it was reset.
    CatalogueTable(const CatalogueTable &other);
    CatalogueTable(CatalogueTable &&other) noexcept;
    CatalogueTable &operator=(const CatalogueTable &other);
    CatalogueTable &operator=(CatalogueTable &&other) noexcept;
    ~CatalogueTable();

    int maxRows() const { return m_maxRows; }
    int rowCount() const { return int(m_rows.size()); }
    bool isValidRow(int row) const { return row >= 1 && row <= rowCount(); }

    const ProgramEntry &entry(int row) const { return m_rows.at(row - 1).entry; }
    // Image reads "X" exactly when the row's slot holds a picture.
    QString cell(int row, CatalogueColumn column) const;
    void setCell(int row, CatalogueColumn column, const QString &text);
    void setEntry(int row, const ProgramEntry &entry);

    // Image slot of data row `row`: an index into the image list, or -1. Rows past the end read -1.
    int slot(int row) const { return isValidRow(row) ? m_rows.at(row - 1).slot : -1; }

    // Room for `count` more rows under the bound; a Refused status explains a refusal.
    Status canAdd(int count) const;
    static QString boundMessage(int maxRows);

    // Blank row at `row` (1..rowCount()+1) reading "0" under Size(MB); rows below move down with their slots.
    Status insertBlankRow(int row);
    // Rows after the last row, without pictures. All or nothing against the bound.
    Status appendRows(const QList<ProgramEntry> &entries);
    Status appendRow(const ProgramEntry &entry) { return appendRows({entry}); }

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

    // Replaces every row, announced as a reset.
    void replaceRows(QList<Row> rows);
    void announceChanged(int first, int last);
    template<typename Call> void tell(Call call)
    {
        for (Observer *o : m_observers)
            call(*o);
    }

    QList<Row> m_rows;
    int m_maxRows;
    QList<Observer *> m_observers;
};

} // namespace zolix
