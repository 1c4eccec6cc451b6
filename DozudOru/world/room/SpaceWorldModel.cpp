/*
 * Keeps the live state of one space's room: who is in it, where they and the items stand, what is
 * held and which sheet is open. Setters, drags and answers from the client change that state and
 * then call emitChanged(), so a view has to read it again through the getters. Background work
 * runs as keyed tasks between appear() and disappear(); refreshTasks() compares each task's key
 * with the last one and restarts those whose key differs. The coroutines share spots_,
 * livePositions_ and strolling_ with the drag methods, so after a wait they check their guard or a
 * QPointer before they touch members. A spot is looked up in a fixed order: the held position
 * first, then the stored one.
 */
#include "DozudOru/world/room/SpaceWorldModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/world/room/SpaceRoomEditing.h"
#include "ZazorKit/session/Session.h"
#include "api/records/RoomPosition.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>

#include <chrono>
#include <stdexcept>

namespace space_world_model {

using std::chrono::milliseconds;

constexpr milliseconds firstStroll{2500};
// How long the stroll loop waits when nobody can walk, before it looks again.
constexpr milliseconds idlePause{2000};
constexpr milliseconds heartbeat{30000};
// Live positions this close (in cells, summed over both axes) are the same.
constexpr double sameSpot = 0.05;

// Fractions of a millisecond are cut off, not rounded: 1.2345 s gives 1234 ms.
milliseconds seconds(double s)
{
    return milliseconds(qint64(s * 1000));
}

// Each name is both the task's name in tasks_ and the entry in keys_ that holds the key it was
// last started with.
const QString presenceTask = QStringLiteral("presence");
const QString spreadTask = QStringLiteral("spread");
const QString strollTask = QStringLiteral("stroll");
const QString positionsTask = QStringLiteral("positions");
const QString heartbeatTask = QStringLiteral("heartbeat");

// Sent by themselves: nothing waits for their answers, and a failure is
// dropped.
QCoro::Task<> stand(ZazorClient client, QString spaceId, QPointF spot)
{
    try {
        co_await client.standInRoom(spaceId, spot.x(), spot.y());
    } catch (const std::exception&) {
    }
}

QCoro::Task<> leave(ZazorClient client, QString spaceId)
{
    try {
        co_await client.leaveRoom(spaceId);
    } catch (const std::exception&) {
    }
}

// The client goes into the request's frame: it outlives whoever asked.
// The room's save may come after the model has gone (the newest
// arrangement of a room just left): it reaches the client through guards.
QCoro::Task<Space> updateRoom(QPointer<Session> session, QPointer<AppData> data, QString spaceId, SpaceRoom room)
{
    // Either object is enough to reach a client, so the save fails only when both are gone. The
    // throw happens inside the coroutine and reaches whoever awaits the task.
    if (!session && !data)
        throw std::runtime_error("the account is closed");
    const ZazorClient client = session ? session->client() : data->client();
    co_return co_await client.updateSpaceRoom(std::move(spaceId), std::move(room));
}

// Turns a failed request into an empty result, so that a caller awaiting several requests can go
// on with the others.
template <typename T>
QCoro::Task<std::optional<T>> attempt(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

} // namespace space_world_model

// The room's editing gets space_, not the parameter, which has been moved from by then. The upper
// bound of bounded() is excluded, so the seed lies between 1 and 1000000; it stays the same for
// the model's life, and the spreading of dwellers starts from it every time.
SpaceWorldModel::SpaceWorldModel(Space space, QList<Item> items, AppData& data, Session* session, QObject* parent)
    : QObject(parent), space_(std::move(space)), items_(std::move(items)), data_(data), session_(session),
      seed_(QRandomGenerator::system()->bounded(1, 1000001)),
      editing_(new SpaceRoomEditing(
          space_,
          [session = QPointer<Session>(session), data = QPointer<AppData>(&data)](QString spaceId, SpaceRoom room) {
              return space_world_model::updateRoom(session, data, std::move(spaceId), std::move(room));
          },
          this)),
      tasks_(this)
{
    connect(editing_, &SpaceRoomEditing::changed, this, [this] {
        emitChanged();
        refreshTasks();
    });
    // These signals may come more often than anything relevant changes: refreshTasks() leaves a
    // task alone while its key is the same.
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::presence || which == AppData::Revision::circles)
            refreshTasks();
    });
    connect(&data_, &AppData::roomRevisionChanged, this, [this](const QString& spaceId) {
        if (spaceId == space_.id)
            refreshTasks();
    });
}

