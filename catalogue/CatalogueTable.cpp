/*
 * Keeps one table's data rows, each an entry paired with its image slot, and tells linked
 * observers before and after every change. Every mutator follows one order: check the row or the
 * room, announce the change, change m_rows, then announce it done. This lets a view adjust its
 * cursor and selection around the change. Observer::observe and the destructors keep both sides'
 * pointers in step, so neither one ever calls into the other after it is gone. Data row numbers
 * start at 1, and row r is stored at m_rows index r - 1.
 */
#include "catalogue/CatalogueTable.h"

#include "catalogue/TextCodec.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace zolix {

CatalogueTable::Observer::~Observer()
{
    // Unlinks from the table so that the table never calls a destroyed observer.
    observe(nullptr);
}

void CatalogueTable::Observer::observe(CatalogueTable *table)
{
    if (m_table == table)
        return;
    if (m_table)
        m_table->m_observers.removeOne(this);
    m_table = table;
    if (m_table)
        m_table->m_observers.append(this);
}

CatalogueTable::CatalogueTable(int maxRows)
    : m_maxRows(maxRows)
{
    // A new table starts with one blank row, since a table always holds at least one data row.
    m_rows.append(Row{ProgramEntry::blankWithZeroSize(), -1});
}

// Only the rows and the bound are copied; m_observers starts empty, so observers stay linked to
// the source table.
CatalogueTable::CatalogueTable(const CatalogueTable &other)
    : m_rows(other.m_rows)
    , m_maxRows(other.m_maxRows)
{}

CatalogueTable::CatalogueTable(CatalogueTable &&other) noexcept
    : m_rows(std::move(other.m_rows))
    , m_maxRows(other.m_maxRows)
{}

CatalogueTable &CatalogueTable::operator=(const CatalogueTable &other)
{
    if (this != &other) {
        m_maxRows = other.m_maxRows;
        // Going through replaceRows tells this table's own observers of a reset; they stay linked,
        // and none are taken from other.
        replaceRows(other.m_rows);
    }
    return *this;
}

CatalogueTable &CatalogueTable::operator=(CatalogueTable &&other) noexcept
{
    if (this != &other) {
        m_maxRows = other.m_maxRows;
        replaceRows(std::move(other.m_rows));
    }
    return *this;
}

CatalogueTable::~CatalogueTable()
{
    // The observers outlive the table only as observers of nothing.
    for (Observer *o : std::as_const(m_observers))
        o->m_table = nullptr;
}

void CatalogueTable::replaceRows(QList<Row> rows)
{
    tell([](Observer &o) { o.aboutToReset(); });
    m_rows = std::move(rows);
    tell([](Observer &o) { o.resetDone(); });
}

void CatalogueTable::announceChanged(int first, int last)
{
    tell([first, last](Observer &o) { o.rowsChanged(first, last); });
}

QString CatalogueTable::cell(int row, CatalogueColumn column) const
{
    if (!isValidRow(row))
        return {};
    // The Image column is not stored in the entry: it comes from the row's slot.
    if (column == Image)
        return slot(row) != -1 ? QStringLiteral("X") : QString();
    return entry(row).cell(column);
}

void CatalogueTable::setCell(int row, CatalogueColumn column, const QString &text)
{
    if (!isValidRow(row))
        return;
    m_rows[row - 1].entry.setCell(column, text);
    announceChanged(row, row);
}

void CatalogueTable::setEntry(int row, const ProgramEntry &entry)
{
    if (!isValidRow(row))
        return;
    m_rows[row - 1].entry = entry;
    announceChanged(row, row);
}

QString CatalogueTable::boundMessage(int maxRows)
{
    return tr("A table holds at most %1 programs.").arg(maxRows);
}

Status CatalogueTable::canAdd(int count) const
{
    // Unbounded is 0, so a bound of 0 admits any count. With the editor's bound of 2000 and 1999
    // rows, adding 1 passes but adding 2 is refused.
    if (m_maxRows == Unbounded || rowCount() + count <= m_maxRows)
        return {};
    return {ErrorKind::Refused, boundMessage(m_maxRows)};
}

