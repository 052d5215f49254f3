/*
 * Compares catalogues by what they would write, and undoes or redoes a command by handing a whole
 * saved state to a caller-supplied function. sameCatalogue checks the music flag and image count
 * first, then every table's rows, slots and entries, then each picture. The command starts as
 * done, so the push's redo() is skipped.
 */
#include "editor/CatalogueChange.h"

namespace zolix::editor {

namespace {

bool samePicture(const zolix::PreviewImage &a, const zolix::PreviewImage &b)
{
    const QByteArray x = a.bmpBytes();
    const QByteArray y = b.bmpBytes();
    // Pictures untouched by a change still share their bytes: no need to compare 84 KB each.
    return x.constData() == y.constData() || x == y;
}

} // namespace

bool sameCatalogue(const zolix::Catalogue &a, const zolix::Catalogue &b)
{
    if (a.musicLoop() != b.musicLoop() || a.images().count() != b.images().count())
        return false;
    for (zolix::TableKind kind : zolix::AllTableKinds) {
        const zolix::CatalogueTable &x = a.table(kind);
        const zolix::CatalogueTable &y = b.table(kind);
        if (x.rowCount() != y.rowCount())
            return false;
        // Rows run from 1 through rowCount here, as the table accessors take them.
        for (int r = 1; r <= x.rowCount(); ++r) {
            if (x.slot(r) != y.slot(r) || !(x.entry(r) == y.entry(r)))
                return false;
        }
    }
    for (int i = 0; i < a.images().count(); ++i) {
        if (!samePicture(a.images().at(i), b.images().at(i)))
            return false;
    }
    return true;
}

CatalogueChange::CatalogueChange(const QString &text, CatalogueState before, CatalogueState after, Apply apply)
    : QUndoCommand(text)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_apply(std::move(apply))
{}

void CatalogueChange::undo()
{
    m_apply(m_before);
    // Clearing the flag makes the next redo() apply the after state again.
    m_done = false;
}

void CatalogueChange::redo()
{
    // QUndoStack::push() calls redo() on a change the command made already.
    if (m_done)
        return;
    m_apply(m_after);
    m_done = true;
}

} // namespace zolix::editor
