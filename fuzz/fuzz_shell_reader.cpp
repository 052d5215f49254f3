// Fuzz target: the shell's catalogue reader on deciphered bytes, then the pictures it returns.
#include "CatalogueFile.h"
#include "FuzzCommon.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

using namespace zolix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    ShellCatalogue result;
    QString error;
    const ShellOutcome outcome = CatalogueFile::parseShell(device, result, &error);
    if (outcome == ShellOutcome::Damaged && error.isEmpty())
        fuzz::broken("the shell's reader reported damage without saying what");
    if (outcome != ShellOutcome::Loaded)
        return 0;
    bool any = false;
    for (TableKind kind : AllTableKinds) {
        const CatalogueTable &t = result.catalogue.table(kind);
        if (t.rowCount() < 1)
            fuzz::broken("a table came back without rows");
        any = any || result.has[tableIndex(kind)];
        for (int r = 1; r <= t.rowCount(); ++r) {
            const int slot = t.slot(r);
            if (slot != -1 && !result.catalogue.images().isValidIndex(slot))
                fuzz::broken("an image slot points outside ImageList1");
        }
    }
    if (!any)
        fuzz::broken("a catalogue reported as loaded has no table flag set");
    fuzz::exercisePictures(result.catalogue);
    return 0;
}
