/*
 * Finds the files of a medium's Windows programs and the libraries they lack. importsOf parses a
 * PE image's import table through Image, whose readers return 0 or an empty string for anything
 * outside the bytes. missingIn starts from the shell and every plugin library and follows each
 * import to a file of that name, in any case, directly in the folder. It reports any import that
 * is neither there nor one of Windows' own. filesIn and missingIn share pluginFolders, so both
 * treat the same sub-folders as plugin folders.
 */
#include "medium/WindowsPrograms.h"

#include "catalogue/MediumLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>

namespace zolix::medium {

namespace {

// Little-endian fields of a PE image, read with bounds checks: a damaged file yields nothing.
class Image
{
public:
    // Holds a reference, not a copy: an Image must not outlive the array it was given, as in
    // importsOf, where both live for one call.
    explicit Image(const QByteArray &bytes)
        : m_bytes(bytes)
    {}
    // Both counts must be non-negative, so the -1 of a failed lookup never fits and every reader
    // then yields 0 or an empty string.
    bool fits(qint64 at, qint64 size) const { return at >= 0 && size >= 0 && at + size <= m_bytes.size(); }
    quint16 u16(qint64 at) const { return fits(at, 2) ? qFromLittleEndian<quint16>(m_bytes.constData() + at) : 0; }
    quint32 u32(qint64 at) const { return fits(at, 4) ? qFromLittleEndian<quint32>(m_bytes.constData() + at) : 0; }
    QString cString(qint64 at) const
    {
        if (!fits(at, 1))
            return {};
        // A name without a terminating zero runs to the end of the array.
        const qsizetype end = m_bytes.indexOf('\0', at);
        return QString::fromLatin1(m_bytes.mid(at, (end < 0 ? m_bytes.size() : end) - at));
    }

private:
    const QByteArray &m_bytes;
};

// Windows' own libraries that Qt, libarchive and the mingw run-time load: every Windows 10 and
// 11 has them, so a medium does not carry them. The API sets (api-ms-*, ext-ms-*) are
// resolved by the system too.
const QSet<QString> &windowsOwn()
{
    // Built once on first use and kept in lower case, because isWindowsOwn compares a lowered
    // name.
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const char *name :
             {"advapi32.dll", "authz.dll",   "bcrypt.dll",   "comctl32.dll", "comdlg32.dll", "crypt32.dll",
              "d2d1.dll",     "d3d11.dll",   "d3d12.dll",    "d3d9.dll",     "dwmapi.dll",   "dwrite.dll",
              "dxgi.dll",     "gdi32.dll",   "imm32.dll",    "kernel32.dll", "mpr.dll",      "msvcrt.dll",
              "netapi32.dll", "ntdll.dll",   "ole32.dll",    "oleaut32.dll", "opengl32.dll", "setupapi.dll",
              "shcore.dll",   "shell32.dll", "shlwapi.dll",  "user32.dll",   "userenv.dll",  "uxtheme.dll",
              "version.dll",  "winmm.dll",   "winspool.drv", "ws2_32.dll",   "wtsapi32.dll", "secur32.dll",
              "iphlpapi.dll", "dnsapi.dll",  "rpcrt4.dll",   "powrprof.dll", "cfgmgr32.dll", "hid.dll"})
            set.insert(QString::fromLatin1(name));
        return set;
    }();
    return names;
}

bool isWindowsOwn(const QString &name)
{
    // Case is ignored: "KERNEL32.DLL" and "kernel32.dll" both match.
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("api-ms-")) || lower.startsWith(QLatin1String("ext-ms-"))
        || windowsOwn().contains(lower);
}

// The files directly in folder by lower-case name.
QHash<QString, QString> filesByName(const QString &folder)
{
    QHash<QString, QString> names;
    // Keyed in lower case so that an import written in any case finds the file; the value keeps
    // the name as it is on disk, for reading the file.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        names.insert(name.toLower(), name);
    return names;
}

