// Loading a picture file chosen by the user: the reader is picked by the file's extension.
#pragma once

#include "PreviewImage.h"

#include <QImage>
#include <QString>

namespace zolix {

// ".jpg"/".jpeg" are read as JPEG, ".gif" as GIF, ".pcx" with our PCX reader and any other
// extension as BMP, compared without regard to case. A file whose bytes do not fit its
// extension is refused rather than guessed. On failure: a null image and an error that names
// the file and the cause.
QImage loadPicture(const QString &path, QString *error);

// loadPicture, stretched to the 200x140 preview with smooth scaling. Empty on failure.
PreviewImage previewFromFile(const QString &path, QString *error);

} // namespace zolix
