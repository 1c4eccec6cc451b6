#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <QtGui/QColor>

// A small coloured word of a draft card's summary: the tint colours its
// text and, at 12 % opacity, its background.
struct Chip {
    QString text;
    QColor tint;

    bool operator==(const Chip&) const = default;
};

inline size_t qHash(const Chip& chip, size_t seed = 0)
{
    return qHashMulti(seed, chip.text, chip.tint.rgba());
}
