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

QString cannotRead(const QString &path, const QString &why)
{
    return PictureFile::tr("cannot read %1: %2").arg(QDir::toNativeSeparators(path), why);
}

// Opens the file ourselves so that a missing or unreadable file is reported with the
// system's reason rather than as a picture that cannot be decoded.
bool openFile(QFile &file, const QString &path, QString *error)
{
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = cannotRead(path, file.errorString());
        return false;
    }
    if (file.size() == 0) {
        if (error)
            *error = cannotRead(path, PictureFile::tr("the file is empty"));
        return false;
    }
    return true;
}

QImage readPcx(const QString &path, QString *error)
{
    QFile file(path);
    if (!openFile(file, path, error))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = cannotRead(path, file.errorString());
        return {};
    }
    QString why;
    QImage image = Pcx::read(bytes, &why);
    if (image.isNull() && error)
        *error = cannotRead(path, why);
    return image;
}

QImage readWithQt(const QString &path, const QByteArray &format, const QString &formatName, QString *error, QSize bound)
{
    if (!QImageReader::supportedImageFormats().contains(format)) {
        if (error)
            *error = cannotRead(path, PictureFile::tr("this system has no reader for %1 pictures").arg(formatName));
        return {};
    }
    QFile file(path);
    if (!openFile(file, path, error))
        return {};
    QImageReader reader(&file, format);
    // Only the reader the extension names: a PNG renamed to .bmp is an error, not a picture.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        if (error)
            *error = cannotRead(path, PictureFile::tr("the file is not a %1 picture").arg(formatName));
        return {};
    }
    // A phone photo decoded at full size can pass the reader's allocation limit; where only a
    // small picture is wanted the decoder reduces it on the way (JPEG even decodes fewer pixels).
    const QSize full = reader.size();
    if (bound.isValid() && full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(QSize(std::min(full.width(), bound.width()), std::min(full.height(), bound.height())));
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = cannotRead(path, reader.errorString());
    return image;
}

} // namespace

QImage loadPicture(const QString &path, QString *error, QSize bound)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pcx"))
        return readPcx(path, error);

    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return readWithQt(path, "jpeg", QStringLiteral("JPEG"), error, bound);
    if (ext == QLatin1String("gif"))
        return readWithQt(path, "gif", QStringLiteral("GIF"), error, bound);
    if (ext == QLatin1String("png"))
        return readWithQt(path, "png", QStringLiteral("PNG"), error, bound);
    return readWithQt(path, "bmp", QStringLiteral("BMP"), error, bound);
}

PreviewImage previewFromFile(const QString &path, QString *error)
{
    // Four times the preview each way keeps the smooth stretch as sharp as from the full picture.
    const QImage image = loadPicture(path, error, QSize(4 * PreviewImage::Width, 4 * PreviewImage::Height));
    if (image.isNull())
        return {};
    return PreviewImage::fromImage(image);
}

} // namespace zolix