// After disappear() the room has already been left, so only a model destroyed while shown still
// has to say so.
SpaceWorldModel::~SpaceWorldModel()
{
    if (shown_)
        leaveRoom();
}

ZazorClient SpaceWorldModel::client() const
{
    return session_ ? session_->client() : data_.client();
}

std::optional<AuthUser> SpaceWorldModel::user() const
{
    return session_ ? session_->user() : std::nullopt;
}

// The editing gets the new space before changed is emitted, because listeners that read room() are
// answered by it.
void SpaceWorldModel::setSpace(const Space& space)
{
    if (space == space_)
        return;
    space_ = space;
    editing_->setSpace(space);
    emitChanged();
    refreshTasks();
}

RoomKit::Room SpaceWorldModel::room() const
{
    return editing_->room();
}

bool SpaceWorldModel::isEditing() const
{
    return editing_->isEditing();
}

void SpaceWorldModel::setItems(const QList<Item>& items)
{
    if (items == items_)
        return;
    items_ = items;
    emitChanged();
}

void SpaceWorldModel::setCalm(bool calm)
{
    if (std::exchange(isCalm_, calm) != calm)
        emitChanged();
}

void SpaceWorldModel::setReduceMotion(bool reduce)
{
    if (std::exchange(reduceMotion_, reduce) == reduce)
        return;
    emitChanged();
    refreshTasks();
}

void SpaceWorldModel::setMyPresence(const std::optional<PresenceState>& presence)
{
    myPresence_ = presence;
    emitChanged();
}

// The held item and the dropped ones whose save is still under way go in beside the items' own
// spots, so a drag shows before the server knows of it.
QHash<QString, QPointF> SpaceWorldModel::itemSpots() const
{
    return RoomRules::itemSpots(shownItems(), room(), heldItem_, placed_);
}

QList<RoomDweller> SpaceWorldModel::dwellers() const
{
    return RoomRules::dwellers(
        {user(), myPresence_, circle_, space_.memberScope, people_, persons_, livePositions_});
}

// A held dweller is where the finger has it, even though spots_ still has the place it was taken
// from. One without a spot yet stands at the pivot.
QPointF SpaceWorldModel::dwellerSpot(const QString& id) const
{
    if (heldDweller_ && heldDweller_->id == id)
        return heldDweller_->spot;
    return spots_.value(id, RoomRules::pivot);
}

bool SpaceWorldModel::canManage() const
{
    return RoomRules::canManage(space_, user(), circle_);
}

// ---- Tasks --------------------------------------------------------------------------------

void SpaceWorldModel::appear()
{
    if (shown_)
        return;
    shown_ = true;
    refreshTasks();
}

// shown_ goes first, so a refreshTasks() set off by the signal below does nothing. The keys are
// cleared because the tasks are cancelled: with the old keys left in place, the next appear()
// would take them for running and start none.
void SpaceWorldModel::disappear()
{
    if (!shown_)
        return;
    shown_ = false;
    tasks_.cancelAll();
    keys_.clear();
    strolling_.reset();
    leaveRoom();
    emitChanged();
}

// The test with contains() matters for an empty key. With no dwellers the spread key is "", and
// value() also gives an empty string for a task that was never started, so comparing values alone
// would skip its first start. The key is stored before the start, so a refreshTasks() called from
// within the body does not start the task again.
void SpaceWorldModel::restart(const QString& task, const QString& key, KeyedTasks::Body body)
{
    if (keys_.contains(task) && keys_.value(task) == key)
        return;
    keys_.insert(task, key);
    tasks_.start(task, std::move(body));
}

