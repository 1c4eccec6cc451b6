/*
 * Works out which piece kinds a house can be offered, where a new piece would go and which one can
 * be taken away, then saves the edited list through the client. The answers are computed on each
 * call from the pieces, the chosen kind and room, the configuration and the atlas; the setters
 * announce changes to the first four with changed(). Both place() and remove() go through save()
 * to run(), and saving_ holds back a second edit until the first has ended. A save leaves pieces_
 * as it was: a new list comes in through setPieces().
 */
#include "DozudOru/world/interior/FurnishModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/world/interior/InteriorScenes.h"
#include "DozudOru/world/interior/WorldConfigLoad.h"
#include "ZazorKit/scene/InteriorFurnish.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QUuid>

#include <algorithm>

using Components::Schemas::WorldCatalogKind;

FurnishModel::FurnishModel(AppData& data, Space space, QString house, QList<SpaceRoom::Piece> pieces,
                           std::function<void(const Space&)> onSaved, std::optional<QString> room,
                           const WorldAtlas* atlas, QObject* parent)
    : QObject(parent),
      data_(data),
      space_(std::move(space)),
      house_(std::move(house)),
      pieces_(std::move(pieces)),
      onSaved_(std::move(onSaved)),
      room_(std::move(room)),
      atlas_(atlas)
{
}

// The flag is shared with the running coroutines, which hold their own copy, so they can still
// read it once the model is gone.
FurnishModel::~FurnishModel()
{
    *alive_ = false;
}

void FurnishModel::setPieces(const QList<SpaceRoom::Piece>& pieces)
{
    pieces_ = pieces;
    Q_EMIT changed();
}

// No room means the whole house: the queries then skip their room filter.
void FurnishModel::setRoom(const std::optional<QString>& room)
{
    room_ = room;
    Q_EMIT changed();
}

void FurnishModel::setKind(const QString& kind)
{
    kind_ = kind;
    Q_EMIT changed();
}

void FurnishModel::setConfig(const std::optional<Components::Schemas::WorldConfig>& config)
{
    config_ = config;
    Q_EMIT changed();
}

QList<PlacedPiece> FurnishModel::placedPieces() const
{
    if (!atlas_)
        return {};
    return atlas_->interiors.assign(house_, InteriorScenes::requests(pieces_));
}

QStringList FurnishModel::roomIds() const
{
    QStringList ids;
    if (!atlas_)
        return ids;
    if (const Interiors::Layout* layout = atlas_->interiors.layout(house_)) {
        for (const Interiors::Room& room : layout->rooms)
            ids.append(room.id);
    }
    return ids;
}

// The disabled list is read first, so a kind that is both disabled and priced at 5 counts as
// disabled. Without a configuration, without a catalogue entry or with a price below 1, the
// default offer is returned.
FurnishModel::Offer FurnishModel::offer(const QString& kind) const
{
    if (!config_)
        return {};
    for (const auto& entry : config_->disabled) {
        if (entry.kind == WorldCatalogKind::piece && entry.id == kind)
            return {Offer::Kind::disabled, 0};
    }
    for (const auto& entry : config_->catalog) {
        if (entry.kind == WorldCatalogKind::piece && entry.id == kind)
            return entry.price >= 1 ? Offer{Offer::Kind::priced, entry.price} : Offer{};
    }
    return {};
}

std::optional<QString> FurnishModel::placeRoom() const
{
    if (!kind_ || !atlas_)
        return std::nullopt;
    const QStringList rooms = atlas_->interiors.rooms(*kind_, house_);
    // A chosen room is binding: if the kind cannot go there, the answer is none, not some other
    // room.
    if (room_)
        return rooms.contains(*room_) ? room_ : std::nullopt;
    // With no room chosen, the kind's own room wins if this house allows it, else the first
    // allowed one. With rooms hall and kitchen and an own room of attic, the result is hall.
    const auto own = atlas_->interiors.pieces.constFind(*kind_);
    if (own != atlas_->interiors.pieces.cend() && rooms.contains(own->room))
        return own->room;
    if (rooms.isEmpty())
        return std::nullopt;
    return rooms.first();
}

QStringList FurnishModel::offeredKinds() const
{
    QStringList kinds;
    if (!atlas_)
        return kinds;
    const QList<PlacedPiece> placed = placedPieces();
    const Interiors::Layout* layout = atlas_->interiors.layout(house_);
    const std::optional<QStringList> allow = layout ? layout->allow : std::nullopt;
    QStringList all = atlas_->interiors.pieces.keys();
    // Code point order, as the keys compare as texts.
    std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    for (const QString& kind : all) {
        if (offer(kind).kind == Offer::Kind::disabled)
            continue;
        if (allow && !allow->contains(kind))
            continue;
        if (!atlas_->sprites.contains(QStringLiteral("piece/") + kind))
            continue;
        const QStringList rooms = atlas_->interiors.rooms(kind, house_);
        if (!rooms.isEmpty() && (!room_ || rooms.contains(*room_))) {
            kinds.append(kind);
            continue;
        }
        // A kind that no longer fits any room, or not the chosen one, stays listed while a piece
        // of it stands there, so it can still be selected for remove(). The filters above apply to
        // it all the same.
        const bool standing = std::any_of(placed.cbegin(), placed.cend(), [&](const PlacedPiece& piece) {
            return piece.kind == kind && (!room_ || piece.room == *room_);
        });
        if (standing)
            kinds.append(kind);
    }
    return kinds;
}

