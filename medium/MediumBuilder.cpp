#include "MediumBuilder.h"

#include "MediumLayout.h"
#include "MediumPath.h"
#include "MediumWriter.h"
#include "TextCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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
    // Quoted for sh: inside single quotes only the quote itself needs care.
    QByteArray quoted = folder.toUtf8();
    quoted.replace('\'', "'\\''");
    // The desktop runs this file with sh, often from another folder, and the medium may carry
    // no execute bit (Joliet discs, FAT sticks) or be mounted noexec. Each way of starting is
    // tried in turn; the launcher then reports whatever keeps the shell from starting.
    QByteArray out = R"sh(#!/bin/sh
# Starts the ZOLIX menu from this medium: as "sh autorun.sh" from any folder, also when no file
# here carries an execute bit and when the medium is mounted noexec.
lang='@LANG@'
missing='@MISSING@'
cannot='@CANNOT@'
medium=$(cd "$(dirname "$0")" && cd './@SUBDIR@' && pwd -P) || exit 127
ZOLIX_MEDIUM=$medium
export ZOLIX_MEDIUM

# Tells the user in a window where the desktop offers one, else as a notification; and on
# standard error, for whoever started this from a terminal.
tell() {
  printf 'ZOLIX: %s\n' "$1" >&2
  if [ -n "$DISPLAY$WAYLAND_DISPLAY" ]; then
    if command -v zenity >/dev/null 2>&1; then
      zenity --error --title=ZOLIX --text="$(printf '%s' "$1" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g')" >/dev/null 2>&1
      case $? in 0|1) return ;; esac
    fi
    if command -v kdialog >/dev/null 2>&1; then
      kdialog --title ZOLIX --error "$1" >/dev/null 2>&1
      case $? in 0|1|2) return ;; esac
    fi
    if command -v xmessage >/dev/null 2>&1; then
      xmessage -center -title ZOLIX "$1" >/dev/null 2>&1 && return
    fi
  fi
  if command -v notify-send >/dev/null 2>&1; then
    notify-send --urgency=critical ZOLIX "$1" >/dev/null 2>&1
  fi
}

launcher=$medium/ZOLIX
[ -f "$launcher" ] || launcher=$medium/runtime/ZOLIX
if [ ! -f "$launcher" ]; then
  tell "$(printf "$missing" "$medium/ZOLIX")"
  exit 127
fi

# As it is, where the files may be run.
if [ -x "$launcher" ]; then
  exec "$launcher" $lang
fi

# No execute bits: the PC's dynamic loader maps the programs, where the mount allows it.
for loader in /lib64/ld-linux-x86-64.so.2 /lib/ld-linux-aarch64.so.1 /lib/ld-linux-armhf.so.3 \
    /lib/ld-linux.so.2 /lib64/ld64.so.2 /lib/ld-linux-riscv64-lp64d.so.1; do
  if [ -f "$loader" ] && "$loader" --verify "$launcher" >/dev/null 2>&1; then
    exec "$loader" "$launcher" $lang
  fi
done

# Mounted noexec: a private copy in a temporary folder of this PC, removed afterwards.
tmp=
for base in "$XDG_RUNTIME_DIR" "${TMPDIR:-/tmp}" /var/tmp "$HOME/.cache"; do
  if [ -z "$base" ] || [ ! -d "$base" ] || [ ! -w "$base" ]; then
    continue
  fi
  tmp=$(mktemp -d "$base/zolix.XXXXXX" 2>/dev/null) || { tmp=; continue; }
  if [ -f "$medium/runtime/ZOLIXShell" ]; then
    copy=$tmp/runtime
    cp -R "$medium/runtime" "$copy" 2>/dev/null
  else
    copy=$tmp
    cp "$launcher" "$medium/ZOLIXShell" "$copy/" 2>/dev/null
  fi
  if [ $? -eq 0 ] && chmod -R u+rwX "$tmp" && chmod u+x "$copy/ZOLIX" "$copy/ZOLIXShell" \
      && [ -x "$copy/ZOLIX" ]; then
    break
  fi
  rm -rf "$tmp"
  tmp=
done
if [ -z "$tmp" ]; then
  tell "$cannot"
  exit 127
