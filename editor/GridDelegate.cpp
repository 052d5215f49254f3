#include "GridDelegate.h"

#include "TableKind.h"

namespace zolix::editor {

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    switch (index.column()) {
    case zolix::Name:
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

} // namespace zolix::editor
