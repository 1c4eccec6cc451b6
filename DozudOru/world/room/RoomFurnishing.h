#pragma once

#include "api/records/Space.h"
#include "ZazorKit/scene/RoomKit.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

// Furnishing a space's room: whether the editor is open, the piece picked
// and the room as changed here (the draft, shown instead of the stored
// room once present). Every change goes through RoomEditorRules and is
// saved at once with `save`, each save on its own; a save that went
// through hands the returned space on through `saved`, any failure drops
// the draft, so the room falls back to the space as last received.
class RoomFurnishing : public QObject {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<Space>(QString spaceId, SpaceRoom room)>;

    explicit RoomFurnishing(Save save, QObject* parent = nullptr);

    bool isEditing() const { return editing_; }
    const std::optional<QString>& picked() const { return picked_; }
    const std::optional<RoomKit::Room>& draft() const { return draft_; }
    // The room to show for the space: the draft, else the space's own.
    RoomKit::Room room(const Space& space) const;
    // The space as it is to be shown: its room replaced by the draft.
    Space shown(const Space& space) const;

    void open();
    // Leaves furnishing; the draft stays on show.
    void close();
    void addPiece(const Space& space, RoomKit::PieceKind kind);
    void turnPicked(const Space& space, int step);
    void removePicked(const Space& space);
    void setFloor(const Space& space, RoomKit::FloorTone floor);
    void setWalls(const Space& space, RoomKit::WallTone walls);

Q_SIGNALS:
    void changed();
    void saved(const Space& space);
    // A save failed (the room's only sign of it is a tap of feedback).
    void failed();

private:
    void commit(const Space& space, const RoomKit::Room& room);
    QCoro::Task<> saveRoom(QString spaceId, SpaceRoom room);

    Save save_;
    bool editing_ = false;
    std::optional<QString> picked_;
    std::optional<RoomKit::Room> draft_;
};