void SpaceWorldModel::refreshTasks()
{
    using namespace space_world_model;
    if (!shown_)
        return;
    // A step of either revision changes the sum: 3 + 4 gives the key 7, and after the next change
    // of the circles 3 + 5 gives 8.
    const qint64 presenceKey =
        data_.revision(AppData::Revision::presence) + data_.revision(AppData::Revision::circles);
    restart(presenceTask, QString::number(presenceKey), [this](TaskGuard guard) -> QCoro::Task<> {
        co_await loadPresence();
        Q_UNUSED(guard);
    });
    const QList<RoomDweller> list = dwellers();
    // The key is the list of ids, so spots are dealt out again when somebody comes or goes, but
    // not when only a name or a state changes.
    restart(spreadTask, RoomRules::ids(list).join(QLatin1Char(',')),
            [this](TaskGuard guard) { return assignSpots(guard); });
    // This must be compared before restart() below, which overwrites the stored key.
    const QString strollKey = RoomRules::strollingKey(list, isEditing(), reduceMotion_);
    if (keys_.value(strollTask) != strollKey && strolling_) {
        // A walk cut short ends with nobody walking, at once: the old loop
        // cannot be woken from its wait.
        strolling_.reset();
        emitChanged();
    }
    restart(strollTask, strollKey, [this](TaskGuard guard) { return strollLoop(guard); });
    restart(positionsTask, QString::number(data_.roomRevision(space_.id)),
            [this](TaskGuard guard) { return refreshLivePositions(guard); });
    // setSpace() may have changed the space under a running heartbeat. The old room has to be left
    // here, before the new heartbeat overwrites standingIn_ and its id is lost.
    if (standingIn_ && *standingIn_ != space_.id)
        leaveRoom();
    restart(heartbeatTask, space_.id, [this](TaskGuard guard) { return roomHeartbeat(guard); });
}

// Each answer is applied and announced as it is taken, so the room fills in steps. The model may
// be destroyed during any of the waits, hence the check of self after each one.
QCoro::Task<> SpaceWorldModel::loadPresence()
{
    using space_world_model::attempt;
    QPointer<SpaceWorldModel> self(this);
    const ZazorClient api = client();
    const QString spaceId = space_.id;
    const bool ofCircle = space_.owner.kind == QLatin1String("circle");
    const QString circleId = space_.owner.id;
    // All requests go out at once; their answers are applied in a fixed order.
    auto presenceOfSpace = attempt(api.spacePresence(spaceId));
    auto own = attempt(api.presence());
    std::optional<QCoro::Task<std::optional<QList<FamilyCircle>>>> circles;
    std::optional<QCoro::Task<std::optional<QList<Person>>>> persons;
    if (ofCircle) {
        circles.emplace(attempt(api.circles()));
        persons.emplace(attempt(api.persons(circleId)));
    }
    if (circles) {
        const std::optional<QList<FamilyCircle>> list = co_await std::move(*circles);
        if (!self)
            co_return;
        // A failed request for circles counts as an empty list and leaves circle_ unset, unlike
        // persons_, people_ and myPresence_ below, which keep their old values when their request
        // fails.
        circle_.reset();
        for (const FamilyCircle& c : list.value_or(QList<FamilyCircle>())) {
            if (c.id == circleId) {
                circle_ = c;
                break;
            }
        }
        emitChanged();
    }
    if (persons) {
        const std::optional<QList<Person>> list = co_await std::move(*persons);
        if (!self)
            co_return;
        if (list) {
            persons_ = *list;
            emitChanged();
        }
    }
    const std::optional<QList<MemberPresence>> people = co_await std::move(presenceOfSpace);
    if (!self)
        co_return;
    if (people) {
        people_ = *people;
        emitChanged();
    }
    const std::optional<PresenceState> mine = co_await std::move(own);
    if (!self)
        co_return;
    if (mine) {
        myPresence_ = *mine;
        emitChanged();
    }
    // The new answers may have changed the dwellers, and with them the keys of the spread and the
    // stroll. The presence key does not depend on the answers, so this does not start the load
    // over again.
    refreshTasks();
}

