/*
 * Works out a room's contents, geometry and permissions purely from the values passed in.
 * viewPoint, roomPoint and placement share the frame of roomRect, and the first two must stay
 * inverses, so that a point taken to the room and back lands where it began. dwellers merges the
 * user, the members and the persons without an account into one list, whose ids and order then
 * feed strollingKey.
 */
#include "DozudOru/world/room/RoomRules.h"

#include "DozudOru/voice/DictateField.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/scene/WorldMap.h"
#include "ZazorWorld/painter/WorldPainter.h"
#include "l10n/generated/Spaces.h"

#include <algorithm>
#include <cmath>

namespace room_rules {

WorldPainter painterFor(qint64 turn)
{
    return WorldPainter(turn, RoomRules::pivot);
}

RoomDweller member(QString id, std::optional<QString> name, const std::optional<AvatarTraits>& avatar,
                   const RoomRules::People& in)
{
    RoomDweller d;
    d.id = std::move(id);
    d.name = name.value_or(QString());
    d.avatar = avatar.value_or(Avatar::standard());
    // Away means that no live position is known for this id, whatever the presence says.
    d.away = !in.livePositions.contains(d.id);
    return d;
}

} // namespace room_rules

namespace RoomRules {

qint64 turn(const Space& space)
{
    return space.map ? space.map->turn.value_or(0) : 0;
}

RoomKit::Room room(const Space& space)
{
    return RoomKit::room(WorldMap::kind(space.kind), space.room);
}

QList<Item> roomItems(const QList<Item>& items)
{
    QList<Item> shown;
    for (const Item& item : items) {
        if (item.status != ItemStatus::done)
            shown.append(item);
    }
    return shown;
}

QHash<QString, QPointF> itemSpots(const QList<Item>& shown, const RoomKit::Room& room,
                                  const std::optional<Held>& held, const QHash<QString, QPointF>& placed)
{
    // Only the shapes matter for finding free floor, so the palette is transparent.
    const QList<WorldPainter::Furniture> furniture =
        WorldPainter::furniture(room, WorldPainter::palette(Qt::transparent, Qt::transparent), {0, 0});
    const QList<QPointF> free = WorldPainter::freeSpots(furniture, {0, 0});
    QHash<QString, QPointF> spots;
    // The index counts every item, also those with a spot of their own. If the first of three
    // items has a stored spot, the second still gets free[1], so dragging one item does not shift
    // the others. With two free spots, the third and later items without a spot all share free[1].
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Item& item = shown[i];
        QPointF at;
        if (held && held->id == item.id)
            at = held->spot;
        else if (placed.contains(item.id))
            at = placed.value(item.id);
        else if (item.spot)
            at = {item.spot->x, item.spot->y};
        else if (i < free.size())
            at = free[i];
        else if (!free.isEmpty())
            at = free.back();
        else
            at = WorldPainter::fallbackSpot(i);
        spots.insert(item.id, at);
    }
    return spots;
}

QPointF viewPoint(QPointF cell, qint64 turn, double scale)
{
    const QPointF p = room_rules::painterFor(turn).project(cell.x(), cell.y(), 0);
    // The picture's top left corner becomes the view's origin: at scale 2 a projected (0, 0) lands
    // at (272, 252).
    return {scale * (p.x() - roomRect.left()), scale * (p.y() - roomRect.top())};
}

QPointF roomPoint(QPointF view, qint64 turn, double scale)
{
    // A view without a size has scale 0; the floor's centre stands in for a division by zero.
    if (scale <= 0)
        return pivot;
    // Undoes the projection x = 14(a - b), y = 8(a + b) for a cell (a, b). At scale 1 the view
    // point (136, 198) gives u = 0 and v = 9, hence the cell (4.5, 4.5). The 14 and 8 must match
    // WorldPainter::project.
    const double u = (view.x() / scale + roomRect.left()) / 14;
    const double v = (view.y() / scale + roomRect.top()) / 8;
    // The turn is undone last, because the projection applies it first.
    return WorldMap::rotate(QPointF((u + v) / 2, (v - u) / 2), pivot, -turn);
}

QPointF clampCell(QPointF cell)
{
    return {std::clamp(cell.x(), 0.5, 8.5), std::clamp(cell.y(), 0.5, 8.5)};
}

QPointF rounded(QPointF cell)
{
    return {std::round(cell.x() * 100) / 100, std::round(cell.y() * 100) / 100};
}

bool canManage(const Space& space, const std::optional<AuthUser>& user, const std::optional<FamilyCircle>& circle)
{
    // Tested first, so a personal space needs neither a loaded user nor a circle.
    if (space.owner.kind == QLatin1String("user"))
        return true;
    if (!user || !circle)
        return false;
    for (const FamilyCircleMember& member : circle->members) {
        // The first entry with the user's id decides, and a user who is not in the circle is
        // refused.
        if (member.userId == user->id)
            return member.role == CircleRole::owner || member.role == CircleRole::admin;
    }
    return false;
}

