#include "install/Extractor.h"

#include "install/ArchiveText.h"
#include "install/Destination.h"
#include "install/EntryPath.h"
#include "install/Progress.h"
#include "install/Rar5Redirection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <direct.h>
#endif

namespace zolix::install {

qint64 totalSize(const QList<EntryInfo> &entries)
{
    qint64 total = 0;
    for (const EntryInfo &entry : entries)
        total += entry.size;
    return total;
}

namespace {

// Large reads keep the number of calls through libarchive low on big archives.
constexpr size_t ReadBlockSize = 256 * 1024;
// The listing pass jumps from header to header: each jump reads one block, of which it needs a
// few hundred bytes. With the large blocks the listing of a 200 MB ZIP read 22 MB.
constexpr size_t ListBlockSize = 16 * 1024;

struct ReadDeleter {
    void operator()(archive *a) const { archive_read_free(a); }
};
using ReadArchive = std::unique_ptr<archive, ReadDeleter>;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A name as the archive stores it; readable is false for bytes that are no valid UTF-8 text,
// which are then shown with their bytes escaped so that the entry can still be named.
struct EntryName {
    QString text;
    bool readable = true;
};

EntryName entryText(const char *utf8, const char *raw)
{
    if (utf8)
        return {QString::fromUtf8(utf8)};
    // No form of the name at all: the library could not convert its bytes.
    if (!raw)
        return {QString(), false};
    const QByteArray bytes(raw);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return {text};
    QString escaped;
    for (const char byte : bytes) {
        const auto value = uchar(byte);
        if (value < 0x80 && value >= 0x20)
            escaped += QLatin1Char(byte);
        else
            escaped += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return {escaped, false};
}

EntryName entryName(archive_entry *e)
{
    return entryText(archive_entry_pathname_utf8(e), archive_entry_pathname(e));
}

ReadArchive openReader(const QString &path, ArchiveKind kind, QString *error, size_t blockSize = ReadBlockSize)
{
    ReadArchive a(archive_read_new());
    // Only the kind's own formats: with every format enabled, a RAR that stores a ZIP
    // can be taken for that ZIP.
    if (kind == ArchiveKind::Zip) {
        archive_read_support_format_zip(a.get());
        // Names stored without the UTF-8 flag are in the DOS code page, as the ZIP format
        // has it; names flagged as UTF-8 are still read as UTF-8.
        archive_read_set_format_option(a.get(), "zip", "hdrcharset", "CP437");
    } else {
        archive_read_support_format_rar(a.get());
        archive_read_support_format_rar5(a.get());
    }
    if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), blockSize) != ARCHIVE_OK) {
        *error = Extractor::tr("Cannot open %1: %2").arg(shown(path), archiveError(a.get()));
        return {};
    }
    return a;
}

enum class HeaderStep { Entry, End, Damaged, Stuck, Fatal };

HeaderStep readHeader(archive *a, archive_entry **entry)
{
    const la_int64_t before = archive_filter_bytes(a, 0);
    int status = ARCHIVE_RETRY;
    for (int attempt = 0; attempt < 3 && status == ARCHIVE_RETRY; ++attempt)
        status = archive_read_next_header(a, entry);
    switch (status) {
    case ARCHIVE_OK:
    case ARCHIVE_WARN: return HeaderStep::Entry;
    case ARCHIVE_EOF: return HeaderStep::End;
    case ARCHIVE_FAILED:
        // Some damaged archives fail on the same header forever; going on only makes
        // sense when the reader has moved past something.
        return archive_filter_bytes(a, 0) == before ? HeaderStep::Stuck : HeaderStep::Damaged;
    default: return HeaderStep::Fatal;
    }
}

QString headerError(const QString &archivePath, archive *a, archive_entry *entry, HeaderStep step)
{
    const QString cause = archiveError(a);
    if (step == HeaderStep::Stuck)
        return Extractor::tr("Cannot read %1: a damaged header stops the reading (%2)").arg(shown(archivePath), cause);
    if (step == HeaderStep::Damaged)
        return Extractor::tr("%1 is damaged: an entry header cannot be read (%2)").arg(shown(archivePath), cause);
    if ((entry && archive_entry_is_encrypted(entry)) || archive_read_has_encrypted_entries(a) > 0)
        return Extractor::tr("Cannot read %1: it is encrypted and no password is known (%2)")
            .arg(shown(archivePath), cause);
    return Extractor::tr("Cannot read %1: %2").arg(shown(archivePath), cause);
}

