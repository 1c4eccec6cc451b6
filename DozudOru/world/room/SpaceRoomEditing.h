#pragma once

#include "ZazorKit/scene/RoomKit.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>

#include <QtCore/QObject>
#include <QtCore/QPointF>

#include <functional>
#include <memory>
#include <optional>

// The furnishing of one space's room: whether the editor is open, the piece
// picked and the one being dragged, and the room as changed here (the
// draft), shown in place of the stored room from the first change on.
// Every change is sent to the service as soon as it is made, one save at a
// time: changes made while a save is on its way wait, and the newest of
// them is sent when it returns, so the service always ends with the room
// shown. A failed save drops the draft (the stored room shows again) with a
// tap. A room that closes while a newer arrangement waits still sends it,
// once the save on its way returns.
class SpaceRoomEditing : public QObject {
    Q_OBJECT
public:
    // The piece the pointer holds: its corner when it was taken and the
    // floor point under the pointer then, in cells.
    struct HeldPiece {
        QString id;
        QPointF origin;
        QPointF grab;
        bool operator==(const HeldPiece&) const = default;
    };

    // Sends a room to the service and gives the space it saved. It may be
    // called after the editing has gone (a room that waited when it closed).
    using Save = std::function<QCoro::Task<Space>(QString spaceId, SpaceRoom room)>;

    // What the saves on their way share with the editing, which they may
    // outlive.
    struct Saves {
        bool alive = true;
        // The newest room, waiting when the editing went.
        std::optional<SpaceRoom> orphan;
        Save save;
        QString spaceId;
    };

    SpaceRoomEditing(Space space, Save save, QObject* parent = nullptr);
    ~SpaceRoomEditing() override;

    void setSpace(const Space& space);
    // The draft when there is one, else the stored room over the default.
    RoomKit::Room room() const;
    const std::optional<RoomKit::Room>& draft() const { return draft_; }

    bool isEditing() const { return editing_; }
    void open();
    // Leaves the editor; the draft stays shown.
    void close();
    const std::optional<QString>& picked() const { return picked_; }
    void pick(const std::optional<QString>& id);
    const std::optional<HeldPiece>& heldPiece() const { return held_; }

    void addPiece(RoomKit::PieceKind kind);
    void turnPicked(int step);
    void removePicked();
    void setFloor(RoomKit::FloorTone floor);
    void setWalls(RoomKit::WallTone walls);
    // The pointer took hold of `id` (none: it pressed beside every piece)
    // at the floor point `grab`.
    void takePiece(const std::optional<QString>& id, QPointF grab);
    // The held piece follows the pointer by whole cells; it waits at its
    // last cell while the pointer is over a place it may not stand.
    void dragPiece(QPointF pointer);
    // Lets go of the held piece and saves the room.
    void dropPiece();

    // Whether a save is on its way, and whether a newer room waits for it.
    bool saving() const { return saving_; }
    bool saveWaiting() const { return waiting_.has_value(); }

Q_SIGNALS:
    void changed();
    // The service's copy of the space after a save.
    void spaceSaved(const Space& space);

private:
    void commit(const RoomKit::Room& room, bool save);
    void save(RoomKit::Room room);
    void finished(quint64 number, const std::optional<Space>& saved);
    void send(const RoomKit::Room& room);

    Space space_;
    Save save_;
    std::optional<RoomKit::Room> draft_;
    bool editing_ = false;
    std::optional<QString> picked_;
    std::optional<HeldPiece> held_;
    bool saving_ = false;
    // The newest room changed while a save was on its way.
    std::optional<RoomKit::Room> waiting_;
    // Saves are numbered as they start; an answer no newer than the last
    // one passed on is dropped.
    quint64 started_ = 0;
    quint64 shown_ = 0;
    std::shared_ptr<Saves> saves_ = std::make_shared<Saves>();
};
