/*
 * Finds the desktop's disc-burning programs and turns each one's Exec line into a program and
 * arguments for one image file. find walks each folder's .desktop files in name order and skips
 * any file name already met in an earlier folder. It reads the [Desktop Entry] group with
 * desktopEntry, then filters on Type, Hidden, NoDisplay, MimeType, Categories and TryExec. It
 * builds the command with parseExec, which splits words with execWords. The survivors are sorted
 * by their localised names.
 */
#include "editor/DiscBurners.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

namespace zolix::editor {

namespace {

const QString CdImage = QStringLiteral("application/x-cd-image");

// The [Desktop Entry] group of a desktop file, key to value; localised names under "Name[xx]".
QHash<QString, QString> desktopEntry(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    // A file that cannot be opened gives an empty map, which find then rejects for lacking Type.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header ends the entry group, so keys of later groups are never read.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=' or with '=' first are skipped.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The first value of a key wins; later duplicates are ignored.
        if (!keys.contains(key))
            keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return keys;
}

QStringList listValue(const QString &value)
{
    // For example "Utility;DiscBurning;" gives Utility and DiscBurning; the trailing semicolon
    // adds no empty item.
    QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

bool isTrue(const QString &value)
{
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString localisedName(const QHash<QString, QString> &keys)
{
    const QString language = QLocale().name(); // it_IT
    // For it_IT this tries Name[it_IT], then Name[it], then falls back to plain Name.
    for (const QString &tag : {language, language.section(QLatin1Char('_'), 0, 0)}) {
        const QString name = keys.value(QStringLiteral("Name[%1]").arg(tag));
        if (!name.isEmpty())
            return name;
    }
    return keys.value(QStringLiteral("Name"));
}

// Splits an Exec line into words, honouring double quotes and backslash escapes in them.
QStringList execWords(const QString &exec, bool *ok)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            // Inside quotes a backslash takes the next character as it is; a backslash that ends
            // the line is kept itself.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens a word even if nothing follows, so "" alone yields an empty word.
            quoted = true;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // A word still in progress at the end is kept; the line counts as parsed only if no quote was
    // left open.
    if (inWord)
        words.append(word);
    *ok = !quoted;
    return words;
}

} // namespace

QStringList DiscBurners::applicationFolders()
{
    // Qt gives the user's writable location first, then the system ones.
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

bool DiscBurners::parseExec(const QString &exec, const QString &file, QString *program, QStringList *arguments)
{
    bool ok = false;
    const QStringList words = execWords(exec, &ok);
    // An unclosed quote or an Exec line with no words rejects the program.
    if (!ok || words.isEmpty())
        return false;
    QStringList out;
    bool fileGiven = false;
    for (const QString &word : words) {
        if (word == QLatin1String("%f") || word == QLatin1String("%F")) {
            out.append(file);
            fileGiven = true;
            continue;
        }
        if (word == QLatin1String("%u") || word == QLatin1String("%U")) {
            out.append(QUrl::fromLocalFile(file).toString());
            fileGiven = true;
            continue;
        }
        QString plain;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // %% yields one percent sign and any other code drops both characters; a lone % at a
            // word's end is kept.
            if (word.at(i) == QLatin1Char('%') && i + 1 < word.size()) {
                if (word.at(i + 1) == QLatin1Char('%'))
                    plain += QLatin1Char('%');
                ++i; // %i, %c, %k and the deprecated codes stand for nothing here
                continue;
            }
            plain += word.at(i);
        }
        // A word made only of dropped codes, such as %i, or an empty quoted word is not passed on.
        if (!plain.isEmpty())
            out.append(plain);
    }
    // Nothing to run if every word was a dropped code.
    if (out.isEmpty())
        return false;
    // A program that takes no file in its Exec line is handed the image after its arguments.
    if (!fileGiven)
        out.append(file);
    *program = out.takeFirst();
    *arguments = out;
    // The first remaining word is the program and the rest its arguments.
    return true;
}

QList<DiscBurner> DiscBurners::find(const QStringList &folders, const QString &image)
{
    QList<DiscBurner> burners;
    // File names are marked seen before any filtering, so an earlier folder's file hides a later
    // one of the same name even when the earlier one is rejected.
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const QHash<QString, QString> keys = desktopEntry(dir.filePath(name));
            if (keys.value(QStringLiteral("Type")) != QLatin1String("Application")
                || isTrue(keys.value(QStringLiteral("Hidden"))) || isTrue(keys.value(QStringLiteral("NoDisplay"))))
                continue;
            if (!listValue(keys.value(QStringLiteral("MimeType"))).contains(CdImage)
                || !listValue(keys.value(QStringLiteral("Categories"))).contains(QLatin1String("DiscBurning")))
                continue;
            const QString tryExec = keys.value(QStringLiteral("TryExec"));
            // TryExec passes if the name is found on PATH or is itself an executable path.
            if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty()
                && !QFileInfo(tryExec).isExecutable())
                continue;
            DiscBurner burner;
            burner.name = localisedName(keys);
            burner.desktopFile = dir.filePath(name);
            // Entries without a usable name, or whose Exec line parseExec refuses, are dropped.
            if (burner.name.isEmpty()
                || !parseExec(keys.value(QStringLiteral("Exec")), image, &burner.program, &burner.arguments))
                continue;
            burners.append(burner);
        }
    }
    // Names are ordered as the user's locale sorts text.
    std::sort(burners.begin(), burners.end(),
              [](const DiscBurner &a, const DiscBurner &b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    return burners;
}

} // namespace zolix::editor
