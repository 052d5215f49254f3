#include "CatalogueTable.h"

#include "TextCodec.h"

#include <algorithm>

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
    for (int i = n; i >= 2; --i) {
        for (int k = 2; k <= i; ++k) {
            // QByteArray's operator> compares bytes as unsigned; a prefix is smaller.
            if (keys.at(k - 2) > keys.at(k - 1)) {
                keys.swapItemsAt(k - 2, k - 1);
                m_rows.swapItemsAt(k - 2, k - 1);
            }
        }
    }
}

} // namespace zolix
