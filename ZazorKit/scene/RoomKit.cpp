/*
 * Builds the furniture catalogue and answers from it what floor a piece covers, which boxes draw
 * it and how large that drawing is. Lookups go through entry, which reads one constant table that
 * makeCatalogue fills on first use; size, isFlat, turned, placement and box all rest on it. A
 * second path makes rooms: defaultRoom furnishes a kind of plot, room lays stored data over that,
 * and stored turns a room back into the form room reads. Apart from the table nothing is kept
 * between calls, so the same arguments give the same result.
 */
#include "ZazorKit/scene/RoomKit.h"

#include "api/client/Json.h"
#include "api/records/SpaceRoom.h"

#include <QtCore/QHash>

#include <algorithm>

namespace room_kit {

using namespace RoomKit;
using T = Tone;

// A box standing on the floor, and one raised to `dz`.
Part floor(double dx, double dy, double w, double d, double h, Tone tone)
{
    // The braces fill Part by position, so reordering its fields would silently shift these
    // values. The empty dz reads as a bottom at height 0.
    return {dx, dy, std::nullopt, w, d, h, tone, false, std::nullopt, std::nullopt};
}

Part up(double dx, double dy, double dz, double w, double d, double h, Tone tone)
{
    return {dx, dy, dz, w, d, h, tone, false, std::nullopt, std::nullopt};
}

// Marks the part as lying flat, the flag isFlat tests, so a kind built from layers alone can lie
// under other furniture. The opacity lets stacked layers show through one another.
Part layer(Part part, double opacity)
{
    part.flat = true;
    part.opacity = opacity;
    return part;
}

// Changes the opacity and leaves flat alone, so a see-through part still makes its piece block the
// floor.
Part faded(Part part, double opacity)
{
    part.opacity = opacity;
    return part;
}

Part capped(Part part, double dx, double dy, double dz, double r, Tone tone, std::optional<double> opacity = {})
{
    part.cap = Part::Cap{dx, dy, dz, r, tone, opacity};
    return part;
}

// Four legs of the same size at the given corners.
QList<Part> legs(std::initializer_list<QPointF> corners, double side, double h)
{
    // Corners are those of least x and y, not leg centres: a leg at 1.58 with side 0.12 ends at
    // 1.7, inside a table top that ends at 1.75.
    QList<Part> parts;
    for (const QPointF& corner : corners)
        parts.append(floor(corner.x(), corner.y(), side, side, h, T::ink));
    return parts;
}

// Every PieceKind needs an entry here, because entry dereferences the lookup without a check.
// Parts are given for the unturned piece, in the order they are drawn, and raised parts repeat the
// top height of what they stand on, so changing one height means changing those above it.
QHash<PieceKind, PieceEntry> makeCatalogue()
{
    using K = PieceKind;
    QHash<PieceKind, PieceEntry> c;
    // Three nested layers of no height, each centred: 0.3 + 3.4 + 0.3 fills the width of 4. These
    // are the catalogue's only flat parts, so the rug is the one kind that blocks nothing.
    c[K::rug] = {4, 3,
                 {layer(floor(0, 0, 4, 3, 0, T::vivid), 0.4), layer(floor(0.3, 0.25, 3.4, 2.5, 0, T::accent), 0.45),
                  layer(floor(0.7, 0.6, 2.6, 1.8, 0, T::vivid), 0.5)}};
    c[K::sofa] = {2, 4,
                  QList<Part>{floor(0.35, 0.15, 1.35, 3.7, 0.45, T::vivid), up(0.42, 0.25, 0.45, 1.2, 1.6, 0.28, T::soft),
                              up(0.42, 1.95, 0.45, 1.2, 1.6, 0.28, T::soft), floor(0.05, 0.15, 0.4, 3.7, 1.55, T::vivid),
                              up(0.12, 0.3, 0.75, 0.3, 1.5, 0.55, T::soft), up(0.12, 2.1, 0.75, 0.3, 1.5, 0.55, T::soft),
                              floor(0.05, 0.15, 1.6, 0.35, 0.95, T::vivid), floor(0.05, 3.5, 1.6, 0.35, 0.95, T::vivid),
                              up(0.5, 2.6, 0.73, 0.9, 0.9, 0.1, T::accent)}
                      + legs({{0.3, 0.25}, {1.58, 0.25}, {0.3, 3.63}, {1.58, 3.63}}, 0.12, 0.15)};
    c[K::armchair] = {2, 2,
                      QList<Part>{floor(0.45, 0.35, 1.25, 1.3, 0.45, T::vivid), up(0.5, 0.4, 0.45, 1.1, 1.2, 0.28, T::soft),
                                  floor(0.1, 0.35, 0.4, 1.3, 1.5, T::vivid), up(0.17, 0.5, 0.73, 0.3, 1, 0.5, T::soft),
                                  floor(0.1, 0.1, 1.5, 0.3, 0.85, T::vivid), floor(0.1, 1.6, 1.5, 0.3, 0.85, T::vivid),
                                  up(0.6, 0.6, 0.73, 0.7, 0.7, 0.12, T::accent)}
                          + legs({{0.35, 0.3}, {1.53, 0.3}, {0.35, 1.58}, {1.53, 1.58}}, 0.12, 0.15)};
    // Heights chain: legs of 0.45 carry a top 0.16 thick, and the accent box starts at 0.61. It is
    // appended after the legs to be drawn last.
    c[K::table] = {2, 2,
                   QList<Part>{up(0.25, 0.3, 0.45, 1.5, 1.35, 0.16, T::wood), up(0.45, 0.5, 0.18, 1.1, 0.95, 0.08, T::wood)}
                       + legs({{0.3, 0.35}, {1.58, 0.35}, {0.3, 1.48}, {1.58, 1.48}}, 0.12, 0.45)
                       + QList<Part>{up(0.7, 0.7, 0.61, 0.45, 0.45, 0.22, T::accent)}};
    // The four legs stand under one end only, since the floor box from x 1.9 to 2.7 reaches the
    // top's underside at 0.75 and carries the other end.
    c[K::desk] = {3, 2,
                  QList<Part>{up(0.2, 0.3, 0.75, 2.6, 1.3, 0.14, T::wood), floor(1.9, 0.4, 0.8, 1.1, 0.75, T::soft),
                              up(1.95, 0.35, 0.2, 0.7, 0.06, 0.06, T::ink), up(1.95, 0.35, 0.5, 0.7, 0.06, 0.06, T::ink)}
                      + legs({{0.25, 0.35}, {1.03, 0.35}, {0.25, 1.43}, {1.03, 1.43}}, 0.12, 0.75)
                      + QList<Part>{up(0.7, 0.55, 0.89, 0.85, 0.65, 0.05, T::soft),
                                    up(0.7, 0.55, 0.94, 0.85, 0.08, 0.6, T::ink),
                                    up(0.45, 0.5, 0.89, 0.18, 0.18, 0.3, T::accent)}};
    c[K::chair] = {1, 1,
                   QList<Part>{up(0.18, 0.18, 0.45, 0.64, 0.64, 0.1, T::wood), up(0.18, 0.18, 0.55, 0.64, 0.12, 0.7, T::wood),
                               up(0.18, 0.32, 0.8, 0.64, 0.06, 0.12, T::wood)}
                       + legs({{0.18, 0.18}, {0.7, 0.18}, {0.18, 0.7}, {0.7, 0.7}}, 0.12, 0.45)};
    c[K::bed] = {3, 4,
                 QList<Part>{up(0.25, 0.3, 0.25, 2.5, 3.5, 0.35, T::soft), up(0.3, 0.35, 0.6, 2.4, 3.4, 0.12, T::vivid),
                             up(0.5, 0.5, 0.6, 0.9, 1, 0.22, T::accent), up(1.6, 0.5, 0.6, 0.9, 1, 0.22, T::accent),
                             up(0.3, 1.7, 0.72, 2.4, 2.05, 0.14, T::soft), floor(0.1, 0.05, 2.8, 0.3, 1.5, T::wood),
                             floor(0.1, 3.7, 2.8, 0.25, 0.7, T::wood)}
                     + legs({{0.3, 0.35}, {2.58, 0.35}, {0.3, 3.63}, {2.58, 3.63}}, 0.12, 0.25)};
    c[K::wardrobe] = {1, 3,
                      {floor(0.08, 0.08, 0.84, 2.84, 2.9, T::wood), floor(0.88, 0.15, 0.08, 1.28, 2.7, T::soft),
                       floor(0.88, 1.57, 0.08, 1.28, 2.7, T::soft), up(0.9, 1.25, 1.4, 0.1, 0.1, 0.4, T::ink),
                       up(0.9, 1.65, 1.4, 0.1, 0.1, 0.4, T::ink), up(0.05, 0.05, 2.9, 0.9, 2.9, 0.12, T::soft),
                       up(0.3, 0.6, 3.02, 0.35, 0.35, 0.3, T::accent)}};
    // Things on the boards start where a board ends: 0.82 + 0.1 gives 0.92 for the middle row and
    // 1.7 + 0.1 gives 1.8 for the one on top.
    c[K::shelf] = {1, 3,
                   {floor(0.1, 0.05, 0.14, 2.9, 1.8, T::wood), floor(0.1, 0.05, 0.72, 0.14, 1.8, T::wood),
                    floor(0.1, 2.81, 0.72, 0.14, 1.8, T::wood), up(0.1, 0.05, 0.82, 0.72, 2.9, 0.1, T::wood),
                    up(0.1, 0.05, 1.7, 0.72, 2.9, 0.1, T::wood), up(0.32, 0.3, 0.92, 0.42, 0.4, 0.42, T::vivid),
                    up(0.32, 0.85, 0.92, 0.42, 0.4, 0.56, T::accent), up(0.32, 1.4, 0.92, 0.42, 0.4, 0.7, T::ink),
                    up(0.32, 1.95, 0.92, 0.42, 0.4, 0.42, T::soft), up(0.32, 0.3, 0.15, 0.42, 0.4, 0.42, T::accent),
                    up(0.32, 0.85, 0.15, 0.42, 0.4, 0.56, T::ink), up(0.32, 1.4, 0.15, 0.42, 0.4, 0.7, T::vivid),
                    up(0.32, 1.95, 1.8, 0.36, 0.36, 0.3, T::accent)}};
    c[K::rack] = {1, 3,
                  {floor(0.1, 0.05, 0.16, 2.9, 2.3, T::soft), floor(0.1, 0.05, 0.8, 0.12, 2.3, T::soft),
                   floor(0.1, 2.83, 0.8, 0.12, 2.3, T::soft), up(0.1, 0.05, 0.75, 0.8, 2.9, 0.1, T::soft),
                   up(0.1, 0.05, 1.5, 0.8, 2.9, 0.1, T::soft), up(0.4, 0.3, 0.85, 0.42, 0.4, 0.42, T::vivid),
                   up(0.4, 0.85, 0.85, 0.42, 0.4, 0.56, T::accent), up(0.4, 1.4, 0.85, 0.42, 0.4, 0.7, T::ink),
                   up(0.4, 0.3, 1.6, 0.42, 0.4, 0.42, T::ink), up(0.4, 0.85, 1.6, 0.42, 0.4, 0.56, T::vivid),
                   up(0.4, 1.4, 1.6, 0.42, 0.4, 0.7, T::accent), up(0.4, 0.3, 0.1, 0.42, 0.4, 0.42, T::soft),
                   up(0.4, 0.85, 0.1, 0.42, 0.4, 0.56, T::accent)}};
    c[K::lamp] = {1, 1,
                  {floor(0.35, 0.35, 0.3, 0.3, 0.08, T::ink), up(0.45, 0.45, 0.08, 0.1, 0.1, 1.9, T::wood),
                   capped(up(0.3, 0.3, 1.98, 0.4, 0.4, 0.45, T::accent), 0.2, 0.2, 2.5, 9, T::accent, 0.9)}};
    c[K::plant] = {1, 1,
                   {floor(0.28, 0.28, 0.44, 0.44, 0.45, T::wood), up(0.24, 0.24, 0.45, 0.52, 0.52, 0.08, T::soft),
                    capped(up(0.22, 0.55, 0.5, 0.06, 0.06, 0.5, T::vivid), 0.03, 0.03, 1.05, 6, T::vivid, 0.85),
                    capped(up(0.72, 0.42, 0.5, 0.06, 0.06, 0.45, T::vivid), 0.03, 0.03, 1, 5.5, T::vivid, 0.85),
                    capped(up(0.46, 0.46, 0.5, 0.08, 0.08, 0.7, T::vivid), 0.04, 0.04, 1.3, 8, T::vivid)}};
    // The footprint, not the trunk, decides what is blocked: the tree takes 2 × 2 units although
    // its trunk is 0.24 wide. The crown is made of caps, whose radii are drawing points and not
    // grid units.
    c[K::tree] = {2, 2,
                  {floor(0.88, 0.88, 0.24, 0.24, 2.4, T::wood),
                   capped(up(0.55, 1.05, 2.1, 0.1, 0.1, 0.3, T::vivid), 0.05, 0.05, 2.6, 13, T::vivid, 0.9),
                   capped(up(1.35, 0.75, 2.2, 0.1, 0.1, 0.3, T::vivid), 0.05, 0.05, 2.7, 11, T::vivid, 0.9),
                   capped(up(0.92, 0.92, 2.4, 0.16, 0.16, 0.5, T::wood), 0.08, 0.08, 3.3, 18, T::vivid)}};
    // The faded panel starts at x 0.46, exactly where the dark box behind it ends (0.36 + 0.1), so
    // it lies on that box's front face.
    c[K::tv] = {1, 2,
                {floor(0.15, 0.15, 0.7, 1.7, 0.55, T::wood), up(0.2, 0.25, 0.1, 0.62, 0.7, 0.35, T::soft),
                 up(0.2, 1.05, 0.1, 0.62, 0.7, 0.35, T::soft), up(0.42, 0.85, 0.55, 0.16, 0.3, 0.1, T::ink),
                 up(0.36, 0.15, 0.65, 0.1, 1.7, 1.15, T::ink),
                 faded(up(0.46, 0.22, 0.72, 0.04, 1.56, 1, T::accent), 0.85)}};
    c[K::kitchen] = {1, 3,
                     {floor(0.1, 0.08, 0.8, 2.84, 1, T::soft), floor(0.88, 0.18, 0.06, 1.2, 0.85, T::wood),
                      floor(0.88, 1.58, 0.06, 1.2, 0.85, T::wood), up(0.05, 0.03, 1, 0.9, 2.94, 0.12, T::wood),
                      up(0.2, 0.35, 1.06, 0.55, 0.7, 0.06, T::ink), up(0.15, 0.45, 1.12, 0.08, 0.08, 0.4, T::ink),
                      up(0.3, 1.9, 1.12, 0.4, 0.4, 0.4, T::accent), up(0.25, 2.45, 1.12, 0.5, 0.35, 0.25, T::vivid)}};
    c[K::bench] = {1, 3,
                   QList<Part>{up(0.18, 0.1, 0.4, 0.64, 2.8, 0.12, T::wood), up(0.18, 0.1, 0.52, 0.14, 2.8, 0.75, T::wood),
                               up(0.18, 0.1, 0.75, 0.14, 2.8, 0.12, T::soft)}
                       + legs({{0.2, 0.2}, {0.68, 0.2}, {0.2, 2.68}, {0.68, 2.68}}, 0.12, 0.4)};
    QList<Part> bed{floor(0.05, 0.12, 3.9, 0.76, 0.16, T::ink), floor(0, 0.08, 4, 0.12, 0.3, T::wood),
                    floor(0, 0.8, 4, 0.12, 0.3, T::wood), floor(0, 0.08, 0.12, 0.84, 0.3, T::wood),
                    floor(3.88, 0.08, 0.12, 0.84, 0.3, T::wood)};
    // Five plants 0.7 apart, each stem rising from the top of the bed's fill at 0.16. The cap
    // offset of 0.05 is half the stem's width, which centres the disc on it.
    for (double x : {0.45, 1.15, 1.85, 2.55, 3.25})
        bed.append(capped(up(x, 0.42, 0.16, 0.1, 0.1, 0.22, T::vivid), 0.05, 0.05, 0.42, 3.4, T::vivid));
    c[K::gardenBed] = {4, 1, bed};
    c[K::box] = {1, 1,
                 {floor(0.12, 0.12, 0.76, 0.76, 0.7, T::ink), up(0.08, 0.08, 0.7, 0.84, 0.84, 0.08, T::soft),
                  up(0.45, 0.08, 0.78, 0.1, 0.84, 0.02, T::accent), up(0.08, 0.45, 0.78, 0.84, 0.1, 0.02, T::accent)}};
    return c;
}

// The static is built on the first call, and the language makes that initialisation run once even
// with several threads. As the table is constant and never changes afterwards, references into it
// stay valid while the program runs.
const QHash<PieceKind, PieceEntry>& catalogue()
{
    static const QHash<PieceKind, PieceEntry> table = makeCatalogue();
    return table;
}

// One line of a default room's furniture list, without an id, which roomOf supplies. Leaving out
// the turn means unturned.
struct Default {
    PieceKind kind;
    double x;
    double y;
    qint64 turn = 0;
};

// Takes the positions as given, with no check that pieces fit or keep apart, so the lists in
// defaultRoom must see to that.
Room roomOf(Style style, std::initializer_list<Default> pieces)
{
    Room room{style, {}};
    for (const Default& piece : pieces) {
        // The index is the number of pieces already added, which keeps ids unique among pieces of
        // one kind and the same on each call: the trip room gets rug-0, desk-1, box-2, box-3 and
        // plant-4. Placement relies on distinct ids to tell a piece from its neighbours.
        const QString id = toRaw(piece.kind) + QLatin1Char('-') + QString::number(room.pieces.size());
        room.pieces.append({id, piece.kind, piece.x, piece.y, piece.turn});
    }
    return room;
}

}  // namespace room_kit

