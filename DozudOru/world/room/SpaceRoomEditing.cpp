/*
 * Keeps a draft room in front of the stored one and sends it to the service, one save at a time.
 * An edit works out the next room from the one shown and hands it to commit, which shows it and,
 * when asked, saves it; steps of a drag are shown without a save until the drop. A save either
 * starts a request or parks its room in waiting_, and finished handles the answer and sends the
 * parked room. Requests run as coroutines that share saves_, which tells them whether the editing
 * still exists.
 */
#include "DozudOru/world/room/SpaceRoomEditing.h"

#include "DozudOru/main/Haptics.h"
#include "DozudOru/world/room/RoomEditorRules.h"
#include "DozudOru/world/room/RoomRules.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>

#include <algorithm>
#include <utility>

namespace space_room_editing {

// Runs by itself: the editing may be gone when the answer comes. Then the
// room that waited behind this save when the editing went is sent after
// it, so the service still ends with the newest arrangement.
QCoro::Task<> send(QCoro::Task<Space> request, std::shared_ptr<SpaceRoomEditing::Saves> saves,
                   std::function<void(const std::optional<Space>&)> done)
{
    std::optional<Space> saved;
    // A std::exception from the request leaves saved empty, and finished takes an empty answer as
    // a failed save.
    try {
        saved = co_await std::move(request);
    } catch (const std::exception&) {
    }
    if (saves->alive) {
        done(saved);
        co_return;
    }
    if (std::optional<SpaceRoom> last = std::exchange(saves->orphan, std::nullopt)) {
        try {
            co_await saves->save(saves->spaceId, std::move(*last));
        } catch (const std::exception&) {
            // Nobody is left to show the failure: the stored room stays.
        }
    }
}

} // namespace space_room_editing

SpaceRoomEditing::SpaceRoomEditing(Space space, Save save, QObject* parent)
    : QObject(parent), space_(std::move(space)), save_(std::move(save))
{
}

SpaceRoomEditing::~SpaceRoomEditing()
{
    // From here on a returning request takes the orphan's path in send and no longer calls done.
    saves_->alive = false;
    // The room leaves with a newer arrangement waiting: it follows the save
    // on its way.
    if (saving_ && waiting_ && save_) {
        // Copied out because the members die with this object; the running coroutine holds its own
        // share of saves_.
        saves_->orphan = RoomKit::stored(*waiting_);
        saves_->save = save_;
        saves_->spaceId = space_.id;
    }
}

void SpaceRoomEditing::setSpace(const Space& space)
{
    space_ = space;
}

RoomKit::Room SpaceRoomEditing::room() const
{
    return draft_ ? *draft_ : RoomRules::room(space_);
}

void SpaceRoomEditing::open()
{
    if (std::exchange(editing_, true))
        return;
    Q_EMIT changed();
}

void SpaceRoomEditing::close()
{
    if (!editing_)
        return;
    editing_ = false;
    picked_.reset();
    held_.reset();
    Q_EMIT changed();
}

void SpaceRoomEditing::pick(const std::optional<QString>& id)
{
    if (picked_ == id)
        return;
    picked_ = id;
    Q_EMIT changed();
}

void SpaceRoomEditing::addPiece(RoomKit::PieceKind kind)
{
    const std::optional<RoomEditorRules::Added> added = RoomEditorRules::add(room(), kind);
    if (!added)
        return;
    // Picked before the commit, so listeners to changed already find the new piece picked.
    picked_ = added->picked;
    commit(added->room, true);
}

void SpaceRoomEditing::turnPicked(int step)
{
    if (const std::optional<RoomKit::Room> turned = RoomEditorRules::turn(room(), picked_, step))
        commit(*turned, true);
}

void SpaceRoomEditing::removePicked()
{
    const std::optional<RoomKit::Room> rest = RoomEditorRules::remove(room(), picked_);
    if (!rest)
        return;
    picked_.reset();
    commit(*rest, true);
}

void SpaceRoomEditing::setFloor(RoomKit::FloorTone floor)
{
    commit(RoomEditorRules::withFloor(room(), floor), true);
}

void SpaceRoomEditing::setWalls(RoomKit::WallTone walls)
{
    commit(RoomEditorRules::withWalls(room(), walls), true);
}

void SpaceRoomEditing::takePiece(const std::optional<QString>& id, QPointF grab)
{
    // A second press during a drag must not replace the origin and grab point the drag is measured
    // from.
    if (!editing_ || held_)
        return;
    const RoomKit::Room shown = room();
    const auto piece = std::find_if(shown.pieces.begin(), shown.pieces.end(),
                                    [&id](const RoomKit::Piece& p) { return id && p.id == *id; });
    if (piece == shown.pieces.end()) {
        pick(std::nullopt);
        return;
    }
    picked_ = piece->id;
    held_ = HeldPiece{piece->id, QPointF(piece->x, piece->y), grab};
    Haptics::tap();
    Q_EMIT changed();
}

void SpaceRoomEditing::dragPiece(QPointF pointer)
{
    if (!held_)
        return;
    if (const std::optional<RoomKit::Room> moved =
            RoomEditorRules::move(room(), held_->id, held_->origin, held_->grab, pointer))
        commit(*moved, false);
}

void SpaceRoomEditing::dropPiece()
{
    if (!held_)
        return;
    held_.reset();
    Haptics::tap();
    commit(room(), true);
}

void SpaceRoomEditing::commit(const RoomKit::Room& room, bool save)
{
    draft_ = room;
    Q_EMIT changed();
    // The parameter hides the method of the same name, hence the this->.
    if (save)
        this->save(room);
}

void SpaceRoomEditing::save(RoomKit::Room room)
{
    if (!save_)
        return;
    if (saving_) {
        // Replaces a room already parked: if B and then C are made while A is being saved, B is
        // never sent.
        waiting_ = std::move(room);
        return;
    }
    send(room);
}

void SpaceRoomEditing::send(const RoomKit::Room& room)
{
    const quint64 number = ++started_;
    saving_ = true;
    const QPointer<SpaceRoomEditing> self(this);
    QCoro::Task<Space> request = save_(space_.id, RoomKit::stored(room));
    // The guarded pointer is checked when the answer comes, as the request can outlast this
    // object.
    std::function<void(const std::optional<Space>&)> done = [self, number](const std::optional<Space>& saved) {
        if (self)
            self->finished(number, saved);
    };
    space_room_editing::send(std::move(request), saves_, std::move(done));
}

void SpaceRoomEditing::finished(quint64 number, const std::optional<Space>& saved)
{
    // Cleared first; when a parked room follows below, send sets it again.
    saving_ = false;
    if (!saved) {
        // Every change of the view goes with the draft, also those waiting.
        waiting_.reset();
        draft_.reset();
        Haptics::tap();
        Q_EMIT changed();
        return;
    }
    if (waiting_) {
        // A newer room follows at once; this answer would show the room it
        // replaces.
        send(*std::exchange(waiting_, std::nullopt));
        return;
    }
    // Numbers start at 1 and shown_ at 0, so a first answer passes.
    if (number <= shown_)
        return;
    // The draft stays after a success, so the room shown does not depend on setSpace bringing the
    // saved copy.
    shown_ = number;
    Q_EMIT changed();
    Q_EMIT spaceSaved(*saved);
}