// Fits the room to the width, and while editing also to the height left between the inset and the
// editor. A view 272 wide and 729 high, outside the world with an editor of 300, leaves 429: the
// scale is 1 and the top 71.5, which centres the room. At 544 wide the height limits the scale to
// 429 / 286 = 1.5 and the top is 0.
Placement placement(QSizeF size, bool inWorld, double navigationInset, double roomTop, bool editing,
                    double editorHeight)
{
    Placement out;
    out.scale = size.width() / roomRect.width();
    const double inset = inWorld ? navigationInset + 64 : 0;
    // Held at zero when the inset and the editor take up the whole height; the scale while editing
    // is then 0, a value roomPoint accepts.
    const double free = std::max(0.0, size.height() - inset - editorHeight);
    if (editing) {
        out.scale = std::min(out.scale, free / roomRect.height());
        out.top = inset + std::max(0.0, (free - roomRect.height() * out.scale) / 2);
    } else {
        out.top = inWorld ? roomTop : 0;
    }
    return out;
}

QList<RoomDweller> dwellers(const People& in)
{
    QList<RoomDweller> list;
    RoomDweller me;
    // The user's entry is added even with nobody signed in, so the list is never empty. This id
    // also keeps the user from being listed again among the members.
    me.id = in.user ? in.user->id : QStringLiteral("me");
    me.name = in.user && in.user->name ? *in.user->name : L10n::Spaces::onlyMe();
    me.avatar = in.user && in.user->avatar ? *in.user->avatar : Avatar::standard();
    if (in.myPresence) {
        me.mood = in.myPresence->mood;
        me.mode = in.myPresence->mode;
    }
    me.isSelf = true;
    list.append(me);

    // An inherited scope with no circle loaded takes the other branch, so the presences stand in
    // for the members.
    if (in.circle && in.memberScope == QLatin1String("inherit")) {
        for (const FamilyCircleMember& m : in.circle->members) {
            if (m.userId == me.id || !m.isActive())
                continue;
            RoomDweller d = room_rules::member(m.userId, m.name ? m.name : m.alias, m.avatar, in);
            // A member without a presence keeps the default mood and mode but is still listed.
            const auto presence = std::find_if(in.people.begin(), in.people.end(),
                                               [&](const MemberPresence& p) { return p.userId == m.userId; });
            if (presence != in.people.end()) {
                d.mood = presence->mood;
                d.mode = presence->mode;
            }
            list.append(d);
        }
    } else {
        for (const MemberPresence& p : in.people) {
            if (p.userId == me.id)
                continue;
            RoomDweller d = room_rules::member(p.userId, p.name, p.avatar, in);
            d.mood = p.mood;
            d.mode = p.mode;
            list.append(d);
        }
    }

    for (const Person& person : in.persons) {
        // Someone with an account is left to the member lists above, since a second entry here
        // could show them twice.
        if (person.hasAccount())
            continue;
        RoomDweller d;
        d.id = person.id;
        d.name = person.name;
        // Decides which of pet and avatar is filled; the other keeps its default.
        d.isPet = person.kind == PersonKind::pet;
        if (d.isPet)
            d.pet = person.pet.value_or(Pet::standard());
        else
            d.avatar = person.avatar.value_or(Avatar::standard());
        d.mood = person.mood;
        d.mode = person.mode;
        list.append(d);
    }
    return list;
}

QStringList ids(const QList<RoomDweller>& dwellers)
{
    QStringList out;
    for (const RoomDweller& d : dwellers)
        out.append(d.id);
    return out;
}

QString strollingKey(const QList<RoomDweller>& dwellers, bool editing, bool reduceMotion)
{
    auto word = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // Two dwellers a and b in edit mode with full motion give "a,b|true|false", so a change of
    // order alone also makes a new key.
    return ids(dwellers).join(QLatin1Char(',')) + QLatin1Char('|') + word(editing) + QLatin1Char('|') + word(reduceMotion);
}

QStringList badges(const std::optional<PresenceMode>& mode, const std::optional<Mood>& mood)
{
    static const QMap<PresenceMode, QString> modes{
        {PresenceMode::work, QStringLiteral("💻")},     {PresenceMode::gym, QStringLiteral("🏋️")},
        {PresenceMode::sleep, QStringLiteral("😴")},    {PresenceMode::commute, QStringLiteral("🚗")},
        {PresenceMode::cooking, QStringLiteral("🍳")},  {PresenceMode::cleaning, QStringLiteral("🧹")},
        {PresenceMode::study, QStringLiteral("📚")},    {PresenceMode::rest, QStringLiteral("☕")},
    };
    static const QMap<Mood, QString> moods{
        {Mood::good, QStringLiteral("😊")}, {Mood::ok, QStringLiteral("🙂")},  {Mood::tired, QStringLiteral("😮‍💨")},
        {Mood::low, QStringLiteral("😔")},  {Mood::dnd, QStringLiteral("🌙")},
    };
    QStringList out;
    // A mode or mood missing from its table adds nothing, so the result holds zero to two badges.
    if (mode && modes.contains(*mode))
        out.append(modes.value(*mode));
    if (mood && moods.contains(*mood))
        out.append(moods.value(*mood));
    return out;
}

QString spaceTrimmed(const QString& text)
{
    // Borrows whatever trimming DictateField::merged does, so a change there reaches this result
    // too.
    return DictateField::merged(text, QString());
}

QString submitted(const QString& draft)
{
    // Line breaks inside the text stay, and a draft of nothing but whitespace comes out empty.
    return draft.trimmed();
}

} // namespace RoomRules
