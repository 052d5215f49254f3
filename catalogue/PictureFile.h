// Loading a picture file chosen by the user: the reader is picked by the file's extension.
#pragma once

#include "catalogue/PreviewImage.h"
#include "catalogue/Status.h"

#include <QImage>
#include <QString>

namespace zolix {

// ".jpg"/".jpeg" are read as JPEG, ".gif" as GIF, ".png" as PNG, ".pcx" with our PCX reader
// and any other extension as BMP, compared without regard to case. A file whose bytes do not
// fit its extension is refused rather than guessed (WrongFormat). A failure's message names the
// file and the cause. A valid bound makes a larger picture come back reduced to at
// most bound's width and height (each side on its own), decoded at that size where the
// format allows; PCX pictures come back whole.
Result<QImage> loadPicture(const QString &path, QSize bound = QSize());

// loadPicture, stretched to the 200x140 preview with smooth scaling. Large pictures are decoded
// at a reduced size first, so a photo of many megapixels loads.
Result<PreviewImage> previewFromFile(const QString &path);

} // namespace zolix
