#include "Extractor.h"

#include "EntryPath.h"
#include "Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <locale.h>
#include <memory>
#include <unistd.h>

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

// libarchive reports its own policy refusals (a symlink in the path, "..") with an
// errno of 0 or -1; system failures (permissions, full disk) carry the real errno.
bool isPolicyRefusal(archive *writer)
{
    return archive_errno(writer) <= 0;
}

// libarchive converts entry names through the C library's locale: under the plain C
// locale a non-ASCII name cannot be converted and the entry is skipped. Switching
// only this thread's LC_CTYPE leaves the rest of the program alone.
class Utf8LocaleScope
{
public:
    Utf8LocaleScope()
    {
#ifndef Q_OS_WIN
        if (locale_t utf8 = utf8Locale())
            m_previous = uselocale(utf8);
#endif
    }
    ~Utf8LocaleScope()
    {
#ifndef Q_OS_WIN
        if (m_previous)
            uselocale(m_previous);
#endif
    }
    Q_DISABLE_COPY_MOVE(Utf8LocaleScope)

private:
#ifndef Q_OS_WIN
    static locale_t utf8Locale()
    {
        static const locale_t locale = [] {
            for (const char *name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
                if (locale_t made = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr)))
                    return made;
            }
            return locale_t(nullptr);
        }();
        return locale;
    }
    locale_t m_previous = nullptr;
#endif
};

struct ReadDeleter {
    void operator()(archive *a) const { archive_read_free(a); }
};
struct WriteDeleter {
    void operator()(archive *a) const { archive_write_free(a); }
};
using ReadArchive = std::unique_ptr<archive, ReadDeleter>;
using WriteArchive = std::unique_ptr<archive, WriteDeleter>;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Messages end up on one line of a terminal or a label.
QString oneLine(QString text)
{
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text.trimmed();
}

QString libarchiveError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? oneLine(QString::fromLocal8Bit(text)) : Extractor::tr("unknown error");
}

QString entryText(const char *utf8, const char *raw)
{
    if (utf8)
        return QString::fromUtf8(utf8);
    if (raw)
        return QFile::decodeName(raw);
    return {};
}

QString entryName(archive_entry *e)
{
    return entryText(archive_entry_pathname_utf8(e), archive_entry_pathname(e));
}

QString joinPath(const QString &root, const QString &relative)
{
    return root.endsWith(u'/') ? root + relative : root + u'/' + relative;
}

