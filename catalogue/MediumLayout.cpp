#include "catalogue/MediumLayout.h"

#include "catalogue/MediumNames.h"
#include "catalogue/MediumPath.h"
#include "catalogue/TextCodec.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zolix {

namespace {

#ifdef Q_OS_WIN
const QLatin1String ProgramSuffix(".exe");
#else
const QLatin1String ProgramSuffix("");
#endif

QString cleanAbsolute(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(folder)).absoluteFilePath());
}

QString joined(const QString &base, const QString &name)
{
    return base.endsWith(QLatin1Char('/')) ? base + name : base + QLatin1Char('/') + name;
}

// The parts of a catalogue path; empty when it names nothing or would climb out of its base.
QStringList partsOf(const QString &mediumPath)
{
    QString rel = mediumPath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
    }
    return parts;
}

} // namespace

QString MediumLayout::launcherName()
{
    return QLatin1String(ZOLIX_LAUNCHER_NAME) + ProgramSuffix;
}

QString MediumLayout::shellName()
{
    return QLatin1String(ZOLIX_SHELL_NAME) + ProgramSuffix;
}

QString MediumLayout::runtimeFolderName()
{
    return QStringLiteral(ZOLIX_RUNTIME_FOLDER);
}

QString MediumLayout::windowsLauncherName()
{
    return QLatin1String(ZOLIX_LAUNCHER_NAME ".exe");
}

QString MediumLayout::windowsShellName()
{
    return QLatin1String(ZOLIX_SHELL_NAME ".exe");
}

QString MediumLayout::autorunInfName()
{
    return QStringLiteral("AutoRun.inf");
}

QString MediumLayout::autorunShName()
{
    return QStringLiteral("autorun.sh");
}

QString MediumLayout::musicName()
{
    return QStringLiteral("ZOLIX.wav");
}

QString MediumLayout::pictureName(const QString &pictureFile)
{
    const QString name = MediumPath::fileName(pictureFile);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return QStringLiteral("ZOLIX") + (dot < 0 ? QString() : name.mid(dot));
}

QString MediumLayout::normalisedSubdir(const QString &subdir)
{
    return subdir.endsWith(QLatin1Char('\\')) ? subdir : subdir + QLatin1Char('\\');
}

QString MediumLayout::subdirFolder(const QString &subdir, bool *ok)
{
    QString rel = subdir;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList kept;
    bool good = true;
    for (const QString &part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        // Out of the disc's root, or a drive of its own: no folder of this medium.
        if (part == QLatin1String("..") || part.contains(QLatin1Char(':'))) {
            good = false;
            break;
        }
        kept << part;
    }
    if (ok)
        *ok = good;
    return good ? kept.join(QLatin1Char('/')) : QString();
}

QString MediumLayout::subdirOfAutorunInf(const QByteArray &autorunInf)
{
    QByteArray text = autorunInf;
    text.replace('\n', '\r');
    for (const QByteArray &line : text.split('\r')) {
        const QString value = TextCodec::fromCp1252(line.trimmed());
        if (!value.startsWith(QLatin1String("open="), Qt::CaseInsensitive))
            continue;
        // "open=SHELL\ZOLIX.exe ita": the folder is everything up to the program's name.
        const QString open = value.mid(5).trimmed();
        const qsizetype cut = open.lastIndexOf(QLatin1Char('\\'));
        return normalisedSubdir(cut < 0 ? QString() : open.left(cut + 1));
    }
    return {};
}

qint64 MediumLayout::sizeOfCell(const QString &cell)
{
    bool ok = false;
    const qint64 size = cell.trimmed().toLongLong(&ok);
    return ok ? size : 0;
}

bool MediumLayout::hasRoom(qint64 sizeMB, qint64 freeBytes, bool writable)
{
    // An install into a folder the user cannot write fails half-way, so it has no room at all.
    if (!writable)
        return false;
    // Integer division truncates toward zero, so "cannot be asked" (-1) counts as 0.
    return freeBytes / Megabyte > sizeMB;
}

qint64 MediumLayout::megabytesFor(qint64 unpackedBytes)
{
    return (std::max<qint64>(unpackedBytes, 0) + Megabyte - 1) / Megabyte;
}

qint64 MediumLayout::neededMB(qint64 catalogueMB, std::optional<qint64> archiveBytes)
{
    if (!archiveBytes)
        return catalogueMB;
    return std::max(catalogueMB, megabytesFor(*archiveBytes));
}

QString MediumLayout::findCatalogue(const QString &folder)
{
    // QDir matches name filters without regard to case unless told otherwise, and leaves
    // hidden and system files out unless QDir::Hidden / QDir::System are asked for.
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.zol")}, QDir::Files | QDir::Readable,
                                            QDir::Name | QDir::IgnoreCase);
    return names.isEmpty() ? QString() : dir.absoluteFilePath(names.first());
}

QString MediumLayout::folderOf(const QString &mediumPath)
{
    return mediumPath.chopped(MediumPath::fileName(mediumPath).size());
}

QString MediumLayout::runFileBeside(const QString &archiveFile, const QString &runValue)
{
    const QString name = MediumPath::fileName(runValue);
    if (name.isEmpty())
        return {};
    const QString archive = QDir::fromNativeSeparators(archiveFile);
    const QString folder = archive.left(archive.lastIndexOf(QLatin1Char('/')) + 1);
    QString file = folder + name;
    if (!QFileInfo(file).isFile()) {
        const QStringList files = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                      .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &there : files) {
            if (there.compare(name, Qt::CaseInsensitive) == 0) {
                file = folder + there;
                break;
            }
        }
    }
    return QDir::toNativeSeparators(file);
}

