#pragma once

#include "ZazorKit/scene/RoomKit.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

#include <optional>

// Which furniture piece lies under a point of the room picture drawn at a
// scale and a quarter turn. Each piece's box holds every corner of its
// parts at floor and top height, grown by a small margin; of the boxes
// under the point the piece standing lowest on the screen wins, a flat one
// (a rug) only when no standing piece is there, and the earlier piece on
// equal depth.
namespace RoomPieceHit {

inline constexpr double margin = 6;

std::optional<QString> pieceAt(const RoomKit::Room& room, qint64 turn, double scale, QPointF point);

} // namespace RoomPieceHit
