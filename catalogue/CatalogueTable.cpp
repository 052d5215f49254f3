#include "CatalogueTable.h"

#include "TextCodec.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace zolix {

CatalogueTable::CatalogueTable(int maxRows)
    : m_maxRows(maxRows)
{
    m_rows.append(Row{ProgramEntry::blankWithZeroSize(), -1});
}

QString CatalogueTable::cell(int row, CatalogueColumn column) const
{
    if (!isValidRow(row))
        return {};
    if (column == Image)
        return slot(row) != -1 ? QStringLiteral("X") : QString();
    return entry(row).cell(column);
}

void CatalogueTable::setCell(int row, CatalogueColumn column, const QString &text)
{
    if (isValidRow(row))
        m_rows[row - 1].entry.setCell(column, text);
}

QString CatalogueTable::boundMessage(int maxRows)
{
    return tr("A table holds at most %1 programs.").arg(maxRows);
}

bool CatalogueTable::canAdd(int count, QString *error) const
{
    if (m_maxRows == Unbounded || rowCount() + count <= m_maxRows)
        return true;
    if (error)
        *error = boundMessage(m_maxRows);
    return false;
}

bool CatalogueTable::insertBlankRow(int row, QString *error)
{
    if (!canAdd(1, error))
        return false;
    row = std::clamp(row, 1, rowCount() + 1);
    m_rows.insert(row - 1, Row{ProgramEntry::blankWithZeroSize(), -1});
    return true;
}

bool CatalogueTable::appendRows(const QList<ProgramEntry> &entries, QString *error)
{
    if (!canAdd(int(entries.size()), error))
        return false;
    m_rows.reserve(m_rows.size() + entries.size());
    for (const ProgramEntry &e : entries)
        m_rows.append(Row{e, -1});
    return true;
}

void CatalogueTable::swapRows(int a, int b)
{
    if (isValidRow(a) && isValidRow(b) && a != b)
        m_rows.swapItemsAt(a - 1, b - 1);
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
    QList<Row> sorted;
    sorted.reserve(n);
    for (int from : order)
        sorted.append(std::move(m_rows[from]));
    m_rows = std::move(sorted);
}

} // namespace zolix
