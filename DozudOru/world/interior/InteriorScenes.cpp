/*
 * Turns a stored space into an interior state for previews, with a key to tell one state from
 * another; preview joins the stored pieces, the resolved house and the hour.
 */
#include "DozudOru/world/interior/InteriorScenes.h"

#include "ZazorKit/world/IslandResolve.h"

QList<Interiors::Request> InteriorScenes::requests(const QList<SpaceRoom::Piece>& pieces)
{
    QList<Interiors::Request> out;
    for (const SpaceRoom::Piece& piece : pieces)
        out.append({piece.id, piece.kind, piece.room});
    return out;
}

QList<SpaceRoom::Piece> InteriorScenes::storedPieces(const Space& space)
{
    // Both the room and its pieces are optional, and either one missing means no furniture.
    if (!space.room || !space.room->pieces)
        return {};
    return *space.room->pieces;
}

InteriorEngine::State InteriorScenes::preview(const WorldAtlas& atlas, const Space& space, int hour)
{
    InteriorEngine::State state;
    state.house = IslandResolve::resolve(space.id, space.kind, space.island).house;
    // The atlas decides where the pieces go, based on the resolved house.
    state.placed = atlas.interiors.assign(state.house, requests(storedPieces(space)));
    state.sky = PixelScene::sky(hour);
    return state;
}

QString InteriorScenes::previewKey(const InteriorEngine::State& state)
{
    QString key = QStringLiteral("preview-") + state.house + QLatin1Char('-');
    for (const PlacedPiece& piece : state.placed)
        key += piece.id;
    return key;
}

double InteriorScenes::aspect(const WorldAtlas* atlas)
{
    // Also guards the division against a zero width. A canvas 320 wide and 240 high gives 0.75.
    if (!atlas || atlas->interiors.size.w <= 0)
        return 1;
    return double(atlas->interiors.size.h) / double(atlas->interiors.size.w);
}
