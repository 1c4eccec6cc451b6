/*
 * Decodes the house interiors from JSON and works out where furniture and people stand in a house.
 * `fromJson` descends through small readers, and the list and map helpers extend the path of a
 * decoding error on its way out. `assign` flattens a layout into spots, matches the requests to
 * them, fills the remaining default places and returns the pieces. Such a list is what
 * `residentsOf` and `hit` take as `placed`, while `rooms` runs `assign` on trial pieces. The
 * queries change nothing and reach their house through `layout`, so an unknown house gets the
 * fallback layout in each of them.
 */
#include "ZazorKit/world/Interiors.h"

#include "api/client/Json.h"

#include <QtCore/QSet>

#include <algorithm>

namespace interiors {

// A place where one piece can stand.
struct Spot {
    QString id;
    qint64 x = 0;
    qint64 y = 0;
    qint64 w = 0;
    qint64 h = 0;
    bool wall = false;
    bool flat = false;
    QString room;
};

// The order matters: rooms as listed, a room's rug place before its slots. `choose` breaks ties by
// it and `assign` fills default places in it. A rug place has no id in the data, so it is built
// from the room: room "hall" gives "rug-hall", which is also the key `defaults` needs for a rug
// there.
QList<Spot> spotsOf(const Interiors::Layout& layout, qint64 pictureWidth)
{
    QList<Spot> spots;
    for (const Interiors::Room& room : layout.rooms) {
        // A rug of any width fits a rug place.
        if (room.rug)
            spots.append({QStringLiteral("rug-") + room.id, room.rug->x, room.rug->y, pictureWidth, 2, false, true, room.id});
        for (const Interiors::Slot& slot : room.slots)
            spots.append({slot.id, slot.x, slot.y, slot.w, slot.h, slot.wall, false, room.id});
    }
    return spots;
}

// The flat and wall flags must match exactly, while the size is only an upper limit: a 10 by 8
// piece fits a 12 by 8 spot but not a 12 by 7 one. Rug places are 2 high, so a flat piece of
// height 3 fits none of them.
bool fits(const Spot& spot, const Interiors::Piece& piece)
{
    return spot.flat == piece.flat && spot.wall == piece.wall && spot.w >= piece.w && spot.h >= piece.h;
}

// Places without a default first; among them the smallest, the earliest on a tie.
std::optional<qsizetype> choose(const QList<Spot>& spots, const QList<qsizetype>& candidates,
                                const QMap<QString, QString>& defaults)
{
    QList<qsizetype> preferred;
    for (qsizetype index : candidates) {
        if (!defaults.contains(spots.at(index).id))
            preferred.append(index);
    }
    // Places that have a default are used only when nothing else is left, which keeps the default
    // furniture standing as long as possible.
    const QList<qsizetype>& pool = preferred.isEmpty() ? candidates : preferred;
    std::optional<qsizetype> best;
    for (qsizetype index : pool) {
        const Spot& spot = spots.at(index);
        if (!best || spot.w * spot.h < spots.at(*best).w * spots.at(*best).h)
            best = index;
    }
    // This is an index into `spots`, not into `candidates`, and it is empty when there were no
    // candidates.
    return best;
}

// Converts the spot's centre and bottom row into the piece's top left corner. For a spot at x 50,
// y 90 and a 7 by 10 piece, x is 50 - 3 = 47 and y is 90 - 10 + 1 = 81, so the piece covers rows
// 81 to 90 and its last row is the spot's own.
PlacedPiece placed(const QString& id, const QString& kind, const Spot& spot, const Interiors::Piece& piece)
{
    // Integer division truncates toward zero, as the placement rule asks.
    return {id, kind, spot.room, spot.id, spot.x - piece.w / 2, spot.y - piece.h + 1, piece.w, piece.h};
}

Interiors::Size sizeOf(const JsonReader& r)
{
    return {r.integer("w"), r.integer("h")};
}

Interiors::Point pointOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Point"));
    return {r.integer("x"), r.integer("y")};
}

Interiors::Fx fxOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Fx"));
    return {r.string("kind"), r.optInteger("x"), r.optInteger("y"), r.optInteger("w"), r.optInteger("h")};
}

