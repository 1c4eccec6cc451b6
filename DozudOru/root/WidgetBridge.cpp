#include "DozudOru/root/WidgetBridge.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/root/widgets/WidgetCenter.h"
#include "ZazorKit/exchange/WidgetActions.h"
#include "ZazorKit/exchange/WidgetCaptures.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/world/VovuvadoTip.h"
#include "api/items/SyncMutations.h"
#include "api/records/ItemDraft.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Companion.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/clock/SystemClock.h"
#include "platform/files/FileWriteBehind.h"
#include "store/LocalStore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>

namespace widget_bridge {

Q_LOGGING_CATEGORY(log, "app.zazor.client.widgets")

struct State {
    std::optional<QString> accountId;
    std::optional<QString> ownerId;
    // The account is bound, its owner identifier not yet taken from the
    // folder: that reads (and decodes) the whole snapshot, which a start
    // has no need of before its first frame.
    bool ownerPending = false;
    std::optional<qint64> energy;
    std::optional<QList<WidgetSnapshot::Habit>> habits;
    Clock* clock = nullptr;
    // A replay changes items, and an item change starts a sync, whose first
    // step is a replay: the inner one must not handle the same records again.
    bool replaying = false;
    // Counts the snapshots asked for: one read beside the window that a
    // later one overtook is dropped.
    quint64 snapshots = 0;
};

State& state()
{
    static State value;
    return value;
}

Clock& clock()
{
    return state().clock ? *state().clock : SystemClock::shared();
}

bool isPreview()
{
    return AppEnvironment::isPreviewBundle(QString());
}

void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

// The owner identifier of the bound account, taken from the exchange
// folder the first time a record needs it.
const std::optional<QString>& owner()
{
    if (!std::exchange(state().ownerPending, false) || !state().accountId)
        return state().ownerId;
    try {
        state().ownerId = WidgetSnapshot::activate(*state().accountId, WidgetShared::folder());
    } catch (const std::exception& error) {
        note("exchange not activated:", error.what());
        state().ownerId.reset();
    }
    return state().ownerId;
}

// Bound to this account, with an owner identifier.
bool serves(const QString& accountId)
{
    return state().accountId == accountId && owner().has_value();
}

// On the file writer's thread: writes `snapshot` unless the file holds it
// already, then has the widgets reload on the main thread.
void store(const WidgetSnapshot& snapshot, const std::optional<QString>& folder)
{
    if (std::optional<WidgetSnapshot> stored = WidgetSnapshot::read(folder)) {
        stored->createdAt = snapshot.createdAt;
        if (*stored == snapshot)
            return;
    }
    try {
        snapshot.write(folder);
    } catch (const std::exception& error) {
        note("snapshot not written:", error.what());
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { WidgetCenter::shared().reloadAllTimelines(); }, Qt::QueuedConnection);
}

// Reads the lists (a large store's on a worker), builds the snapshot and
// hands it to the file writer, unless the binding changed or a later
// snapshot was asked for meanwhile.
QCoro::Task<> writeSnapshot(LocalStore& local, QString accountId)
{
    const quint64 asked = ++state().snapshots;
    const QDateTime now = clock().now();
    const Calendar calendar = Calendar::current();
    const WidgetSnapshot::Day day = WidgetSnapshot::dayOf(now, calendar);
    // Named, not a temporary of the co_await: the compiler destroys those
    // twice.
    const LocalStore::WidgetDay lists{day.start, day.nextStart, now, accountId, WidgetSnapshot::listLimit};
    std::optional<LocalStore::WidgetItems> found;
    QList<Space> spaces;
    try {
        found = co_await local.widgetItemsAside(lists);
        if (!found || asked != state().snapshots || state().accountId != accountId)
            co_return;
        spaces = local.spaces();
    } catch (const std::exception& error) {
        note("snapshot not built:", error.what());
        co_return;
    }
    WidgetSnapshot snapshot = WidgetSnapshot::build(found->items, found->counts, spaces, now, calendar,
                                                    L10n::locale(), state().energy, accountId, state().ownerId);
    if (state().habits) {
        QList<WidgetSnapshot::Habit> rows = *state().habits;
        for (WidgetSnapshot::Habit& row : rows)
            row.ownerId = state().ownerId;
        snapshot.habits = rows;
    }
    snapshot.createdAt = clock().now();
    // Compared with the file, merged with the widgets' own records and
    // flushed to disk on a worker, in turn with the other writes of the
    // file: a newer snapshot replaces one still waiting.
    const std::optional<QString> folder = WidgetShared::folder();
    FileWriteBehind::change(QDir(folder.value_or(QString())).filePath(WidgetFiles::snapshotFileName),
                            [snapshot = std::move(snapshot), folder] { store(snapshot, folder); });
}

const QString capturePrefix = QStringLiteral("widgetCaptureApplied.");

void acknowledgeAction(const WidgetAction& action, const std::optional<QString>& folder)
{
    try {
        WidgetActions::acknowledge({action}, folder);
    } catch (const std::exception& error) {
        note("widget action not acknowledged:", error.what());
    }
}

// After a change was made or found stale: staged while its mutation waits
// in the outbox, acknowledged once nothing of it is queued.
void settleAction(const WidgetAction& action, LocalStore& store, const std::optional<QString>& folder)
{
    bool queued = false;
    try {
        queued = store.hasMutation(action.id());
    } catch (const std::exception& error) {
        note("outbox not readable:", error.what());
        return;
    }
    if (!queued) {
        acknowledgeAction(action, folder);
        return;
    }
    try {
        WidgetActions::markStaged(action, folder);
    } catch (const std::exception& error) {
        note("widget action not staged:", error.what());
    }
}

QCoro::Task<> markHabit(QPointer<AppData> data, WidgetAction action, std::optional<QString> folder)
{
    if (!data)
        co_return;
    const bool done = co_await data->habits().applyWidgetMark(action.itemId, action.day, action.value);
    if (done)
        acknowledgeAction(action, folder);
}

// A completion or a move to the morning. False when the application state
// refused the change: the action waits for the next replay.
bool applyItemAction(const WidgetAction& action, const Item& item, AppData& data)
{
    if (action.kind == WidgetAction::Kind::complete)
        return data.setCompleted(item, true, action.id());
    if (item.recurrence || item.startAt || item.schedule)
        return true;
    const QDateTime morning = VovuvadoTip::nextMorning(action.at, Calendar::current());
    SyncMutations::Fields fields;
    fields.dueAt = Patch<QDateTime>::set(morning);
    return data.update(item, fields, [&](ItemDraft& draft) { draft.dueAt = morning; }, action.id());
}

void replayAction(const WidgetAction& action, AppData& data, const std::optional<QString>& folder)
{
    if (action.staged.value_or(false)) {
        try {
            if (data.store().hasMutation(action.id()))
                return;
        } catch (const std::exception& error) {
            note("outbox not readable:", error.what());
            return;
        }
        acknowledgeAction(action, folder);
        return;
    }
    if (action.kind == WidgetAction::Kind::markHabit) {
        markHabit(QPointer<AppData>(&data), action, folder);
        return;
    }
    std::optional<Item> item;
    bool queued = false;
    try {
        item = data.store().item(action.itemId);
        queued = data.store().hasMutation(action.id());
    } catch (const std::exception& error) {
        note("item not readable:", error.what());
        return;
    }
    // Queued before the program could stage it: it is only staged now, not
    // applied again over the state that change already gave the item.
    const bool current =
        !queued && item && !item->isDone() && action.version && *action.version == item->version;
    if (current && !applyItemAction(action, *item, data))
        return;
    settleAction(action, data.store(), folder);
}

// A capture no item can be made of would be refused at every replay, each
// time with the same notice: it leaves the queue whole, and the person is
// told once where its text is. True when it left the snapshot file.
bool setAside(const WidgetCapture& capture, AppData& data, const std::optional<QString>& folder)
{
    try {
        const QString kept = WidgetCaptures::setAside(capture, folder);
        qCWarning(log) << "a capture no task can be made of was set aside as" << kept;
        data.setNotice(L10n::Companion::setAside(
            {qint64(WidgetCapture::titleLimit(data.isLocal())), QDir::toNativeSeparators(kept)}));
        return true;
    } catch (const std::exception& error) {
        note("capture not set aside:", error.what());
        return false;
    }
}

// The space a capture goes to: its own while the store holds it. A store
// that holds spaces but not that one has lost it for good (the space was
// left or deleted, or the database was replaced and its personal space made
// anew): the capture goes to the personal space a capture would address
// now, so that the task is not kept unseen in the file for ever. A store
// without spaces yet (an account's before its first list) has it wait.
std::optional<Space> captureSpace(const WidgetCapture& capture, const QList<Space>& spaces, const QString& userId)
{
    for (const Space& space : spaces) {
        if (space.id == capture.spaceId)
            return space;
    }
    const std::optional<QString> personal = WidgetSnapshot::captureSpace(spaces, userId);
    for (const Space& space : spaces) {
        if (space.id == personal)
            return space;
    }
    return std::nullopt;
}

// Whether a capture was acknowledged, which changed the snapshot file.
bool replayCaptures(AppData& data, const std::optional<WidgetSnapshot>& snapshot, const std::optional<QString>& folder)
{
    if (!snapshot || !snapshot->captures)
        return false;
    bool acknowledged = false;
    for (const WidgetCapture& capture : *snapshot->captures) {
        if (capture.ownerId != state().ownerId)
            continue;
        if (!WidgetCaptures::isWellFormed(capture, WidgetCapture::titleLimit(data.isLocal()))) {
            acknowledged = setAside(capture, data, folder) || acknowledged;
            continue;
        }
        try {
            if (!WidgetBridge::applyCapture(capture, data))
                continue;
        } catch (const std::exception& error) {
            note("capture not applied:", error.what());
            continue;
        }
        try {
            WidgetCaptures::acknowledge(capture, folder);
            acknowledged = true;
        } catch (const std::exception& error) {
            note("capture not acknowledged:", error.what());
        }
    }
    return acknowledged;
}

}  // namespace widget_bridge

