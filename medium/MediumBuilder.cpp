#include "MediumBuilder.h"

#include "CopiaFile.h"
#include "MediumPath.h"
#include "TextCodec.h"
#include "WindowsPrograms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace zolix::medium {

QString MediumBuilder::normalisedSubdir(const QString &subdir)
{
    return subdir.endsWith(QLatin1Char('\\')) ? subdir : subdir + QLatin1Char('\\');
}

QByteArray MediumBuilder::autorunInf(const QString &subdir, bool italian, const QString &iconPath, QString *normalised)
{
    const QString s = normalisedSubdir(subdir);
    if (normalised)
        *normalised = s;
    // Windows reads the file in its ANSI code page, the one the catalogue texts use too.
    const QByteArray folder = TextCodec::toCp1252(s);
    QByteArray out = "[Autorun]\r";
    out += "open=" + folder + "ZOLIX.exe";
    if (italian)
        out += " ita";
    out += '\r';
    if (!iconPath.isEmpty())
        out += "icon=" + folder + TextCodec::toCp1252(MediumPath::fileName(iconPath)) + '\r';
    return out;
}

QByteArray MediumBuilder::autorunSh(const QString &subdir, bool italian)
{
    // The same folder AutoRun.inf's open= line names, relative to the script's own folder.
    QString folder = normalisedSubdir(subdir);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // It goes inside single quotes in the script, where only the quote itself needs care.
    QByteArray quoted = folder.toUtf8();
    quoted.replace('\'', "'\\''");
    // The script itself is a file of the source tree, filled in with the names by the build.
    QFile script(QStringLiteral(":/medium/autorun.sh"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    QByteArray out = script.readAll();
    out.replace("@ZOLIX_SUBDIR@", quoted);
    out.replace("@ZOLIX_LANG@", italian ? "ita" : "");
    return out;
}

QString MediumBuilder::runtimeFolderName()
{
    return QStringLiteral("runtime");
}

QString MediumBuilder::launcherName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ZOLIX.exe");
#else
    return QStringLiteral("ZOLIX");
#endif
}

QString MediumBuilder::shellName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ZOLIXShell.exe");
#else
    return QStringLiteral("ZOLIXShell");
#endif
}

static QString comparable(const QString &folder)
{
    const QFileInfo info(folder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    path = path.toLower();
#endif
    return path;
}

bool MediumBuilder::sameFolder(const QString &a, const QString &b)
{
    return comparable(a) == comparable(b);
}

// Creates or replaces one file with the given bytes; on failure the message names the file
// and the cause.
static bool writeWhole(const QString &path, const QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    error = MediumBuilder::tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

// The bytes of every file below folder.
static qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Copies a folder with all below it; returns the bytes copied and adds each file that could
// not be copied to notCopied.
static qint64 copyFolder(const QString &from, const QString &to, QStringList &notCopied)
{
    qint64 total = 0;
    const QDir source(from);
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = QDir(to).filePath(source.relativeFilePath(info.filePath()));
        if (info.isDir()) {
            if (!QDir().mkpath(target))
                notCopied << QDir::toNativeSeparators(info.filePath());
        } else if (QDir().mkpath(QFileInfo(target).path()) && CopiaFile(info.filePath(), target)) {
            total += info.size();
        } else {
            notCopied << QDir::toNativeSeparators(info.filePath());
        }
    }
    return total;
}

BuildResult MediumBuilder::buildMedium(const BuildRequest &request)
{
    BuildResult result;
    const QDir dest(request.dest);
    const QByteArray inf = autorunInf(request.subdir, request.italian, request.icon, &result.subdir);
    if (!writeWhole(dest.filePath(QStringLiteral("AutoRun.inf")), inf, result.error))
        return result;
#ifndef Q_OS_WIN
    const QString script = dest.filePath(QStringLiteral("autorun.sh"));
    if (!writeWhole(script, autorunSh(request.subdir, request.italian), result.error))
        return result;
    QFile::setPermissions(script,
                          QFile::permissions(script) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                              | QFile::ReadGroup | QFile::ReadOther);
#endif
    result.ok = true;
    // The shell cannot start without its catalogue: one that is not there is a file not copied.
    const bool catalogueThere = !request.catalogue.isEmpty() && QFileInfo(request.catalogue).isFile();
    const QDir tools(request.toolFolder);
    const QString runtime = tools.filePath(runtimeFolderName());
    const bool haveRuntime = QFileInfo(QDir(runtime).filePath(shellName())).isFile();
    if (sameFolder(request.dest, request.toolFolder)) {
        if (!QFileInfo(dest.filePath(MediumPath::fileName(request.catalogue))).isFile())
            result.notCopied << QDir::toNativeSeparators(request.catalogue);
        result.runtimeBytes = haveRuntime ? folderBytes(runtime) : -1;
        result.startsOnWindows = WindowsPrograms::presentIn(request.dest);
        return result;
    }

    auto copy = [&](const QString &source, const QString &name) {
        if (!CopiaFile(source, dest.filePath(name)))
            result.notCopied << QDir::toNativeSeparators(source);
    };
    // The launcher and the shell are always expected: a medium without them cannot start.
    copy(tools.filePath(launcherName()), launcherName());
    if (haveRuntime) {
        const QString onMedium = dest.filePath(runtimeFolderName());
        // What an older runtime left must not mix with this one.
        if (QFileInfo(onMedium).isDir() && !QDir(onMedium).removeRecursively())
            result.notCopied << QDir::toNativeSeparators(onMedium);
        result.runtimeBytes = copyFolder(runtime, onMedium, result.notCopied);
    } else {
        copy(tools.filePath(shellName()), shellName());
    }
    // Built for Windows from the same source: AutoRun.inf names the launcher, so with these the
    // medium starts on Windows too. On Windows the tool folder holds them all.
    const QString windows = request.windowsFolder.isEmpty() ? request.toolFolder : request.windowsFolder;
    if (WindowsPrograms::presentIn(windows)) {
        for (const QString &name : WindowsPrograms::filesIn(windows)) {
            if (sameFolder(windows, request.toolFolder) && (name == launcherName() || name == shellName()))
                continue; // copied above
            QDir().mkpath(QFileInfo(dest.filePath(name)).path());
            copy(QDir(windows).filePath(name), name);
        }
    }
    // The optional files are copied only when they exist, as they were picked.
    auto exists = [](const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); };
    if (catalogueThere)
        copy(request.catalogue, MediumPath::fileName(request.catalogue));
    else
        result.notCopied << QDir::toNativeSeparators(request.catalogue);
    if (exists(request.icon))
        copy(request.icon, MediumPath::fileName(request.icon));
    if (exists(request.wav))
        copy(request.wav, QStringLiteral("ZOLIX.wav"));
    if (exists(request.picture)) {
        const QString name = MediumPath::fileName(request.picture);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        copy(request.picture, QStringLiteral("ZOLIX") + (dot < 0 ? QString() : name.mid(dot)));
    }
    result.startsOnWindows = WindowsPrograms::presentIn(request.dest);
    return result;
}

} // namespace zolix::medium
