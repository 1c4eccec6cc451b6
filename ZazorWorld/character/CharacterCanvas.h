#pragma once

#include "ZazorWorld/character/PixelCharacter.h"

#include <QtCore/QHash>

// One frame of a character being composed: opaque pixels on a transparent
// canvas of the sheet's size, drawn layer by layer with small palettes.
class CharacterCanvas {
public:
    using Palette = QHash<QString, PixelRaster::Color>;

    explicit CharacterCanvas(const PixelCharacter& sheet);

    // One cell per user-perceived character of a row's text.
    static QStringList cells(const QString& text);

    void put(qint64 x, qint64 y, PixelRaster::Color color);
    // Text i of the grid lands on row base + start + i, shifted by the sheet's ox.
    void grid(const QStringList& rows, qint64 start, qint64 base, const Palette& palette);
    void rows(const QList<PixelCharacter::Row>& rows, qint64 base, const Palette& palette);
    void ground();
    const QByteArray& pixels() const { return pixels_; }

    // The frame as an image, cut to `portrait` when given.
    static QImage image(const PixelCharacter& sheet, const QByteArray& frame, const std::optional<QRect>& portrait);

private:
    const PixelCharacter& sheet_;
    QByteArray pixels_;
};

// Per channel toward another colour by f.
PixelRaster::Color toward(PixelRaster::Color color, PixelRaster::Color target, double f);
