// Item edits through the application state, offline first.
#include "DozudOru/app/AppData.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/guest/GuestMomentMemory.h"
#include "DozudOru/main/CompletionSound.h"
#include "DozudOru/main/Haptics.h"
#include "ZazorKit/assistant/LocalCompletion.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/items/SyncMutations.h"
#include "api/items/SyncMutationsNewItem.h"
#include "api/items/SyncMutationsValidationError.h"
#include "api/records/ItemDraft.h"
#include "api/records/ObjectID.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Storage.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>

namespace app_data_edits {

Q_LOGGING_CATEGORY(log, "app.zazor.client.edits")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

// How long a ticked repeating row shows as done before it completes.
constexpr std::chrono::milliseconds tickPause{850};

}  // namespace app_data_edits

void AppData::refuse(const QString& text)
{
    setNotice(text);
    Haptics::tap();
}

// The single path by which the edits here are stored. It checks the step limits, builds the
// mutation, stores it together with the resulting item, then starts a synchronisation without
// waiting for it. False means that nothing was accepted and the user has been shown a notice. A
// deletion passes no resulting item and so skips the limit check.
bool AppData::commit(const QString& itemId, const std::optional<Item>& after, const MutationBuilder& body, bool deletes,
                     std::optional<QString> mutationId)
{
    // The same id goes into the mutation's body and into the queue entry, so the two agree.
    const QString id = mutationId.value_or(newMutationId());
    try {
        if (after) {
            // The limits are judged against the steps stored now, not those in the caller's copy,
            // which may be older. An item not stored yet counts as having no steps.
            const std::optional<Item> stored = store_->item(itemId);
            const QList<ItemStep> previous = stored ? stored->allSteps() : QList<ItemStep>();
            if (const std::optional<ItemLimits::Issue> issue = itemLimits_.issue(after->allSteps(), previous)) {
                refuse(limitMessage(*issue));
                return false;
            }
        }
        // Built before anything is written: if the builder throws, neither the store nor the
        // workspace has changed.
        const QByteArray mutation = body(id);
        // A local workspace takes the change directly, otherwise it is queued in the store for
        // synchronisation.
        if (localWorkspace_)
            localWorkspace_->applyMutation(mutation, after, deletes);
        else
            store_->enqueue(id, itemId, mutation, after, deletes);
    } catch (const SyncMutations::ValidationError& error) {
        refuse(error.which() == SyncMutations::ValidationError::Case::tooManySteps
                   ? L10n::Item::Card::stepsTooMany(qint64(SyncMutations::maxNewItemSteps))
                   : L10n::Item::Card::stepTooLong(qint64(SyncMutations::maxStepTitleLength)));
        return false;
    } catch (const std::exception& error) {
        app_data_edits::warn("edit not stored:", error.what());
        refuse(L10n::Storage::saveFailed(StoreFailureText::reason(error)));
        return false;
    }
    scheduleWidgetSnapshot();
    syncInBackground(QPointer<AppData>(this));
    return true;
}

// Takes a guarded pointer instead of relying on this, because commit drops the task and nobody
// awaits it.
QCoro::Task<> AppData::syncInBackground(QPointer<AppData> self)
{
    if (self)
        co_await self->sync();
}

// Only builds the record; nothing is stored until commit. One reading of the clock serves the id,
// createdAt and updatedAt, so a new item has equal times.
Item AppData::newItem(const QString& spaceId, const QString& title, const std::optional<QDateTime>& dueAt,
                      const std::optional<Recurrence>& recurrence, ItemType type,
                      const std::optional<QDateTime>& startAt, const std::optional<ItemPlace>& place) const
{
    const QDateTime created = now();
    Item item;
    item.id = ObjectID::make(created);
    item.spaceId = spaceId;
    item.type = type;
    item.title = title;
    item.status = ItemStatus::open;
    item.startAt = startAt;
    item.dueAt = dueAt;
    item.recurrence = recurrence;
    item.steps = QList<ItemStep>();
    item.place = place;
    item.createdBy = userId_;
    item.createdAt = created;
    item.updatedAt = created;
    item.version = 0;
    return item;
}

// Returns the parsed result only when a due date was found, so that the caller can show it. An
// empty return therefore also covers a task added without a date, not just blank text.
std::optional<DueFromTitle::Result> AppData::addTask(const QString& text, const QString& spaceId, bool parseDue)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Without parsing, the whole trimmed text becomes the title and the other three values stay
    // empty.
    const DueFromTitle::Result result =
        parseDue ? DueFromTitle::parse(trimmed, now(), Calendar::current()) : DueFromTitle::Result{trimmed, {}, {}, {}};
    const Item item = newItem(spaceId, result.title, result.due, result.recurrence, ItemType::task, {}, {});
    const SyncMutations::NewItem fields(spaceId, result.title, result.due, result.recurrence);
    commit(item.id, item, [&](const QString& mutationId) { return SyncMutations::create(mutationId, item.id, fields); });
    if (result.due)
        return result;
    return std::nullopt;
}

