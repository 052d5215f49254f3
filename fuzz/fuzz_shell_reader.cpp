// Fuzz target: the shell's catalogue reader on deciphered bytes, then every row and picture.
#include "catalogue/CatalogueFile.h"
#include "fuzz/FuzzCommon.h"

#include <QBuffer>

#include <memory>

#include <cstddef>
#include <cstdint>

using namespace zolix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromRawData wraps libFuzzer's bytes without a copy, and the device only reads them.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    ShellCatalogue result;
    const Status outcome = CatalogueFile::parseShell(device, result);
    if (outcome.kind() == ErrorKind::Damaged && outcome.message().isEmpty())
        fuzz::broken("the shell's reader reported damage without saying what");
    // Bytes in memory neither fail nor change while they are read.
    if (outcome.kind() == ErrorKind::ReadFailed)
        fuzz::broken("the shell's reader reported a read error on bytes in memory");
    // Other failures are expected on fuzz input; only a catalogue that loaded goes on to the row
    // and picture checks.
    if (!outcome.ok())
        return 0;
    // Pictures are read from the bytes when shown, as the shell does.
    auto owned = std::make_unique<QBuffer>();
    // The picture source gets a copy held by its own buffer, so it does not rest on the wrapped
    // fuzzer memory.
    owned->setData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    owned->open(QIODevice::ReadOnly);
    result.setPictureSource(std::make_shared<ShellPictureSource>(std::move(owned), 0));
    bool any = false;
    for (TableKind kind : AllTableKinds) {
        const ShellTable &t = result.table(kind);
        if (t.rowCount() < 1)
            fuzz::broken("a table came back without rows");
        // A loaded catalogue must flag at least one table as present; any collects those flags
        // over all kinds.
        any = any || result.has[tableIndex(kind)];
        for (int r = 1; r <= t.rowCount(); ++r) {
            const int slot = t.slot(r);
            if (slot != -1 && slot >= result.pictureCount())
                fuzz::broken("an image slot points outside the picture list");
            // The entry is thrown away: the call is made so that decoding each row runs under the
            // fuzzer.
            t.entry(r);
            const QImage picture = result.picture(kind, r);
            // A null picture passes, but any picture that decodes must be exactly 200x140.
            if (!picture.isNull() && picture.size() != QSize(PreviewImage::Width, PreviewImage::Height))
                fuzz::broken("a picture came back in another size than 200x140");
        }
    }
    if (!any)
        fuzz::broken("a catalogue reported as loaded has no table flag set");
    return 0;
}