Status CatalogueTable::insertBlankRow(int row)
{
    if (Status room = canAdd(1); !room.ok())
        return room;
    // Out-of-range rows are clamped rather than refused. In a 10-row table, row 0 becomes 1, and
    // row 50 becomes 11, which appends.
    row = std::clamp(row, 1, rowCount() + 1);
    tell([row](Observer &o) { o.rowsAboutToBeInserted(row, row); });
    m_rows.insert(row - 1, Row{ProgramEntry::blankWithZeroSize(), -1});
    tell([](Observer &o) { o.rowsInserted(); });
    return {};
}

Status CatalogueTable::appendRows(const QList<ProgramEntry> &entries)
{
    if (Status room = canAdd(int(entries.size())); !room.ok())
        return room;
    // An empty list returns before any notice, so observers never get a range whose first row is
    // past its last.
    if (entries.isEmpty())
        return {};
    // For example, 5 rows plus 3 entries announces rows 6..8.
    const int first = rowCount() + 1;
    const int last = rowCount() + int(entries.size());
    tell([first, last](Observer &o) { o.rowsAboutToBeInserted(first, last); });
    m_rows.reserve(m_rows.size() + entries.size());
    for (const ProgramEntry &e : entries)
        m_rows.append(Row{e, -1});
    tell([](Observer &o) { o.rowsInserted(); });
    return {};
}

void CatalogueTable::swapRows(int a, int b)
{
    if (!isValidRow(a) || !isValidRow(b) || a == b)
        return;
    // For neighbours, e.g. a=3 and b=4, the swap is the same as moving row 4 above row 3, so it is
    // announced as a single move.
    if (std::abs(a - b) == 1) {
        // Neighbours: the lower row moves above the upper one.
        const int lower = std::max(a, b);
        const int upper = std::min(a, b);
        tell([lower, upper](Observer &o) { o.rowAboutToMove(lower, upper); });
        m_rows.swapItemsAt(a - 1, b - 1);
        tell([](Observer &o) { o.rowMoved(); });
        return;
    }
    // Rows further apart change places in two positions at once, so this is announced as a
    // reorder.
    tell([](Observer &o) { o.rowsAboutToBeReordered(); });
    m_rows.swapItemsAt(a - 1, b - 1);
    tell([](Observer &o) { o.rowsReordered(); });
}

void CatalogueTable::bubbleSort()
{
    // Names compare as unsigned bytes of their 1252 form: no case folding, no locale.
    const int n = rowCount();
    QList<QByteArray> keys;
    keys.reserve(n);
    for (const Row &r : m_rows)
        keys.append(TextCodec::toCp1252(r.entry.name()));
    // The exchanges act on row numbers; the rows themselves (seven cells and the image slot
    // each) move once, at the end. A reversed table of 2000 rows makes two million exchanges.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Each pass carries the largest remaining key to position i. The strict > leaves equal names
    // in their order, which keeps the sort stable.
    for (int i = n; i >= 2; --i) {
        bool exchanged = false;
        for (int k = 2; k <= i; ++k) {
            // QByteArray's operator> compares bytes as unsigned; a prefix is smaller.
            if (keys.at(order[k - 2]) > keys.at(order[k - 1])) {
                std::swap(order[k - 2], order[k - 1]);
                exchanged = true;
            }
        }
        // A pass without an exchange leaves every later pass without one too.
        if (!exchanged)
            break;
    }
    // A reorder is announced even when no exchange happened.
    tell([](Observer &o) { o.rowsAboutToBeReordered(); });
    QList<Row> sorted;
    sorted.reserve(n);
    // order[k] is the old index of the row that ends up at position k. Each row is moved out of
    // m_rows exactly once.
    for (int from : order)
        sorted.append(std::move(m_rows[from]));
    m_rows = std::move(sorted);
    tell([](Observer &o) { o.rowsReordered(); });
}

} // namespace zolix
