/*
 * Checks a built medium with one Checker per call. The Checker takes the disc's root and the
 * shell-files folder from MediumLayout, then runs three steps in order: it looks for the medium's
 * own programs, reads the catalogue as the shell does and checks each non-blank row, and walks
 * every entry below the root for disc size and name limits. All findings go into one CheckReport
 * that the steps share. At the end, errors are moved ahead of warnings with a stable partition, so
 * each group keeps the order in which it was met. line and summary turn a finding or a report into
 * text.
 */
#include "medium/MediumCheck.h"

#include "install/ArchiveKind.h"
#include "catalogue/CatalogueFile.h"
#include "install/Extractor.h"
#include "catalogue/FileCrypt.h"
#include "catalogue/MediumLayout.h"
#include "catalogue/MediumPath.h"
#include "catalogue/Secrets.h"
#include "medium/WindowsPrograms.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace zolix::medium {

int CheckReport::errorCount() const
{
    // Scans the whole list on each call. hasErrors and warningCount both call this, so each of
    // them costs a full pass.
    return int(std::count_if(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.isError(); }));
}

int CheckReport::warningCount() const
{
    // Severity has only Error and Warning, so every finding that is not an error counts as a
    // warning.
    return int(findings.size()) - errorCount();
}

QString MediumCheck::line(const Finding &finding)
{
    // The place is built from the table's name, the row Name in quotes and the path, in that
    // order, joined by ", ". A medium finding with no path has no place and prints as "error:
    // text".
    QStringList where;
    if (finding.table)
        where << CatalogueFile::tableName(*finding.table);
    // The Name is quoted whenever a table is set, even when it is empty. A row of Games with no
    // Name shows as: Games, "".
    if (finding.table || !finding.rowName.isEmpty())
        where << QLatin1Char('"') + finding.rowName + QLatin1Char('"');
    if (!finding.path.isEmpty())
        where << finding.path;
    const QString place = where.join(QLatin1String(", "));
    if (finding.isError())
        return place.isEmpty() ? tr("error: %1").arg(finding.text) : tr("error: %1: %2").arg(place, finding.text);
    return place.isEmpty() ? tr("warning: %1").arg(finding.text) : tr("warning: %1: %2").arg(place, finding.text);
}

QString MediumCheck::summary(const CheckReport &report)
{
    if (report.findings.isEmpty())
        return tr("No problems found.");
    return tr("Errors: %1, warnings: %2.").arg(report.errorCount()).arg(report.warningCount());
}

namespace {

// Turns a root-relative path into the catalogue's form. "GAMES/RACER.ZIP" becomes
// "\GAMES\RACER.ZIP", and a path that already starts with a back-slash gets no second one.
QString onMedium(const QString &relative)
{
    QString path = relative;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path.startsWith(QLatin1Char('\\')) ? path : QLatin1Char('\\') + path;
}

QString megabytes(qint64 bytes)
{
    // Divides by MediumLayout::Megabyte and keeps one decimal, so a size of one and a half
    // megabytes prints as "1.5".
    return QString::number(double(bytes) / double(MediumLayout::Megabyte), 'f', 1);
}

// Holds the state of a single check. run moves the report out, so a Checker serves one run only.
class Checker
{
public:
    // m_folder and m_root are read from m_layout in the initialiser list. This works only because
    // m_layout is declared before them, so changing the member order would break it.
    explicit Checker(const QString &mediumDir)
        : m_layout(mediumDir)
        , m_folder(m_layout.mediumFolder())
        , m_root(m_layout.root())
    {
        m_report.root = m_root;
        m_report.mediumFolder = m_folder;
    }

    CheckReport run()
    {
        // checkCatalogue must run before the gate below, because the gate reads catalogueFile,
        // which checkCatalogue sets.
        checkParts();
        checkCatalogue();
        // A folder with none of a medium's own files is no medium: walking it (a home folder,
        // the file system's root) would take long and say nothing useful.
        const QDir folder(m_folder);
        // When this gate returns, every finding is an error from checkParts and checkCatalogue.
        // Leaving out the sort changes nothing then, and mediumBytes stays 0.
        if (m_report.catalogueFile.isEmpty() && !QFileInfo::exists(folder.filePath(MediumLayout::launcherName()))
            && !QFileInfo::exists(folder.filePath(MediumLayout::shellName()))
            && !QFileInfo::exists(folder.filePath(MediumLayout::runtimeFolderName())))
            return std::move(m_report);
        walk();
        // The partition is stable, so errors keep their order of discovery among themselves, and
        // warnings do too.
        std::stable_partition(m_report.findings.begin(), m_report.findings.end(),
                              [](const Finding &f) { return f.isError(); });
        return std::move(m_report);
    }

private:
    // Records a finding about the medium itself: no table and no row Name, so line prints only the
    // path.
    void add(Finding::Severity severity, Finding::Kind kind, const QString &path, const QString &text)
    {
        Finding f;
        f.severity = severity;
        f.kind = kind;
        f.path = path;
        f.text = text;
        m_report.findings.append(f);
    }

