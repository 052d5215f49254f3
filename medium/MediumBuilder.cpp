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