ReadArchive openReader(const QString &path, ArchiveKind kind, QString *error, size_t blockSize = ReadBlockSize)
{
    ReadArchive a(archive_read_new());
    // Only the kind's own formats: with every format enabled, a RAR that stores a ZIP
    // can be taken for that ZIP.
    if (kind == ArchiveKind::Zip) {
        archive_read_support_format_zip(a.get());
    } else {
        archive_read_support_format_rar(a.get());
        archive_read_support_format_rar5(a.get());
    }
    if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), blockSize) != ARCHIVE_OK) {
        *error = Extractor::tr("Cannot open %1: %2").arg(shown(path), libarchiveError(a.get()));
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
    const QString cause = libarchiveError(a);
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
    info.name = entryName(e);
    info.size = archive_entry_size_is_set(e) ? archive_entry_size(e) : 0;
    info.isDir = archive_entry_filetype(e) == AE_IFDIR;
    info.isSymlink = archive_entry_filetype(e) == AE_IFLNK;
    info.encrypted = archive_entry_is_data_encrypted(e) != 0;
    return info;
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
    ExtractionPass(const QString &archivePath, ArchiveKind kind, const QString &root, ExtractObserver &observer,
                   const std::atomic<bool> &stop, ExtractResult &result)
        : m_archivePath(archivePath)
        , m_kind(kind)
        , m_root(root)
        , m_observer(observer)
        , m_stop(stop)
        , m_result(result)
    {}

    // Returns true when the archive was read to its end.
    bool run(archive *reader)
    {
        m_writer.reset(archive_write_disk_new());
        // Our own path checks come first; these are the second guard. Not
        // NOABSOLUTEPATHS: every joined path is absolute.
        archive_write_disk_set_options(
            m_writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
        const bool reachedEnd = readEntries(reader);
        // Closing applies the deferred folder times and permissions.
        if (archive_write_close(m_writer.get()) < ARCHIVE_WARN)
            fail(Extractor::tr("Cannot finish the folders from %1: %2")
                     .arg(shown(m_archivePath), libarchiveError(m_writer.get())));
        return reachedEnd;
    }

private:
    enum class CopyEnd { Whole, ReadFailed, ReadFatal, WriteFailed, Stopped };

    bool readEntries(archive *reader)
    {
        for (;;) {
            // The RAR unpacker finishes the entry in hand and starts no other.
            if (m_kind == ArchiveKind::Rar && m_stop.load()) {
                m_result.stopped = true;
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

    // Returns false when the pass must end.
    bool writeEntry(archive *reader, archive_entry *e)
    {
        const QString storedName = entryName(e);
        const qint64 declared = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
        const qint64 recorded = std::max<qint64>(declared, 0);
        QString reason;
        const std::optional<QString> relative = safeEntryPath(storedName, &reason);
        if (!relative) {
            refuse(storedName, reason, recorded);
            return true;
        }
        if (relative->isEmpty()) { // "./": the destination itself, which exists
            entryDone(recorded);
            return true;
        }
        const QString name = *relative;
        const auto type = archive_entry_filetype(e);
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK) {
            refuse(name, Extractor::tr("not a file, folder or link"), recorded);
            return true;
        }
        if (type == AE_IFLNK) {
            QString target;
            if (!linkTargetStaysInside(name, entryText(archive_entry_symlink_utf8(e), archive_entry_symlink(e)),
                                       &target, &reason)) {
                refuse(name, reason, recorded);
                return true;
            }
            archive_entry_copy_symlink(e, QFile::encodeName(target).constData());
        }
        const bool hardlink = archive_entry_hardlink(e) != nullptr;
        if (hardlink) {
            const std::optional<QString> linked = safeEntryPath(
                entryText(archive_entry_hardlink_utf8(e), archive_entry_hardlink(e)), &reason);
            if (!linked || linked->isEmpty()) {
                refuse(name, linked ? Extractor::tr("the link names the destination itself") : reason, recorded);
                return true;
            }
            archive_entry_copy_hardlink(e, QFile::encodeName(joinPath(m_root, *linked)).constData());
        }
        if (archive_entry_is_data_encrypted(e)) {
            // Its data is skipped with the next header.
            incomplete(name,
                       Extractor::tr("Cannot unpack %1 from %2: it is encrypted and no password is known")
                           .arg(name, shown(m_archivePath)));
            return true;
        }

        const QString finalPath = joinPath(m_root, name);
        // A file is written under a temporary name and renamed when whole, so that a
        // failed or stopped entry never leaves a partial or zero-padded file that
        // looks installed.
        const bool viaTemporary = type == AE_IFREG && !hardlink;
        const QString writePath = viaTemporary ? finalPath.left(finalPath.lastIndexOf(u'/') + 1)
                + QStringLiteral(".zolix-part-%1-%2").arg(qint64(getpid())).arg(++m_temporaryCount)
                                               : finalPath;
        const QByteArray writeBytes = QFile::encodeName(writePath);
        archive_entry_copy_pathname(e, writeBytes.constData());

        if (m_kind == ArchiveKind::Zip && type != AE_IFDIR)
            m_observer.zipEntryStarted(name, recorded);
        const int headerStatus = archive_write_header(m_writer.get(), e);
        if (headerStatus < ARCHIVE_WARN) {
            const QString cause = libarchiveError(m_writer.get());
            if (viaTemporary)
                ::unlink(writeBytes.constData());
            if (isPolicyRefusal(m_writer.get())) {
                refuse(name, cause, recorded);
                return headerStatus != ARCHIVE_FATAL;
            }
            fail(Extractor::tr("Cannot write %1 from %2: %3").arg(name, shown(m_archivePath), cause));
            return false;
        }

        qint64 written = 0;
        QString readCause;
        const CopyEnd copyEnd = type == AE_IFREG ? copyData(reader, declared, &written, &readCause) : CopyEnd::Whole;
        const int finishStatus = archive_write_finish_entry(m_writer.get());
        const bool sizeMatches = declared < 0 || written == declared || type != AE_IFREG;
        bool whole = copyEnd == CopyEnd::Whole && sizeMatches;
        if (whole && finishStatus < ARCHIVE_WARN) {
            fail(Extractor::tr("Cannot write %1 from %2: %3")
                     .arg(name, shown(m_archivePath), libarchiveError(m_writer.get())));
            whole = false;
        }
        if (viaTemporary) {
            if (whole && std::rename(writeBytes.constData(), QFile::encodeName(finalPath).constData()) != 0) {
                fail(Extractor::tr("Cannot write %1 from %2: %3")
                         .arg(name, shown(m_archivePath), QString::fromLocal8Bit(std::strerror(errno))));
                whole = false;
            }
            if (!whole)
                ::unlink(writeBytes.constData());
        }

        switch (copyEnd) {
        case CopyEnd::Whole:
            if (!sizeMatches) {
                incomplete(name,
                           Extractor::tr("Cannot unpack %1 from %2: only %3 of %4 bytes could be read "
                                         "(the archive is truncated or damaged)")
                               .arg(name, shown(m_archivePath))
                               .arg(written)
                               .arg(declared));
                return true;
            }
            if (whole)
                entryDone(recorded);
            // A ZIP stop seen at the entry's last block keeps the entry and ends the pass.
            return !m_result.stopped && (whole || finishStatus != ARCHIVE_FATAL);
        case CopyEnd::ReadFailed:
        case CopyEnd::ReadFatal:
            incomplete(name,
                       Extractor::tr("Cannot unpack %1 from %2: the data is damaged or encrypted (%3)")
                           .arg(name, shown(m_archivePath), readCause));
            return copyEnd == CopyEnd::ReadFailed;
        case CopyEnd::WriteFailed:
            fail(Extractor::tr("Cannot write %1 from %2: %3").arg(name, shown(m_archivePath), readCause));
            return false;
        case CopyEnd::Stopped: m_result.stopped = true; return false;
        }
        return false;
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
                *cause = libarchiveError(reader);
                return status == ARCHIVE_FATAL ? CopyEnd::ReadFatal : CopyEnd::ReadFailed;
            }
            if (stopSeen) // data past the declared size: the entry is not whole anyway
                return CopyEnd::Stopped;
            if (length == 0)
                continue;
            if (m_kind == ArchiveKind::Rar) {
                if (archive_write_data_block(m_writer.get(), buffer, length, offset) < ARCHIVE_OK) {
                    *cause = libarchiveError(m_writer.get());
                    return CopyEnd::WriteFailed;
                }
                *written += qint64(length);
                m_observer.rarData(*written);
                continue;
            }
            // ZIP: the block is written with one call, then every 32768-byte boundary of
            // the entry it crossed is reported, each followed by the stop check. (Cutting
            // the writes at the boundaries instead cost a quarter more system calls than
            // the data needs.) A stop drops the file, so the data written past the boundary
            // where it was seen leaves no trace.
            if (archive_write_data_block(m_writer.get(), buffer, length, offset) < ARCHIVE_OK) {
                *cause = libarchiveError(m_writer.get());
                return CopyEnd::WriteFailed;
            }
            const qint64 before = *written;
            *written += qint64(length);
            for (qint64 boundary = (before / ZipBlockBytes + 1) * ZipBlockBytes; boundary <= *written;
                 boundary += ZipBlockBytes) {
                m_observer.zipBlock();
                if (m_stop.load()) {
                    // A stop that arrives with the last byte of the entry keeps it.
                    if (declared < 0 || boundary < declared)
                        return CopyEnd::Stopped;
                    stopSeen = true;
                }
            }
        }
        if (m_kind == ArchiveKind::Zip && *written % ZipBlockBytes != 0) {
            m_observer.zipBlock();
            stopSeen = stopSeen || m_stop.load();
        }
        if (stopSeen)
            m_result.stopped = true; // the entry is whole; the pass ends after it
        return CopyEnd::Whole;
    }

    void entryDone(qint64 recorded)
    {
        if (m_kind == ArchiveKind::Rar)
            m_observer.rarEntryExtracted(recorded);
    }

    void refuse(const QString &name, const QString &reason, qint64 recorded)
    {
        m_result.refused.append(QStringLiteral("%1: %2").arg(name, reason));
        entryDone(recorded);
    }

    void incomplete(const QString &name, const QString &message)
    {
        m_result.incomplete.append(name);
        fail(message);
    }

    void fail(const QString &message)
    {
        if (m_result.error.isEmpty())
            m_result.error = oneLine(message);
    }

    const QString m_archivePath;
    const ArchiveKind m_kind;
    const QString m_root;
    ExtractObserver &m_observer;
    const std::atomic<bool> &m_stop;
    ExtractResult &m_result;
    WriteArchive m_writer;
    int m_temporaryCount = 0;
};

} // namespace