namespace WidgetBridge {

void activate(const QString& accountId)
{
    using widget_bridge::state;
    if (widget_bridge::isPreview() || state().accountId == accountId)
        return;
    state().accountId = accountId;
    state().energy.reset();
    state().habits.reset();
    state().ownerId.reset();
    // Taken once the start's first frame is on screen, or on the spot.
    state().ownerPending = true;
    AfterFirstPaint::run(QCoreApplication::instance(), [] { widget_bridge::owner(); });
}

void erase()
{
    using widget_bridge::state;
    if (widget_bridge::isPreview())
        return;
    WidgetSnapshot::erase(WidgetShared::folder());
    state().energy.reset();
    state().habits.reset();
    state().accountId.reset();
    state().ownerId.reset();
    state().ownerPending = false;
    WidgetCenter::shared().reloadAllTimelines();
}

std::optional<QString> accountId()
{
    return widget_bridge::state().accountId;
}

std::optional<QString> ownerId()
{
    return widget_bridge::owner();
}

std::optional<qint64> energy()
{
    return widget_bridge::state().energy;
}

const std::optional<QList<WidgetSnapshot::Habit>>& habits()
{
    return widget_bridge::state().habits;
}

void setHabits(const std::optional<QList<WidgetSnapshot::Habit>>& rows)
{
    widget_bridge::state().habits = rows;
}

void setEnergy(qint64 balance, const QString& accountId)
{
    if (widget_bridge::state().accountId == accountId)
        widget_bridge::state().energy = balance;
}

void setClock(Clock* clock)
{
    widget_bridge::state().clock = clock;
}

void writeSnapshot(LocalStore& store, const QString& accountId)
{
    if (widget_bridge::serves(accountId))
        widget_bridge::writeSnapshot(store, accountId);
}

void replayPending(AppData& data)
{
    using widget_bridge::state;
    if (!widget_bridge::serves(data.userId()) || state().replaying)
        return;
    state().replaying = true;
    const auto done = qScopeGuard([] { widget_bridge::state().replaying = false; });
    const std::optional<QString> folder = WidgetShared::folder();
    // One read of the snapshot file (large with a long list) serves the
    // captures and the actions, unless acknowledging a capture rewrote it.
    const std::optional<WidgetSnapshot> snapshot = WidgetSnapshot::read(folder);
    const QList<WidgetAction> actions = widget_bridge::replayCaptures(data, snapshot, folder)
        ? WidgetActions::pending(folder)
        : (snapshot ? snapshot->actions.value_or(QList<WidgetAction>()) : QList<WidgetAction>());
    for (const WidgetAction& action : actions) {
        if (action.ownerId && action.ownerId == state().ownerId)
            widget_bridge::replayAction(action, data, folder);
    }
}

bool applyCapture(const WidgetCapture& capture, AppData& data)
{
    LocalStore& store = data.store();
    const std::optional<Space> space = widget_bridge::captureSpace(capture, store.spaces(), data.userId());
    if (!space || space->owner.kind != QLatin1String("user") || space->owner.id != data.userId())
        return false;
    const QString key = widget_bridge::capturePrefix + capture.id;
    if (store.meta(key))
        return true;
    if (store.item(capture.itemId)) {
        store.setMeta(key, QStringLiteral("1"));
        return true;
    }
    Item item{
        .id = capture.itemId,
        .spaceId = space->id,
        .type = ItemType::task,
        .title = capture.title,
        .status = ItemStatus::open,
        .dueAt = capture.dueAt,
        .recurrence = capture.recurrence,
        .steps = QList<ItemStep>(),
        .createdBy = data.userId(),
        .createdAt = capture.at,
        .updatedAt = capture.at,
        .version = 0,
    };
    const SyncMutations::NewItem fields(space->id, item.title, item.dueAt, item.recurrence);
    const bool queued = data.commit(
        item.id, item, [&](const QString& mutationId) { return SyncMutations::create(mutationId, item.id, fields); },
        false, capture.id);
    if (!queued)
        return false;
    store.setMeta(key, QStringLiteral("1"));
    return true;
}

}  // namespace WidgetBridge
