#include "catalogue/PictureFile.h"

#include "catalogue/Pcx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace zolix {

namespace {

// The texts of this file, under one context for every program that shows them.
struct PictureFile {
    Q_DECLARE_TR_FUNCTIONS(zolix::PictureFile)
};

Status cannotRead(const QString &path, const QString &why, ErrorKind kind)
{
    return {kind, PictureFile::tr("cannot read %1: %2").arg(QDir::toNativeSeparators(path), why)};
}

// Opens the file ourselves so that a missing or unreadable file is reported with the
// system's reason rather than as a picture that cannot be decoded.
Status openFile(QFile &file, const QString &path)
{
    if (!file.open(QIODevice::ReadOnly)) {
        return cannotRead(path, file.errorString(),
                          QFileInfo::exists(path) ? ErrorKind::ReadFailed : ErrorKind::NotFound);
    }
    if (file.size() == 0)
        return cannotRead(path, PictureFile::tr("the file is empty"), ErrorKind::Empty);
    return {};
}

Result<QImage> readPcx(const QString &path)
{
    QFile file(path);
    if (Status opened = openFile(file, path); !opened.ok())
        return opened;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return cannotRead(path, file.errorString(), ErrorKind::ReadFailed);
    Result<QImage> image = Pcx::read(bytes);
    if (!image.ok())
        return cannotRead(path, image.message(), image.kind());
    return image;
}

Result<QImage> readWithQt(const QString &path, const QByteArray &format, const QString &formatName, QSize bound)
{
    if (!QImageReader::supportedImageFormats().contains(format)) {
        return cannotRead(path, PictureFile::tr("this system has no reader for %1 pictures").arg(formatName),
                          ErrorKind::Failed);
    }
    QFile file(path);
    if (Status opened = openFile(file, path); !opened.ok())
        return opened;
    QImageReader reader(&file, format);
    // Only the reader the extension names: a PNG renamed to .bmp is an error, not a picture.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return cannotRead(path, PictureFile::tr("the file is not a %1 picture").arg(formatName), ErrorKind::WrongFormat);
    // A phone photo decoded at full size can pass the reader's allocation limit; where only a
    // small picture is wanted the decoder reduces it on the way (JPEG even decodes fewer pixels).
    const QSize full = reader.size();
    if (bound.isValid() && full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(QSize(std::min(full.width(), bound.width()), std::min(full.height(), bound.height())));
    QImage image = reader.read();
    if (image.isNull())
        return cannotRead(path, reader.errorString(), ErrorKind::Damaged);
    return image;
}

} // namespace

Result<QImage> loadPicture(const QString &path, QSize bound)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pcx"))
        return readPcx(path);

    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return readWithQt(path, "jpeg", QStringLiteral("JPEG"), bound);
    if (ext == QLatin1String("gif"))
        return readWithQt(path, "gif", QStringLiteral("GIF"), bound);
    if (ext == QLatin1String("png"))
        return readWithQt(path, "png", QStringLiteral("PNG"), bound);
    return readWithQt(path, "bmp", QStringLiteral("BMP"), bound);
}

Result<PreviewImage> previewFromFile(const QString &path)
{
    // Four times the preview each way keeps the smooth stretch as sharp as from the full picture.
    Result<QImage> image = loadPicture(path, QSize(4 * PreviewImage::Width, 4 * PreviewImage::Height));
    if (!image.ok())
        return image.status();
    return PreviewImage::fromImage(*image);
}

} // namespace zolix
