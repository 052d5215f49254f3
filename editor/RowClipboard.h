// Catalogue rows on the clipboard: the editor's own format, and plain names for other programs.
#pragma once

#include "catalogue/PreviewImage.h"
#include "catalogue/ProgramEntry.h"

#include <QList>
#include <QString>

class QMimeData;

namespace zolix::editor {

struct ClipboardRow {
    zolix::ProgramEntry entry;
    zolix::PreviewImage picture;
};

class RowClipboard
{
public:
    // Rows in this type travel between tables and between running editors.
    static constexpr char MimeType[] = "application/x-zolix-rows";

    // The rows with their cells and pictures, and their names one a line as plain text.
    static QMimeData *toMimeData(const QList<ClipboardRow> &rows);
    // The rows the data holds in our own type. False (and *rows untouched) when it holds none,
    // or when the bytes are damaged: half a row is never pasted.
    static bool fromMimeData(const QMimeData *data, QList<ClipboardRow> *rows);
    static bool hasRows(const QMimeData *data);
};

} // namespace zolix::editor