namespace RoomKit {

// Reads the keys that toJson writes. The values fill Piece by position, so their order must follow
// its fields.
Piece Piece::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Piece"));
    return {r.string("id"), r.word("kind", fromRaw<PieceKind>), r.number("x"), r.number("y"), r.integer("turn")};
}

QJsonValue Piece::toJson() const
{
    return JsonWriter().set("id", id).set("kind", kind).set("x", x).set("y", y).set("turn", turn);
}

Style Style::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Style"));
    return {r.word("floor", fromRaw<FloorTone>), r.word("walls", fromRaw<WallTone>)};
}

QJsonValue Style::toJson() const
{
    return JsonWriter().set("floor", floor).set("walls", walls);
}

// The iterator is dereferenced unchecked, so a new PieceKind must get its catalogue entry together
// with its enum value.
const PieceEntry& entry(PieceKind kind)
{
    return *room_kit::catalogue().find(kind);
}

QSizeF size(PieceKind kind, qint64 turn)
{
    const PieceEntry& e = entry(kind);
    // The lowest bit gives the parity for negative turns too: both 1 and -1 make the 2 × 4 sofa
    // cover 4 × 2.
    return (turn & 1) ? QSizeF(e.d, e.w) : QSizeF(e.w, e.d);
}

// x and y stay the corner of least x and y whatever the turn, so turning a piece swings it about
// no centre. A sofa at (0, 3) covers x 0 to 2 and y 3 to 7; after one turn, x 0 to 4 and y 3 to 5.
QRectF rect(const Piece& piece)
{
    return {QPointF(piece.x, piece.y), size(piece.kind, piece.turn)};
}

