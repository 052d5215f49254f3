#include "editor/RowClipboard.h"

#include "catalogue/TextCodec.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace zolix::editor {

namespace {

// Bumped whenever the layout of a row changes, so that an older editor refuses rows it would
// read wrongly.
constexpr quint32 Magic = 0x5A4F4C52; // "ZOLR"
constexpr quint32 Version = 1;
// Far more than a table holds: a damaged count must not make the reader allocate wildly.
constexpr quint32 MostRows = 100000;

} // namespace

QMimeData *RowClipboard::toMimeData(const QList<ClipboardRow> &rows)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << Magic << Version << quint32(rows.size());
        for (const ClipboardRow &row : rows) {
            for (zolix::CatalogueColumn column : zolix::StoredColumns)
                out << row.entry.cell(column);
            out << row.picture.bmpBytes();
        }
    }
    QStringList names;
    for (const ClipboardRow &row : rows)
        names.append(row.entry.name());

    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(MimeType), bytes);
    data->setText(names.join(QLatin1Char('\n')));
    return data;
}

bool RowClipboard::hasRows(const QMimeData *data)
{
    return data && data->hasFormat(QString::fromLatin1(MimeType));
}

bool RowClipboard::fromMimeData(const QMimeData *data, QList<ClipboardRow> *rows)
{
    if (!hasRows(data))
        return false;
    QDataStream in(data->data(QString::fromLatin1(MimeType)));
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 version = 0;
    quint32 count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != Magic || version != Version || count > MostRows)
        return false;
    QList<ClipboardRow> read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ClipboardRow row;
        for (zolix::CatalogueColumn column : zolix::StoredColumns) {
            QString text;
            in >> text;
            // A cell no catalogue file can hold never reaches a table.
            if (zolix::TextCodec::firstRefused(text))
                return false;
            row.entry.setCell(column, text);
        }
        QByteArray bmp;
        in >> bmp;
        if (in.status() != QDataStream::Ok)
            return false;
        if (!bmp.isEmpty()) {
            zolix::Result<zolix::PreviewImage> picture = zolix::PreviewImage::fromBmpBytes(bmp);
            if (!picture.ok() || picture->isEmpty())
                return false;
            row.picture = std::move(picture).value();
        }
        read.append(row);
    }
    *rows = std::move(read);
    return true;
}

} // namespace zolix::editor
