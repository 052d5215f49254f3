/*
 * Builds a ZIP with libarchive: it opens the file, writes a header for each item and data only for
 * non-empty files, then closes. Once a step fails, ok stays false and later headers and data are
 * skipped, though each entry is still made and freed.
 */
#include "tests/support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

namespace zolix::test {

bool makeZip(const QString &path, const QList<ZipItem> &items)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    archive *w = archive_write_new();
    archive_write_set_format_zip(w);
    bool ok = archive_write_open_filename(w, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const ZipItem &item : items) {
        archive_entry *e = archive_entry_new();
        archive_entry_copy_pathname(e, item.name.constData());
        archive_entry_set_mtime(e, 1704110400, 0);
        if (item.type == ZipItem::Dir) {
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, 0755);
        } else if (item.type == ZipItem::Link) {
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_perm(e, 0777);
            archive_entry_copy_symlink(e, item.target.constData());
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            archive_entry_set_size(e, item.data.size());
        }
        ok = ok && archive_write_header(w, e) == ARCHIVE_OK;
        // Empty files, folders and links write no data; their header is the whole entry.
        if (ok && item.type == ZipItem::File && !item.data.isEmpty())
            ok = archive_write_data(w, item.data.constData(), size_t(item.data.size())) == item.data.size();
        archive_entry_free(e);
    }
    // Close is called first so it runs even after an earlier failure, and its result still counts.
    ok = archive_write_close(w) == ARCHIVE_OK && ok;
    archive_write_free(w);
    return ok;
}

} // namespace zolix::test
