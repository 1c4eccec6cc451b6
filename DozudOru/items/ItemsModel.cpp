/*
 * Holds the items of a scope as the local store reports them and hands out a cached display order
 * over them. start() launches two observations, one for items and one for pending ids, and their
 * values pass through setters that drop equal values and signal real changes. User actions go out
 * through AppData and return by the item observation; move() also patches the held list at once.
 * The order consists of pointers into that list, so the two must be replaced together.
 */
#include "DozudOru/items/ItemsModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/main/Haptics.h"
#include "ZazorKit/tasks/ManualOrder.h"
#include "api/records/ItemDraft.h"
#include "api/records/WireWords.h"
#include "store/LocalStore.h"
#include "platform/async/WorkerThreads.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSettings>

#include <algorithm>

namespace items_model {

const QString itemsTask = QStringLiteral("items");
const QString pendingTask = QStringLiteral("pending");

bool behavior(const char* key)
{
    return AppPreferences::storedBehaviorEnabled(QString::fromLatin1(key));
}

QStringList ids(const QList<Item>& items)
{
    QStringList list;
    list.reserve(items.size());
    for (const Item& item : items)
        list.append(item.id);
    return list;
}

} // namespace items_model

QString ItemsModel::sortKey(const QString& spaceId)
{
    // Each space has its own entry: the id "42" gives "items.sort.42".
    return QStringLiteral("items.sort.") + spaceId;
}

ItemsModel::ItemsModel(Scope scope, AppData& data, QObject* parent)
    : QObject(parent), scope_(std::move(scope)), data_(data), tasks_(this)
{
    if (!scope_.isSpace())
        return;
    const QVariant saved = UserDefaults::standard().value(sortKey(scope_.spaceId()));
    // A missing value, or one that is not a string, leaves the sort unchosen, and sort() then
    // works it out from the items.
    if (saved.typeId() == QMetaType::QString)
        selectedSort_ = fromRaw<ItemOrder::Sort>(saved.toString());
}

void ItemsModel::setMineOnly(bool mineOnly)
{
    if (mineOnly_ == mineOnly)
        return;
    mineOnly_ = mineOnly;
    Q_EMIT mineOnlyChanged();
    // observe() builds its filter from the flag, so the flag has to be set before this call.
    observe();
}

ItemOrder::Sort ItemsModel::sort() const
{
    if (selectedSort_)
        return *selectedSort_;
    // One keyed item is enough: nine items without a key and one with a key give the manual sort.
    const bool keyed = std::any_of(stored_.cbegin(), stored_.cend(), [](const Item& item) { return item.order.has_value(); });
    return keyed ? ItemOrder::Sort::manual : ItemOrder::Sort::due;
}

void ItemsModel::setSort(ItemOrder::Sort sort)
{
    if (selectedSort_ != sort) {
        selectedSort_ = sort;
        Q_EMIT selectedSortChanged();
    }
    if (scope_.isSpace())
        UserDefaults::standard().setValue(sortKey(scope_.spaceId()), toRaw(sort));
}

ItemsModel::OrderKey ItemsModel::orderKey() const
{
    // The everywhere scope lists by due time, important items first when
    // the behaviour is on.
    const bool important = !scope_.isSpace() && items_model::behavior("importantFirst");
    return {scope_.isSpace() ? sort() : ItemOrder::Sort::due, items_model::behavior("newItemsFirst"), important};
}

ItemOrder::Order ItemsModel::orderOf(const QList<Item>& items, const OrderKey& key)
{
    ItemOrder::Order order = ItemOrder::order(items, key.sort, key.newFirst);
    if (key.importantFirst)
        ItemOrder::importantFirst(order);
    return order;
}

const ItemOrder::Order& ItemsModel::order() const
{
    const OrderKey key = orderKey();
    // The key holds every setting the order depends on, so a behaviour switch flipped in the
    // preferences is noticed at the next call without any signal. The reference returned stays
    // good only until the list is replaced or ordered again.
    if (orderedBy_ != key) {
        order_ = orderOf(stored_, key);
        orderedBy_ = key;
    }
    return order_;
}

QList<Item> ItemsModel::ordered() const
{
    return ItemOrder::copies(order());
}

void ItemsModel::start()
{
    if (started_)
        return;
    started_ = true;
    observe();
    observePending();
}

void ItemsModel::observe()
{
    const std::optional<QString> assignee = mineOnly_ ? std::optional<QString>(data_.userId()) : std::nullopt;
    const LocalStore::Filter filter =
        scope_.isSpace() ? LocalStore::Filter::space(scope_.spaceId()) : LocalStore::Filter::open(assignee);
    // A space has no viewer, which makes take() keep every item. Everywhere, the store's filter
    // picks the open items and take() then drops those that do not concern the user.
    const std::optional<QString> viewer = scope_.isSpace() ? std::nullopt : std::optional<QString>(data_.userId());
    LocalStore* store = &data_.store();
    tasks_.start(items_model::itemsTask, [this, store, filter, viewer](TaskGuard guard) -> QCoro::Task<> {
        // A failure ends this run, but the loading flag must still fall, or a screen would go on
        // waiting for a list that does not come.
        try {
            auto sequence = store->observeItems(filter);
            for (auto it = co_await sequence.begin(); it != sequence.end(); co_await ++it) {
                // The observation may have been restarted, or the model may be gone, while the
                // coroutine was suspended. The guard is therefore tested before any member is
                // touched.
                if (!guard)
                    co_return;
                take(*it, viewer);
            }
        } catch (...) {
            // The list keeps its last items; the failure shows nowhere.
            if (guard)
                setLoading(false);
        }
    });
}

