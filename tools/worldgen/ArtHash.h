#pragma once

#include <QtCore/QString>

// The generator's only source of variety: a 32-bit FNV-1a hash over a name
// and small integers, so that every run draws the same pixels.
namespace ArtHash {

quint32 of(const QString& text);
quint32 mix(quint32 seed, int a, int b = 0, int c = 0);
// A value from 0 up to but excluding n.
inline int below(quint32 hash, int n) { return n <= 0 ? 0 : int(hash % quint32(n)); }

}  // namespace ArtHash
