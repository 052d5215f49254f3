#include "editor/CatalogueTableModel.h"

namespace zolix::editor {

using zolix::CatalogueColumn;

CatalogueTableModel::CatalogueTableModel(zolix::Catalogue &catalogue, zolix::TableKind kind, QObject *parent)
    : QAbstractTableModel(parent)
    , m_catalogue(catalogue)
    , m_kind(kind)
{
    observe(&m_catalogue.table(m_kind));
}

int CatalogueTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : table().rowCount();
}

int CatalogueTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : zolix::ColumnCount;
}

QVariant CatalogueTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= zolix::ColumnCount)
        return {};
    const auto column = static_cast<CatalogueColumn>(index.column());
    const int row = index.row() + 1;
    if (!table().isValidRow(row))
        return {};
    switch (role) {
    case Qt::DisplayRole: return table().cell(row, column);
    case Qt::ToolTipRole:
        // A path or a note seldom fits its cell: the tip shows the path whole and the note in
        // lines a reader can follow, up to a screenful.
        if (table().cell(row, column).isEmpty())
            return {};
        if (column == zolix::Path)
            return table().cell(row, column);
        if (column == zolix::Notes)
            return noteTip(table().cell(row, column));
        return {};
    case Qt::BackgroundRole:
        if (column == zolix::Name)
            return NameColour;
        if (column == zolix::Image)
            return ImageColour;
        return {};
    case Qt::ForegroundRole:
        // The coloured columns are light in every theme: their text is black in every theme too.
        if (column == zolix::Name || column == zolix::Image)
            return QColor(Qt::black);
        return {};
    case Qt::TextAlignmentRole:
        // Right-aligned paths keep the file name, their most telling part, in view.
        if (column == zolix::Path || column == zolix::SizeMB)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default: return {};
    }
}

QVariant CatalogueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= zolix::ColumnCount)
        return {};
    return columnTitle(static_cast<CatalogueColumn>(section));
}

Qt::ItemFlags CatalogueTableModel::flags(const QModelIndex &index) const
{
    // Cells change only through the commands and dialogs, never by typing into the grid.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QString CatalogueTableModel::noteTip(const QString &notes)
{
    const QStringList words = notes.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString tip;
    qsizetype lineStart = 0;
    for (const QString &word : words) {
        const qsizetype needed = tip.isEmpty() ? word.size() : word.size() + 1;
        if (tip.size() + needed > MostTipCharacters) {
            // A word longer than the whole tip is cut; otherwise the tip ends before the word.
            if (tip.isEmpty())
                tip = word.left(MostTipCharacters);
            return tip + QChar(0x2026);
        }
        if (!tip.isEmpty()) {
            const bool newLine = tip.size() - lineStart + needed > TipLineCharacters;
            tip += newLine ? QLatin1Char('\n') : QLatin1Char(' ');
            if (newLine)
                lineStart = tip.size();
        }
        tip += word;
    }
    return tip;
}

QString CatalogueTableModel::columnTitle(CatalogueColumn column)
{
    switch (column) {
    case zolix::Name: return tr("Name");
    case zolix::Path: return tr("Path");
    case zolix::SizeMB: return tr("Size(MB)");
    case zolix::Category: return tr("Category");
    case zolix::Notes: return tr("Notes");
    case zolix::Image: return tr("Image");
    case zolix::Run: return tr("Run");
    }
    return {};
}

void CatalogueTableModel::rowsAboutToBeInserted(int first, int last)
{
    beginInsertRows({}, first - 1, last - 1);
}

void CatalogueTableModel::rowsInserted()
{
    endInsertRows();
}

void CatalogueTableModel::rowsAboutToBeRemoved(int first, int last)
{
    beginRemoveRows({}, first - 1, last - 1);
}

void CatalogueTableModel::rowsRemoved()
{
    endRemoveRows();
}

void CatalogueTableModel::rowAboutToMove(int from, int before)
{
    beginMoveRows({}, from - 1, from - 1, {}, before - 1);
}

void CatalogueTableModel::rowMoved()
{
    endMoveRows();
}

void CatalogueTableModel::rowsAboutToBeReordered()
{
    // Persistent indexes stay where they are: after Sort the cursor keeps its position, not
    // its row.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CatalogueTableModel::rowsReordered()
{
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CatalogueTableModel::aboutToReset()
{
    beginResetModel();
}

void CatalogueTableModel::resetDone()
{
    endResetModel();
}

void CatalogueTableModel::rowsChanged(int first, int last)
{
    emit dataChanged(index(first - 1, 0), index(last - 1, zolix::ColumnCount - 1));
}

void CatalogueTableModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, zolix::ColumnCount - 1);
}

} // namespace zolix::editor
