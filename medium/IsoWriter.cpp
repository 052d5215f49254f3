#include "medium/IsoWriter.h"

#include "install/ArchiveText.h"
#include "catalogue/MediumLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace zolix::medium {

namespace {

// Reads of a medium's files, in the blocks bsdtar uses for the same work.
constexpr qint64 ReadBlock = 64 * 1024;
// Progress is passed on at most once per this many bytes of work.
constexpr qint64 ReportStep = 1024 * 1024;
constexpr qint64 Sector = 2048;
constexpr qint64 ImageBlock = 1024 * 1024;

struct WriteDeleter {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};

// Where the image's bytes go, and the work counted for the progress.
struct Sink {
    QFile *file = nullptr;
    const std::atomic<bool> *cancel = nullptr;
    const IsoWriter::Progress *progress = nullptr;
    qint64 done = 0;
    qint64 total = 1;
    qint64 lastReported = -ReportStep;
    qint64 written = 0;
    QString failure;

    void advance(qint64 bytes)
    {
        done += bytes;
        if (*progress && done - lastReported >= ReportStep) {
            lastReported = done;
            // The work is estimated: the figure stays short of the end until the image is whole.
            (*progress)(std::min(done, total - 1), total);
        }
    }
};

la_ssize_t writeImage(archive *a, void *data, const void *buffer, size_t length)
{
    auto *sink = static_cast<Sink *>(data);
    if (sink->cancel->load()) {
        archive_set_error(a, ECANCELED, "cancelled");
        return -1;
    }
#ifdef Q_OS_WIN
    const qint64 n = sink->file->write(static_cast<const char *>(buffer), qint64(length));
    const bool written = n == qint64(length);
#else
    // Straight to the descriptor: libarchive hands over whole blocks already, and a second
    // buffer in between only copies them once more.
    const char *at = static_cast<const char *>(buffer);
    qint64 left = qint64(length);
    while (left > 0) {
        const ssize_t w = ::write(sink->file->handle(), at, size_t(left));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        at += w;
        left -= w;
    }
    const qint64 n = qint64(length) - left;
    const bool written = left == 0;
#endif
    if (!written) {
#ifdef Q_OS_WIN
        sink->failure = sink->file->errorString();
#else
        sink->failure = QString::fromLocal8Bit(std::strerror(errno));
#endif
        archive_set_error(a, EIO, "%s", qPrintable(sink->failure));
        return -1;
    }
    sink->written += n;
    sink->advance(n);
    return la_ssize_t(length);
}

mode_t modeOf(const QFileInfo &info)
{
    const QFile::Permissions p = info.permissions();
    mode_t mode = 0;
    if (p & QFile::ReadOwner)
        mode |= 0400;
    if (p & QFile::WriteOwner)
        mode |= 0200;
    if (p & QFile::ExeOwner)
        mode |= 0100;
    if (p & QFile::ReadGroup)
        mode |= 0040;
    if (p & QFile::WriteGroup)
        mode |= 0020;
    if (p & QFile::ExeGroup)
        mode |= 0010;
    if (p & QFile::ReadOther)
        mode |= 0004;
    if (p & QFile::WriteOther)
        mode |= 0002;
    if (p & QFile::ExeOther)
        mode |= 0001;
    return mode;
}

// The escape sequences that mark a supplementary descriptor as Joliet (UCS-2 levels 1 to 3).
bool isJolietDescriptor(const QByteArray &descriptor)
{
    if (descriptor.size() < 91 || quint8(descriptor.at(0)) != 2 || descriptor.mid(1, 5) != "CD001")
        return false;
    const QByteArray escape = descriptor.mid(88, 3);
    return escape == "%/@" || escape == "%/C" || escape == "%/E";
}

// libarchive reads the volume id as bytes of the locale and takes at most 32 of them, so it is
// given the plain name; the Joliet descriptor then gets the label itself, as UTF-16 big-endian
// padded with spaces, the way libarchive fills it.
Status writeJolietLabel(QFile &file, const QString &label)
{
    for (qint64 sector = 16; sector < 64; ++sector) {
        if (!file.seek(sector * Sector))
            return {ErrorKind::WriteFailed, file.errorString()};
        const QByteArray descriptor = file.read(Sector);
        if (descriptor.size() != Sector || descriptor.mid(1, 5) != "CD001" || quint8(descriptor.at(0)) == 255)
            break;
        if (!isJolietDescriptor(descriptor))
            continue;
        QByteArray id;
        const QString shown = label.left(IsoWriter::JolietLabelCharacters);
        for (const QChar c : shown) {
            id.append(char(c.unicode() >> 8));
            id.append(char(c.unicode() & 0xFF));
        }
        while (id.size() < 32)
            id.append("\0 ", 2);
        if (!file.seek(sector * Sector + 40) || file.write(id) != id.size() || !file.flush())
            return {ErrorKind::WriteFailed, file.errorString()};
        return {};
    }
    return {ErrorKind::WriteFailed, IsoWriter::tr("the image has no Joliet volume descriptor")};
}

} // namespace

