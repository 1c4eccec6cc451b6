#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>

class QPainter;

// An item of a space's room as a small object standing on the floor: its
// object's figure, a ground shadow, a glow when it is due soon or overdue,
// a decay badge while left untouched (none in the calm world), a star when
// it is important; faded once it is neglected. Drawn with its base point at
// the painter's origin, in a box 56 wide whose base lies 8 above its bottom.
namespace RoomItemFigure {

void paint(QPainter& painter, const Item& item, bool isCalm, const QDateTime& now);
// What a screen reader says of the item: object, title, age and urgency
// (the calm world leaves the age out).
QString label(const Item& item, bool isCalm, const QDateTime& now);

} // namespace RoomItemFigure
