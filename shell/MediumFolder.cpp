#include "shell/MediumFolder.h"

#include "catalogue/MediumLayout.h"

#include <QDir>
#include <QFileInfo>

namespace zolix::shell {

QString mediumFolder(const QString &named, const QString &ownFolder)
{
    // The disc's root named instead of the folder of the shell files: the one AutoRun.inf names.
    if (!named.isEmpty() && QFileInfo(named).isDir())
        return MediumLayout(named).mediumFolder();
    // Started by hand from the medium's runtime folder: the medium is the folder above it.
    QDir own(ownFolder);
    if (own.dirName() == MediumLayout::runtimeFolderName() && own.cdUp()
        && !MediumLayout::findCatalogue(own.absolutePath()).isEmpty())
        return QDir::cleanPath(own.absolutePath());
    return ownFolder;
}

QStringList runtimePluginPaths(const QString &runtimeFolder)
{
    if (runtimeFolder.isEmpty())
        return {};
    const QDir runtime(runtimeFolder);
    const QString plugins = runtime.filePath(QStringLiteral("plugins"));
    if (!runtime.exists(QStringLiteral("qt.conf")) || !QFileInfo(plugins).isDir())
        return {};
    return {QDir::cleanPath(QFileInfo(plugins).absoluteFilePath())};
}

} // namespace zolix::shell