Interiors::Slot slotOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Slot"));
    return {r.string("id"), r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"),
            r.optBoolean("wall").value_or(false)};
}

template <class T, class F> QList<T> listOf(const JsonReader& r, const char* key, F read)
{
    const QJsonArray array = r.array(key);
    QList<T> result;
    for (qsizetype i = 0; i < array.size(); ++i) {
        try {
            result.append(read(array.at(i)));
        } catch (JsonDecodingError& error) {
            // The error path is built from the inside out: the index goes in front first and the
            // key in front of that, so the key ends up before the index. Swapping the two calls
            // would reverse them.
            error.prependIndex(i);
            error.prependPath(QString::fromLatin1(key));
            throw;
        }
    }
    return result;
}

template <class T, class F> QMap<QString, T> mapOf(const JsonReader& r, const char* key, F read)
{
    const QJsonObject object = r.object(key);
    QMap<QString, T> result;
    for (auto it = object.begin(); it != object.end(); ++it) {
        try {
            result.insert(it.key(), read(it.value()));
        } catch (JsonDecodingError& error) {
            error.prependPath(it.key());
            error.prependPath(QString::fromLatin1(key));
            throw;
        }
    }
    return result;
}

Interiors::Room roomOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Room"));
    std::optional<Interiors::Point> rug;
    if (r.has("rug"))
        rug = pointOf(r.raw("rug"));
    return {r.string("id"), r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), rug,
            listOf<Interiors::Slot>(r, "slots", slotOf)};
}

Interiors::Layout layoutOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Layout"));
    Interiors::Layout layout;
    layout.ground = r.integer("ground");
    layout.door = pointOf(r.raw("door"));
    layout.vovuvado = pointOf(r.raw("vovuvado"));
    layout.rooms = listOf<Interiors::Room>(r, "rooms", roomOf);
    layout.defaults = r.map<QString>("defaults");
    layout.allow = r.optList<QString>("allow");
    layout.fx = listOf<Interiors::Fx>(r, "fx", fxOf);
    return layout;
}

Interiors::Piece pieceOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Piece"));
    Interiors::Piece piece{r.integer("w"), r.integer("h"), r.string("room"), r.optBoolean("wall").value_or(false),
                           r.optBoolean("flat").value_or(false)};
    if (r.has("fx"))
        piece.fx = fxOf(r.raw("fx"));
    return piece;
}

Interiors::ResidentRules::Rule ruleOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Rule"));
    return {r.list<QString>("rooms"), r.list<QString>("pieces"), r.string("pose")};
}

Interiors::ResidentRules residentRulesOf(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ResidentRules"));
    return {r.list<QString>("away"), mapOf<Interiors::ResidentRules::Rule>(r, "modes", ruleOf), r.string("pants")};
}

// The colours of a resident: from the avatar when there is one.
struct Looks {
    QString skin, hair, shirt;
};

// An empty skin or top colour is treated like a missing avatar and gets the same default. Style is
// tested before age, so an elder of the animal style has hair in the skin colour and not in the
// elder colour; `hairColor` counts only when none of these cases applies.
Looks looksOf(const std::optional<AvatarTraits>& avatar)
{
    const QString defaultHair = QStringLiteral("#2B211B");
    if (!avatar)
        return {QStringLiteral("#f1c9a5"), defaultHair, QStringLiteral("#B04E2A")};
    Looks looks{avatar->skin.isEmpty() ? QStringLiteral("#f1c9a5") : avatar->skin, defaultHair,
                avatar->top.isEmpty() ? QStringLiteral("#B04E2A") : avatar->top};
    if (avatar->style == AvatarStyle::animal)
        looks.hair = looks.skin;
    else if (avatar->style == AvatarStyle::bean)
        looks.hair = looks.shirt;
    else if (avatar->age == AvatarAge::elder)
        looks.hair = QStringLiteral("#C9C2BA");
    else
        looks.hair = avatar->hairColor.value_or(defaultHair);
    return looks;
}

}  // namespace interiors

