/*
 * Encodes an image as PNG bytes in memory. The pixels are brought to four bytes each, filtered row
 * by row, compressed as one zlib stream and wrapped in chunks that carry their own length and
 * checksum.
 */
#include "tools/worldgen/PngWriter.h"

#include <QtCore/QtEndian>

#include <array>
#include <cstdlib>

namespace {

quint32 crc32(const QByteArray& bytes)
{
    // Filled on the first call and shared by later ones; entry n is what eight shifts make of the
    // byte n.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char b : bytes) {
        c = table[(c ^ quint8(b)) & 0xff] ^ (c >> 8);
    }
    return c ^ 0xffffffffu;
}

void appendUint(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void chunk(QByteArray& out, const char* type, const QByteArray& data)
{
    // The length counts the data alone, while the checksum covers type and data. An empty chunk
    // therefore still takes 12 bytes.
    appendUint(out, quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    appendUint(out, crc32(body));
}

// Each row with the filter (none, sub or up) whose bytes sum smallest as
// signed values, the usual guess at what compresses best.
QByteArray filtered(const QImage& rgba)
{
    // Each row grows by one leading byte for its filter number: 7 pixels give 1 + 28 = 29 bytes.
    const int stride = rgba.width() * 4;
    QByteArray raw;
    raw.reserve((stride + 1) * rgba.height());
    QByteArray candidate(stride, '\0');
    for (int y = 0; y < rgba.height(); ++y) {
        const auto* row = reinterpret_cast<const quint8*>(rgba.constScanLine(y));
        const auto* up = y > 0 ? reinterpret_cast<const quint8*>(rgba.constScanLine(y - 1)) : nullptr;
        int bestFilter = 0;
        QByteArray best;
        long bestCost = -1;
        for (int filter = 0; filter < 3; ++filter) {
            long cost = 0;
            for (int i = 0; i < stride; ++i) {
                int value = row[i];
                // The first pixel has no left neighbour, so its four bytes stay as they are.
                if (filter == 1 && i >= 4) {
                    value -= row[i - 4];
                } else if (filter == 2 && up) {
                    value -= up[i];
                }
                // Differences wrap modulo 256: 3 - 5 is stored as 254 and costs 2, since as a
                // signed byte it is -2.
                const auto byte = quint8(value & 0xff);
                candidate[i] = char(byte);
                cost += std::abs(int(qint8(byte)));
            }
            // A tie keeps the lower filter number. On the first row "up" has nothing to subtract,
            // equals "none" and so cannot win.
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
                best = candidate;
            }
        }
        raw.append(char(bestFilter));
        raw.append(best);
    }
    return raw;
}

}  // namespace

namespace PngWriter {

QByteArray encode(const QImage& image)
{
    // This format fixes the byte order as R, G, B, A on any machine, which the filters and the
    // header rely on.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendUint(header, quint32(rgba.width()));
    appendUint(header, quint32(rgba.height()));
    header.append(char(8));  // bits per channel
    header.append(char(6));  // RGBA
    header.append(3, '\0');  // deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);
    // qCompress gives a zlib stream after a four-byte length of its own.
    chunk(out, "IDAT", qCompress(filtered(rgba), 9).mid(4));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace PngWriter
