#include "medium/MediumBuilder.h"

#include "catalogue/MediumLayout.h"
#include "catalogue/MediumPath.h"
#include "medium/MediumWriter.h"
#include "catalogue/TextCodec.h"
#include "medium/WindowsPrograms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zolix::medium {

QByteArray MediumBuilder::autorunInf(const QString &subdir, bool italian, const QString &iconPath, QString *normalised)
{
    const QString s = MediumLayout::normalisedSubdir(subdir);
    if (normalised)
        *normalised = s;
    // Windows reads the file in its ANSI code page, the one the catalogue texts use too.
    const QByteArray folder = TextCodec::toCp1252(s);
    QByteArray out = "[Autorun]\r";
    out += "open=" + folder + TextCodec::toCp1252(MediumLayout::windowsLauncherName());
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
    QString folder = MediumLayout::normalisedSubdir(subdir);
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

QList<QPair<QString, QString>> MediumBuilder::programsFor(const QString &toolFolder, bool haveRuntime,
                                                          const QString &windowsFolder)
{
    const QDir tools(toolFolder);
    QList<QPair<QString, QString>> programs;
    // The launcher is always expected: a medium without it cannot start.
    programs.append({tools.filePath(MediumLayout::launcherName()), MediumLayout::launcherName()});
    if (!haveRuntime)
        programs.append({tools.filePath(MediumLayout::shellName()), MediumLayout::shellName()});
    // Built for Windows from the same source: AutoRun.inf names the launcher, so with these the
    // medium starts on Windows too. On Windows the tool folder holds them all.
    const QString windows = windowsFolder.isEmpty() ? toolFolder : windowsFolder;
    if (WindowsPrograms::presentIn(windows)) {
        const QDir from(windows);
        for (const QString &name : WindowsPrograms::filesIn(windows)) {
            const bool taken = std::any_of(programs.cbegin(), programs.cend(),
                                           [&name](const QPair<QString, QString> &p) { return p.second == name; });
            if (!taken)
                programs.append({from.filePath(name), name});
        }
    }
    return programs;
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

BuildResult MediumBuilder::buildMedium(const BuildRequest &request)
{
    BuildResult result;
    MediumWriter out(request.dest);
    auto finish = [&]() -> BuildResult {
        for (const QString &link : out.replaced())
            result.replacedLinks << QDir::toNativeSeparators(QDir(request.dest).filePath(link));
        return result;
    };
    if (!out.opened().ok()) {
        // Said of AutoRun.inf, the first file a medium needs.
        result.status = Status(
            out.opened().kind(),
            tr("Cannot write %1: %2")
                .arg(QDir::toNativeSeparators(QDir(request.dest).filePath(MediumLayout::autorunInfName())),
                     out.opened().message()));
        return result;
    }
    const QByteArray inf = autorunInf(request.subdir, request.italian, request.icon, &result.subdir);
    bool inside = false;
    const QString subdir = MediumLayout::subdirFolder(result.subdir, &inside);
    if (!inside) {
        result.status = Status(ErrorKind::Refused,
                               tr("The CD subdirectory %1 is not a folder of the medium: it may not name a drive or "
                                  "lead above the medium's root with \"..\".")
                                   .arg(result.subdir));
        return result;
    }
    result.status = out.writeFile(MediumLayout::autorunInfName(), inf, false);
    if (!result.status.ok())
        return finish();
#ifndef Q_OS_WIN
    result.status = out.writeFile(MediumLayout::autorunShName(), autorunSh(request.subdir, request.italian), true);
    if (!result.status.ok())
        return finish();
#endif
    // Everything but the start files goes where AutoRun.inf points.
    const QString prefix = subdir.isEmpty() ? QString() : subdir + QLatin1Char('/');
    const QDir medium(QDir(request.dest).filePath(subdir));
    result.mediumFolder = QDir::toNativeSeparators(QDir::cleanPath(medium.absolutePath()));
    // The shell cannot start without its catalogue: one that is not there is a file not copied.
    const bool catalogueThere = !request.catalogue.isEmpty() && QFileInfo(request.catalogue).isFile();
    const QDir tools(request.toolFolder);
    const QString runtime = tools.filePath(MediumLayout::runtimeFolderName());
    const bool haveRuntime = QFileInfo(QDir(runtime).filePath(MediumLayout::shellName())).isFile();
    if (sameFolder(medium.path(), request.toolFolder)) {
        if (!QFileInfo(medium.filePath(MediumPath::fileName(request.catalogue))).isFile())
            result.notCopied << QDir::toNativeSeparators(request.catalogue);
        result.runtimeBytes = haveRuntime ? folderBytes(runtime) : -1;
        result.startsOnWindows = WindowsPrograms::presentIn(medium.path());
        return finish();
    }

    auto copy = [&](const QString &source, const QString &name) {
        if (!out.copyFile(source, prefix + name).ok())
            result.notCopied << QDir::toNativeSeparators(source);
    };
    const QList<QPair<QString, QString>> programs = programsFor(request.toolFolder, haveRuntime, request.windowsFolder);
    copy(programs.first().first, programs.first().second); // the launcher
    if (haveRuntime) {
        const QString onMedium = prefix + MediumLayout::runtimeFolderName();
        // What an older runtime left must not mix with this one; a link standing there goes,
        // what it leads to stays as it was.
        if (!out.remove(onMedium).ok())
            result.notCopied << QDir::toNativeSeparators(medium.filePath(MediumLayout::runtimeFolderName()));
        result.runtimeBytes = out.copyFolder(runtime, onMedium, result.notCopied);
    }
    for (qsizetype i = 1; i < programs.size(); ++i)
        copy(programs.at(i).first, programs.at(i).second);
    // The optional files are copied only when they exist, as they were picked.
    auto exists = [](const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); };
    if (catalogueThere)
        copy(request.catalogue, MediumPath::fileName(request.catalogue));
    else
        result.notCopied << QDir::toNativeSeparators(request.catalogue);
    if (exists(request.icon))
        copy(request.icon, MediumPath::fileName(request.icon));
    if (exists(request.wav))
        copy(request.wav, MediumLayout::musicName());
    if (exists(request.picture))
        copy(request.picture, MediumLayout::pictureName(request.picture));
    result.startsOnWindows = WindowsPrograms::presentIn(medium.path());
    return finish();
}

} // namespace zolix::medium
