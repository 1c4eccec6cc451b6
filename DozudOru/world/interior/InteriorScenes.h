#pragma once

#include "ZazorWorld/interior/InteriorEngine.h"
#include "api/records/Space.h"

#include <QtCore/QString>

// The interiors the screens show that are not a visit: the house of a space
// clean and empty, as the island editor previews it.
namespace InteriorScenes {

// The pieces stored in the space's room, as the layout asks for them.
QList<Interiors::Request> requests(const QList<SpaceRoom::Piece>& pieces);
QList<SpaceRoom::Piece> storedPieces(const Space& space);

// The house of the space with its furniture at this hour: no residents,
// marks, selection or wear.
InteriorEngine::State preview(const WorldAtlas& atlas, const Space& space, int hour);
// "preview-<house>-<placed ids>".
QString previewKey(const InteriorEngine::State& state);

// The canvas's height over its width; 1 without an atlas.
double aspect(const WorldAtlas* atlas);

}  // namespace InteriorScenes
