// How the editor's grids paint a cell: Name and Image keep their colours when selected.
#pragma once

#include <QStyledItemDelegate>

namespace zolix::editor {

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace zolix::editor
