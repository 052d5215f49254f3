#include "StartFolder.h"

#include <QDir>
#include <QFileInfo>

namespace zolix::platform {

namespace {

QString &lastUsed()
{
    static QString folder;
    return folder;
}

bool namesFolder(const QString &path)
{
    const QString plain = QDir::fromNativeSeparators(path);
    return plain.contains(QLatin1Char('/')) || (plain.size() >= 2 && plain.at(1) == QLatin1Char(':'));
}

} // namespace

QString StartFolder::folder()
{
    if (!lastUsed().isEmpty() && QFileInfo(lastUsed()).isDir())
        return QDir::toNativeSeparators(lastUsed());
    return QDir::toNativeSeparators(QDir::homePath());
}

QString StartFolder::resolve(const QString &suggestion)
{
    if (suggestion.isEmpty())
        return folder();
    if (namesFolder(suggestion))
        return suggestion;
    return QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(folder())).filePath(suggestion));
}

void StartFolder::remember(const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    const QFileInfo info(QDir::fromNativeSeparators(chosenFile));
    lastUsed() = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

void StartFolder::forget()
{
    lastUsed().clear();
}

} // namespace zolix::platform
