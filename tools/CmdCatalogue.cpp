// zolcat build and dump: a catalogue from JSON, and a catalogue shown as JSON.
#include "tools/Commands.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/PictureFile.h"
#include "catalogue/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

using namespace zolix;

namespace {

// Pairs a JSON key with a catalogue column; build reads rows and dump writes them through this one
// table, so both commands use the same key names.
struct Field {
    const char *key;
    CatalogueColumn column;
};
constexpr Field Fields[] = {{"name", Name},         {"path", Path},   {"size", SizeMB},
                            {"category", Category}, {"notes", Notes}, {"run", Run}};
// Indexed by tableIndex(kind) in both commands; in build it is also the list of table names
// accepted.
constexpr const char *TableKeys[] = {"games", "utilities", "other"};

// A row's picture from the file the JSON names: PNG as scripts often hold it, every other
// extension as the editor reads it.
Result<PreviewImage> pictureFrom(const QString &file)
{
    // The suffix is compared without case, so "shot.PNG" is read by QImageReader with the format
    // forced to PNG, while "shot.bmp" goes to previewFromFile.
    if (QFileInfo(file).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        return previewFromFile(file);
    QImageReader reader(file, "PNG");
    const QImage img = reader.read();
    if (img.isNull())
        return {ErrorKind::Damaged, QStringLiteral("cannot read %1: %2").arg(file, reader.errorString())};
    return PreviewImage::fromImage(img);
}

void declareBuild(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Writes a catalogue from a JSON description: {\"music\": true, \"tables\": {\"games\": "
                       "[ROW...], \"utilities\": [...], \"other\": [...]}}, where each ROW may hold the strings "
                       "\"name\", \"path\", \"size\", \"category\", \"notes\", \"run\" and \"picture\", an image "
                       "file relative to the JSON file, scaled to 200x140."));
    parser.addPositionalArgument(QStringLiteral("SOURCE.json"), QStringLiteral("The JSON description."));
    parser.addPositionalArgument(QStringLiteral("OUT.zol"), QStringLiteral("The catalogue to write."));
}

// Every bad value returns through fail() before CatalogueFile::save, so a failed build leaves the
// target untouched.
int cmdBuild(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    // Anything but exactly SOURCE and OUT returns Usage.
    if (args.size() != 2)
        return zolix::zolcat::Usage;
    const QString source = args.at(0), target = args.at(1);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return zolix::zolcat::fail(QStringLiteral("%1: %2").arg(source, in.errorString()));
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &perr);
    if (perr.error != QJsonParseError::NoError || !doc.isObject())
        return zolix::zolcat::fail(QStringLiteral("%1: not a JSON object (%2)").arg(source, perr.errorString()));
    const QJsonObject root = doc.object();
    // Picture names are resolved against the JSON file's own folder, whatever the working folder.
    const QDir base = QFileInfo(source).absoluteDir();