QStringList pluginFolders(const QString &folder)
{
    QStringList plugins;
    const QDir dir(folder);
    // A sub-folder counts only when it is non-empty and every entry, hidden ones and folders
    // included, is a visible .dll file; a hidden file or a nested folder makes the two counts
    // differ and excludes it.
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir inside(dir.filePath(sub));
        const QStringList all = inside.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QStringList libraries = inside.entryList({QStringLiteral("*.dll")}, QDir::Files);
        if (!all.isEmpty() && all.size() == libraries.size())
            plugins << sub;
    }
    return plugins;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, which importsOf turns into no imports.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QStringList WindowsPrograms::importsOf(const QByteArray &bytes)
{
    const Image image(bytes);
    QStringList names;
    if (image.u16(0) != 0x5A4D) // "MZ"
        return names;
    // The 32-bit value at 0x3C gives the offset of the PE signature; a short file reads 0 there,
    // and the signature check then fails.
    const qint64 pe = image.u32(0x3C);
    if (image.u32(pe) != 0x00004550) // "PE\0\0"
        return names;
    const qint64 fileHeader = pe + 4;
    // The section count sits 2 bytes into the file header and the optional header's size 16 bytes
    // in; the optional header itself starts 20 bytes after the file header begins.
    const int sectionCount = image.u16(fileHeader + 2);
    const qint64 optional = fileHeader + 20;
    const qint64 optionalSize = image.u16(fileHeader + 16);
    const quint16 magic = image.u16(optional);
    // The data directories follow the optional header's fixed part: 96 bytes for PE32, 112 for PE32+.
    const qint64 directories = optional + (magic == 0x20B ? 112 : magic == 0x10B ? 96 : -1);
    // An unknown magic puts directories below optional. The import table is the second directory
    // entry, at 8 bytes each, so the entry count just before the directories must reach 2 and the
    // table's address is read at directories + 8.
    if (directories < optional || image.u32(directories - 4) < 2)
        return names;
    const quint32 importRva = image.u32(directories + 8);
    if (importRva == 0)
        return names;

    // The section table follows the optional header at 40 bytes per entry: section 2 starts at
    // sections + 80.
    const qint64 sections = optional + optionalSize;
    const auto offsetOf = [&](quint32 rva) -> qint64 {
        for (int i = 0; i < sectionCount; ++i) {
            const qint64 s = sections + qint64(i) * 40;
            if (!image.fits(s, 40))
                return -1;
            const quint32 virtualSize = image.u32(s + 8), address = image.u32(s + 12);
            const quint32 rawSize = image.u32(s + 16), rawAt = image.u32(s + 20);
            // A virtual size of 0 falls back to the raw size. Example: rva 0x2010 in a section at
            // address 0x2000 whose raw data starts at 0x800 maps to file offset 0x810.
            const quint32 extent = virtualSize ? virtualSize : rawSize;
            if (rva >= address && rva - address < extent)
                return qint64(rawAt) + (rva - address);
        }
        return -1;
    };

    // -1 when no section holds the table, which ends the loop before its first read.
    const qint64 first = offsetOf(importRva);
    // One 20-byte descriptor per library, ended by an empty one; no image imports thousands.
    for (qint64 at = first; at >= 0 && image.fits(at, 20) && names.size() < 4096; at += 20) {
        const quint32 nameRva = image.u32(at + 12);
        if (nameRva == 0)
            break;
        // A name rva outside every section gives -1, so cString returns empty and the entry is
        // skipped.
        const QString name = image.cString(offsetOf(nameRva));
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString WindowsPrograms::launcherName()
{
    return MediumLayout::windowsLauncherName();
}

QString WindowsPrograms::shellName()
{
    return MediumLayout::windowsShellName();
}

bool WindowsPrograms::presentIn(const QString &folder)
{
    const QDir dir(folder);
    // Both names must be files; a folder of either name does not count.
    return QFileInfo(dir.filePath(launcherName())).isFile() && QFileInfo(dir.filePath(shellName())).isFile();
}

QStringList WindowsPrograms::filesIn(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    // Order: the launcher and shell first when present, then the top-level libraries by name, then
    // each plugin folder's libraries as "sub/name".
    for (const QString &name : {launcherName(), shellName()}) {
        if (QFileInfo(dir.filePath(name)).isFile())
            files << name;
    }
    files << dir.entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name);
    for (const QString &sub : pluginFolders(folder)) {
        for (const QString &name :
             QDir(dir.filePath(sub)).entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name))
            files << sub + QLatin1Char('/') + name;
    }
    return files;
}

QList<WindowsPrograms::Missing> WindowsPrograms::missingIn(const QString &folder)
{
    const QDir dir(folder);
    QList<Missing> missing;
    // The launcher and shell are found here whatever their case on disk, while the platform plugin
    // below is checked by its exact path.
    const QHash<QString, QString> beside = filesByName(folder);
    for (const QString &name : {launcherName(), shellName()}) {
        if (!beside.contains(name.toLower()))
            missing.append({name, {}});
    }
    // Without it Qt cannot open a window on Windows.
    const QString platform = QStringLiteral("platforms/qwindows.dll");
    if (!QFileInfo(dir.filePath(platform)).isFile())
        missing.append({platform, {}});

    // The load-time closure of the shell and its plugins, through what lies beside them.
    QStringList pending;
    // Only the shell's imports are traced, not the launcher's; plugin libraries are traced even
    // when the shell is missing.
    if (beside.contains(shellName().toLower()))
        pending << shellName();
    for (const QString &sub : pluginFolders(folder)) {
        for (const QString &name : QDir(dir.filePath(sub)).entryList({QStringLiteral("*.dll")}, QDir::Files))
            pending << sub + QLatin1Char('/') + name;
    }
    // Every import name met, in lower case, so each library is traced or reported once. A missing
    // one names the first importer in queue order: the shell imports a.dll, which lies beside and
    // is queued; a.dll imports b.dll, which is absent and not Windows' own, giving {b.dll, a.dll}.
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        const QString file = pending.takeFirst();
        for (const QString &import : importsOf(readFile(dir.filePath(file)))) {
            const QString key = import.toLower();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            if (beside.contains(key))
                pending << beside.value(key);
            else if (!isWindowsOwn(import))
                missing.append({import, file});
        }
    }
    return missing;
}

} // namespace zolix::medium