EntryInfo infoOf(archive_entry *e)
{
    EntryInfo info;
    info.name = entryName(e).text;
    info.size = archive_entry_size_is_set(e) ? archive_entry_size(e) : 0;
    info.isDir = archive_entry_filetype(e) == AE_IFDIR;
    info.isSymlink = archive_entry_filetype(e) == AE_IFLNK;
    info.encrypted = archive_entry_is_data_encrypted(e) != 0;
    return info;
}

// Makes a folder and the folders above it that are missing; on failure *cause says why, in
// words a user understands (a file in the way, no permission, a read-only disk).
bool makeFolders(const QString &path, QString *cause)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    QString at = clean;
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    if (!QFileInfo(at).isDir() && !missing.contains(at)) {
        *cause = Extractor::tr("%1 is a file, not a folder").arg(shown(at));
        return false;
    }
    for (const QString &folder : std::as_const(missing)) {
#ifdef Q_OS_WIN
        const int made = ::_wmkdir(QDir::toNativeSeparators(folder).toStdWString().c_str());
#else
        const int made = ::mkdir(QFile::encodeName(folder).constData(), 0777);
#endif
        if (made != 0 && errno != EEXIST) {
            *cause = zolix::systemCause(errno);
            return false;
        }
    }
    return true;
}

// Reads every header; the reader skips each entry's data on its own.
bool scanHeaders(const QString &archivePath, ArchiveKind kind, const std::function<void(const EntryInfo &)> &onEntry,
                 QString *error, bool *opened)
{
    Utf8LocaleScope utf8;
    ReadArchive a = openReader(archivePath, kind, error, ListBlockSize);
    *opened = bool(a);
    if (!a)
        return false;
    bool clean = true;
    for (;;) {
        archive_entry *entry = nullptr;
        const HeaderStep step = readHeader(a.get(), &entry);
        switch (step) {
        case HeaderStep::Entry: onEntry(infoOf(entry)); break;
        case HeaderStep::End: return clean;
        case HeaderStep::Damaged:
            if (clean)
                *error = headerError(archivePath, a.get(), entry, step);
            clean = false;
            break;
        case HeaderStep::Stuck:
        case HeaderStep::Fatal:
            if (clean)
                *error = headerError(archivePath, a.get(), entry, step);
            return false;
        }
    }
}

// One pass over an archive that writes its entries under the destination.
class ExtractionPass
{
public:
    ExtractionPass(const QString &archivePath, ArchiveKind kind, qint64 total, Destination &destination,
                   ExtractObserver &observer, const std::atomic<bool> &stop, ExtractResult &result)
        : m_archivePath(archivePath)
        , m_kind(kind)
        , m_total(total)
        , m_destination(destination)
        , m_observer(observer)
        , m_stop(stop)
        , m_result(result)
    {}

    // A stop request ended the pass; the first cause of failure, empty when none.
    bool stopped() const { return m_stopped; }
    const QString &error() const { return m_error; }

    // Returns true when the archive was read to its end.
    bool run(archive *reader)
    {
        if (m_kind == ArchiveKind::Rar) {
            m_rarFile.setFileName(m_archivePath);
            m_rar5 = m_rarFile.open(QIODevice::ReadOnly)
                && m_rarFile.read(8) == QByteArrayView("Rar!\x1a\x07\x01\x00", 8);
        }
        const bool reachedEnd = readEntries(reader);
        // Links are made last, once judged again on what the whole unpack wrote.
        const Destination::Finish links = m_destination.finish();
        m_result.refused += links.refused;
        for (const QString &failed : links.failed) {
            m_result.failed.append(failed);
            fail(Extractor::tr("Cannot make a link of %1: %2").arg(shown(m_archivePath), failed));
        }
        return reachedEnd;
    }

private:
    enum class CopyEnd { Whole, ReadFailed, ReadFatal, WriteFailed, Stopped };