QString IsoWriter::labelProblem(const QString &label)
{
    const QList<uint> characters = label.toUcs4();
    if (characters.size() > LabelCharacters)
        return tr("The label \"%1\" has %2 characters; a disc's label holds at most %3.")
            .arg(label)
            .arg(characters.size())
            .arg(LabelCharacters);
    for (const uint c : characters) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return tr("The label may not hold control characters such as tabs or line breaks.");
        if (c > 0xFFFF) {
            const char32_t one = char32_t(c);
            return tr("The label may not hold the character %1: a disc's Joliet name cannot hold it.")
                .arg(QString::fromUcs4(&one, 1));
        }
    }
    return {};
}

QString IsoWriter::isoVolumeName(const QString &label)
{
    QString name;
    for (const QChar c : label) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            name += QChar(char16_t(u - 'a' + 'A'));
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')
            name += c;
        else
            name += QLatin1Char('_');
    }
    return name;
}

QString IsoWriter::fittedLabel(const QString &label)
{
    QString out = label;
    while (out.toUtf8().size() > LabelBytes) {
        out.chop(1);
        if (!out.isEmpty() && out.back().isHighSurrogate())
            out.chop(1);
    }
    return out;
}

QString IsoWriter::defaultLabel(const QString &mediumDir)
{
    const QString catalogue = MediumLayout(mediumDir).catalogueFile();
    QString name = catalogue.isEmpty() ? QString() : QFileInfo(catalogue).completeBaseName().toUpper();
    // A file name may hold what a label may not.
    QString usable;
    for (const uint c : name.toUcs4()) {
        const char32_t one = char32_t(c);
        if (!(c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0xFFFF))
            usable += QString::fromUcs4(&one, 1);
    }
    return fittedLabel(usable.isEmpty() ? QStringLiteral("ZOLIX") : usable);
}

namespace {

// What goes into an image: every path under the disc's root but the image itself, sorted, and
// what the writing must know of them.
struct MediumContents {
    QString root;
    QStringList paths;
    // The files' data in whole sectors.
    qint64 dataBytes = 0;
    // Relative paths of the files of 4 GiB or more, and of the names longer than Joliet holds.
    QStringList largeFiles;
    QStringList cutJolietNames;

    QString relative(const QString &path) const
    {
        return path.mid(root.size() + (root.endsWith(QLatin1Char('/')) ? 0 : 1));
    }
};

// Read before the image exists, so that its own temporary file is never among it.
MediumContents contentsOf(const QString &root, const QString &outputPath)
{
    MediumContents contents;
    contents.root = root;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).absoluteFilePath() != outputPath)
            contents.paths.append(path);
    }
    std::sort(contents.paths.begin(), contents.paths.end());
    for (const QString &path : std::as_const(contents.paths)) {
        const QFileInfo info(path);
        if (info.isFile() && !info.isSymLink()) {
            contents.dataBytes += (info.size() + Sector - 1) / Sector * Sector;
            // Below level 3 libarchive leaves such a file out with a mere warning.
            if (info.size() >= IsoWriter::Level3FileBytes)
                contents.largeFiles << contents.relative(path);
        }
        if (info.fileName().size() > IsoWriter::JolietNameCharacters)
            contents.cutJolietNames << contents.relative(path);
    }
    return contents;
}

// The image goes out in large blocks (fewer writes than libarchive's 10240 bytes), and the last
// one is padded to a whole sector only.
bool openImage(archive *a, const QByteArray &volumeId, bool level3, Sink &sink)
{
    return archive_write_set_format_iso9660(a) == ARCHIVE_OK
        && archive_write_set_bytes_per_block(a, int(ImageBlock)) == ARCHIVE_OK
        && archive_write_set_bytes_in_last_block(a, int(Sector)) == ARCHIVE_OK
        && archive_write_set_format_option(a, "iso9660", "rockridge", "1") >= ARCHIVE_OK
        && archive_write_set_format_option(a, "iso9660", "joliet", "long") >= ARCHIVE_OK
        && (!level3 || archive_write_set_format_option(a, "iso9660", "iso-level", "3") >= ARCHIVE_OK)
        && (volumeId.isEmpty()
            || archive_write_set_format_option(a, "iso9660", "volume-id", volumeId.constData()) >= ARCHIVE_OK)
        && archive_write_open(a, &sink, nullptr, writeImage, nullptr) == ARCHIVE_OK;
}

