#pragma once

#include "tools/worldgen/ArtPalette.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

// One sprite drawn as text: rows of palette letters, with "@key value"
// settings above them ("@letter x #rrggbb" gives the sprite a colour of its
// own; other keys are read by the sprite's family). Lines that start with
// "#" are comments.
struct ArtGrid {
    QString name;
    QMap<QString, QString> settings;
    QHash<QChar, QRgb> letters;
    QStringList rows;

    int width() const;
    int height() const { return int(rows.size()); }
    QChar cell(int x, int y) const;
    // An integer setting, or the fallback when absent or unreadable.
    int number(const QString& key, int fallback) const;

    static ArtGrid parse(const QString& name, const QString& text, QStringList& errors);

    // The grid as an image; a letter that neither the grid nor the palette
    // defines is reported and left transparent.
    QImage render(const ArtPalette& palette, QStringList& errors) const;
};