    bool readEntries(archive *reader)
    {
        for (;;) {
            // The entry in hand is finished (or, in a ZIP, dropped at its next block); no other
            // starts.
            if (m_stop.load()) {
                m_stopped = true;
                return false;
            }
            archive_entry *entry = nullptr;
            const HeaderStep step = readHeader(reader, &entry);
            switch (step) {
            case HeaderStep::Entry:
                if (!writeEntry(reader, entry))
                    return false;
                break;
            case HeaderStep::End: return true;
            case HeaderStep::Damaged: fail(headerError(m_archivePath, reader, entry, step)); break;
            case HeaderStep::Stuck:
            case HeaderStep::Fatal: fail(headerError(m_archivePath, reader, entry, step)); return false;
            }
        }
    }

    static std::optional<timespec> modified(archive_entry *e)
    {
        if (!archive_entry_mtime_is_set(e))
            return std::nullopt;
        return timespec{time_t(archive_entry_mtime(e)), long(archive_entry_mtime_nsec(e))};
    }

    // Returns false when the pass must end.
    bool writeEntry(archive *reader, archive_entry *e)
    {
        ++m_entryCount;
        const qint64 declared = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
        const qint64 recorded = std::max<qint64>(declared, 0);
        const std::optional<QString> admitted = admit(reader, e, recorded);
        if (!admitted)
            return true;
        const QString &name = *admitted;
        const auto type = archive_entry_filetype(e);
        if (type == AE_IFDIR)
            return settle(name, m_destination.makeFolder(name, archive_entry_perm(e), modified(e)), recorded);
        if (archive_entry_hardlink(e))
            return writeHardlink(e, name, recorded);
        if (type == AE_IFLNK)
            return writeSymlink(e, name, recorded);
        return writeFile(reader, e, name, declared);
    }