bool FurnishModel::isPlaced(const QString& kind) const
{
    const QList<PlacedPiece> placed = placedPieces();
    return std::any_of(placed.cbegin(), placed.cend(), [&](const PlacedPiece& piece) {
        return piece.kind == kind && (!room_ || piece.room == *room_);
    });
}

// Searches from the end, so the piece latest in the list goes first. With chair a, lamp b and
// chair c, the kind chair gives c; if a room is chosen and only a stands in it, a. Without a
// chosen room, even a piece that got no place in the layout can be returned.
std::optional<SpaceRoom::Piece> FurnishModel::removable() const
{
    if (!kind_)
        return std::nullopt;
    const QList<PlacedPiece> placed = placedPieces();
    for (auto piece = pieces_.crbegin(); piece != pieces_.crend(); ++piece) {
        if (piece->kind != *kind_)
            continue;
        if (!room_)
            return *piece;
        const auto standing = std::find_if(placed.cbegin(), placed.cend(),
                                           [&](const PlacedPiece& each) { return each.id == piece->id; });
        if (standing != placed.cend() && standing->room == *room_)
            return *piece;
    }
    return std::nullopt;
}

QString FurnishModel::newPieceId()
{
    // The first eight characters are the UUID's first group, so the id has no further dash, as in
    // p-1f3a9c2e.
    return QStringLiteral("p-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
}

void FurnishModel::place()
{
    const std::optional<QString> target = placeRoom();
    if (!atlas_ || !target || !kind_ || saving_ || offer(*kind_).kind == Offer::Kind::priced)
        return;
    const std::optional<QList<SpaceRoom::Piece>> added =
        InteriorFurnish::add(atlas_->interiors, house_, pieces_, *kind_, *target, newPieceId());
    // No result means there was no spot for the piece: the user gets a message and no save starts.
    if (!added) {
        message_ = L10n::Islands::Furnish::full();
        Q_EMIT changed();
        return;
    }
    save(*added);
}

void FurnishModel::remove()
{
    const std::optional<SpaceRoom::Piece> piece = removable();
    if (!piece || saving_)
        return;
    save(InteriorFurnish::remove(pieces_, piece->id));
}

void FurnishModel::save(QList<SpaceRoom::Piece> pieces)
{
    // Set before the coroutine starts, so that listeners to changed() already see the save under
    // way and place() and remove() turn back.
    saving_ = true;
    message_.reset();
    Q_EMIT changed();
    // The task is dropped on purpose: a QCoro coroutine starts at once and runs on without it.
    run(std::move(pieces));
}

QCoro::Task<> FurnishModel::run(QList<SpaceRoom::Piece> pieces)
{
    // Copied into the coroutine before its first wait; afterwards no member may be touched until
    // this flag has been checked.
    const std::shared_ptr<bool> alive = alive_;
    const ZazorClient client = data_.client();
    SpaceRoom room;
    // The request carries a whole room, so the floor and walls are copied along with the new
    // pieces.
    if (space_.room) {
        room.floor = space_.room->floor;
        room.walls = space_.room->walls;
    }
    room.pieces = pieces;
    // The presenter hears of the save even when the sheet is gone.
    const std::function<void(const Space&)> onSaved = onSaved_;
    std::optional<Space> saved;
    // An error leaves saved empty, which leads to the failure message below and still releases
    // saving_.
    try {
        saved = co_await client.updateSpaceRoom(space_.id, room);
    } catch (...) {
    }
    if (saved && onSaved)
        onSaved(*saved);
    // Checked after the callback as well as the wait, since either may have seen the model
    // destroyed.
    if (!*alive)
        co_return;
    message_ = saved ? L10n::Islands::Furnish::saved() : L10n::Islands::Furnish::failed();
    saving_ = false;
    Q_EMIT changed();
}

QCoro::Task<> FurnishModel::loadConfig()
{
    const std::shared_ptr<bool> alive = alive_;
    std::optional<Components::Schemas::WorldConfig> loaded = co_await WorldConfigLoad::load(data_);
    // The model may have gone during the load, and setConfig() would then write to a dead object.
    if (!*alive)
        co_return;
    setConfig(loaded);
}
