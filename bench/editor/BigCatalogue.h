// The catalogues the benchmarks load: the largest one (every row with a picture) and the smallest.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/PreviewImage.h"
#include "catalogue/ProgramEntry.h"

#include <QImage>
#include <QString>

namespace zolix::bench {

// A row as a user would fill it. The name counts down, so that the rows stand in reverse
// order: the worst case of the sort.
inline zolix::ProgramEntry sampleRow(int r, int rows)
{
    using namespace zolix;
    ProgramEntry e;
    e.setCell(Name, QStringLiteral("Program %1").arg(rows - r, 5, 10, QLatin1Char('0')));
    e.setCell(Path, QStringLiteral("\\FOLDER\\PROGRAM%1.ZIP").arg(r));
    e.setCell(SizeMB, QString::number(r % 700));
    e.setCell(Category, QStringLiteral("Arcade"));
    e.setCell(Notes, QStringLiteral("Some notes about this program.\r\nA second line."));
    e.setCell(Run, QStringLiteral("RUN%1.EXE").arg(r));
    return e;
}

// A picture that differs from row to row (a gradient tinted by row and table).
inline zolix::PreviewImage samplePicture(int r, int table)
{
    QImage img(zolix::PreviewImage::Width, zolix::PreviewImage::Height, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x + r) % 256, (y * 2 + r * 7) % 256, (table * 80 + x / 4) % 256);
    }
    return zolix::PreviewImage::fromImage(img);
}

// rowsPerTable rows in each of the three tables, each with a picture when pictures is set.
// With rowsPerTable 0: the smallest catalogue, one row in the first table and no picture.
inline zolix::Catalogue makeCatalogue(int rowsPerTable, bool pictures)
{
    using namespace zolix;
    Catalogue cat;
    cat.emptyForReading();
    if (rowsPerTable == 0) {
        (void)cat.appendRowWithPicture(TableKind::Games, sampleRow(0, 1), PreviewImage());
    } else {
        for (TableKind kind : AllTableKinds) {
            // Rows past the editor's bound are left out, as its reader leaves them.
            for (int r = 0; r < rowsPerTable; ++r)
                (void)cat.appendRowWithPicture(kind, sampleRow(r, rowsPerTable),
                                               pictures ? samplePicture(r, tableIndex(kind)) : PreviewImage());
        }
    }
    cat.ensureOneRow();
    return cat;
}

// A catalogue whose Games table holds rows rows (each with a picture when pictures is set, names
// in descending order) and whose other tables hold their one blank row, bounded as in the editor.
inline zolix::Catalogue makeGamesTable(int rows, bool pictures)
{
    using namespace zolix;
    Catalogue cat;
    cat.emptyForReading();
    for (int r = 0; r < rows; ++r)
        (void)cat.appendRowWithPicture(TableKind::Games, sampleRow(r, rows),
                                       pictures ? samplePicture(r, 0) : PreviewImage());
    cat.ensureOneRow();
    return cat;
}

} // namespace zolix::bench