    void addRow(Finding::Severity severity, Finding::Kind kind, TableKind table, const QString &rowName,
                const QString &path, const QString &text)
    {
        Finding f;
        f.severity = severity;
        f.kind = kind;
        f.table = table;
        f.rowName = rowName;
        f.path = path;
        f.text = text;
        m_report.findings.append(f);
    }

    // Only errors come from here. Each missing part is shown by its root-relative path in the
    // catalogue's form.
    void checkParts()
    {
        const QDir folder(m_folder);
        auto missing = [&](const QDir &in, const QString &name, const QString &text) {
            add(Finding::Severity::Error, Finding::Kind::PartMissing, onMedium(inRoot(in.filePath(name))), text);
        };
        if (!QFileInfo(folder.filePath(MediumLayout::launcherName())).isFile())
            missing(folder, MediumLayout::launcherName(), MediumCheck::tr("the launcher is not on the medium"));
        // The shell travels in the runtime folder with its libraries, or lies beside the
        // launcher on a medium made for PCs that have Qt.
        const QDir runtime(folder.filePath(MediumLayout::runtimeFolderName()));
        // Whether the runtime folder exists decides where a missing shell is reported: inside that
        // folder when it is there, otherwise beside the launcher. A missing runtime folder is an
        // error of its own, even when a shell lies beside the launcher.
        const bool runtimeThere = QFileInfo(runtime.path()).isDir();
        if (!QFileInfo(runtime.filePath(MediumLayout::shellName())).isFile()
            && !QFileInfo(folder.filePath(MediumLayout::shellName())).isFile())
            missing(runtimeThere ? runtime : folder, MediumLayout::shellName(),
                    MediumCheck::tr("the shell is not on the medium"));
        if (!runtimeThere)
            missing(folder, MediumLayout::runtimeFolderName(),
                    MediumCheck::tr("the runtime folder with the shell's libraries is not on the medium"));
#ifndef Q_OS_WIN
        // The start script stands at the disc's root, where desktops look for it.
        const QDir root(m_root);
        if (!QFileInfo(root.filePath(MediumLayout::autorunShName())).isFile())
            missing(root, MediumLayout::autorunShName(),
                    MediumCheck::tr("the start script is not on the medium: Linux desktops cannot start the menu"));
#endif
        checkWindowsPrograms();
    }

    // A medium without the Windows programs starts automatically on Linux only, as the builder
    // said; one that has any of them must have every file they need to start.
    void checkWindowsPrograms()
    {
        const QDir folder(m_folder);
        // A medium with neither Windows program gets no Windows finding. Once either one is
        // present, every missing part is reported.
        if (!QFileInfo::exists(folder.filePath(WindowsPrograms::launcherName()))
            && !QFileInfo::exists(folder.filePath(WindowsPrograms::shellName())))
            return;
        for (const WindowsPrograms::Missing &missing : WindowsPrograms::missingIn(m_folder)) {
            // An empty neededBy means the listed file is itself a missing part, not a library that
            // another file needs.
            const QString text = missing.neededBy.isEmpty()
                ? MediumCheck::tr("a part of the Windows programs is not on the medium: Windows "
                                  "cannot start the menu")
                : MediumCheck::tr("the library that %1 needs is not on the medium: Windows cannot "
                                  "start the menu")
                      .arg(QDir::toNativeSeparators(missing.neededBy));
            add(Finding::Severity::Error, Finding::Kind::PartMissing, onMedium(inRoot(folder.filePath(missing.file))),
                text);
        }
    }

    void checkCatalogue()
    {
        m_report.catalogueFile = m_layout.catalogueFile();
        if (m_report.catalogueFile.isEmpty()) {
            // With no catalogue, the path is shown as a *.zol pattern in the shell-files folder.
            // No row can be checked after this.
            add(Finding::Severity::Error, Finding::Kind::PartMissing,
                onMedium(inRoot(QDir(m_folder).filePath(QStringLiteral("*.zol")))),
                MediumCheck::tr("no catalogue is on the medium"));
            return;
        }
        const QString shown = onMedium(inRoot(m_report.catalogueFile));
        QFile file(m_report.catalogueFile);
        if (!file.open(QIODevice::ReadOnly)) {
            add(Finding::Severity::Error, Finding::Kind::CatalogueUnusable, shown,
                MediumCheck::tr("the catalogue cannot be read: %1").arg(file.errorString()));
            return;
        }
        // Read and deciphered as the shell reads it (a read error is damage, never a shorter
        // catalogue); the medium is only read.
        ShellCatalogue read;
        const Status status = ShellReader::read(file, KeyByte(secrets::shellPassword()), read, ShellReadMode::Sequential);
        if (!status.ok()) {
            add(Finding::Severity::Error, Finding::Kind::CatalogueUnusable, shown, catalogueProblem(status));
            return;
        }
        // Rows are numbered from 1 to rowCount inclusive. Blank rows are skipped and do not count
        // in rowsChecked.
        for (TableKind kind : AllTableKinds) {
            const ShellTable &table = read.table(kind);
            for (int row = 1; row <= table.rowCount(); ++row) {
                if (!table.entry(row).isBlank())
                    checkRow(kind, table.entry(row));
            }
        }
    }

