/*
 * Turns a list of file paths into catalogue rows and appends them to one table of a catalogue.
 * Paths come from Ins.Dir or from a drop, where namesFromDrop takes the local files and
 * acceptedDrops keeps the .EXE, .ZIP and .RAR files that are not folders. importFiles runs the
 * whole chain: rowsForFiles builds the rows through makeRows, which sets aside names the catalogue
 * cannot store. importRows appends the rows, and skippedMessage reports the files that were set
 * aside. Both rowsForFiles forms share makeRows and differ only in how each file's volume root is
 * found.
 */
#include "editor/Import.h"

#include "catalogue/MediumPath.h"
#include "catalogue/TextCodec.h"
#include "platform/Volumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <functional>

namespace zolix::editor {

using namespace zolix;

namespace {

// Shared body of both rowsForFiles forms. rootOf gives the volume root for each file, and the
// result holds one row per accepted file in input order, so it can be shorter than fullPaths.
QList<ProgramEntry> makeRows(const QStringList &fullPaths, const std::function<QString(const QString &)> &rootOf,
                             QStringList *refused)
{
    QList<ProgramEntry> rows;
    rows.reserve(fullPaths.size());
    for (const QString &file : fullPaths) {
        const QString name = QFileInfo(file).fileName();
        const QString path = MediumPath::fromFile(file, rootOf(file));
        // A refused character in either the bare name or anywhere in the medium path drops the
        // whole file. With refused null, the file is dropped without any record.
        if (TextCodec::firstRefused(name) || TextCodec::firstRefused(path)) {
            if (refused)
                refused->append(QDir::toNativeSeparators(file));
            continue;
        }
        ProgramEntry row;
        row.setCell(Name, name);
        row.setCell(Path, path);
        row.setCell(SizeMB, QStringLiteral("0"));
        rows.append(row);
    }
    return rows;
}

// ':' counts as a separator so that a drive prefix such as "C:" never counts as part of the
// extension.
bool isNameSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':');
}

} // namespace

QList<ProgramEntry> rowsForFiles(const QStringList &fullPaths, const QString &volumeRoot, QStringList *refused)
{
    return makeRows(
        fullPaths, [&volumeRoot](const QString &) { return volumeRoot; }, refused);
}

QList<ProgramEntry> rowsForFiles(const QStringList &fullPaths, const platform::Volumes &volumes, QStringList *refused)
{
    // Asking for a volume reads the system's mount table, which for a folder of 2000 files took
    // most of the import's time. The files of one folder lie on its volume, so the root is asked
    // once per folder.
    QHash<QString, QString> rootOfFolder;
    return makeRows(
        fullPaths,
        [&volumes, &rootOfFolder](const QString &file) {
            const QString folder = QFileInfo(file).path();
            auto it = rootOfFolder.constFind(folder);
            if (it == rootOfFolder.constEnd())
                it = rootOfFolder.insert(folder, volumes.rootOf(file));
            return *it;
        },
        refused);
}

QString dropExtension(const QString &name)
{
    // Scans back from the end, so the last dot wins and a separator met first means there is no
    // extension. "game.v2.exe" gives ".EXE", while "dir.x/readme" meets '/' first and gives "".
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (isNameSeparator(c))
            return {};
        if (c == QLatin1Char('.')) {
            QString ext = name.mid(i);
            // Only the ASCII letters change case, whatever the locale.
            for (QChar &ch : ext) {
                if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                    ch = QChar(ch.unicode() - 'a' + 'A');
            }
            return ext;
        }
    }
    return {};
}

QStringList acceptedDrops(const QStringList &names)
{
    QStringList accepted;
    for (const QString &name : names) {
        const QString ext = dropExtension(name);
        // The extension is already upper case, so "Setup.Exe" and "SETUP.EXE" both pass. A bare
        // ".zip" name also passes, because its dot sits at index 0.
        if (ext != QLatin1String(".EXE") && ext != QLatin1String(".ZIP") && ext != QLatin1String(".RAR"))
            continue;
        // A folder named like an archive is still a folder.
        if (QFileInfo(name).isDir())
            continue;
        accepted.append(name);
    }
    return accepted;
}

QStringList namesFromDrop(const QList<QUrl> &urls)
{
    QStringList names;
    // Walks the list back to front, so drop URLs [a, b, c] give the names c, b, a. Non-local URLs
    // leave no gap.
    for (auto it = urls.crbegin(); it != urls.crend(); ++it) {
        if (it->isLocalFile())
            names.append(QDir::toNativeSeparators(it->toLocalFile()));
    }
    return names;
}

Status importRows(Catalogue &catalogue, TableKind kind, const QList<ProgramEntry> &rows)
{
    // With no rows the table is never asked, so an import with nothing left is not held against
    // the table's bound.
    if (rows.isEmpty())
        return {};
    return catalogue.table(kind).appendRows(rows);
}

QString skippedMessage(const QStringList &refused)
{
    if (refused.isEmpty())
        return {};
    return QCoreApplication::translate("zolix::editor::Import",
                                       "These files were not added, because their names hold characters "
                                       "that a catalogue cannot store:\n%1")
        .arg(refused.join(QLatin1Char('\n')));
}

bool importFiles(Catalogue &catalogue, TableKind kind, const QStringList &fullPaths, const platform::Volumes &volumes,
                 QString *message)
{
    QStringList refused;
    const QList<ProgramEntry> rows = rowsForFiles(fullPaths, volumes, &refused);
    // A refused append wins over the skipped-files message, so the user sees only why nothing was
    // added.
    if (const Status imported = importRows(catalogue, kind, rows); !imported.ok()) {
        if (message)
            *message = imported.message();
        return false;
    }
    if (message)
        *message = skippedMessage(refused);
    // False both on refusal and when every file was refused for its characters. In the second case
    // *message still lists the skipped files.
    return !rows.isEmpty();
}

} // namespace zolix::editor
