// The document: three tables, the shared picture list ImageList1 and the music flag.
#pragma once

#include "catalogue/CatalogueTable.h"
#include "catalogue/ImageList.h"
#include "catalogue/TableKind.h"

#include <array>

namespace zolix {

class Catalogue
{
public:
    // The editor bounds each table at 2000 rows; the shell reads any number (Unbounded).
    explicit Catalogue(int maxRowsPerTable = CatalogueTable::EditorMaxRows);

    CatalogueTable &table(TableKind kind) { return m_tables[tableIndex(kind)]; }
    const CatalogueTable &table(TableKind kind) const { return m_tables[tableIndex(kind)]; }

    const ImageList &images() const { return m_images; }

    bool musicLoop() const { return m_musicLoop; }
    void setMusicLoop(bool on) { m_musicLoop = on; }

    // Empties every table to one blank row ("0" under Size(MB) when zeroSize) and
    // empties ImageList1 as a whole. The music flag is kept.
    void clear(bool zeroSize);

    // The row's picture, or an empty one.
    PreviewImage picture(TableKind kind, int row) const;
    // Replaces the row's picture in place, or appends it and stores the new index in the slot.
    void attachPicture(TableKind kind, int row, const PreviewImage &picture);
    // Empties the row's entry of ImageList1 in place and sets the slot to -1.
    void releasePicture(TableKind kind, int row);

    // Delete: releases the row's picture; removes the row, or blanks it when it is the only one.
    void removeRow(TableKind kind, int row);

    // Reading a file: appends a row (and its picture, when not empty) to a table.
    Status appendRowWithPicture(TableKind kind, const ProgramEntry &entry, const PreviewImage &picture);

    // Drops every data row of every table and the pictures, leaving tables with no row:
    // only for readers that then fill the tables and call ensureOneRow().
    void emptyForReading();
    // Gives each table without rows one wholly blank row.
    void ensureOneRow();

private:
    std::array<CatalogueTable, TableCount> m_tables;
    ImageList m_images;
    bool m_musicLoop = true;
};

} // namespace zolix
