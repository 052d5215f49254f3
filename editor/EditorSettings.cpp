/*
 * Reads and writes the editor's INI settings file, opening a new QSettings for each call rather
 * than holding one. The recent list is cleaned of empty entries and capped at MostRecent whenever
 * it is read. addRecentFile moves a path to the front. The medium dialog's choices live under
 * their own key prefix.
 */
#include "editor/EditorSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zolix::editor {

namespace {

const QString RecentKey = QStringLiteral("Recent/catalogues");
const QString ShellGroup = QStringLiteral("MakeShell/");

} // namespace

EditorSettings::EditorSettings(const QString &settingsFile)
    : m_file(settingsFile.isEmpty() ? defaultFile() : settingsFile)
{}

QString EditorSettings::defaultFile()
{
    // Read anew each time: XDG_CONFIG_HOME decides, as every desktop program does it.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("ZOLIX/ZOLIXMaker.conf"));
}

QStringList EditorSettings::recentFiles() const
{
    const QSettings settings(m_file, QSettings::IniFormat);
    QStringList files = settings.value(RecentKey).toStringList();
    // Empty strings in the stored list are dropped before the cap is applied.
    files.removeAll(QString());
    if (files.size() > MostRecent)
        files.resize(MostRecent);
    return files;
}

void EditorSettings::setRecentFiles(const QStringList &files)
{
    QSettings settings(m_file, QSettings::IniFormat);
    // QSettings writes the change out when it goes out of scope at the end of the call.
    settings.setValue(RecentKey, files);
}

void EditorSettings::addRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // Made absolute so that two spellings of one file count once: with recent A, B, C, adding B
    // gives B, A, C, and a ninth new path drops the oldest.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    if (files.size() > MostRecent)
        files.resize(MostRecent);
    setRecentFiles(files);
}

void EditorSettings::removeRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    // Compares the path as given, not made absolute, and writes only when something was removed.
    if (files.removeAll(path) > 0)
        setRecentFiles(files);
}

QVariant EditorSettings::shellChoice(const QString &name, const QVariant &otherwise) const
{
    const QSettings settings(m_file, QSettings::IniFormat);
    // Each name becomes a key under MakeShell/, so the choices form their own INI group; otherwise
    // comes back when the key is absent.
    return settings.value(ShellGroup + name, otherwise);
}

void EditorSettings::setShellChoice(const QString &name, const QVariant &value)
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(ShellGroup + name, value);
}

} // namespace zolix::editor
