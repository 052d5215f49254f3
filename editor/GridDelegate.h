// How the editor's grids paint a cell: Name and Image keep their colours when selected, the
// current row's Name stands out.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace zolix::editor {

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static inline const QColor CurrentNameColour{255, 200, 0}; // a deeper yellow

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    static bool isCurrentRow(const QStyleOptionViewItem *option, const QModelIndex &index);
};

} // namespace zolix::editor