    // The entry's name made relative to the destination, once every rule lets it be written;
    // nullopt when it is not to be written (refused, or nothing to do), which is then recorded.
    std::optional<QString> admit(archive *reader, archive_entry *e, qint64 recorded)
    {
        const EntryName stored = entryName(e);
        if (!stored.readable) {
            // A name that could not be converted at all is named by its place in the archive.
            refuse(stored.text.isEmpty() ? Extractor::tr("entry %1").arg(m_entryCount) : stored.text,
                   Extractor::tr("the name is not valid UTF-8 text"), recorded);
            return std::nullopt;
        }
        const Result<QString> relative = safeEntryPath(stored.text);
        if (!relative) {
            refuse(stored.text, relative.message(), recorded);
            return std::nullopt;
        }
        if (relative->isEmpty()) { // "./": the destination itself, which exists
            entryDone(recorded);
            return std::nullopt;
        }
        const QString &name = *relative;
        if (const QString redirected = rar5RedirectionRefusal(reader); !redirected.isEmpty()) {
            refuse(name, redirected, recorded);
            return std::nullopt;
        }
        const auto type = archive_entry_filetype(e);
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK) {
            refuse(name, Extractor::tr("not a file, folder or link"), recorded);
            return std::nullopt;
        }
        // Two entries whose names come out the same: the first one stays.
        if (type != AE_IFDIR && m_written.contains(name)) {
            refuse(name, Extractor::tr("an earlier entry of the archive has the same name"), recorded);
            return std::nullopt;
        }
        if (archive_entry_is_data_encrypted(e)) {
            // Its data is skipped with the next header.
            incomplete(name,
                       Extractor::tr("Cannot unpack %1 from %2: it is encrypted and no password is known")
                           .arg(name, shown(m_archivePath)));
            return std::nullopt;
        }
        return relative.value();
    }

    // RAR 5 kinds of redirection the library passes over would come out as plain files or
    // folders: why the entry at the reader is refused, or empty.
    QString rar5RedirectionRefusal(archive *reader)
    {
        if (!m_rar5)
            return {};
        switch (rar5RedirectionAt(m_rarFile, archive_read_header_position(reader)).value_or(Rar5Redirection::None)) {
        case Rar5Redirection::Junction:
            return Extractor::tr("it is a Windows junction, which always leads to an absolute path");
        case Rar5Redirection::FileCopy:
            return Extractor::tr("it is a copy of another entry, which cannot be unpacked here");
        default: return {};
        }
    }

    bool writeSymlink(archive_entry *e, const QString &name, qint64 recorded)
    {
        const EntryName linkText = entryText(archive_entry_symlink_utf8(e), archive_entry_symlink(e));
        if (!linkText.readable) {
            refuse(name, Extractor::tr("the link target is not valid UTF-8 text"), recorded);
            return true;
        }
        const Result<QString> target = linkTargetInside(name, linkText.text);
        if (!target) {
            refuse(name, target.message(), recorded);
            return true;
        }
        m_written.insert(name);
        return settle(name, counted(m_destination.makeSymlink(name, *target)), recorded);
    }

    bool writeHardlink(archive_entry *e, const QString &name, qint64 recorded)
    {
        const EntryName linkText = entryText(archive_entry_hardlink_utf8(e), archive_entry_hardlink(e));
        const Result<QString> linked = linkText.readable
            ? safeEntryPath(linkText.text)
            : Result<QString>(ErrorKind::Refused, Extractor::tr("the link target is not valid UTF-8 text"));
        if (!linked || linked->isEmpty()) {
            refuse(name, linked ? Extractor::tr("the link names the destination itself") : linked.message(), recorded);
            return true;
        }
        m_written.insert(name);
        return settle(name, counted(m_destination.makeHardlink(name, *linked)), recorded);
    }

    // A file is written under a temporary name and renamed when whole, so that a failed or
    // stopped entry never leaves a partial or zero-padded file that looks installed.
    bool writeFile(archive *reader, archive_entry *e, const QString &name, qint64 declared)
    {
        const qint64 recorded = std::max<qint64>(declared, 0);
        m_written.insert(name);
        m_entryName = printable(name);
        m_entrySize = recorded;
        m_observer.entryWriting(m_entryName, 0, m_entrySize);
        const Destination::Outcome begun = m_destination.beginFile(name, archive_entry_perm(e));
        if (!begun.ok())
            return settle(name, begun, recorded);

        qint64 written = 0;
        QString cause;
        const CopyEnd copyEnd = copyData(reader, declared, &written, &cause);
        const bool sizeMatches = declared < 0 || written == declared;
        if (copyEnd != CopyEnd::Whole || !sizeMatches) {
            m_destination.abandonFile();
        } else {
            const Destination::Outcome committed = m_destination.commitFile(std::max(declared, written), modified(e));
            if (!committed.ok())
                return settle(name, committed, recorded) && !m_stopped;
        }
        return copied(name, copyEnd, sizeMatches ? std::nullopt : std::optional<qint64>(written), declared, cause);
    }

    // Records how the copy of a file's data ended; returns false when the pass must end.
    // shortBy is the bytes read when they fell short of the declared size.
    bool copied(const QString &name, CopyEnd copyEnd, std::optional<qint64> shortBy, qint64 declared,
                const QString &cause)
    {
        const qint64 recorded = std::max<qint64>(declared, 0);
        switch (copyEnd) {
        case CopyEnd::Whole:
            if (shortBy) {
                incomplete(name,
                           Extractor::tr("Cannot unpack %1 from %2: only %3 of %4 bytes could be read "
                                         "(the archive is truncated or damaged)")
                               .arg(name, shown(m_archivePath))
                               .arg(*shortBy)
                               .arg(declared));
                return true;
            }
            ++m_result.written;
            entryDone(recorded);
            // A ZIP stop seen at the entry's last block keeps the entry and ends the pass.
            return !m_stopped;
        case CopyEnd::ReadFailed:
        case CopyEnd::ReadFatal:
            incomplete(name,
                       Extractor::tr("Cannot unpack %1 from %2: the data is damaged or encrypted (%3)")
                           .arg(name, shown(m_archivePath), cause));
            return copyEnd == CopyEnd::ReadFailed;
        case CopyEnd::WriteFailed:
            // The rest of the archive may still fit or go elsewhere: go on with the next entry.
            writeFailed(name, cause);
            entryDone(recorded);
            return true;
        case CopyEnd::Stopped: m_stopped = true; return false;
        }
        return false;
    }

    // A link made counts among the files written.
    Destination::Outcome counted(const Destination::Outcome &outcome)
    {
        if (outcome.kind == Destination::Outcome::Done)
            ++m_result.written;
        return outcome;
    }

    // Records what became of an entry made by the destination; the pass always goes on.
    bool settle(const QString &name, const Destination::Outcome &outcome, qint64 recorded)
    {
        switch (outcome.kind) {
        case Destination::Outcome::Done: entryDone(recorded); break;
        case Destination::Outcome::Refused: refuse(name, outcome.cause, recorded); break;
        case Destination::Outcome::Failed:
            writeFailed(name, outcome.cause);
            entryDone(recorded);
            break;
        case Destination::Outcome::Stopped: m_stopped = true; return false;
        }
        return true;
    }

    CopyEnd copyData(archive *reader, qint64 declared, qint64 *written, QString *cause)
    {
        bool stopSeen = false;
        for (;;) {
            const void *buffer = nullptr;
            size_t length = 0;
            la_int64_t offset = 0;
            const int status = archive_read_data_block(reader, &buffer, &length, &offset);
            if (status == ARCHIVE_EOF)
                break;
            if (status != ARCHIVE_OK) {
                *cause = archiveError(reader);
                return status == ARCHIVE_FATAL ? CopyEnd::ReadFatal : CopyEnd::ReadFailed;
            }
            if (stopSeen) // data past the declared size: the entry is not whole anyway
                return CopyEnd::Stopped;
            if (length == 0)
                continue;
            const Destination::Outcome put = m_destination.writeFile(static_cast<const char *>(buffer), length,
                                                                     qint64(offset));
            if (!put.ok()) {
                *cause = put.cause;
                return CopyEnd::WriteFailed;
            }
            m_observer.entryWriting(m_entryName, qint64(offset) + qint64(length), m_entrySize);
            if (m_kind == ArchiveKind::Rar) {
                *written += qint64(length);
                reportDone(m_rarDone + *written);
                continue;
            }
            // ZIP: the block is written with one call, then every 32768-byte boundary of
            // the entry it crossed is reported, each followed by the stop check. (Cutting
            // the writes at the boundaries instead cost a quarter more system calls than
            // the data needs.) A stop drops the file, so the data written past the boundary
            // where it was seen leaves no trace.
            const qint64 before = *written;
            *written += qint64(length);
            for (qint64 boundary = (before / ZipBlockBytes + 1) * ZipBlockBytes; boundary <= *written;
                 boundary += ZipBlockBytes) {
                zipBlockDone();
                if (m_stop.load()) {
                    // A stop that arrives with the last byte of the entry keeps it.
                    if (declared < 0 || boundary < declared)
                        return CopyEnd::Stopped;
                    stopSeen = true;
                }
            }
        }
        if (m_kind == ArchiveKind::Zip && *written % ZipBlockBytes != 0) {
            zipBlockDone();
            stopSeen = stopSeen || m_stop.load();
        }
        if (stopSeen)
            m_stopped = true; // the entry is whole; the pass ends after it
        return CopyEnd::Whole;
    }

    // ZIP: one more block of the entry in hand is written.
    void zipBlockDone()
    {
        m_zipBlocks += ZipBlockBytes;
        reportDone(m_zipBlocks);
    }

    // An entry is done with (written, or passed over): RAR counts its recorded size.
    void entryDone(qint64 recorded)
    {
        if (m_kind != ArchiveKind::Rar)
            return;
        m_rarDone += recorded;
        reportDone(m_rarDone);
    }

    void reportDone(qint64 done)
    {
        if (done <= m_reported)
            return;
        m_reported = done;
        m_observer.progress(done, m_total);
    }

    void refuse(const QString &name, const QString &reason, qint64 recorded)
    {
        m_result.refused.append(QStringLiteral("%1: %2").arg(name, reason));
        entryDone(recorded);
    }

    void writeFailed(const QString &name, const QString &cause)
    {
        m_result.failed.append(QStringLiteral("%1: %2").arg(name, cause));
        fail(Extractor::tr("Cannot write %1 from %2: %3").arg(name, shown(m_archivePath), cause));
    }

    void incomplete(const QString &name, const QString &message)
    {
        m_result.incomplete.append(name);
        fail(message);
    }

    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = oneLine(message);
    }

    const QString m_archivePath;
    const ArchiveKind m_kind;
    const qint64 m_total;
    Destination &m_destination;
    ExtractObserver &m_observer;
    const std::atomic<bool> &m_stop;
    ExtractResult &m_result;
    bool m_stopped = false;
    QString m_error; // the first cause of failure
    QSet<QString> m_written;
    int m_entryCount = 0;
    QFile m_rarFile; // the archive once more, for what the library does not tell of RAR 5 headers
    bool m_rar5 = false;
    // The file being written, for the progress of its bytes.
    QString m_entryName;
    qint64 m_entrySize = 0;
    // The progress as each format's unpacker counts it, and the last figure reported.
    qint64 m_zipBlocks = 0;
    qint64 m_rarDone = 0;
    qint64 m_reported = 0;
};

} // namespace

