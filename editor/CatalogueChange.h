// One step on the editor's undo stack: the whole catalogue as it was before and after a command.
#pragma once

#include "catalogue/Catalogue.h"

#include <QUndoCommand>
#include <array>
#include <functional>

namespace zolix::editor {

// Each table's rows share their cells and pictures with the catalogue they were taken from until
// one side changes, so a copy of the whole catalogue costs little more than a list of rows; the
// command needs to know nothing of what the change was, and every command of the window, the
// dialogs' too, is undone the same way.
struct CatalogueState {
    zolix::Catalogue catalogue;
    // The current row and column of each table, and the table on show.
    std::array<std::pair<int, int>, zolix::TableCount> cursors{};
    zolix::TableKind active = zolix::TableKind::Games;
};

// Whether two catalogues would write the same file: cells, image slots, pictures and music flag.
bool sameCatalogue(const zolix::Catalogue &a, const zolix::Catalogue &b);

class CatalogueChange : public QUndoCommand
{
public:
    using Apply = std::function<void(const CatalogueState &)>;

    // The change is already made when the command is pushed: the first redo() does nothing.
    CatalogueChange(const QString &text, CatalogueState before, CatalogueState after, Apply apply);

    void undo() override;
    void redo() override;

private:
    CatalogueState m_before;
    CatalogueState m_after;
    Apply m_apply;
    bool m_done = true;
};

} // namespace zolix::editor
