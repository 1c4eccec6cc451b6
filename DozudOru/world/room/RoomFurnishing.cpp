/*
 * Keeps the edited room as a draft laid over the space passed in, and saves each change in the
 * background. An edit reads room(space), so it builds on the draft once there is one, then hands
 * the new room to commit, which shows it before saveRoom starts.
 */
#include "DozudOru/world/room/RoomFurnishing.h"

#include "DozudOru/world/room/RoomEditorRules.h"
#include "DozudOru/world/room/RoomRules.h"

#include <QtCore/QPointer>

RoomFurnishing::RoomFurnishing(Save save, QObject* parent) : QObject(parent), save_(std::move(save)) {}

RoomKit::Room RoomFurnishing::room(const Space& space) const
{
    return draft_ ? *draft_ : RoomRules::room(space);
}

Space RoomFurnishing::shown(const Space& space) const
{
    Space shown = space;
    if (draft_)
        shown.room = RoomKit::stored(*draft_);
    return shown;
}

void RoomFurnishing::open()
{
    editing_ = true;
    Q_EMIT changed();
}

void RoomFurnishing::close()
{
    editing_ = false;
    picked_.reset();
    Q_EMIT changed();
}

void RoomFurnishing::addPiece(const Space& space, RoomKit::PieceKind kind)
{
    const std::optional<RoomEditorRules::Added> added = RoomEditorRules::add(room(space), kind);
    if (!added)
        return;
    // Set before commit, so that listeners to changed() already find the new piece picked.
    picked_ = added->picked;
    commit(space, added->room);
}

void RoomFurnishing::turnPicked(const Space& space, int step)
{
    // No result means nothing to turn: the draft stays, and neither a signal nor a save follows.
    if (const std::optional<RoomKit::Room> turned = RoomEditorRules::turn(room(space), picked_, step))
        commit(space, *turned);
}

void RoomFurnishing::removePicked(const Space& space)
{
    const std::optional<RoomKit::Room> removed = RoomEditorRules::remove(room(space), picked_);
    if (!removed)
        return;
    picked_.reset();
    commit(space, *removed);
}

void RoomFurnishing::setFloor(const Space& space, RoomKit::FloorTone floor)
{
    commit(space, RoomEditorRules::withFloor(room(space), floor));
}

void RoomFurnishing::setWalls(const Space& space, RoomKit::WallTone walls)
{
    commit(space, RoomEditorRules::withWalls(room(space), walls));
}

void RoomFurnishing::commit(const Space& space, const RoomKit::Room& room)
{
    draft_ = room;
    Q_EMIT changed();
    saveRoom(space.id, RoomKit::stored(room));
}

QCoro::Task<> RoomFurnishing::saveRoom(QString spaceId, SpaceRoom room)
{
    // The object may be destroyed while the save is awaited, so the guard is checked before any
    // member is touched again.
    const QPointer<RoomFurnishing> self(this);
    // The callable is copied into the coroutine, and the arguments come by value, so all of them
    // outlive the object.
    const Save save = save_;
    std::optional<Space> answered;
    try {
        answered = co_await save(spaceId, room);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (answered) {
        Q_EMIT saved(*answered);
        co_return;
    }
    // Cleared before the signals, so that a listener redrawing on changed() reads the space's own
    // room.
    draft_.reset();
    Q_EMIT changed();
    Q_EMIT failed();
}
