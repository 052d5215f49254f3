/*
 * Catalogue keeps three tables and one picture list that all their rows share. Each row holds a
 * slot: an index into that list, or -1 for no picture. Rows are numbered from 1 and stored at
 * index row - 1. Changes that add or remove rows are wrapped in an about-to and a done call to
 * each table's observers. A reader calls emptyForReading, then appendRowWithPicture once per
 * record, then ensureOneRow.
 */
#include "catalogue/Catalogue.h"

namespace zolix {

Catalogue::Catalogue(int maxRowsPerTable)
    : m_tables{CatalogueTable(maxRowsPerTable), CatalogueTable(maxRowsPerTable), CatalogueTable(maxRowsPerTable)}
{}

void Catalogue::clear(bool zeroSize)
{
    m_images.clear();
    for (CatalogueTable &t : m_tables)
        t.replaceRows({CatalogueTable::Row{zeroSize ? ProgramEntry::blankWithZeroSize() : ProgramEntry(), -1}});
}

PreviewImage Catalogue::picture(TableKind kind, int row) const
{
    // A slot of -1 fails isValidIndex, so a row without a picture gives an empty one.
    const int s = table(kind).slot(row);
    return m_images.isValidIndex(s) ? m_images.at(s) : PreviewImage();
}

void Catalogue::attachPicture(TableKind kind, int row, const PreviewImage &picture)
{
    CatalogueTable &t = table(kind);
    if (!t.isValidRow(row))
        return;
    // A reference, so that an appended picture's new index is stored in the row itself.
    int &slot = t.m_rows[row - 1].slot;
    if (m_images.isValidIndex(slot))
        m_images.replace(slot, picture);
    else
        slot = m_images.append(picture);
    t.announceChanged(row, row);
}

void Catalogue::releasePicture(TableKind kind, int row)
{
    CatalogueTable &t = table(kind);
    if (!t.isValidRow(row))
        return;
    int &slot = t.m_rows[row - 1].slot;
    if (slot == -1)
        return;
    // The slot is reset to -1 even when its index is no longer valid.
    if (m_images.isValidIndex(slot))
        m_images.release(slot);
    slot = -1;
    t.announceChanged(row, row);
}

void Catalogue::removeRow(TableKind kind, int row)
{
    CatalogueTable &t = table(kind);
    if (!t.isValidRow(row))
        return;
    releasePicture(kind, row);
    // A table never drops to zero rows: its last row is blanked, with "0" under Size(MB), instead
    // of removed.
    if (t.rowCount() > 1) {
        t.tell([row](CatalogueTable::Observer &o) { o.rowsAboutToBeRemoved(row, row); });
        t.m_rows.removeAt(row - 1);
        t.tell([](CatalogueTable::Observer &o) { o.rowsRemoved(); });
    } else {
        t.setEntry(1, ProgramEntry::blankWithZeroSize());
    }
}

Status Catalogue::appendRowWithPicture(TableKind kind, const ProgramEntry &entry, const PreviewImage &picture)
{
    CatalogueTable &t = table(kind);
    if (Status room = t.canAdd(1); !room.ok())
        return room;
    CatalogueTable::Row r{entry, -1};
    // An empty picture takes no entry in the list and leaves the slot at -1.
    if (!picture.isEmpty())
        r.slot = m_images.append(picture);
    // The new row's number: with 4 rows, the added row is 5.
    const int added = t.rowCount() + 1;
    t.tell([added](CatalogueTable::Observer &o) { o.rowsAboutToBeInserted(added, added); });
    t.m_rows.append(r);
    t.tell([](CatalogueTable::Observer &o) { o.rowsInserted(); });
    return {};
}

void Catalogue::emptyForReading()
{
    m_images.clear();
    for (CatalogueTable &t : m_tables)
        t.replaceRows({});
}

void Catalogue::ensureOneRow()
{
    for (CatalogueTable &t : m_tables) {
        // Only tables left with no rows are filled. Tables that got rows while a file was read are
        // left as they are.
        if (t.m_rows.isEmpty()) {
            t.tell([](CatalogueTable::Observer &o) { o.rowsAboutToBeInserted(1, 1); });
            t.m_rows.append(CatalogueTable::Row{ProgramEntry(), -1});
            t.tell([](CatalogueTable::Observer &o) { o.rowsInserted(); });
        }
    }
}

} // namespace zolix