    void checkRow(TableKind table, const ProgramEntry &entry)
    {
        // A row whose Path names no file stops here with NoPath, so its Run cell is never looked
        // at.
        ++m_report.rowsChecked;
        const QString name = entry.name();
        const QString path = entry.cell(Path);
        if (MediumPath::fileName(path).isEmpty()) {
            addRow(Finding::Severity::Error, Finding::Kind::NoPath, table, name, path,
                   MediumCheck::tr("the row names no archive or program"));
            return;
        }
        // A set kind means the Path names an archive by its kind. A program file that is found
        // gets no further check, while an archive found on the medium is listed.
        const std::optional<install::ArchiveKind> kind = install::kindForPath(path);
        const QString file = find(path);
        if (file.isEmpty()) {
            addRow(Finding::Severity::Error, Finding::Kind::FileMissing, table, name, path,
                   kind ? MediumCheck::tr("the archive is not on the medium")
                        : MediumCheck::tr("the program is not on the medium"));
        } else if (kind) {
            checkArchive(table, entry, file, *kind);
        }

        const QString runName = MediumPath::fileName(entry.cell(Run));
        if (!runName.isEmpty()) {
            // The run file is looked for in the archive's folder. This happens even when the
            // archive itself was missing, so one row can give both findings.
            const QString runPath = MediumLayout::folderOf(path) + runName;
            if (find(runPath).isEmpty())
                addRow(Finding::Severity::Error, Finding::Kind::RunFileMissing, table, name, runPath,
                       MediumCheck::tr("the run file %1 is not beside the archive").arg(runName));
        }
    }

    // Why the shell could not show the catalogue read with status.
    static QString catalogueProblem(const Status &status)
    {
        // ReadFailed, WrongFormat and Empty get their own wording; every other failure is reported
        // as damage with the status's message.
        switch (status.kind()) {
        case ErrorKind::WrongFormat: return MediumCheck::tr("the file is not a catalogue the shell can read");
        case ErrorKind::Empty: return MediumCheck::tr("the catalogue holds no program: the shell stops at once");
        case ErrorKind::ReadFailed: return MediumCheck::tr("the catalogue cannot be read: %1").arg(status.message());
        default: return MediumCheck::tr("the catalogue is damaged: %1").arg(status.message());
        }
    }

    void checkArchive(TableKind table, const ProgramEntry &entry, const QString &file, install::ArchiveKind kind)
    {
        const QString name = entry.name();
        const QString path = entry.cell(Path);
        QList<install::EntryInfo> entries;
        // The count rises before the listing, so archives that turn out unreadable count as listed
        // too.
        ++m_report.archivesListed;
        if (const Status listed = m_extractor.list(file, kind, &entries); !listed.ok()) {
            addRow(Finding::Severity::Error, Finding::Kind::ArchiveUnreadable, table, name, path,
                   MediumCheck::tr("the archive cannot be read: %1").arg(listed.message()));
            return;
        }
        // One encrypted entry is enough to stop here. The size checks below run only for archives
        // the menu can unpack.
        if (std::any_of(entries.cbegin(), entries.cend(), [](const install::EntryInfo &e) { return e.encrypted; })) {
            addRow(Finding::Severity::Error, Finding::Kind::ArchiveUnreadable, table, name, path,
                   MediumCheck::tr("the archive is encrypted: the menu has no password to unpack it"));
            return;
        }
        const qint64 unpacked = install::totalSize(entries);
        // The catalogue holds whole megabytes: the honest figure is the unpacked size rounded up.
        const qint64 needed = MediumLayout::megabytesFor(unpacked);
        const QString sizeCell = entry.cell(SizeMB);
        const qint64 size = MediumLayout::sizeOfCell(sizeCell);
        // The menu weighs the larger of the two sizes, so a small figure no longer lets a disk
        // fill: it only misleads the reader. What rounds to the figure shown is no finding at all.
        const qint64 tenths = qRound64(double(unpacked) * 10.0 / double(MediumLayout::Megabyte));
        // A worked case: an archive that unpacks to 10.3 MB gives needed 11 and tenths 103. With
        // Size(MB) 10 it warns, because 103 > 100. At 10.04 MB, tenths is 100, so a figure of 10
        // passes.
        if (size < needed) {
            if (tenths > size * 10)
                addRow(Finding::Severity::Warning, Finding::Kind::SizeUnderstated, table, name, path,
                       MediumCheck::tr("Size(MB) is %1, but the archive unpacks to %2 MB: the menu counts the "
                                       "archive's size")
                           .arg(sizeCell.trimmed().isEmpty() ? QStringLiteral("0") : sizeCell.trimmed(),
                                megabytes(unpacked)));
        } else if (size > 2 * std::max<qint64>(needed, 1)) {
            // The floor of 1 matters for an archive that unpacks to nothing. There needed is 0 and
            // the limit becomes 2, so a figure of 3 warns. With needed 5, a figure of 11 warns and
            // 10 does not.
            addRow(Finding::Severity::Warning, Finding::Kind::SizeOverstated, table, name, path,
                   MediumCheck::tr("Size(MB) is %1, more than twice the %2 MB the archive unpacks to")
                       .arg(size)
                       .arg(megabytes(unpacked)));
        }
    }