// Gives a spot to the dwellers who have none and leaves the others where they are, so people
// already standing do not jump when somebody joins.
QCoro::Task<> SpaceWorldModel::assignSpots(TaskGuard guard)
{
    const QList<RoomDweller> list = dwellers();
    const QStringList ids = RoomRules::ids(list);
    const QList<QPointF> points = RoomKit::spreadDwellers(ids, pieces(), seed_);
    const std::optional<AuthUser> me = user();
    bool moved = false;
    for (qsizetype i = 0; i < ids.size() && i < points.size(); ++i) {
        if (spots_.contains(ids[i]))
            continue;
        spots_.insert(ids[i], points[i]);
        moved = true;
        // Sent once in the model's life. The heartbeat may have made its first pass before this
        // spot existed and would then report it only after its 30-second wait.
        if (me && me->id == ids[i] && !reportedOwnSpot_) {
            reportedOwnSpot_ = true;
            reportOwnSpot(points[i]);
        }
    }
    if (moved && guard)
        emitChanged();
    co_return;
}

// Moves one dweller at a time: pick, walk, rest, repeat. The loop condition is what stops it after
// the first wait, an idle pause or a rest; the wait for the walk has its own checks.
QCoro::Task<> SpaceWorldModel::strollLoop(TaskGuard guard)
{
    using namespace space_world_model;
    // Nobody strolls while the room is being furnished.
    if (reduceMotion_ || isEditing())
        co_return;
    Clock& clock = data_.clock();
    const QPointer<SpaceWorldModel> self(this);
    co_await clock.sleep(firstStroll);
    QRandomGenerator* random = QRandomGenerator::system();
    while (guard) {
        QList<RoomDweller> candidates;
        for (const RoomDweller& d : dwellers()) {
            // The user, a held dweller and those with a live position are left out: their places
            // are set by the user's drag or by the server's answer, and a random walk would
            // contradict it.
            if (!d.isSelf && !(heldDweller_ && heldDweller_->id == d.id) && !livePositions_.contains(d.id))
                candidates.append(d);
        }
        std::optional<QPointF> target;
        QString walker;
        if (!candidates.isEmpty()) {
            walker = candidates[random->bounded(int(candidates.size()))].id;
            if (spots_.contains(walker))
                target = RoomKit::strollTarget(spots_.value(walker), pieces(), random->bounded(1000));
        }
        if (!target) {
            // Without this wait a room with nobody to move would keep the loop spinning and never
            // return control to the event loop.
            co_await clock.sleep(idlePause);
            continue;
        }
        // The spot becomes the walk's end at once, not step by step; strolling_ marks who is on
        // the way there while the loop waits out the walk.
        spots_.insert(walker, *target);
        strolling_ = walker;
        emitChanged();
        co_await clock.sleep(seconds(RoomKit::strollStep));
        // The walk is over whether or not the loop goes on: nobody is left
        // walking, also when the loop was cancelled during the walk. The
        // model itself may be gone, though; and once cancelled, a walk
        // another loop started since is not this one's to end.
        if (!self)
            co_return;
        if (guard || strolling_ == walker) {
            strolling_.reset();
            emitChanged();
        }
        if (!guard)
            co_return;
        // generateDouble() is at least 0 and below 1, so the rest lasts from strollRestMin up to,
        // but not including, strollRestMin + strollRestSpread seconds.
        co_await clock.sleep(seconds(RoomKit::strollRestMin + random->generateDouble() * RoomKit::strollRestSpread));
    }
}

// Takes over where the server says the others stand. A failed request leaves the last known
// positions in force.
QCoro::Task<> SpaceWorldModel::refreshLivePositions(TaskGuard guard)
{
    using space_world_model::attempt;
    const ZazorClient api = client();
    const std::optional<QList<RoomPosition>> positions = co_await attempt(api.roomPositions(space_.id));
    if (!guard || !positions)
        co_return;
    const std::optional<AuthUser> me = user();
    QHash<QString, QPointF> live;
    QStringList order;
    for (const RoomPosition& p : *positions) {
        // The user's own position is skipped, since this model is what reports it. If an id comes
        // twice, its first entry counts.
        if ((me && p.userId == me->id) || live.contains(p.userId))
            continue;
        live.insert(p.userId, {p.x, p.y});
        order.append(p.userId);
    }
    // The whole set is replaced: somebody missing from the new answer is no longer live and may be
    // picked for a stroll again, starting from their last spot.
    livePositions_ = live;
    for (const QString& id : order) {
        const QPointF point = live.value(id);
        if (heldDweller_ && heldDweller_->id == id)
            continue;
        if (spots_.contains(id)) {
            const QPointF old = spots_.value(id);
            // From (2, 3) to (2.03, 3.01) is 0.04 in sum, so the dweller stays put; to (2.04,
            // 3.02) is 0.06, so they walk.
            if (std::abs(old.x() - point.x()) + std::abs(old.y() - point.y()) <= space_world_model::sameSpot)
                continue;
        }
        spots_.insert(id, point);
        // When several have moved, the last of them in the answer's order remains the one marked
        // as walking.
        strolling_ = id;
    }
    emitChanged();
}