Interiors Interiors::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Interiors"));
    Interiors result;
    // `size` and `residents` are single objects read without the list and map helpers, so their
    // key has to be added to the error path by hand.
    try {
        result.size = interiors::sizeOf(JsonReader(r.raw("size"), QStringLiteral("Size")));
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("size"));
        throw;
    }
    result.houses = interiors::mapOf<Layout>(r, "houses", interiors::layoutOf);
    result.pieces = interiors::mapOf<Piece>(r, "pieces", interiors::pieceOf);
    result.objects = r.map<QStringList>("objects");
    result.xmasLights = r.list<QList<qint64>>("xmasLights");
    try {
        result.residents = interiors::residentRulesOf(r.raw("residents"));
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("residents"));
        throw;
    }
    return result;
}

QList<Resident> Interiors::residentsOf(const QString& house, const QList<PlacedPiece>& placed,
                                       const QList<Person>& people) const
{
    const Layout* plan = layout(house);
    const auto fallbackRule = residents.modes.constFind(QStringLiteral("none"));
    // The code below relies on these checks: `rooms.first()` needs a room, and the "none" rule is
    // dereferenced for every person at home, even one whose mode has its own rule.
    if (!plan || plan->rooms.isEmpty() || fallbackRule == residents.modes.constEnd())
        return {};
    QHash<QString, qint64> perRoom;
    QList<Resident> result;
    for (const Person& person : people) {
        if (residents.away.contains(person.mode))
            continue;
        const ResidentRules::Rule& rule = residents.modes.value(person.mode, *fallbackRule);
        // The first room of the layout serves when none of the rule's rooms exists in this house.
        const Room* room = &plan->rooms.first();
        for (const QString& wanted : rule.rooms) {
            const auto found = std::find_if(plan->rooms.begin(), plan->rooms.end(),
                                            [&](const Room& candidate) { return candidate.id == wanted; });
            if (found != plan->rooms.end()) {
                room = &*found;
                break;
            }
        }
        const PlacedPiece* piece = nullptr;
        // The order of kinds in the rule outranks the order of `placed`: a later kind is tried
        // only when the room holds no piece of the earlier ones.
        for (const QString& kind : rule.pieces) {
            for (const PlacedPiece& candidate : placed) {
                if (candidate.kind == kind && candidate.room == room->id) {
                    piece = &candidate;
                    break;
                }
            }
            if (piece)
                break;
        }
        // Counts the people already put into this room, whichever piece they use, so the first
        // person at a second piece is still shifted sideways.
        const qint64 n = perRoom.value(room->id, 0);
        // The second person (n = 1) at a piece with x 40 and w 20 gets 40 + 10 - 2 + 6 = 54.
        // Without a piece, in a room at x 10, it is 10 + 2 + 8 = 20. The next step then keeps the
        // value inside the room.
        const qint64 x0 = piece ? piece->x + piece->w / 2 - 2 + 6 * n : room->x + 2 + 8 * n;
        // The upper bound wins when the two cross.
        const qint64 x = std::min(std::max(x0, room->x + 1), room->x + room->w - 6);
        const interiors::Looks looks = interiors::looksOf(person.avatar);
        perRoom.insert(room->id, n + 1);
        const qint64 floor = room->y + room->h - 1;
        const bool sleeping = rule.pose == QLatin1String("sleep");
        // A sleeper with a piece takes the piece's top row; anyone else has the last row of the
        // room, which is 89 for a room with y 40 and h 50.
        const qint64 y = sleeping && piece ? piece->y : floor;
        // Without a matching piece the rule's pose gives way to "stand". Sleep is the exception:
        // it is kept and takes place on the floor row.
        const QString pose = sleeping || piece ? rule.pose : QStringLiteral("stand");
        result.append({person.id, person.name, room->id, x, y, pose, n % 2 != 0 ? -1 : 1, looks.skin, looks.hair,
                       looks.shirt, residents.pants});
    }
    return result;
}

QStringList Interiors::rooms(const QString& kind, const QString& house) const
{
    const Layout* plan = layout(house);
    if (!plan)
        return {};
    const QString probe = QStringLiteral("__room_probe");
    QStringList result;
    for (const Room& room : plan->rooms) {
        // Each room is tried in a house without other requests. `assign` moves a piece elsewhere
        // when the asked room has no fitting place, so the probe counts only if it came back in
        // that very room. Its id tells it apart from the default pieces in the same result.
        const QList<PlacedPiece> placed = assign(house, {{probe, kind, room.id}});
        const bool inRoom = std::any_of(placed.begin(), placed.end(), [&](const PlacedPiece& piece) {
            return piece.id == probe && piece.room == room.id;
        });
        if (inRoom)
            result.append(room.id);
    }
    return result;
}