    Catalogue cat;
    cat.emptyForReading();
    const QJsonValue music = root.value(QLatin1String("music"));
    // Absent music means true through toBool(true); a present value must be a boolean, so "yes" or
    // 1 fail.
    if (!music.isUndefined() && !music.isBool())
        return zolix::zolcat::fail(QStringLiteral("%1: \"music\" must be true or false").arg(source));
    cat.setMusicLoop(music.toBool(true));
    const QJsonObject tables = root.value(QLatin1String("tables")).toObject();
    // Every table name is checked before any row is read, so a misspelt name such as "game" fails
    // rather than being dropped silently.
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        if (std::find_if(std::begin(TableKeys), std::end(TableKeys),
                         [&](const char *k) { return it.key() == QLatin1String(k); })
            == std::end(TableKeys))
            return zolix::zolcat::fail(QStringLiteral("%1: unknown table \"%2\"").arg(source, it.key()));
    }
    for (TableKind kind : AllTableKinds) {
        const QString key = QLatin1String(TableKeys[tableIndex(kind)]);
        const QJsonValue rowsValue = tables.value(key);
        // A missing table reads as an empty array and adds no rows.
        if (!rowsValue.isUndefined() && !rowsValue.isArray())
            return zolix::zolcat::fail(QStringLiteral("%1: table \"%2\" must be an array").arg(source, key));
        const QJsonArray rows = rowsValue.toArray();
        for (int i = 0; i < rows.size(); ++i) {
            // Rows count from 1 in messages: the third games row of in.json reads "in.json: games
            // row 3".
            const QString where = QStringLiteral("%1: %2 row %3").arg(source, key).arg(i + 1);
            if (!rows.at(i).isObject())
                return zolix::zolcat::fail(where + QStringLiteral(": not an object"));
            const QJsonObject row = rows.at(i).toObject();
            ProgramEntry e;
            for (const Field &f : Fields) {
                const QJsonValue v = row.value(QLatin1String(f.key));
                // An absent or null field becomes an empty cell, since toString() of a non-string
                // is empty; numbers or booleans fail.
                if (!v.isUndefined() && !v.isNull() && !v.isString())
                    return zolix::zolcat::fail(where
                                               + QStringLiteral(": \"%1\" must be a string").arg(QLatin1String(f.key)));
                const QString text = v.toString();
                // Text that TextCodec refuses for a field fails the build with that refusal as the
                // message.
                const QString refused = TextCodec::refusalMessage(text, QLatin1String(f.key));
                if (!refused.isEmpty())
                    return zolix::zolcat::fail(where + QStringLiteral(": ") + refused);
                e.setCell(f.column, text);
            }
            PreviewImage pic;
            const QJsonValue p = row.value(QLatin1String("picture"));
            // An empty picture string, null or an absent key all leave pic empty, so the row has
            // no picture.
            if (p.isString() && !p.toString().isEmpty()) {
                // The name is joined to base, so "pics/a.png" is read from the JSON file's folder.
                Result<PreviewImage> read = pictureFrom(base.absoluteFilePath(p.toString()));
                if (!read.ok())
                    return zolix::zolcat::fail(where + QStringLiteral(": ") + read.message());
                pic = std::move(read).value();
            } else if (!p.isUndefined() && !p.isNull() && !p.isString()) {
                return zolix::zolcat::fail(where + QStringLiteral(": \"picture\" must be a file name or null"));
            }
            // The row and its picture are appended together; a refusal from the catalogue fails
            // with its message, prefixed with the row's place.
            if (const Status added = cat.appendRowWithPicture(kind, e, pic); !added.ok())
                return zolix::zolcat::fail(where + QStringLiteral(": ") + added.message());
        }
    }
    cat.ensureOneRow();
    if (const Status saved = CatalogueFile::save(cat, target); !saved.ok())
        return zolix::zolcat::fail(saved);
    return zolix::zolcat::Ok;
}

void declareDump(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Prints a catalogue as JSON, in the shape \"zolcat build\" reads, with \"picture_bytes\" "
                       "(0 without a picture) instead of \"picture\", and \"layout\": \"current\" or \"legacy\"."));
    parser.addPositionalArgument(QStringLiteral("FILE.zol"), QStringLiteral("The catalogue file."));
}

// Build looks only at "music" and "tables" and never rejects unknown row keys, so this output can
// be read back by build, "layout" and "picture_bytes" being ignored and the pictures not carried.
int cmdDump(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return zolix::zolcat::Usage;
    Catalogue cat;
    Layout layout = Layout::Current;
    if (const Status loaded = CatalogueFile::loadEditor(args.at(0), cat, &layout); !loaded.ok())
        return zolix::zolcat::fail(loaded);
    QJsonObject tables;
    for (TableKind kind : AllTableKinds) {
        const CatalogueTable &t = cat.table(kind);
        QJsonArray rows;
        // A table that received no record holds one wholly blank row: show it as empty.
        const bool noRecords = t.rowCount() == 1 && t.entry(1) == ProgramEntry() && t.slot(1) == -1;
        // Rows count from 1; noRecords stops the loop at once, so such a table prints as [].
        for (int r = 1; r <= t.rowCount() && !noRecords; ++r) {
            QJsonObject row;
            for (const Field &f : Fields)
                row.insert(QLatin1String(f.key), t.cell(r, f.column));
            const PreviewImage pic = cat.picture(kind, r);
            row.insert(QLatin1String("picture_bytes"), pic.isEmpty() ? 0 : int(pic.bmpBytes().size()));
            rows.append(row);
        }
        tables.insert(QLatin1String(TableKeys[tableIndex(kind)]), rows);
    }
    QJsonObject root;
    root.insert(QLatin1String("layout"),
                layout == Layout::Legacy ? QStringLiteral("legacy") : QStringLiteral("current"));
    root.insert(QLatin1String("music"), cat.musicLoop());
    root.insert(QLatin1String("tables"), tables);
    zolix::zolcat::out() << QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return zolix::zolcat::Ok;
}

} // namespace

// Each registration pairs a subcommand name and summary with the functions that declare its
// options and run it.
ZOLCAT_COMMAND("build", "writes a catalogue from a JSON description", declareBuild, cmdBuild);
ZOLCAT_COMMAND("dump", "prints a catalogue as JSON", declareDump, cmdDump);
