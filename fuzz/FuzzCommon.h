// Checks the fuzz targets share: every picture a reader returns must decode and re-encode sanely.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/PreviewImage.h"

#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace zolix::fuzz {

// A broken promise of the code under test: report it and stop, so libFuzzer keeps the input.
[[noreturn]] inline void broken(const char *what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// Decodes the picture and writes it back as BMP, as showing and saving it would.
inline void exercisePicture(const PreviewImage &picture)
{
    const QImage image = picture.image();
    if (!image.isNull()) {
        if (image.size() != QSize(PreviewImage::Width, PreviewImage::Height))
            broken("a preview picture is not 200x140");
        if (image.format() != QImage::Format_RGB32)
            broken("a preview picture is not RGB32");
    }
    const QByteArray bmp = picture.bmpBytes();
    if (!bmp.isEmpty() && bmp.size() != PreviewImage::BmpFileSize)
        broken("a preview picture's BMP is not 84054 bytes");
    if (!image.isNull() && bmp.isEmpty())
        broken("a picture that decodes gives no BMP bytes");
}

inline void exercisePictures(const Catalogue &catalogue)
{
    const ImageList &images = catalogue.images();
    for (int i = 0; i < images.count(); ++i)
        exercisePicture(images.at(i));
}

} // namespace zolix::fuzz
