// Rows made from files: the directory import of TForm4 and files dropped on the tables.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/ProgramEntry.h"
#include "catalogue/TableKind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace zolix::platform {
class Volumes;
}

namespace zolix::editor {

// One row per file, in the order given: Name is the file name as the file system reports it,
// Path the file as a medium path (MediumPath::fromFile against volumeRoot), Size(MB) "0", the
// other cells empty. A file whose name or path holds a character the catalogue cannot store
// gives no row and is added to *refused (full path, native separators) when refused is set.
QList<zolix::ProgramEntry> rowsForFiles(const QStringList &fullPaths, const QString &volumeRoot, QStringList *refused);
// The same, each file measured against the root of its own volume.
QList<zolix::ProgramEntry> rowsForFiles(const QStringList &fullPaths, const zolix::platform::Volumes &volumes,
                                        QStringList *refused);

// The extension of a dropped name: from its last dot after the last separator ('\', '/', ':'),
// dot included, ASCII letters in upper case; empty when the name has none.
QString dropExtension(const QString &name);

// The dropped names that become rows: extension .EXE, .ZIP or .RAR in any letter case and not
// a folder. Others, folders and names without extension are skipped; the order is kept.
QStringList acceptedDrops(const QStringList &names);

// The local files of a drop in the order the drop target hands them on: the last file the
// system reports comes first. Addresses that are no local file are left out.
QStringList namesFromDrop(const QList<QUrl> &urls);

// Appends the rows at the end of the table, after its last row (also after the blank row of
// an empty table), without pictures. All or nothing against the table's bound: a refusal is
// Refused and says why.
zolix::Status importRows(zolix::Catalogue &catalogue, zolix::TableKind kind, const QList<zolix::ProgramEntry> &rows);

// The one message that lists the files skipped for characters the catalogue cannot store.
QString skippedMessage(const QStringList &refused);

// The whole flow of Ins.Dir and of a drop, once the files are known: rows for the files,
// appended to the table. Returns whether rows were added. *message (when set) receives what
// to show the user in a warning box, or stays empty: the bound refusal, or the skipped files.
bool importFiles(zolix::Catalogue &catalogue, zolix::TableKind kind, const QStringList &fullPaths,
                 const zolix::platform::Volumes &volumes, QString *message);

} // namespace zolix::editor
