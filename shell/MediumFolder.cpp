#include "MediumFolder.h"

#include <QDir>
#include <QFileInfo>

namespace zolix::shell {

QString mediumFolder(const QString &named, const QString &ownFolder)
{
    if (!named.isEmpty() && QFileInfo(named).isDir())
        return QDir::cleanPath(QFileInfo(named).absoluteFilePath());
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