QString MediumLayout::unpackFolderFor(const QString &destination)
{
    QString folder = destination;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) {
        const QString shorter = folder.chopped(1);
        if (shorter.endsWith(QLatin1Char(':'))) // a drive root such as C:\ keeps its separator
            break;
        folder = shorter;
    }
    return folder;
}

bool MediumLayout::holdsStartFiles(const QString &folder)
{
    // Discs often show AUTORUN.INF in capitals.
    return !QDir(folder)
                .entryList({autorunInfName(), autorunShName()}, QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty();
}

MediumLayout::MediumLayout(const QString &folder, const QString &mountRoot)
    : m_root(cleanAbsolute(folder))
    , m_mediumFolder(m_root)
{
    if (holdsStartFiles(m_root)) {
        // The disc's root: the medium's files are where AutoRun.inf's open= line points, when
        // that folder holds them (a medium built flat by an older builder keeps them here).
        const QStringList infs = QDir(m_root).entryList({autorunInfName()}, QDir::Files | QDir::Hidden | QDir::System);
        if (infs.isEmpty())
            return;
        QFile inf(joined(m_root, infs.first()));
        if (!inf.open(QIODevice::ReadOnly))
            return;
        bool ok = false;
        const QString sub = subdirFolder(subdirOfAutorunInf(inf.read(64 * 1024)), &ok);
        if (!ok || sub.isEmpty())
            return;
        const QStringList parts = sub.split(QLatin1Char('/'));
        QString here = m_root;
        for (const QString &part : parts) {
            QString next;
            for (const QString &name : namesLike(here, part)) {
                if (QFileInfo(joined(here, name)).isDir()) {
                    next = joined(here, name);
                    break;
                }
            }
            if (next.isEmpty()) {
                // The start files copied into the subdirectory itself, as older media were laid
                // out: the root is as many folders up as the subdirectory has parts.
                QDir up(m_root);
                for (qsizetype i = parts.size() - 1; i >= 0; --i) {
                    if (up.dirName().compare(parts.at(i), Qt::CaseInsensitive) != 0 || !up.cdUp())
                        return;
                }
                m_root = QDir::cleanPath(up.absolutePath());
                return;
            }
            here = next;
        }
        const QDir candidate(here);
        if (!findCatalogue(here).isEmpty() || candidate.exists(launcherName()) || candidate.exists(shellName())
            || candidate.exists(runtimeFolderName()))
            m_mediumFolder = here;
        return;
    }
    // The medium folder: its root is the nearest folder above with a start file, on the same
    // mount. A folder copied from a medium without them is its own root.
    const QString mount = mountRoot.isEmpty() ? QString() : cleanAbsolute(mountRoot);
    QDir up(m_mediumFolder);
    while (up.absolutePath() != mount && !up.isRoot() && up.cdUp()) {
        if (holdsStartFiles(up.absolutePath())) {
            m_root = QDir::cleanPath(up.absolutePath());
            return;
        }
    }
}

QString MediumLayout::mediumFolderInRoot() const
{
    return QDir(m_root).relativeFilePath(m_mediumFolder) == QLatin1String(".")
        ? QString()
        : QDir(m_root).relativeFilePath(m_mediumFolder);
}

QString MediumLayout::find(const QString &mediumPath)
{
    const QString atRoot = findIn(m_root, mediumPath);
    if (!atRoot.isEmpty())
        return atRoot;
    // The medium folder and the folders between it and the root; the root was tried.
    for (QDir here(m_mediumFolder); QDir::cleanPath(here.absolutePath()) != m_root;) {
        const QString found = findIn(here.absolutePath(), mediumPath);
        if (!found.isEmpty())
            return found;
        if (here.isRoot() || !here.cdUp())
            break;
    }
    return {};
}

QString MediumLayout::findIn(const QString &base, const QString &mediumPath)
{
    const QStringList parts = partsOf(mediumPath);
    if (parts.isEmpty())
        return {};
    const QString exact = joined(QDir::cleanPath(base), parts.join(QLatin1Char('/')));
    if (QFileInfo(exact).isFile())
        return exact;
    QString found;
    return resolve(QDir::cleanPath(base), parts, 0, found) ? found : QString();
}

bool MediumLayout::resolve(const QString &here, const QStringList &parts, qsizetype at, QString &found)
{
    const bool last = at + 1 == parts.size();
    for (const QString &name : namesLike(here, parts.at(at))) {
        const QString path = joined(here, name);
        const QFileInfo info(path);
        if (last ? info.isFile() : (info.isDir() && resolve(path, parts, at + 1, found))) {
            if (last)
                found = path;
            return true;
        }
    }
    return false;
}

QStringList MediumLayout::namesLike(const QString &folder, const QString &name)
{
    auto it = m_listings.find(folder);
    if (it == m_listings.end()) {
        QHash<QString, QStringList> names;
        const QStringList entries = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &entry : entries)
            names[entry.toCaseFolded()].append(entry);
        it = m_listings.insert(folder, names);
    }
    QStringList candidates = it->value(name.toCaseFolded());
    // The exact name first: of two names that differ only in case, the one asked for wins.
    if (candidates.removeOne(name))
        candidates.prepend(name);
    return candidates;
}

} // namespace zolix