// Adding one path failed: why, which the caller puts into its own sentence naming the image.
Status failed(const QString &why)
{
    return {ErrorKind::WriteFailed, why};
}

// Fills in the entry's type, and a link's target; false when the path has no place on a disc
// (sockets, pipes and devices).
bool describe(archive_entry *entry, const QString &path, const QFileInfo &info, QString *why)
{
    if (info.isSymLink()) {
        archive_entry_set_filetype(entry, AE_IFLNK);
#ifdef Q_OS_WIN
        Q_UNUSED(why)
        archive_entry_set_symlink_utf8(entry, QFile::symLinkTarget(path).toUtf8().constData());
#else
        // The link's own text, as the disk holds it, not the path it resolves to.
        const QByteArray raw = QFile::encodeName(path);
        char target[4096];
        const ssize_t n = ::readlink(raw.constData(), target, sizeof target - 1);
        if (n < 0) {
            *why = IsoWriter::tr("cannot read the link %1").arg(QDir::toNativeSeparators(path));
            return true;
        }
        target[n] = '\0';
        archive_entry_set_symlink(entry, target);
#endif
        return true;
    }
    if (info.isDir()) {
        archive_entry_set_filetype(entry, AE_IFDIR);
        return true;
    }
    if (info.isFile()) {
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, info.size());
        return true;
    }
    return false;
}

Status addPath(archive *a, const MediumContents &contents, const QString &path, QByteArray &buffer, Sink &sink)
{
    const QFileInfo info(path);
    std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), contents.relative(path).toUtf8().constData());
    archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
    archive_entry_set_perm(entry.get(), modeOf(info));
    if (!info.exists() && !info.isSymLink())
        return failed(
            IsoWriter::tr("cannot read %1: %2").arg(QDir::toNativeSeparators(path), IsoWriter::tr("the file is gone")));
    QString why;
    if (!describe(entry.get(), path, info, &why))
        return {};
    if (!why.isEmpty())
        return failed(why);
    const bool regular = info.isFile() && !info.isSymLink();
    QFile source(path);
    if (regular && !source.open(QIODevice::ReadOnly))
        return failed(IsoWriter::tr("cannot read %1: %2").arg(QDir::toNativeSeparators(path), source.errorString()));
    if (archive_write_header(a, entry.get()) < ARCHIVE_WARN)
        return failed(install::archiveError(a));
    for (qint64 left = regular ? info.size() : 0; left > 0;) {
        if (sink.cancel->load())
            return {ErrorKind::Cancelled, QString()};
        const qint64 n = source.read(buffer.data(), std::min<qint64>(buffer.size(), left));
        if (n <= 0)
            return failed(IsoWriter::tr("cannot read %1: %2")
                              .arg(QDir::toNativeSeparators(path),
                                   n < 0 ? source.errorString() : IsoWriter::tr("the file became shorter")));
        if (archive_write_data(a, buffer.constData(), size_t(n)) != n)
            return failed(install::archiveError(a));
        left -= n;
        sink.advance(n);
    }
    return {};
}

// The whole image takes output's name; a former file of that name is replaced at once. On
// failure the message is the bare cause.
Status commitImage(QTemporaryFile &file, const QString &outputPath)
{
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                        | QFile::ReadOther);
    const bool flushed = file.flush();
    file.close();
    if (!flushed || file.error() != QFileDevice::NoError)
        return failed(file.errorString());
#ifdef Q_OS_WIN
    QFile::remove(outputPath);
    if (!file.rename(outputPath))
        return failed(file.errorString());
#else
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(outputPath).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    file.setAutoRemove(false);
    return {};
}

} // namespace