// Reports the user's spot again and again while the room is shown. The spot is read afresh on each
// pass, so one changed by a drop goes out with the next report.
QCoro::Task<> SpaceWorldModel::roomHeartbeat(TaskGuard guard)
{
    const ZazorClient api = client();
    const QString spaceId = space_.id;
    // Set before anything is sent, so leaveRoom() knows which room to leave even while the first
    // report is still on its way.
    standingIn_ = spaceId;
    while (guard) {
        const std::optional<AuthUser> me = user();
        if (me && spots_.contains(me->id)) {
            const QPointF spot = spots_.value(me->id);
            co_await space_world_model::stand(api, spaceId, spot);
            if (!guard)
                co_return;
        }
        co_await data_.clock().sleep(space_world_model::heartbeat);
    }
}

void SpaceWorldModel::reportOwnSpot(QPointF spot)
{
    space_world_model::stand(client(), space_.id, spot);
}

// Leaves the room recorded in standingIn_ and not space_.id, which may already be the next space.
// Clearing the record makes a second call do nothing.
void SpaceWorldModel::leaveRoom()
{
    if (!standingIn_)
        return;
    space_world_model::leave(client(), *standingIn_);
    standingIn_.reset();
}

// ---- Dragging -----------------------------------------------------------------------------

void SpaceWorldModel::dragItem(const QString& id, QPointF cell)
{
    // The tap is felt when an item is picked up, not on every move of the same drag.
    if (!heldItem_ || heldItem_->id != id)
        Haptics::tap();
    heldItem_ = RoomRules::Held{id, RoomRules::clampCell(cell)};
    emitChanged();
}

// The dropped spot moves from heldItem_ to placed_, which keeps the item there until its save is
// answered; otherwise it would jump back for that time.
void SpaceWorldModel::dropItem()
{
    if (!heldItem_)
        return;
    Haptics::tap();
    const RoomRules::Held held = *std::exchange(heldItem_, std::nullopt);
    placed_.insert(held.id, held.spot);
    emitChanged();
    for (const Item& item : items_) {
        if (item.id == held.id) {
            saveItemSpot(item, held.spot);
            break;
        }
    }
}

void SpaceWorldModel::saveItemSpot(const Item& item, QPointF cell)
{
    const QPointF q = RoomRules::rounded(cell);
    Haptics::tap();
    // The counter gives each save a task name of its own, so a second drop does not share a task
    // with the save before it.
    tasks_.start(QStringLiteral("save:") + QString::number(++saves_),
                 [this, item, q](TaskGuard) -> QCoro::Task<> {
                     QPointer<SpaceWorldModel> self(this);
                     const ZazorClient api = client();
                     std::optional<Item> saved;
                     try {
                         saved = co_await api.moveItem(item.id, ItemSpot{q.x(), q.y()}, item.version);
                     } catch (const std::exception&) {
                     }
                     // Only the model's existence is checked, not the guard: an answer that still
                     // arrives is stored even if the task was cancelled meanwhile.
                     if (!self)
                         co_return;
                     if (saved) {
                         try {
                             data_.store().upsertItem(*saved);
                         } catch (const std::exception&) {
                         }
                     }
                     // Runs after a failure too. The item then goes back to the spot that items_
                     // gives it.
                     placed_.remove(item.id);
                     emitChanged();
                 });
}