Status Extractor::list(const QString &archive, ArchiveKind kind, QList<EntryInfo> *entries)
{
    entries->clear();
    QString message;
    bool opened = false;
    if (scanHeaders(
            archive, kind, [entries](const EntryInfo &info) { entries->append(info); }, &message, &opened))
        return {};
    if (!opened)
        return {QFileInfo::exists(archive) ? ErrorKind::ReadFailed : ErrorKind::NotFound, message};
    return {ErrorKind::Damaged, message};
}

namespace {

// Names come from the archive: printed as they are, they could drive a terminal.
ExtractResult printableResult(ExtractResult result)
{
    for (QStringList *lines : {&result.refused, &result.failed, &result.incomplete}) {
        for (QString &line : *lines)
            line = printable(line);
    }
    result.status = Status(result.status.kind(), printable(result.status.message()));
    return result;
}

// The destination made and resolved: canonical, so that a symbolic link among its own folders
// does not make the symlink guard refuse every entry.
Result<QString> preparedRoot(const QString &destDir)
{
    QString cause;
    if (!makeFolders(destDir, &cause))
        return {ErrorKind::WriteFailed, Extractor::tr("Cannot create the folder %1: %2").arg(shown(destDir), cause)};
    const QString root = QFileInfo(destDir).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {ErrorKind::WriteFailed,
                Extractor::tr("Cannot create the folder %1: %2").arg(shown(destDir), zolix::systemCause(ENOTDIR))};
    return root;
}

} // namespace

