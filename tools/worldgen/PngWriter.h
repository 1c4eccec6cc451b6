#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>

// Writes an RGBA PNG with only the IHDR, IDAT and IEND chunks: no gamma,
// colour profile, time or text chunks, so that the same pixels always give
// the same bytes.
namespace PngWriter {

QByteArray encode(const QImage& image);

}  // namespace PngWriter