std::optional<Interiors::Hit> Interiors::hit(const QString& house, const QList<PlacedPiece>& placed, qint64 x,
                                             qint64 y) const
{
    // Searched from the end, so where pieces overlap the later one wins; since `assign` puts flat
    // pieces first, a chair on a rug is found before the rug.
    for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
        // Both ends are inclusive. A piece with x 10, w 5 covers columns 10 to 14 and is hit from
        // 9 to 15; with y 20, h 4 it is hit from row 18 to 24. The room test below has no margin
        // and excludes its far edges.
        if (x >= it->x - 1 && x <= it->x + it->w && y >= it->y - 2 && y <= it->y + it->h)
            return Hit{it->id, it->room};
    }
    if (const Layout* plan = layout(house)) {
        for (const Room& room : plan->rooms) {
            if (room.x <= x && x < room.x + room.w && room.y <= y && y < room.y + room.h)
                return Hit{QString(), room.id};
        }
    }
    return std::nullopt;
}

// The pointer leads into `houses`, so it must not be kept after that map changes or this object is
// gone.
const Interiors::Layout* Interiors::layout(const QString& house) const
{
    auto it = houses.constFind(house);
    if (it == houses.constEnd())
        it = houses.constFind(QStringLiteral("cottage"));
    return it == houses.constEnd() ? nullptr : &it.value();
}

QList<PlacedPiece> Interiors::assign(const QString& house, const QList<Request>& requests) const
{
    const Layout* plan = layout(house);
    if (!plan)
        return {};
    const QList<interiors::Spot> spots = interiors::spotsOf(*plan, size.w);
    QSet<QString> taken;
    QList<PlacedPiece> result;
    // Requests are served in the given order, so an earlier one takes its place away from a later
    // one.
    for (const Request& request : requests) {
        const auto piece = pieces.constFind(request.kind);
        // Without `allow` any catalogue kind may be placed, with an empty list none. The list
        // limits requests only; the default pieces further down are not tested against it.
        if (piece == pieces.constEnd() || (plan->allow && !plan->allow->contains(request.kind)))
            continue;
        const QString room = request.room.value_or(piece->room);
        const auto candidates = [&](bool inRoom) {
            QList<qsizetype> found;
            for (qsizetype i = 0; i < spots.size(); ++i) {
                const interiors::Spot& spot = spots.at(i);
                if ((!inRoom || spot.room == room) && !taken.contains(spot.id) && interiors::fits(spot, *piece))
                    found.append(i);
            }
            return found;
        };
        std::optional<qsizetype> chosen = interiors::choose(spots, candidates(true), plan->defaults);
        // Other rooms are searched only when the asked one yields nothing. A default place in the
        // asked room is therefore taken before a place without a default in another room.
        if (!chosen)
            chosen = interiors::choose(spots, candidates(false), plan->defaults);
        if (!chosen)
            continue;
        taken.insert(spots.at(*chosen).id);
        result.append(interiors::placed(request.id, request.kind, spots.at(*chosen), *piece));
    }

    // Collected once, before any default is added, so two free places with the same default kind
    // are both filled.
    QSet<QString> placedKinds;
    for (const PlacedPiece& piece : result)
        placedKinds.insert(piece.kind);
    for (const interiors::Spot& spot : spots) {
        const auto fallback = plan->defaults.constFind(spot.id);
        if (fallback == plan->defaults.constEnd() || taken.contains(spot.id) || placedKinds.contains(*fallback))
            continue;
        const auto piece = pieces.constFind(*fallback);
        if (piece == pieces.constEnd())
            continue;
        taken.insert(spot.id);
        result.append(interiors::placed(QStringLiteral("d-") + spot.id, *fallback, spot, *piece));
    }

    QList<PlacedPiece> ordered;
    // Two passes over the same list put the flat pieces first and keep the order within both
    // groups.
    for (bool flat : {true, false}) {
        for (const PlacedPiece& piece : result) {
            if (pieces.value(piece.kind).flat == flat)
                ordered.append(piece);
        }
    }
    return ordered;
}
