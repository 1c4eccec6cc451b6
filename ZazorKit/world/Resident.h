#pragma once

#include <QtCore/QString>

#include <optional>

// A person drawn inside a house: where the figure stands (its horizontal
// position and the row its feet or its sleeping piece are on), how it poses,
// which way it faces (1 right, -1 left) and its colour texts.
struct Resident {
    QString id;
    std::optional<QString> name;
    QString room;
    qint64 x = 0;
    qint64 y = 0;
    QString pose;
    qint64 dir = 1;
    QString skin;
    QString hair;
    QString shirt;
    QString pants;

    bool operator==(const Resident&) const = default;
};
