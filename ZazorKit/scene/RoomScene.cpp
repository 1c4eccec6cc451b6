/*
 * Answers from fixed values what a room scene contains and where it goes. A look word picks the
 * pieces through kit, and frame gives the rectangle of a piece; backdrop and tone read the same
 * word independently. Nothing is stored, so the calls may come in any order.
 */
#include "ZazorKit/scene/RoomScene.h"

namespace RoomScene {

QRectF frame(Piece piece)
{
    switch (piece) {
    case Piece::window:
        return window;
    case Piece::rug:
        return rug;
    case Piece::shelf:
        return shelf;
    case Piece::sofa:
        return sofa;
    case Piece::bench:
        return {24, 150, 140, 42};
    case Piece::gardenBed:
        return {196, 186, 130, 26};
    case Piece::desk:
        return {24, 140, 160, 52};
    case Piece::board:
        return {30, 40, 120, 62};
    case Piece::suitcase:
        return {40, 128, 96, 64};
    case Piece::fence:
        // Fence and tree both end on the floor line: 128 + 48 and 44 + 132 are 176, which is
        // floorY.
        return {0, 128, 360, 48};
    case Piece::tree:
        return {244, 44, 96, 132};
    }
    return {};
}

QList<Piece> kit(const QString& look)
{
    if (look == QLatin1String("home"))
        return {Piece::window, Piece::rug, Piece::shelf, Piece::sofa};
    if (look == QLatin1String("dacha"))
        return {Piece::fence, Piece::tree, Piece::bench, Piece::gardenBed};
    if (look == QLatin1String("trip"))
        return {Piece::window, Piece::rug, Piece::shelf, Piece::suitcase};
    if (look == QLatin1String("project"))
        return {Piece::window, Piece::desk, Piece::board};
    return {Piece::window, Piece::rug, Piece::shelf};
}

Backdrop backdrop(const QString& look)
{
    return look == QLatin1String("dacha") ? Backdrop::outdoor : Backdrop::indoor;
}

// Pairs these four words with the same colour sets as WorldMap::tone, which also knows "personal";
// here that word gets "wiki".
QString tone(const QString& look)
{
    if (look == QLatin1String("home"))
        return QStringLiteral("home");
    if (look == QLatin1String("dacha"))
        return QStringLiteral("goals");
    if (look == QLatin1String("trip"))
        return QStringLiteral("wishlist");
    if (look == QLatin1String("project"))
        return QStringLiteral("garage");
    return QStringLiteral("wiki");
}

Slot itemSlot(int index)
{
    // Index 5 stands at x 24 + 56 × 5 = 304; index 6 starts the back row at x 40.
    if (index <= 5)
        return {24 + 56.0 * index, 240, 1};
    if (index <= 11)
        return {40 + 52.0 * (index - 6), 206, 0.86};
    return {0, 0, 0};
}

Slot personSlot(int index)
{
    return {300 - 56.0 * index, 236, 1};
}

}  // namespace RoomScene