// Unlike addTask, takes the title as given, neither trimmed nor searched for a date.
std::optional<QString> AppData::addItem(const QString& spaceId, const QString& title,
                                        const std::optional<QDateTime>& dueAt,
                                        const std::optional<Recurrence>& recurrence, ItemType type,
                                        const std::optional<QDateTime>& startAt, const std::optional<ItemPlace>& place)
{
    const Item item = newItem(spaceId, title, dueAt, recurrence, type, startAt, place);
    SyncMutations::NewItem fields(spaceId, title, dueAt, recurrence);
    fields.type = type;
    fields.startAt = startAt;
    fields.place = place;
    // The caller learns the identifier only of an item that exists.
    if (!commit(item.id, item,
                [&](const QString& mutationId) { return SyncMutations::create(mutationId, item.id, fields); }))
        return std::nullopt;
    return item.id;
}

// Applies the same edit twice: change alters the local copy shown at once, fields describes it to
// the service. The two must say the same thing. With empty fields nothing is stored and the result
// is false, as for a refused edit.
bool AppData::update(const Item& item, const SyncMutations::Fields& fields,
                     const std::function<void(ItemDraft&)>& change, std::optional<QString> mutationId)
{
    if (fields.isEmpty())
        return false;
    const Item after = item.modified(change);
    return commit(
        item.id, after,
        [&](const QString& id) { return SyncMutations::patch(id, item.id, item.version, fields); }, false,
        std::move(mutationId));
}

// Three cases decide the local copy. A local workspace works out the result itself through
// LocalCompletion; a synced item without recurrence changes status and completion time here; a
// synced repeating item is stored unchanged, and only the mutation, with its occurrence, tells of
// the completion.
bool AppData::setCompleted(const Item& item, bool done, std::optional<QString> mutationId)
{
    const QDateTime at = now();
    Item after = item;
    if (isLocal_) {
        after = LocalCompletion::apply(item, done, at);
    } else if (!item.recurrence) {
        after = item.modified([&](ItemDraft& draft) {
            draft.status = done ? ItemStatus::done : ItemStatus::open;
            draft.completedAt = done ? std::optional<QDateTime>(at) : std::nullopt;
        });
    }
    // Taken from the item as it was before the change, not from after.
    const std::optional<QDateTime> occurrence = SyncMutations::occurrence(item, done);
    const bool stored = commit(
        item.id, after,
        [&](const QString& id) { return SyncMutations::complete(id, item.id, item.version, done, occurrence); }, false,
        std::move(mutationId));
    if (!stored)
        return false;
    // Only a stored change from not done to done gets here. Unticking an item, or completing one
    // that is already done, plays no sound.
    if (done && item.status != ItemStatus::done) {
        if (isLocal_)
            GuestMomentMemory::noteCompleted({item.id}, *environment_.defaults);
        if (AppPreferences::storedBehaviorEnabled(QStringLiteral("completionSound")))
            CompletionSound::play();
    }
    return true;
}

// An open repeating item is first shown as ticked and completed after the pause; all others switch
// at once. A second tap during the pause is ignored, so one occurrence isn't completed twice.
void AppData::toggleDone(const Item& item)
{
    if (!item.recurrence || item.status == ItemStatus::done) {
        setCompleted(item, item.status != ItemStatus::done);
        return;
    }
    if (ticking_.contains(item.id))
        return;
    ticking_.insert(item.id);
    Q_EMIT tickingChanged();
    Q_EMIT changed();
    completeAfterTick(QPointer<AppData>(this), item);
}

// The item is taken by value because the caller's reference may be gone when the pause ends.
QCoro::Task<> AppData::completeAfterTick(QPointer<AppData> self, Item item)
{
    co_await self->environment_.clock->sleep(app_data_edits::tickPause);
    if (!self)
        co_return;
    self->setCompleted(item, true);
    // Removed after completing, so the row keeps showing done while the edit is stored. It is
    // removed after a refused edit as well, or the row would stay ticked and toggleDone would
    // ignore it.
    self->ticking_.remove(item.id);
    Q_EMIT self->tickingChanged();
    Q_EMIT self->changed();
}

// Views should ask this rather than the status, which is still open for a repeating item during
// its pause.
bool AppData::showsDone(const Item& item) const
{
    return item.status == ItemStatus::done || ticking_.contains(item.id);
}

void AppData::delete_(const Item& item)
{
    commit(
        item.id, std::nullopt, [&](const QString& id) { return SyncMutations::_delete(id, item.id); }, true);
}
