// zolcat mkcd: builds a medium folder as the editor's "Create CD-R Shell" does, for scripts.
#include "tools/Commands.h"

#include "medium/MediumBuilder.h"
#include "catalogue/MediumLayout.h"
#include "medium/WindowsPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QCommandLineOption CatalogueOption(QStringLiteral("catalogue"), QStringLiteral("The catalogue of the medium."),
                                         QStringLiteral("FILE.zol"));
const QCommandLineOption DestOption(QStringLiteral("dest"), QStringLiteral("The medium folder to build."),
                                    QStringLiteral("DIR"));
const QCommandLineOption SubdirOption(QStringLiteral("subdir"),
                                      QStringLiteral("The subdirectory of the medium that AutoRun.inf names and that "
                                                     "holds the launcher, the menu and the catalogue (default: the "
                                                     "root, \\)."),
                                      QStringLiteral("S"), QStringLiteral("\\"));
// A flag without a value: only isSet decides it.
const QCommandLineOption ItalianOption(QStringLiteral("italian"), QStringLiteral("The menu starts in Italian."));
const QCommandLineOption IconOption(QStringLiteral("icon"), QStringLiteral("The icon of the medium."),
                                    QStringLiteral("FILE"));
const QCommandLineOption WavOption(QStringLiteral("wav"), QStringLiteral("The background music (WAV)."),
                                   QStringLiteral("FILE"));
const QCommandLineOption PictureOption(QStringLiteral("picture"),
                                       QStringLiteral("The picture shown for programs without one."),
                                       QStringLiteral("FILE"));
const QCommandLineOption WindowsOption(QStringLiteral("windows"),
                                       QStringLiteral("The folder that holds the Windows programs (ZOLIX.exe, "
                                                      "ZOLIXShell.exe, their libraries and plugins), as "
                                                      "scripts/build-windows.sh leaves them (default: beside zolcat, "
                                                      "when they lie there)."),
                                       QStringLiteral("DIR"));

void declareMkcd(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Builds the folder of a medium from a catalogue, as the editor's \"Create CD-R Shell\" does: "
                       "AutoRun.inf, autorun.sh, the launcher, the menu and its runtime for Linux (copied from the "
                       "folder that holds zolcat), the catalogue, the icon, the music and the picture; and the Windows "
                       "programs where AutoRun.inf points, when they lie beside zolcat or --windows names them."));
    parser.addOptions({CatalogueOption, DestOption, SubdirOption, ItalianOption, IconOption, WavOption, PictureOption,
                       WindowsOption});
}

// The catalogue and the destination are required and positional arguments are refused; any lack
// returns Usage before anything is made.
int cmdMkcd(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty() || parser.value(CatalogueOption).isEmpty()
        || parser.value(DestOption).isEmpty())
        return zolix::zolcat::Usage;
    // Short references to the option objects, so the lines below read like the option names.
    const QCommandLineOption &catalogue = CatalogueOption, &dest = DestOption, &subdir = SubdirOption,
                             &italian = ItalianOption, &icon = IconOption, &wav = WavOption, &picture = PictureOption,
                             &windows = WindowsOption;

    // The request is filled straight from the options; an unset icon, wav or picture leaves an
    // empty string.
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
    // A named folder lacking the launcher or the shell fails at once, naming the folder and both
    // programs, before the destination is made.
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
    // All copying is done by buildMedium; its result carries the status, the files not copied, the
    // links replaced, the runtime size and whether Windows can start the medium.
    const zolix::medium::BuildResult result = zolix::medium::MediumBuilder::buildMedium(request);
    // Links found where the medium's files go were replaced, never written through: the user
    // learns which, since whatever set them there may have meant harm.
    for (const QString &link : result.replacedLinks)
        zolix::zolcat::err() << "zolcat: a link stood at " << link << " and was replaced\n";
    // Replaced links are printed before this test, so they are reported even when the build fails.
    if (!result.ok())
        return zolix::zolcat::fail(result.status);
    if (!result.notCopied.isEmpty()) {
        // A medium without its launcher, shell or catalogue cannot work: a failure for scripts.
        zolix::zolcat::err() << "zolcat: Not all files were created in:\n"
                             << QDir::toNativeSeparators(request.dest) << '\n';
        // Each file the builder could not copy gets its own line, and the success message below is
        // not printed.
        for (const QString &file : result.notCopied)
            zolix::zolcat::err() << "Not copied: " << file << '\n';
        return zolix::zolcat::BadInput;
    }
    // Reached only when the build succeeded and every file was copied.
    zolix::zolcat::out() << "All files created in:\n" << QDir::toNativeSeparators(request.dest) << '\n';
    // A negative runtimeBytes means no runtime was copied; otherwise the size is shown in
    // megabytes with one decimal, so 2.5 megabytes of runtime print "2.5 MB".
    if (result.runtimeBytes >= 0) {
        zolix::zolcat::out() << "The runtime for Linux adds "
                             << QString::number(double(result.runtimeBytes) / double(zolix::MediumLayout::Megabyte),
                                                'f', 1)
                             << " MB.\n";
    } else {
#ifdef Q_OS_LINUX
        // Printed only by a Linux build of zolcat; elsewhere a missing runtime says nothing.
        zolix::zolcat::out() << "No runtime for Linux beside zolcat: the medium starts only on PCs that have Qt 6.\n";
#endif
    }
    // A medium that will not start on Windows still builds with Ok; this note is the only sign.
    if (!result.startsOnWindows)
        zolix::zolcat::out() << "This medium starts automatically on Linux only.\n";
    return zolix::zolcat::Ok;
}

} // namespace

// Registers "mkcd" with its summary and its two functions.
ZOLCAT_COMMAND("mkcd", "builds the medium folder, as the editor's \"Create CD-R Shell\" does", declareMkcd, cmdMkcd);
