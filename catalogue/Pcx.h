// A reader for ZSoft PCX pictures, which Qt cannot read on its own.
#pragma once

#include "catalogue/Status.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace zolix::Pcx {

// The largest width or height accepted; larger headers are refused before anything is allocated.
inline constexpr int MaxSide = 16384;

// Decodes the bytes of a PCX file: 256 colours (one 8-bit plane with the palette at the end),
// 24-bit colour (three 8-bit planes, a fourth is read as alpha), 16 colours (four 1-bit planes
// or one 4-bit plane, header palette) and black and white (one 1-bit plane); RLE or unencoded.
// Fails with a readable cause when the bytes are no picture it can read (WrongFormat when they
// are no PCX file at all, Damaged when they break off or contradict themselves).
// Never reads outside `data` and never allocates more than the data could decode to.
Result<QImage> read(QByteArrayView data);

} // namespace zolix::Pcx
