/*
 * Shows a catalogue's rows in a Qt list without storing an item per row: the model keeps only a
 * row count and a callback that names a row when it is drawn. A non-empty filter folds case and
 * accents and collects the matching table indexes into m_shown, in ascending order. tableIndexOf
 * and lineOf translate between view lines and table indexes. ProgramList speaks only in table
 * indexes, and setSearch restores the current row across the model reset.
 */
#include "shell/ProgramList.h"

#include <algorithm>

namespace zolix::shell {

void ProgramListModel::setRows(int count, NameOf nameOf)
{
    beginResetModel();
    m_count = count;
    m_nameOf = std::move(nameOf);
    m_filter.clear();
    m_shown.clear();
    endResetModel();
}

QString ProgramListModel::folded(const QString &text)
{
    // Compatibility decomposition splits "é" into "e" plus a combining accent, which the loop
    // below drops, so "Café" becomes "Cafe" and then "cafe".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            result.append(c);
    }
    return result.toCaseFolded();
}

void ProgramListModel::setFilter(const QString &text)
{
    beginResetModel();
    m_filter = text;
    m_shown.clear();
    // An empty filter leaves m_shown empty, and rowCount then reports all m_count rows; with no
    // nameOf set, a non-empty filter shows no row at all.
    if (!text.isEmpty() && m_nameOf) {
        const QString wanted = folded(text);
        for (int i = 0; i < m_count; ++i) {
            // Every name is fetched and folded again on each call, so the cost grows with m_count
            // on every change of the search text.
            if (folded(m_nameOf(i)).contains(wanted))
                m_shown.push_back(i);
        }
    }
    endResetModel();
}

int ProgramListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: no item has children.
    if (parent.isValid())
        return 0;
    return isFiltered() ? int(m_shown.size()) : m_count;
}

int ProgramListModel::tableIndexOf(int line) const
{
    if (line < 0 || line >= rowCount())
        return -1;
    return isFiltered() ? m_shown[size_t(line)] : line;
}

int ProgramListModel::lineOf(int tableIndex) const
{
    if (tableIndex < 0 || tableIndex >= m_count)
        return -1;
    if (!isFiltered())
        return tableIndex;
    const auto found = std::lower_bound(m_shown.cbegin(), m_shown.cend(), tableIndex);
    return found != m_shown.cend() && *found == tableIndex ? int(found - m_shown.cbegin()) : -1;
}

QString ProgramListModel::nameOf(int tableIndex) const
{
    if (tableIndex < 0 || tableIndex >= m_count || !m_nameOf)
        return {};
    return m_nameOf(tableIndex);
}

QVariant ProgramListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int row = tableIndexOf(index.row());
    if (row < 0)
        return {};
    return nameOf(row);
}

ProgramList::ProgramList(QWidget *parent)
    : QListView(parent)
    , m_model(new ProgramListModel(this))
{
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view reports lines, which are turned into table indexes before the signal leaves.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        emit currentRowChanged(current.isValid() ? m_model->tableIndexOf(current.row()) : -1);
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(m_model->tableIndexOf(index.row())); });
}

void ProgramList::setRows(int count, ProgramListModel::NameOf nameOf)
{
    m_model->setRows(count, std::move(nameOf));
}

int ProgramList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->tableIndexOf(current.row()) : -1;
}

void ProgramList::setCurrentRow(int index)
{
    // A hidden or out-of-range index gives line -1, and the model then returns an invalid index.
    setCurrentIndex(m_model->index(m_model->lineOf(index), 0));
}

QString ProgramList::text(int index) const
{
    return m_model->nameOf(index);
}

QRect ProgramList::visualRowRect(int index) const
{
    return visualRect(m_model->index(m_model->lineOf(index), 0));
}

void ProgramList::setSearch(const QString &text)
{
    if (text == m_model->filter())
        return;
    // Read before setFilter, because the reset forgets the current index.
    const int kept = currentRow();
    m_model->setFilter(text);
    // The reset dropped the current line without a word; setting it again tells the window.
    const int line = m_model->lineOf(kept);
    if (line >= 0)
        setCurrentIndex(m_model->index(line, 0));
    else if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
    else
        emit currentRowChanged(-1);
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
}

} // namespace zolix::shell