// One part that is not flat is enough to make the whole kind block. A kind with no parts would
// count as flat, since all_of holds for an empty list.
bool isFlat(PieceKind kind)
{
    const QList<Part>& parts = entry(kind).parts;
    return std::all_of(parts.begin(), parts.end(), [](const Part& part) { return part.flat; });
}

// Works inside the unturned footprint, so the part must come straight from the catalogue, not
// already turned or moved. Heights and the cap's radius are the same in every direction and stay
// as they are.
Part turned(const Part& part, PieceKind kind, qint64 turn)
{
    const PieceEntry& e = entry(kind);
    Part result = part;
    // Masking with 3 is a modulo that also works below zero: a turn of 5 acts as 1, and -1 as 3.
    switch (turn & 3) {
    case 1:
        // A quarter turn sends (x, y) to (depth - y, x), so the part's far y edge becomes its near
        // x edge. The sofa's seat at (0.35, 0.15), 1.35 × 3.7 in a depth of 4, lands at x 4 - 0.15
        // - 3.7 = 0.15 and y 0.35, now 3.7 × 1.35.
        result.dx = e.d - part.dy - part.d;
        result.dy = part.dx;
        result.w = part.d;
        result.d = part.w;
        if (part.cap) {
            // The cap hangs on the box's corner, so it turns within the box's own width and depth,
            // not the footprint's. Reading from part rather than result keeps the old dx for the
            // next line.
            result.cap->dx = part.d - part.cap->dy;
            result.cap->dy = part.cap->dx;
        }
        break;
    case 2:
        // A half turn mirrors both axes and keeps width and depth: the sofa's seat moves to x 2 -
        // 0.35 - 1.35 = 0.3.
        result.dx = e.w - part.dx - part.w;
        result.dy = e.d - part.dy - part.d;
        if (part.cap) {
            result.cap->dx = part.w - part.cap->dx;
            result.cap->dy = part.d - part.cap->dy;
        }
        break;
    case 3:
        // The reverse quarter turn, (x, y) to (y, width - x), mirrors the other axis than case 1
        // does.
        result.dx = part.dy;
        result.dy = e.w - part.dx - part.w;
        result.w = part.d;
        result.d = part.w;
        if (part.cap) {
            result.cap->dx = part.cap->dy;
            result.cap->dy = part.w - part.cap->dx;
        }
        break;
    default:
        break;
    }
    return result;
}