bool Extractor::list(const QString &archive, ArchiveKind kind, QList<EntryInfo> *entries, QString *error)
{
    entries->clear();
    QString message;
    bool opened = false;
    const bool ok = scanHeaders(
        archive, kind, [entries](const EntryInfo &info) { entries->append(info); }, &message, &opened);
    if (error)
        *error = ok ? QString() : message;
    return ok;
}

ExtractResult Extractor::extract(const QString &archive, ArchiveKind kind, const QString &destDir,
                                 ExtractObserver *observer)
{
    clearStop();
    ExtractObserver silent;
    ExtractObserver &events = observer ? *observer : silent;
    ExtractResult result;

    const auto finish = [&]() -> ExtractResult {
        if (kind == ArchiveKind::Zip)
            events.zipBatchEnded();
        return result;
    };

    QDir().mkpath(destDir);
    // Canonical, so that a symbolic link among the destination's own folders does not
    // make the symlink guard refuse every entry.
    const QString root = QFileInfo(destDir).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        result.error = tr("Cannot create the folder %1").arg(shown(destDir));
        return finish();
    }

    if (kind == ArchiveKind::Rar) {
        qint64 total = 0;
        bool opened = false;
        QString listError;
        scanHeaders(
            archive, kind,
            [&](const EntryInfo &info) {
                total += info.size;
                events.rarListed(info.size);
            },
            &listError, &opened);
        events.rarListingEnded(total);
        if (!opened) {
            result.error = listError;
            return finish();
        }
        // A listing that fails half-way still lets the extraction pass unpack what it can.
    }

    Utf8LocaleScope utf8;
    QString openError;
    ReadArchive reader = openReader(archive, kind, &openError);
    if (!reader) {
        result.error = openError;
        return finish();
    }
    ExtractionPass pass(archive, kind, root, events, m_stopRequested, result);
    const bool reachedEnd = pass.run(reader.get());
    result.ok = reachedEnd && !result.stopped && result.error.isEmpty();
    return finish();
}

} // namespace zolix::install