Result<qint64> Extractor::progressTotal(const QString &archive, ArchiveKind kind)
{
    // A ZIP's central directory gives the total in one read. Else the listing pass, as a RAR's
    // unpacker makes it: one that fails half-way gives the sizes it read and lets the
    // extraction unpack what it can and report the damage itself.
    if (kind == ArchiveKind::Zip) {
        if (const std::optional<qint64> total = zipTotalSize(archive))
            return *total;
    }
    qint64 total = 0;
    bool opened = false;
    QString error;
    scanHeaders(
        archive, kind, [&total](const EntryInfo &info) { total += info.size; }, &error, &opened);
    if (!opened)
        return {QFileInfo::exists(archive) ? ErrorKind::ReadFailed : ErrorKind::NotFound, error};
    return total;
}

ExtractResult Extractor::extract(const QString &archive, ArchiveKind kind, const QString &destDir,
                                 ExtractObserver *observer)
{
    clearStop();
    ExtractObserver silent;
    ExtractObserver &events = observer ? *observer : silent;
    ExtractResult result;

    const auto failed = [&result](const Status &why) {
        result.status = why;
        return printableResult(result);
    };
    const Result<QString> prepared = preparedRoot(destDir);
    if (!prepared.ok())
        return failed(prepared.status());
    const QString &root = prepared.value();
    const Result<qint64> total = progressTotal(archive, kind);
    if (!total.ok())
        return failed(total.status());
    events.progress(0, *total);

    Utf8LocaleScope utf8;
    QString unopened;
    ReadArchive reader = openReader(archive, kind, &unopened);
    if (!reader)
        return failed({ErrorKind::ReadFailed, unopened});
    Destination destination;
    if (const Status opened = destination.open(root); !opened.ok())
        return failed({opened.kind(), tr("Cannot write into the folder %1: %2").arg(shown(root), opened.message())});
    destination.setStopFlag(&m_stopRequested);
    ExtractionPass pass(archive, kind, total.value(), destination, events, m_stopRequested, result);
    const bool reachedEnd = pass.run(reader.get());
    if (pass.stopped())
        result.status = {ErrorKind::Cancelled, pass.error()};
    else if (!reachedEnd || !pass.error().isEmpty())
        result.status = {ErrorKind::Failed, pass.error()};
    else
        result.status = {};
    return printableResult(result);
}

