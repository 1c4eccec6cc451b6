#pragma once

#include "tools/worldgen/WorldCatalogue.h"

#include <QtCore/QJsonObject>
#include <QtGui/QImage>

// A contact sheet for reviewing the art by eye: islands composed the way
// the world composes them (every theme, every house, every zone at least
// once, and a winter row), then the house interiors with their default
// furniture, then people in every hair style and outfit. Not shipped.
namespace ArtPreview {

QImage render(const QJsonObject& manifest, const QImage& sheet, const QJsonObject& character,
              const WorldCatalogue& catalogue, int scale);

}  // namespace ArtPreview