QList<Part> placement(const Piece& piece, QPointF origin)
{
    QList<Part> placed;
    for (const Part& part : entry(piece.kind).parts) {
        // Turning comes before moving, because turned mirrors within the footprint and would
        // mirror the position as well. A bench at (1, 6) turned once has its seat go from (0.18,
        // 0.1) to (0.1, 0.18), then to (1.1, 6.18). The cap needs no shift, as it is relative to
        // its box.
        Part moved = turned(part, piece.kind, piece.turn);
        moved.dx += origin.x() + piece.x;
        moved.dy += origin.y() + piece.y;
        placed.append(moved);
    }
    return placed;
}

// Projects the corners of each part to drawing points and takes the least rectangle around them,
// caps included.
QRectF box(PieceKind kind)
{
    QList<QPointF> points;
    for (const Part& part : entry(kind).parts) {
        const double top = part.dz.value_or(0) + part.h;
        for (const QPointF& corner : {QPointF(part.dx, part.dy), QPointF(part.dx + part.w, part.dy),
                                      QPointF(part.dx, part.dy + part.d), QPointF(part.dx + part.w, part.dy + part.d)}) {
            // The lower corners are taken at height 0 even for a raised part, so the bounds also
            // take in the floor beneath it.
            points.append(WorldMap::point(corner.x(), corner.y(), 0));
            points.append(WorldMap::point(corner.x(), corner.y(), top));
        }
        if (part.cap) {
            const QPointF centre = WorldMap::point(part.dx + part.cap->dx, part.dy + part.cap->dy, part.cap->dz);
            points.append(centre);
            // The radius is already in drawing points, so it is applied after projection. Two
            // opposite corners of the disc's square are enough to set both minima and maxima.
            points.append(centre - QPointF(part.cap->r, part.cap->r));
            points.append(centre + QPointF(part.cap->r, part.cap->r));
        }
    }
    if (points.isEmpty())
        return {-4, -4, 8, 8};
    double minX = points.first().x(), maxX = minX, minY = points.first().y(), maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The 4 points are added on each side, hence 8 in the size: x from -10 to 20 gives a left edge
    // of -14 and a width of 38.
    return {minX - 4, minY - 4, maxX - minX + 8, maxY - minY + 8};
}