std::optional<qint64> Extractor::zipTotalSize(const QString &archive)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The end record lies within the last 22 bytes plus a comment of at most 65535 bytes.
    const qint64 fileSize = file.size();
    const qint64 tailStart = std::max<qint64>(0, fileSize - (22 + 65535 + 20));
    if (!file.seek(tailStart))
        return std::nullopt;
    const QByteArray tail = file.readAll();
    const auto u16 = [](const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    const auto u32 = [](const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    const auto u64 = [](const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint64>(b.constData() + at); };
    qsizetype end = tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    while (end >= 0 && end + 22 + u16(tail, end + 20) != tail.size())
        end = end > 0 ? tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4), end - 1) : -1;
    if (end < 0)
        return std::nullopt;
    quint64 count = u16(tail, end + 10);
    quint64 directorySize = u32(tail, end + 12);
    quint64 directoryOffset = u32(tail, end + 16);
    // ZIP64: the locator just before the end record points at the larger record.
    if ((count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) && end >= 20
        && u32(tail, end - 20) == 0x07064b50) {
        const quint64 recordAt = u64(tail, end - 20 + 8);
        QByteArray record(56, Qt::Uninitialized);
        if (!file.seek(qint64(recordAt)) || file.read(record.data(), 56) != 56 || u32(record, 0) != 0x06064b50)
            return std::nullopt;
        count = u64(record, 32);
        directorySize = u64(record, 40);
        directoryOffset = u64(record, 48);
    }
    if (directoryOffset + directorySize > quint64(fileSize) || directorySize > quint64(256) * 1024 * 1024)
        return std::nullopt;
    QByteArray directory(qsizetype(directorySize), Qt::Uninitialized);
    if (!file.seek(qint64(directoryOffset))
        || file.read(directory.data(), qint64(directorySize)) != qint64(directorySize))
        return std::nullopt;
    qint64 total = 0;
    qsizetype at = 0;
    for (quint64 i = 0; i < count; ++i) {
        if (at + 46 > directory.size() || u32(directory, at) != 0x02014b50)
            return std::nullopt;
        quint64 size = u32(directory, at + 24);
        const qsizetype nameLength = u16(directory, at + 28);
        const qsizetype extraLength = u16(directory, at + 30);
        const qsizetype commentLength = u16(directory, at + 32);
        const qsizetype extraAt = at + 46 + nameLength;
        if (extraAt + extraLength + commentLength > directory.size())
            return std::nullopt;
        if (size == 0xFFFFFFFF) {
            // The 64-bit sizes come in the ZIP64 extra field, uncompressed size first.
            for (qsizetype x = extraAt; x + 4 <= extraAt + extraLength;) {
                const quint16 id = u16(directory, x);
                const quint16 length = u16(directory, x + 2);
                if (id == 0x0001 && length >= 8 && x + 12 <= extraAt + extraLength) {
                    size = u64(directory, x + 4);
                    break;
                }
                x += 4 + length;
            }
        }
        // Folders and links count nothing towards the bar, as their data is no file's.
        const bool folder = nameLength > 0 && directory.at(at + 46 + nameLength - 1) == '/';
        const quint32 attributes = u32(directory, at + 38);
        const bool unixLink = (u16(directory, at + 4) >> 8) == 3 && ((attributes >> 16) & 0170000) == 0120000;
        if (!folder && !unixLink)
            total += qint64(size);
        at = extraAt + extraLength + commentLength;
    }
    return total;
}

} // namespace zolix::install
