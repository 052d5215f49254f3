// What the editor remembers between runs: recent catalogues, pickers' folders, the medium dialog's choices.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zolix::editor {

// One INI file in the user's configuration folder (XDG_CONFIG_HOME, else ~/.config). Every
// change is written at once, so a crash or a second editor loses nothing.
class EditorSettings
{
public:
    static constexpr int MostRecent = 8;

    // settingsFile empty: the user's own file, defaultFile().
    explicit EditorSettings(const QString &settingsFile = QString());

    // The file the settings live in.
    QString file() const { return m_file; }
    static QString defaultFile();

    // Newest first, at most MostRecent, absolute paths.
    QStringList recentFiles() const;
    // Puts path first (absolute), dropping an older mention and the oldest beyond MostRecent.
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);

    // The medium dialog's choices, by name.
    QVariant shellChoice(const QString &name, const QVariant &otherwise = QVariant()) const;
    void setShellChoice(const QString &name, const QVariant &value);

private:
    void setRecentFiles(const QStringList &files);

    QString m_file;
};

} // namespace zolix::editor
