// Fuzz target: the PCX reader, then the preview made from what it decoded.
#include "fuzz/FuzzCommon.h"
#include "catalogue/Pcx.h"

#include <cstddef>
#include <cstdint>

using namespace zolix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Result<QImage> read = Pcx::read(QByteArrayView(data, qsizetype(size)));
    if (!read.ok()) {
        if (read.message().isEmpty())
            fuzz::broken("the PCX reader failed without saying why");
        return 0;
    }
    const QImage &image = read.value();
    if (image.isNull())
        fuzz::broken("the PCX reader returned an empty picture as a success");
    if (image.width() < 1 || image.height() < 1 || image.width() > Pcx::MaxSide || image.height() > Pcx::MaxSide)
        fuzz::broken("the PCX reader returned a picture of an impossible size");
    // Touch every byte of every row, so that a row left short would show.
    const qsizetype rowBytes = qsizetype(image.width()) * image.depth() / 8;
    unsigned sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (qsizetype i = 0; i < rowBytes; ++i)
            sum += row[i];
    }
    if (image.format() == QImage::Format_Indexed8) {
        const int colours = int(image.colorTable().size());
        for (int y = 0; y < image.height(); ++y) {
            const uchar *row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (row[x] >= colours)
                    fuzz::broken("a PCX pixel indexes past its palette");
        }
    }
    volatile unsigned sink = sum;
    (void)sink;
    // What the entry dialog does with it, for pictures of a size a user would pick.
    if (qint64(image.width()) * image.height() <= 4 * 1024 * 1024)
        fuzz::exercisePicture(PreviewImage::fromImage(image));
    return 0;
}
