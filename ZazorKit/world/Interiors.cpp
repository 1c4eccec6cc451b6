#include "ZazorKit/world/Interiors.h"

#include <QtCore/QSet>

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
    const QList<qsizetype>& pool = preferred.isEmpty() ? candidates : preferred;
    std::optional<qsizetype> best;
    for (qsizetype index : pool) {
        const Spot& spot = spots.at(index);
        if (!best || spot.w * spot.h < spots.at(*best).w * spots.at(*best).h)
            best = index;
    }
    return best;
}

PlacedPiece placed(const QString& id, const QString& kind, const Spot& spot, const Interiors::Piece& piece)
{
    // Integer division truncates toward zero, as the placement rule asks.
    return {id, kind, spot.room, spot.id, spot.x - piece.w / 2, spot.y - piece.h + 1, piece.w, piece.h};
}

}  // namespace interiors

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
    for (const Request& request : requests) {
        const auto piece = pieces.constFind(request.kind);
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
        if (!chosen)
            chosen = interiors::choose(spots, candidates(false), plan->defaults);
        if (!chosen)
            continue;
        taken.insert(spots.at(*chosen).id);
        result.append(interiors::placed(request.id, request.kind, spots.at(*chosen), *piece));
    }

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
    for (bool flat : {true, false}) {
        for (const PlacedPiece& piece : result) {
            if (pieces.value(piece.kind).flat == flat)
                ordered.append(piece);
        }
    }
    return ordered;
}
