/*
 * Remembers start folders for file dialogs in one process-wide Memory: a map from picker name to
 * folder, where the "last" key holds the folder chosen in any picker. remember fills the map and,
 * once keepIn has named an INI file, writes the same keys into its StartFolders group; keepIn also
 * loads that group into the map. folder and resolve read it back, skip entries that are no longer
 * directories, and fall back to the home folder.
 */
#include "platform/StartFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace zolix::platform {

namespace {

const QString AnyPicker = QStringLiteral("last");
const QString Group = QStringLiteral("StartFolders");

struct Memory {
    QHash<QString, QString> folders; // picker (AnyPicker for any) -> folder
    QString settingsFile;
};

Memory &memory()
{
    static Memory m;
    return m;
}

// Names a folder when it has a separator or a drive colon: "pics/a.png" and "C:a.png" do, a bare
// "a.png" does not.
bool namesFolder(const QString &path)
{
    const QString plain = QDir::fromNativeSeparators(path);
    return plain.contains(QLatin1Char('/')) || (plain.size() >= 2 && plain.at(1) == QLatin1Char(':'));
}

// Only an entry that is still a directory counts; it comes back with native separators, otherwise
// empty.
QString existing(const QString &key)
{
    const QString f = memory().folders.value(key);
    return !f.isEmpty() && QFileInfo(f).isDir() ? QDir::toNativeSeparators(f) : QString();
}

} // namespace

QString StartFolder::folder()
{
    const QString last = existing(AnyPicker);
    return last.isEmpty() ? QDir::toNativeSeparators(QDir::homePath()) : last;
}

QString StartFolder::folder(const QString &picker)
{
    const QString own = picker.isEmpty() ? QString() : existing(picker);
    return own.isEmpty() ? folder() : own;
}

QString StartFolder::resolve(const QString &suggestion, const QString &picker)
{
    if (suggestion.isEmpty())
        return folder(picker);
    if (namesFolder(suggestion))
        return suggestion;
    // Example: "cat.txt" with the picker's folder "/home/u/docs" gives "/home/u/docs/cat.txt".
    return QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(folder(picker))).filePath(suggestion));
}

void StartFolder::remember(const QString &chosenFile, const QString &picker)
{
    if (chosenFile.isEmpty())
        return;
    const QFileInfo info(QDir::fromNativeSeparators(chosenFile));
    // A chosen folder is kept as it is; a chosen file gives its parent folder.
    const QString dir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    Memory &m = memory();
    m.folders.insert(AnyPicker, dir);
    if (!picker.isEmpty())
        m.folders.insert(picker, dir);
    // Without a settings file the folders live in memory only.
    if (m.settingsFile.isEmpty())
        return;
    QSettings settings(m.settingsFile, QSettings::IniFormat);
    settings.beginGroup(Group);
    settings.setValue(AnyPicker, dir);
    if (!picker.isEmpty())
        settings.setValue(picker, dir);
}

void StartFolder::forget()
{
    memory().folders.clear();
}

void StartFolder::keepIn(const QString &settingsFile)
{
    Memory &m = memory();
    m.settingsFile = settingsFile;
    if (settingsFile.isEmpty())
        return;
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(Group);
    const QStringList keys = settings.childKeys();
    // Keys from the file overwrite those in memory, the "last" key included; keys with an empty
    // value are skipped.
    for (const QString &key : keys) {
        const QString dir = settings.value(key).toString();
        if (!dir.isEmpty())
            m.folders.insert(key, dir);
    }
}

} // namespace zolix::platform