    // Every file and folder of the medium: what it takes on a disc, names Joliet cannot hold,
    // and names that only letter case tells apart (Windows and Joliet keep one of them).
    void walk()
    {
        // Every entry below the root is gathered first, including hidden and system ones, and
        // sorted before checking. Without the sort, the order of the findings would follow the
        // file system.
        QHash<QString, QHash<QString, QString>> seen; // folder → folded name → first name met
        QDirIterator it(m_root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QList<QString> paths;
        while (it.hasNext())
            paths.append(it.next());
        // Sorted, so that the findings come in the same order on every run.
        std::sort(paths.begin(), paths.end());
        for (const QString &full : paths) {
            const QFileInfo info(full);
            const QString relative = full.mid(m_root.size() + 1);
            const QString name = info.fileName();
            if (info.isFile() && !info.isSymLink())
                m_report.mediumBytes += (info.size() + 2047) / 2048 * 2048;
            if (name.size() > MediumCheck::JolietNameLength)
                add(Finding::Severity::Warning, Finding::Kind::NameTooLong, onMedium(relative),
                    MediumCheck::tr("the name has %1 characters; a Joliet image holds at most %2")
                        .arg(name.size())
                        .arg(MediumCheck::JolietNameLength));
            // The folder key is the relative path with the name cut off, so "GAMES/Racer.zip"
            // gives "GAMES/" and entries at the root give "".
            const QString folder = relative.chopped(name.size());
            QHash<QString, QString> &names = seen[folder];
            // The first spelling met in a folder is kept. Each later name that folds to the same
            // key warns against that first one.
            const QString folded = name.toCaseFolded();
            const auto other = names.constFind(folded);
            if (other == names.cend())
                names.insert(folded, name);
            else
                add(Finding::Severity::Warning, Finding::Kind::NamesDifferInCase, onMedium(relative),
                    MediumCheck::tr("%1 and %2 differ only in letter case: Windows and Joliet images keep only one")
                        .arg(*other, name));
        }
        // The DVD limit is tested first, so a medium over both limits gets a single capacity
        // warning.
        if (m_report.mediumBytes > MediumCheck::DvdBytes)
            add(Finding::Severity::Warning, Finding::Kind::OverCapacity, QString(),
                MediumCheck::tr("the medium takes %1 MB, more than a single-layer DVD holds (4.7 GB)")
                    .arg(megabytes(m_report.mediumBytes)));
        else if (m_report.mediumBytes > MediumCheck::CdBytes)
            add(Finding::Severity::Warning, Finding::Kind::OverCapacity, QString(),
                MediumCheck::tr("the medium takes %1 MB, more than a CD holds (700 MB)")
                    .arg(megabytes(m_report.mediumBytes)));
    }

    // A path below the root, relative to it.
    QString inRoot(const QString &path) const
    {
        // A root of "/" has no separator to skip, so only its one character is cut off.
        return m_root == QLatin1String("/") ? path.mid(1) : path.mid(m_root.size() + 1);
    }

    // As the shell finds a row's file.
    QString find(const QString &mediumPath)
    {
        return m_layout.find(mediumPath);
    }

    MediumLayout m_layout;
    QString m_folder;
    QString m_root;
    install::Extractor m_extractor;
    CheckReport m_report;
};

} // namespace

CheckReport MediumCheck::check(const QString &mediumDir)
{
    // A fresh Checker per call, so no extractor or report state carries over from one check to the
    // next.
    return Checker(mediumDir).run();
}

} // namespace zolix::medium
