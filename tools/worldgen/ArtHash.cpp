/*
 * Hashes text by its UTF-8 bytes and folds up to three integers into a seed, using plain 32-bit
 * wrapping arithmetic.
 */
#include "tools/worldgen/ArtHash.h"

#include <QtCore/QByteArray>

namespace ArtHash {

quint32 of(const QString& text)
{
    quint32 h = 2166136261u;
    for (const char c : text.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

quint32 mix(quint32 seed, int a, int b, int c)
{
    quint32 h = seed;
    for (const int v : {a, b, c}) {
        // Lowest byte first by shifting, so the result does not depend on the machine's byte
        // order; negative values go through their unsigned form.
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= quint8(quint32(v) >> shift);
            h *= 16777619u;
        }
    }
    // Spread the low bits, which the multiply leaves weak.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

}  // namespace ArtHash