fi
child=
trap 'rm -rf "$tmp"' EXIT
trap '[ -n "$child" ] && kill -TERM "$child" 2>/dev/null' HUP INT TERM QUIT
"$copy/ZOLIX" $lang &
child=$!
while :; do
  wait "$child"
  code=$?
  kill -0 "$child" 2>/dev/null || break
done
exit "$code"
)sh";
    const char *const english[] = {"The menu program %s cannot be found. The medium is incomplete.",
                                   "The menu cannot start: no program of this medium can be run on this PC."};
    const char *const italiano[] = {"Impossibile trovare il programma del menu %s. Il supporto \xc3\xa8 incompleto.",
                                    "Il menu non pu\xc3\xb2 avviarsi: nessun programma di questo supporto pu\xc3\xb2 "
                                    "essere eseguito su questo PC."};
    const char *const *texts = italian ? italiano : english;
    out.replace("@SUBDIR@", quoted);
    out.replace("@LANG@", italian ? "ita" : "");
    out.replace("@MISSING@", texts[0]);
    out.replace("@CANNOT@", texts[1]);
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

QList<QPair<QString, QString>> MediumBuilder::programsFor(const QString &toolFolder, bool haveRuntime)
{
    const QDir tools(toolFolder);
    QList<QPair<QString, QString>> programs;
    // The launcher is always expected: a medium without it cannot start.
    programs.append({tools.filePath(MediumLayout::launcherName()), MediumLayout::launcherName()});
    if (!haveRuntime)
        programs.append({tools.filePath(MediumLayout::shellName()), MediumLayout::shellName()});
#ifndef Q_OS_WIN
    // Built for Windows from the same source and laid beside these programs: AutoRun.inf names
    // the launcher, so the medium starts on Windows too.
    if (QFileInfo(tools.filePath(MediumLayout::windowsLauncherName())).isFile()) {
        const QStringList windows = tools.entryList({QStringLiteral("*.exe"), QStringLiteral("*.dll")}, QDir::Files,
                                                    QDir::Name);
        for (const QString &name : windows)
            programs.append({tools.filePath(name), name});
    }
#endif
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
    if (!out.isOpen()) {
        // Said of AutoRun.inf, the first file a medium needs.
        result.error = tr("Cannot write %1: %2")
                           .arg(QDir::toNativeSeparators(QDir(request.dest).filePath(MediumLayout::autorunInfName())),
                                out.openCause());
        return result;
    }
    const QByteArray inf = autorunInf(request.subdir, request.italian, request.icon, &result.subdir);
    bool inside = false;
    const QString subdir = MediumLayout::subdirFolder(result.subdir, &inside);
    if (!inside) {
        result.error = tr("The CD subdirectory %1 is not a folder of the medium: it may not name a drive or "
                          "lead above the medium's root with \"..\".")
                           .arg(result.subdir);
        return result;
    }
    if (!out.writeFile(MediumLayout::autorunInfName(), inf, false)) {
        result.error = out.error();
        return finish();
    }
#ifndef Q_OS_WIN
    if (!out.writeFile(MediumLayout::autorunShName(), autorunSh(request.subdir, request.italian), true)) {
        result.error = out.error();
        return finish();
    }
#endif
    result.ok = true;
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
        result.startsOnWindows = QFileInfo(medium.filePath(MediumLayout::windowsLauncherName())).isFile();
        return finish();
    }

    auto copy = [&](const QString &source, const QString &name) {
        if (!out.copyFile(source, prefix + name))
            result.notCopied << QDir::toNativeSeparators(source);
    };
    const QList<QPair<QString, QString>> programs = programsFor(request.toolFolder, haveRuntime);
    copy(programs.first().first, programs.first().second); // the launcher
    if (haveRuntime) {
        const QString onMedium = prefix + MediumLayout::runtimeFolderName();
        // What an older runtime left must not mix with this one; a link standing there goes,
        // what it leads to stays as it was.
        if (!out.remove(onMedium))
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
    result.startsOnWindows = QFileInfo(medium.filePath(MediumLayout::windowsLauncherName())).isFile();
    return finish();
}

} // namespace zolix::medium