Status IsoWriter::write(const QString &mediumDir, const QString &output, const QString &label, const Progress &progress)
{
    // A cancel asked for before the worker got here (a quick click) still counts; the request is
    // cleared only once this image is done, so the next one starts afresh.
    const auto clearCancel = qScopeGuard([this] { m_cancel.store(false); });
    m_imageBytes = 0;
    m_notes.clear();
    m_cutJolietNames.clear();
    m_level3 = false;
    if (const QString problem = labelProblem(label); !problem.isEmpty())
        return {ErrorKind::Refused, problem};
    m_label = label.isEmpty() ? defaultLabel(mediumDir) : label;

    const QFileInfo rootInfo(mediumDir);
    if (!rootInfo.isDir())
        return {ErrorKind::NotFound, tr("%1 is not a folder").arg(QDir::toNativeSeparators(mediumDir))};
    // The whole disc, also when the folder of the shell files was named.
    const QString outputPath = QFileInfo(output).absoluteFilePath();
    const MediumContents contents = contentsOf(MediumLayout(rootInfo.absoluteFilePath()).root(), outputPath);
    m_cutJolietNames = contents.cutJolietNames;
    m_level3 = !contents.largeFiles.isEmpty();

    // A temporary file beside the output (so that the final rename stays on one file system),
    // removed with this object unless the image is whole. No fsync at the end: a disc image is
    // remade in a minute, and waiting for the disk would double the time the user waits.
    QTemporaryFile file(outputPath + QStringLiteral(".XXXXXX.part"));
    if (!file.open())
        return {ErrorKind::WriteFailed,
                tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(output), file.errorString())};

    Sink sink;
    sink.file = &file;
    sink.cancel = &m_cancel;
    sink.progress = &progress;
    // The data is read once into libarchive's spool and written once into the image; the
    // directories, path tables and padding come on top.
    sink.total = 2 * contents.dataBytes + Sector * 4 * (qint64(contents.paths.size()) + 16) + 300 * 1024;

    install::Utf8LocaleScope utf8;
    std::unique_ptr<archive, WriteDeleter> a(archive_write_new());
    // Nothing of a failed or cancelled image is left.
    auto failWith = [&](const QString &why) -> Status {
        file.close();
        file.remove();
        if (m_cancel.load())
            return {ErrorKind::Cancelled, tr("Writing the image was cancelled.")};
        return {ErrorKind::WriteFailed,
                tr("Cannot write the image %1: %2")
                    .arg(QDir::toNativeSeparators(output), sink.failure.isEmpty() ? why : sink.failure)};
    };

    if (!openImage(a.get(), isoVolumeName(m_label).toLatin1(), m_level3, sink))
        return failWith(install::archiveError(a.get()));
    QByteArray buffer(ReadBlock, Qt::Uninitialized);
    for (const QString &path : contents.paths) {
        if (m_cancel.load())
            return failWith(QString());
        if (const Status added = addPath(a.get(), contents, path, buffer, sink); !added.ok())
            return failWith(added.message());
    }
    // The image itself is written now, through writeImage.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return failWith(install::archiveError(a.get()));
    if (m_cancel.load())
        return failWith(QString());
    if (const Status labelled = writeJolietLabel(file, m_label); !labelled.ok())
        return failWith(labelled.message());
    if (const Status committed = commitImage(file, outputPath); !committed.ok()) {
        file.remove();
        return {committed.kind(),
                tr("Cannot write the image %1: %2").arg(QDir::toNativeSeparators(output), committed.message())};
    }
    m_imageBytes = sink.written;
    noteWhatChanged(contents.largeFiles);
    if (progress)
        progress(sink.total, sink.total);
    return {};
}

void IsoWriter::noteWhatChanged(const QStringList &largeFiles)
{
    for (const QString &large : largeFiles)
        m_notes << tr("%1 is 4 GiB or larger: the image is ISO 9660 level 3, where such a file spans several "
                      "extents. Linux, Windows and macOS read it; some older systems do not.")
                       .arg(QDir::toNativeSeparators(large));
    for (const QString &cut : std::as_const(m_cutJolietNames))
        m_notes << tr("The Joliet name of %1 is cut to %2 characters: Windows shows it shorter, Linux reads the "
                      "whole name from Rock Ridge.")
                       .arg(QDir::toNativeSeparators(cut))
                       .arg(JolietNameCharacters);
    if (m_label.size() > JolietLabelCharacters)
        m_notes << tr("The Joliet volume name holds the label's first %1 characters, \"%2\"; Linux shows the rest "
                      "from the plain ISO 9660 name \"%3\".")
                       .arg(JolietLabelCharacters)
                       .arg(m_label.left(JolietLabelCharacters), isoVolumeName(m_label));
}

} // namespace zolix::medium
