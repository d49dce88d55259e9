#pragma once
// Pictures stored with a record (a person's photo, the company logo) are
// decoded again by every report: only a complete JPEG picture is accepted.

#include <QByteArray>
#include <QImage>

namespace talvane::people {

// The picture when `bytes` hold one whole JPEG image; a null image otherwise.
// A file cut short is refused although decoders would show it padded with
// grey: the end-of-image marker must close the data (trailing zero bytes are
// padding), and the decoder must read every row without a complaint.
QImage decodificaJpegCompleto(const QByteArray& bytes);

} // namespace talvane::people
