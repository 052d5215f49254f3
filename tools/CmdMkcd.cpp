// zolcat mkcd: builds a medium folder as the editor's "Create CD-R Shell" does, for scripts.
#include "Commands.h"

#include "MediumBuilder.h"
#include "WindowsPrograms.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char MkcdUsage[] = "mkcd --catalogue FILE.zol --dest DIR [--subdir S] [--italian] [--icon FILE] "
                         "[--wav FILE] [--picture FILE] [--windows DIR]";

int cmdMkcd(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption catalogue(QStringLiteral("catalogue"), QString(), QStringLiteral("FILE.zol"));
    const QCommandLineOption dest(QStringLiteral("dest"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption subdir(QStringLiteral("subdir"), QString(), QStringLiteral("S"), QStringLiteral("\\"));
    const QCommandLineOption italian(QStringLiteral("italian"));
    const QCommandLineOption icon(QStringLiteral("icon"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption wav(QStringLiteral("wav"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption picture(QStringLiteral("picture"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption windows(QStringLiteral("windows"), QString(), QStringLiteral("DIR"));
    parser.addOptions({catalogue, dest, subdir, italian, icon, wav, picture, windows});
    if (!parser.parse(QStringList{QStringLiteral("mkcd")} + args) || !parser.positionalArguments().isEmpty()
        || parser.value(catalogue).isEmpty() || parser.value(dest).isEmpty()) {
        if (!parser.errorText().isEmpty())
            zolix::zolcat::err() << "zolcat: " << parser.errorText() << Qt::endl;
        return zolix::zolcat::Usage;
    }

    zolix::medium::BuildRequest request;
    request.catalogue = parser.value(catalogue);
    request.dest = parser.value(dest);
    // The launcher and the shell are built into the same folder as zolcat.
    request.toolFolder = QCoreApplication::applicationDirPath();
    // An empty subdirectory means the medium's root, as in the editor's dialog.
    request.subdir = parser.value(subdir).isEmpty() ? QStringLiteral("\\") : parser.value(subdir);
    request.italian = parser.isSet(italian);
    request.icon = parser.value(icon);
    request.wav = parser.value(wav);
    request.picture = parser.value(picture);
    // The Windows programs as scripts/build-windows.sh leaves them; without the option, those
    // beside zolcat.
    request.windowsFolder = parser.value(windows);
    if (parser.isSet(windows) && !zolix::medium::WindowsPrograms::presentIn(request.windowsFolder)) {
        return zolix::zolcat::fail(QStringLiteral("%1 does not hold the Windows programs %2 and %3.")
                                       .arg(QDir::toNativeSeparators(request.windowsFolder),
                                            zolix::medium::WindowsPrograms::launcherName(),
                                            zolix::medium::WindowsPrograms::shellName()));
    }

    // A destination that does not exist yet is made, as a script that names a new folder expects.
    if (!QFileInfo(request.dest).isDir() && !QDir().mkpath(request.dest))
        return zolix::zolcat::fail(
            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(request.dest)));
    const zolix::medium::BuildResult result = zolix::medium::MediumBuilder::buildMedium(request);
    if (!result.ok)
        return zolix::zolcat::fail(result.error);
    if (!result.notCopied.isEmpty()) {
        // A medium without its launcher, shell or catalogue cannot work: a failure for scripts.
        zolix::zolcat::err() << "zolcat: Not all files were created in:\n"
                             << QDir::toNativeSeparators(request.dest) << '\n';
        for (const QString &file : result.notCopied)
            zolix::zolcat::err() << "Not copied: " << file << '\n';
        return zolix::zolcat::BadInput;
    }
    zolix::zolcat::out() << "All files created in:\n" << QDir::toNativeSeparators(request.dest) << '\n';
    if (result.runtimeBytes >= 0) {
        zolix::zolcat::out() << "The runtime for Linux adds "
                             << QString::number(double(result.runtimeBytes) / 1048576.0, 'f', 1) << " MB.\n";
    } else {
#ifdef Q_OS_LINUX
        zolix::zolcat::out() << "No runtime for Linux beside zolcat: the medium starts only on PCs that have Qt 6.\n";
#endif
    }
    if (!result.startsOnWindows)
        zolix::zolcat::out() << "This medium starts automatically on Linux only.\n";
    return zolix::zolcat::Ok;
}

} // namespace

ZOLCAT_COMMAND("mkcd", MkcdUsage, cmdMkcd);
