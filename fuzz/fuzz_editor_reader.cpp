// Fuzz target: the editor's catalogue reader on deciphered bytes (key 0), then the pictures it
// returns, then a write and a second read that must give the same rows back.
#include "catalogue/CatalogueFile.h"
#include "fuzz/FuzzCommon.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

using namespace zolix;

namespace {

// Rows the writer keeps (it leaves blank rows out), per table, in order.
QList<ProgramEntry> storedRows(const Catalogue &catalogue, TableKind kind)
{
    QList<ProgramEntry> rows;
    const CatalogueTable &t = catalogue.table(kind);
    for (int r = 1; r <= t.rowCount(); ++r)
        if (!t.entry(r).isBlank())
            rows.append(t.entry(r));
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    Catalogue catalogue;
    Layout layout = Layout::Current;
    if (const Status parsed = CatalogueFile::parseEditor(device, catalogue, &layout, 0); !parsed.ok()) {
        if (parsed.message().isEmpty())
            fuzz::broken("the editor's reader failed without saying why");
        // Bytes in memory neither fail nor change while they are read.
        if (parsed.kind() == ErrorKind::ReadFailed)
            fuzz::broken("the editor's reader reported a read error on bytes in memory");
        return 0;
    }
    for (TableKind kind : AllTableKinds) {
        const CatalogueTable &t = catalogue.table(kind);
        if (t.rowCount() < 1)
            fuzz::broken("a table came back without rows");
        for (int r = 1; r <= t.rowCount(); ++r) {
            const int slot = t.slot(r);
            if (slot != -1 && !catalogue.images().isValidIndex(slot))
                fuzz::broken("an image slot points outside ImageList1");
            fuzz::exercisePicture(catalogue.picture(kind, r));
        }
    }
    fuzz::exercisePictures(catalogue);

    // What was read can be written, and reading that gives the same rows.
    QByteArray written = CatalogueFile::serialize(catalogue);
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    Catalogue reread;
    Layout rereadLayout = Layout::Legacy;
    if (!CatalogueFile::parseEditor(again, reread, &rereadLayout, 0).ok())
        fuzz::broken("a catalogue the editor read and wrote cannot be read again");
    if (rereadLayout != Layout::Current)
        fuzz::broken("the writer did not write the current layout");
    if (reread.musicLoop() != catalogue.musicLoop())
        fuzz::broken("the music flag changed in a write and read");
    for (TableKind kind : AllTableKinds)
        if (storedRows(reread, kind) != storedRows(catalogue, kind))
            fuzz::broken("rows changed in a write and read");
    return 0;
}