Room defaultRoom(WorldMap::PlotKind plot)
{
    using K = PieceKind;
    using room_kit::roomOf;
    switch (plot) {
    case WorldMap::PlotKind::home:
        // The rug lies under the table on purpose of the flat rule: it covers x 2 to 6 and y 2 to
        // 5, the table x 3 to 5 and y 3 to 5.
        return roomOf({FloorTone::wood, WallTone::plain}, {{K::rug, 2, 2}, {K::sofa, 0, 3}, {K::table, 3, 3},
                                                           {K::tv, 7, 3}, {K::kitchen, 0, 0}, {K::lamp, 7, 7}});
    case WorldMap::PlotKind::dacha:
        // The bench is the one default piece with a turn, so its 1 × 3 footprint covers x 1 to 4
        // and y 6 to 7.
        return roomOf({FloorTone::grass, WallTone::mint}, {{K::gardenBed, 1, 1}, {K::gardenBed, 1, 3},
                                                           {K::tree, 6, 1}, {K::bench, 1, 6, 1}, {K::box, 7, 7}});
    case WorldMap::PlotKind::trip:
        return roomOf({FloorTone::stone, WallTone::sky},
                      {{K::rug, 2, 3}, {K::desk, 5, 0}, {K::box, 1, 6}, {K::box, 2, 7}, {K::plant, 7, 3}});
    case WorldMap::PlotKind::project:
        return roomOf({FloorTone::cool, WallTone::sky}, {{K::desk, 5, 0}, {K::chair, 5, 2}, {K::rack, 0, 5}, {K::box, 7, 7}});
    case WorldMap::PlotKind::personal:
        return roomOf({FloorTone::warm, WallTone::rose},
                      {{K::rug, 2, 3}, {K::armchair, 0, 3}, {K::shelf, 0, 0}, {K::lamp, 7, 1}, {K::plant, 7, 6}});
    case WorldMap::PlotKind::other:
        break;
    }
    return roomOf({FloorTone::wood, WallTone::plain}, {{K::box, 1, 2}, {K::box, 3, 4}, {K::rack, 0, 5}, {K::plant, 6, 6}});
}

