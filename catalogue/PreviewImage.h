// A 200x140 preview picture, kept as its BMP bytes and decoded on first use.
#pragma once

#include "catalogue/Status.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zolix {

class PreviewImage
{
public:
    static constexpr int Width = 200;
    static constexpr int Height = 140;
    // 14-byte file header + 40-byte information header + 140 rows of 600 bytes.
    static constexpr int BmpFileSize = 14 + 40 + Height * Width * 3;

    PreviewImage() = default; // the empty picture (a released entry)

    // Any picture, stretched to exactly 200x140 with smooth scaling.
    static PreviewImage fromImage(const QImage &image);
    // The bytes of a BMP file as stored in a catalogue. Our own 24-bit 200x140 layout is kept
    // as it is, without decoding; any other BMP is decoded and stretched to 200x140 now.
    // Bytes that are no readable BMP are Damaged, and the message says why.
    static Result<PreviewImage> fromBmpBytes(const QByteArray &bytes);

    // The largest width and height a catalogue picture may claim.
    static constexpr int MaxSide = 2048;

    // Plausibility test for the bytes of a BMP file, made before any decoding: the size stays
    // within MaxSide and, for rows stored uncompressed, within the bytes there are. Names what
    // is wrong.
    // totalSize is the whole picture's byte count when only its header is given (-1: the
    // bytes given are the whole picture).
    static Status checkBmpHeader(QByteArrayView bytes, qint64 totalSize = -1);

    bool isEmpty() const { return m_bmp.isEmpty(); }

    // 200x140 Format_RGB32, decoded on each call (pictures are shown one at a time, and keeping
    // only the file bytes holds memory to the size of the catalogue). Null when empty.
    QImage image() const;

    // The picture as a 24-bit BMP file with a 40-byte information header (84054 bytes).
    QByteArray bmpBytes() const;

    // An exact 200x140 24-bit BMP in the layout bmpBytes() writes.
    static QByteArray encodeBmp(const QImage &image200x140);

private:
    QByteArray m_bmp; // always our 84054-byte layout, or empty
};

} // namespace zolix
