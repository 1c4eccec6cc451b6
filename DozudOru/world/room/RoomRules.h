#pragma once

#include "DozudOru/world/room/RoomDweller.h"
#include "ZazorKit/scene/RoomKit.h"
#include "api/records/AuthUser.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "api/records/Person.h"
#include "api/records/PresenceState.h"
#include "api/records/Space.h"

#include <QtCore/QHash>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>

#include <optional>

// The pure rules of a space's room: which items stand where, who lives in
// it, how room cells map to the view and back, who may furnish it and how
// large it is drawn. Points are room cells of the 9 × 9 floor; (4.5, 4.5)
// is its centre and the pivot of the room's quarter turns.
namespace RoomRules {

// The whole room picture in drawing units, shown at the room scale.
inline const QRectF roomRect{-136, -126, 272, 286};
inline constexpr QPointF pivot{4.5, 4.5};
// The side of an item's press target at scale 1, and how far its centre
// stands above the item's floor point, as a share of the side.
inline constexpr double targetSide = 30;
inline constexpr double targetLift = 0.45;

// A thing that the pointer (or the keyboard) holds, and where it is now.
struct Held {
    QString id;
    QPointF spot;
    bool operator==(const Held&) const = default;
};

// The space's map turn, 0 without one.
qint64 turn(const Space& space);
// The stored room read over the default room of the space's plot kind.
RoomKit::Room room(const Space& space);

// The items not done, in the order given.
QList<Item> roomItems(const QList<Item>& items);
// Each shown item's point: the held spot, a dropped one, the stored one,
// the free spot of its place in the list, the last free spot, or the
// fallback spot when the floor has none.
QHash<QString, QPointF> itemSpots(const QList<Item>& shown, const RoomKit::Room& room,
                                  const std::optional<Held>& held, const QHash<QString, QPointF>& placed);

// Room cells to the view's points at the room scale, and back (at height 0).
QPointF viewPoint(QPointF cell, qint64 turn, double scale);
QPointF roomPoint(QPointF view, qint64 turn, double scale);
// Held to 0.5 … 8.5 on both axes.
QPointF clampCell(QPointF cell);
// Each coordinate to hundredths, halves away from zero.
QPointF rounded(QPointF cell);

// Whether the user may furnish the room: always in a personal space, else
// an owner or admin of the loaded circle.
bool canManage(const Space& space, const std::optional<AuthUser>& user, const std::optional<FamilyCircle>& circle);

struct Placement {
    double scale = 0;
    // The room's top edge below the top of the view.
    double top = 0;
    bool operator==(const Placement&) const = default;
};
Placement placement(QSizeF size, bool inWorld, double navigationInset, double roomTop, bool editing,
                    double editorHeight);

struct People {
    std::optional<AuthUser> user;
    std::optional<PresenceState> myPresence;
    std::optional<FamilyCircle> circle;
    QString memberScope;
    QList<MemberPresence> people;
    QList<Person> persons;
    QHash<QString, QPointF> livePositions;
};
// The user first, then the members (the circle's active ones when the
// space inherits its circle's members and the circle is loaded, else the
// presences), then the persons without an account of their own.
QList<RoomDweller> dwellers(const People& people);
QStringList ids(const QList<RoomDweller>& dwellers);
// The key of the strolling: the ids, edit mode and the reduce-motion setting.
QString strollingKey(const QList<RoomDweller>& dwellers, bool editing, bool reduceMotion);
// The mode's badge, then the mood's; none for absent or `none` ones.
QStringList badges(const std::optional<PresenceMode>& mode, const std::optional<Mood>& mood);

// The composer's text as handed over: trimmed of blanks and line breaks.
QString submitted(const QString& draft);
// Blanks and tabs trimmed from both ends (line breaks stay).
QString spaceTrimmed(const QString& text);

} // namespace RoomRules
