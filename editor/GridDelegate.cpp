#include "editor/GridDelegate.h"

#include "catalogue/TableKind.h"

#include <QAbstractItemView>

namespace zolix::editor {

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    switch (index.column()) {
    case zolix::Name:
        // Without the highlight the current row would be lost in the yellow column: its name
        // is set off by a deeper yellow and bold type instead.
        if (isCurrentRow(option, index)) {
            option->backgroundBrush = CurrentNameColour;
            option->font.setBold(true);
        }
        option->state &= ~QStyle::State_Selected;
        break;
    case zolix::Image:
        // The yellow and aqua columns are how the user finds names and pictures at a
        // glance, so the selection highlight must not cover them.
        option->state &= ~QStyle::State_Selected;
        break;
    case zolix::Path:
    case zolix::SizeMB:
        // A path too long for its column loses its beginning, not its file name.
        option->textElideMode = Qt::ElideLeft;
        break;
    default: break;
    }
}

bool GridDelegate::isCurrentRow(const QStyleOptionViewItem *option, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option->widget);
    return view && view->currentIndex().isValid() && view->currentIndex().row() == index.row();
}

} // namespace zolix::editor
