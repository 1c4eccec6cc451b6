#pragma once

#include "DozudOru/world/room/RoomRules.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class AppData;
class Session;
class SpaceRoomEditing;
class ZazorClient;

// The state of one space's room: the people in it (presence, circle,
// persons, live positions), where each dweller stands and who is walking,
// what the pointer or the keyboard holds, the items dropped and not yet
// saved, and the composer's text. While the room is on screen it runs its
// keyed tasks: the presence load, the spreading of newcomers, the
// strolling, the live positions and the heartbeat that reports the user's
// own place (and leaves the room when it stops).
class SpaceWorldModel : public QObject {
    Q_OBJECT
public:
    SpaceWorldModel(Space space, QList<Item> items, AppData& data, Session* session = nullptr,
                    QObject* parent = nullptr);
    ~SpaceWorldModel() override;

    // ---- Inputs ----
    const Space& space() const { return space_; }
    void setSpace(const Space& space);
    const QList<Item>& items() const { return items_; }
    void setItems(const QList<Item>& items);
    bool isCalm() const { return isCalm_; }
    void setCalm(bool calm);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    AppData& data() const { return data_; }

    // ---- What the room shows ----
    std::optional<AuthUser> user() const;
    // The room as furnished here (see SpaceRoomEditing), else the stored one.
    RoomKit::Room room() const;
    SpaceRoomEditing& editing() const { return *editing_; }
    bool isEditing() const;
    qint64 turn() const { return RoomRules::turn(space_); }
    QList<Item> shownItems() const { return RoomRules::roomItems(items_); }
    QHash<QString, QPointF> itemSpots() const;
    QList<RoomDweller> dwellers() const;
    // The held spot, the dweller's spot, or the room's centre.
    QPointF dwellerSpot(const QString& id) const;
    bool canManage() const;
    bool showsEmptyNote() const { return shownItems().isEmpty(); }

    const QHash<QString, QPointF>& spots() const { return spots_; }
    const std::optional<QString>& strolling() const { return strolling_; }
    const QHash<QString, QPointF>& livePositions() const { return livePositions_; }
    const std::optional<RoomRules::Held>& heldItem() const { return heldItem_; }
    const std::optional<RoomRules::Held>& heldDweller() const { return heldDweller_; }
    const QHash<QString, QPointF>& placed() const { return placed_; }
    const QList<MemberPresence>& people() const { return people_; }
    const std::optional<FamilyCircle>& circle() const { return circle_; }
    const QList<Person>& persons() const { return persons_; }
    const std::optional<PresenceState>& myPresence() const { return myPresence_; }
    void setMyPresence(const std::optional<PresenceState>& presence);

    // ---- On screen ----
    void appear();
    void disappear();
    bool isShown() const { return shown_; }

    // ---- Dragging (cell points; each is held to the floor) ----
    void dragItem(const QString& id, QPointF cell);
    void dropItem();
    void dragDweller(const QString& id, QPointF cell);
    void dropDweller();
    // Puts back what is held without dropping it.
    void cancelHold();

    // ---- Composer ----
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool voiceActive() const { return voiceActive_; }
    void setVoiceActive(bool active);
    void appendDictation(const QString& text);
    // Hands the trimmed text over (nothing while dictating or when blank).
    void finishDraft();

    // A tap on a dweller: the user's own status, a person or a member.
    void openDweller(const RoomDweller& dweller);
    const std::optional<MemberPresence>& openedMember() const { return openedMember_; }
    const std::optional<Person>& openedPerson() const { return openedPerson_; }
    bool showsStatus() const { return showsStatus_; }
    void closeSheets();

    // Reloads presence, circle and persons now.
    QCoro::Task<> loadPresence();

Q_SIGNALS:
    void changed();
    void openItemRequested(const Item& item);
    void addRequested(const QString& text);
    void draftSubmitted();

private:
    ZazorClient client() const;
    void emitChanged() { Q_EMIT changed(); }
    // Restarts each task whose key differs from the one it runs under.
    void refreshTasks();
    void restart(const QString& task, const QString& key, KeyedTasks::Body body);
    QList<RoomKit::Piece> pieces() const { return room().pieces; }

    QCoro::Task<> assignSpots(TaskGuard guard);
    QCoro::Task<> strollLoop(TaskGuard guard);
    QCoro::Task<> refreshLivePositions(TaskGuard guard);
    QCoro::Task<> roomHeartbeat(TaskGuard guard);
    void saveItemSpot(const Item& item, QPointF cell);
    void reportOwnSpot(QPointF spot);
    void leaveRoom();

    Space space_;
    QList<Item> items_;
    AppData& data_;
    QPointer<Session> session_;
    bool isCalm_ = false;
    bool reduceMotion_ = false;
    bool shown_ = false;

    QList<MemberPresence> people_;
    std::optional<FamilyCircle> circle_;
    QList<Person> persons_;
    std::optional<PresenceState> myPresence_;
    QHash<QString, QPointF> spots_;
    qint64 seed_ = 1;
    std::optional<QString> strolling_;
    QHash<QString, QPointF> livePositions_;
    std::optional<RoomRules::Held> heldItem_;
    std::optional<RoomRules::Held> heldDweller_;
    QHash<QString, QPointF> placed_;
    QString draft_;
    bool voiceActive_ = false;
    std::optional<MemberPresence> openedMember_;
    std::optional<Person> openedPerson_;
    bool showsStatus_ = false;
    bool reportedOwnSpot_ = false;
    // Each save of a spot runs under a key of its own.
    quint64 saves_ = 0;
    // The space the heartbeat stands in, to leave it when it stops.
    std::optional<QString> standingIn_;

    SpaceRoomEditing* editing_;
    KeyedTasks tasks_;
    QHash<QString, QString> keys_;
};
