// The programs of this desktop that burn disc images, found from their desktop files.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zolix::editor {

struct DiscBurner {
    QString name;        // as the desktop shows it
    QString desktopFile; // the file it was read from
    QString program;
    QStringList arguments; // with the image's place marked by the file itself
};

class DiscBurners
{
public:
    // The folders where desktop files are installed: the user's, then the system's.
    static QStringList applicationFolders();
    // Every program that opens application/x-cd-image and belongs to the DiscBurning category,
    // by name, one per desktop-file name (the first folder wins, as desktops do). Hidden and
    // NoDisplay entries, and those whose TryExec program is missing, are left out.
    static QList<DiscBurner> find(const QStringList &folders, const QString &image);
    // The program and arguments of a desktop file's Exec line for one file: %f, %F, %u and %U
    // become the file (a file: URL for %u and %U), %% a percent sign, other codes go.
    static bool parseExec(const QString &exec, const QString &file, QString *program, QStringList *arguments);
};

} // namespace zolix::editor