void ItemsModel::observePending()
{
    LocalStore* store = &data_.store();
    tasks_.start(items_model::pendingTask, [this, store](TaskGuard guard) -> QCoro::Task<> {
        try {
            auto sequence = store->observePendingItemIds();
            for (auto it = co_await sequence.begin(); it != sequence.end(); co_await ++it) {
                if (!guard)
                    co_return;
                setPending(*it);
            }
        } catch (...) {
            // The pending marks stay as they were.
        }
    });
}

void ItemsModel::take(QList<Item> items, const std::optional<QString>& viewer)
{
    // The spare capacity is given back only when something was removed, since the list is kept for
    // long and squeezing an untouched one gains little.
    if (viewer && items.removeIf([&](const Item& item) { return !item.concerns(*viewer); }) > 0)
        items.squeeze();
    // The items go in before the loading flag falls, so a listener to isLoadingChanged already
    // finds the list in place.
    setStored(items);
    setLoading(false);
}

QCoro::Task<> ItemsModel::refresh()
{
    co_await data_.sync();
}

std::optional<DueFromTitle::Result> ItemsModel::add(const QString& text, bool parse)
{
    if (!scope_.isSpace())
        return std::nullopt;
    return data_.addTask(text, scope_.spaceId(), parse);
}

void ItemsModel::undoParse(const QString& itemId, const QString& text)
{
    // The search runs over copies, so the item found stays valid while the deletion changes the
    // stored list. If the item is already gone, nothing is deleted, but the text is still added,
    // this time without parsing.
    const QList<Item> items = ordered();
    const auto found = std::find_if(items.cbegin(), items.cend(), [&](const Item& item) { return item.id == itemId; });
    if (found != items.cend())
        data_.delete_(*found);
    if (scope_.isSpace())
        data_.addTask(text, scope_.spaceId(), false);
}

void ItemsModel::toggleDone(const Item& item)
{
    data_.setCompleted(item, item.status != ItemStatus::done, AppData::newMutationId());
}

void ItemsModel::delete_(const Item& item)
{
    data_.delete_(item);
}

void ItemsModel::move(const QList<Item>& shown, const QSet<int>& from, int to)
{
    // Offsets count in the list the caller shows, not in stored_, which may be in another order.
    // An offset outside that list is ignored below.
    if (!scope_.isSpace() || from.size() != 1)
        return;
    const int offset = *from.cbegin();
    if (offset < 0 || offset >= shown.size())
        return;
    // A hand-made order is visible only under the manual sort, so that sort is chosen first. This
    // happens even when the drop turns out to change nothing.
    setSort(ItemOrder::Sort::manual);
    const QList<Item> moved = ManualOrder::moved(shown, from, to);
    // Positions are compared by id. In A, B, C, dropping A before A or before B leaves the order
    // as it was, so no key is written.
    if (items_model::ids(moved) == items_model::ids(shown))
        return;
    const QHash<QString, QString> keys = ManualOrder::keys(moved, shown.at(offset).id);
    QHash<QString, QString> applied;
    for (const Item& item : moved) {
        const auto key = keys.constFind(item.id);
        // Items that got no key, or already carry the one worked out, are passed over, so only
        // real changes become mutations.
        if (key == keys.cend() || item.order == *key)
            continue;
        SyncMutations::Fields fields;
        fields.order = *key;
        const QString newKey = *key;
        // The first refused update ends the loop. The keys accepted before it stay in `applied`
        // and are still shown below.
        if (!data_.update(item, fields, [newKey](ItemDraft& draft) { draft.order = newKey; }, AppData::newMutationId()))
            break;
        applied.insert(item.id, *key);
    }
    // The accepted keys are put into a copy of the held list at once, so the row does not jump
    // back while the store's observation catches up. When that brings an equal list, setStored()
    // drops it without a signal.
    QList<Item> items = stored_;
    for (Item& item : items) {
        const auto key = applied.constFind(item.id);
        if (key != applied.cend()) {
            const QString newKey = *key;
            item = item.modified([newKey](ItemDraft& draft) { draft.order = newKey; });
        }
    }
    setStored(items);
    // The tap and the analytics event stand for a move that was written, so a move with no
    // accepted key gives neither.
    if (applied.isEmpty())
        return;
    Haptics::tap();
    AppAnalytics::track(QStringLiteral("item:reorder"), QJsonObject{{QStringLiteral("surface"), QStringLiteral("space")}});
}

void ItemsModel::setStored(const QList<Item>& items)
{
    if (stored_ == items)
        return;
    WorkerThreads::replaceAside(stored_, items);
    // The order pointed into the list just let go.
    orderedBy_.reset();
    order_ = {};
    // This comes after the cached order is cleared because ItemsListModel calls order() straight
    // from this signal and must get pointers into the new list.
    Q_EMIT storedChanged();
}

void ItemsModel::setPending(const QSet<QString>& ids)
{
    if (pending_ == ids)
        return;
    pending_ = ids;
    Q_EMIT pendingChanged();
}

void ItemsModel::setLoading(bool loading)
{
    if (isLoading_ == loading)
        return;
    isLoading_ = loading;
    Q_EMIT isLoadingChanged();
}
