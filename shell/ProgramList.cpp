#include "ProgramList.h"

namespace zolix::shell {

void ProgramListModel::setRows(int count, NameOf nameOf)
{
    beginResetModel();
    m_count = count;
    m_nameOf = std::move(nameOf);
    endResetModel();
}

QVariant ProgramListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count || !m_nameOf)
        return {};
    return m_nameOf(index.row());
}

ProgramList::ProgramList(QWidget *parent)
    : QListView(parent)
    , m_model(new ProgramListModel(this))
{
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
}

void ProgramList::setRows(int count, ProgramListModel::NameOf nameOf)
{
    m_model->setRows(count, std::move(nameOf));
}

int ProgramList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ProgramList::setCurrentRow(int index)
{
    setCurrentIndex(m_model->index(index, 0));
}

QString ProgramList::text(int index) const
{
    return m_model->index(index, 0).data().toString();
}

} // namespace zolix::shell