Room room(WorldMap::PlotKind plot, const std::optional<SpaceRoom>& stored)
{
    // Starting from the default lets each stored field override on its own, so a stored floor tone
    // alone keeps the default walls and pieces.
    Room shown = defaultRoom(plot);
    if (!stored)
        return shown;
    if (const auto floor = stored->floor ? fromRaw<FloorTone>(*stored->floor) : std::nullopt)
        shown.style.floor = *floor;
    if (const auto walls = stored->walls ? fromRaw<WallTone>(*stored->walls) : std::nullopt)
        shown.style.walls = *walls;
    if (stored->pieces) {
        // A stored list replaces the default one as a whole; without the clear the two would mix
        // and their ids could clash.
        shown.pieces.clear();
        for (const SpaceRoom::Piece& piece : *stored->pieces) {
            // A piece left out here is also missing from what stored later makes of this room.
            // Positions are taken over unchecked.
            if (const std::optional<PieceKind> kind = fromRaw<PieceKind>(piece.kind))
                shown.pieces.append({piece.id, *kind, piece.x, piece.y, piece.turn});
        }
    }
    return shown;
}

// Sets both tones and the list at all times, so room reads back exactly this room over any
// default, and a room emptied of furniture stays empty.
SpaceRoom stored(const Room& room)
{
    QList<SpaceRoom::Piece> pieces;
    for (const Piece& piece : room.pieces)
        pieces.append({piece.id, toRaw(piece.kind), piece.x, piece.y, piece.turn, std::nullopt});
    return {toRaw(room.style.floor), toRaw(room.style.walls), pieces};
}

}  // namespace RoomKit