// The held dweller's own entry in spots_ stays untouched, while the neighbours pushed aside get
// new entries at once. Cancelling the hold therefore puts the dweller back where it was, but
// leaves the neighbours where they were pushed.
void SpaceWorldModel::dragDweller(const QString& id, QPointF cell)
{
    const QPointF c = RoomRules::clampCell(cell);
    if (!heldDweller_ || heldDweller_->id != id)
        Haptics::tap();
    heldDweller_ = RoomRules::Held{id, c};
    QMap<QString, QPointF> others;
    for (auto it = spots_.cbegin(); it != spots_.cend(); ++it) {
        if (it.key() != id)
            others.insert(it.key(), it.value());
    }
    const QMap<QString, QPointF> moved = RoomKit::shoveAside(c, others, pieces());
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        spots_.insert(it.key(), it.value());
    emitChanged();
}

// The spot let go of is settled against the items and the furniture, so the dweller may come to
// stand elsewhere than under the finger. Only the user's own new spot is sent to the server; a
// move of anybody else stays in this model.
void SpaceWorldModel::dropDweller()
{
    if (!heldDweller_)
        return;
    Haptics::tap();
    const RoomRules::Held held = *std::exchange(heldDweller_, std::nullopt);
    const QList<QPointF> items = itemSpots().values();
    const QPointF settled = RoomKit::settleDrop(held.spot, items, pieces());
    spots_.insert(held.id, settled);
    emitChanged();
    const std::optional<AuthUser> me = user();
    if (me && me->id == held.id)
        reportOwnSpot(settled);
}

// Unlike a drop this saves nothing and sends nothing.
void SpaceWorldModel::cancelHold()
{
    if (!heldItem_ && !heldDweller_)
        return;
    heldItem_.reset();
    heldDweller_.reset();
    emitChanged();
}

// ---- Composer and sheets ------------------------------------------------------------------

void SpaceWorldModel::setDraft(const QString& draft)
{
    if (std::exchange(draft_, draft) != draft)
        emitChanged();
}

void SpaceWorldModel::setVoiceActive(bool active)
{
    if (std::exchange(voiceActive_, active) != active)
        emitChanged();
}

void SpaceWorldModel::appendDictation(const QString& text)
{
    QStringList parts;
    // Empty parts are left out so that no stray space appears: "milk" and "eggs" give "milk eggs",
    // while an empty draft gives just "eggs".
    for (const QString& part : {RoomRules::spaceTrimmed(draft_), text}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    setDraft(parts.join(QLatin1Char(' ')));
}

void SpaceWorldModel::finishDraft()
{
    // While dictation is running the draft is still growing, so nothing is submitted and neither
    // signal is sent.
    if (voiceActive_)
        return;
    const QString text = RoomRules::submitted(draft_);
    if (!text.isEmpty()) {
        // The draft is emptied before the request goes out, so a slot that reads or sets it does
        // not meet the text just handed over. draftSubmitted follows even when there was nothing
        // to add.
        draft_.clear();
        emitChanged();
        Q_EMIT addRequested(text);
    }
    Q_EMIT draftSubmitted();
}

// The first match decides: the user's own status, then a person of the circle, then a member's
// presence.
void SpaceWorldModel::openDweller(const RoomDweller& dweller)
{
    if (dweller.isSelf) {
        showsStatus_ = true;
        emitChanged();
        return;
    }
    for (const Person& person : persons_) {
        if (person.id == dweller.id) {
            // A known person opens only while the circle is loaded. Without it the press does
            // nothing, and the search does not go on to the members.
            if (circle_) {
                openedPerson_ = person;
                emitChanged();
            }
            return;
        }
    }
    for (const MemberPresence& p : people_) {
        if (p.userId == dweller.id) {
            openedMember_ = p;
            emitChanged();
            return;
        }
    }
    // A dweller found in neither list still opens, with a presence made up from what the dweller
    // itself carries: id, name and avatar.
    MemberPresence made;
    made.userId = dweller.id;
    made.name = dweller.name;
    made.avatar = dweller.avatar;
    openedMember_ = made;
    emitChanged();
}

void SpaceWorldModel::closeSheets()
{
    openedMember_.reset();
    openedPerson_.reset();
    showsStatus_ = false;
    emitChanged();
}
