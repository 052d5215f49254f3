#include "Catalogue.h"

namespace zolix {

Catalogue::Catalogue(int maxRowsPerTable)
    : m_tables{CatalogueTable(maxRowsPerTable), CatalogueTable(maxRowsPerTable), CatalogueTable(maxRowsPerTable)}
{}

void Catalogue::clear(bool zeroSize)
{
    m_images.clear();
    for (CatalogueTable &t : m_tables) {
        t.m_rows.clear();
        t.m_rows.append(CatalogueTable::Row{zeroSize ? ProgramEntry::blankWithZeroSize() : ProgramEntry(), -1});
    }
}

PreviewImage Catalogue::picture(TableKind kind, int row) const
{
    const int s = table(kind).slot(row);
    return m_images.isValidIndex(s) ? m_images.at(s) : PreviewImage();
}

void Catalogue::attachPicture(TableKind kind, int row, const PreviewImage &picture)
{
    CatalogueTable &t = table(kind);
    if (!t.isValidRow(row))
        return;
    int &slot = t.m_rows[row - 1].slot;
    if (m_images.isValidIndex(slot))
        m_images.replace(slot, picture);
    else
        slot = m_images.append(picture);
}

void Catalogue::releasePicture(TableKind kind, int row)
{
    CatalogueTable &t = table(kind);
    if (!t.isValidRow(row))
        return;
    int &slot = t.m_rows[row - 1].slot;
    if (m_images.isValidIndex(slot))
        m_images.release(slot);
    slot = -1;
}

void Catalogue::removeRow(TableKind kind, int row)
{
    CatalogueTable &t = table(kind);
    if (!t.isValidRow(row))
        return;
    releasePicture(kind, row);
    if (t.rowCount() > 1)
        t.m_rows.removeAt(row - 1);
    else
        t.m_rows[0].entry = ProgramEntry::blankWithZeroSize();
}

bool Catalogue::appendRowWithPicture(TableKind kind, const ProgramEntry &entry, const PreviewImage &picture,
                                     QString *error)
{
    CatalogueTable &t = table(kind);
    if (!t.canAdd(1, error))
        return false;
    CatalogueTable::Row r{entry, -1};
    if (!picture.isEmpty())
        r.slot = m_images.append(picture);
    t.m_rows.append(r);
    return true;
}

void Catalogue::emptyForReading()
{
    m_images.clear();
    for (CatalogueTable &t : m_tables)
        t.m_rows.clear();
}

void Catalogue::ensureOneRow()
{
    for (CatalogueTable &t : m_tables)
        if (t.m_rows.isEmpty())
            t.m_rows.append(CatalogueTable::Row{ProgramEntry(), -1});
}

} // namespace zolix
