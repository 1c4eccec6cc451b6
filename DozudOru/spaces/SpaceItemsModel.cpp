/*
 * Holds the state behind one space's items screen and passes user actions on to the list model,
 * the router or the client. The list model is created in start(); until then the item actions do
 * nothing, the item lists are empty and isLoading() is true. Changes to the screen's own state are
 * announced by changed(), changes to items, order or pending marks by itemsChanged(), and
 * listeners read the new values back from here. Space edits, from wherever they come, end in
 * edited_, which space() prefers over the space given at construction.
 */
#include "DozudOru/spaces/SpaceItemsModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/items/ItemsModel.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QSettings>

namespace space_items_model {

const QString viewModeKey = QStringLiteral("world.view");
const QString pixelKey = QStringLiteral("world.pixel.enabled");

// Spaces and tabs only: line breaks stay.
QString trimmedBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace space_items_model

SpaceItemsModel::SpaceItemsModel(Space space, AppData& data, QObject* parent)
    : QObject(parent), space_(std::move(space)), data_(&data), tasks_(new KeyedTasks(this))
{
}

void SpaceItemsModel::start()
{
    if (!data_)
        return;
    if (!items_) {
        // The scope uses the id of the space given at construction, as storedIds() does, so later
        // edits to the space never move the list to another scope.
        items_ = new ItemsModel(ItemsModel::Scope::space(space_.id), *data_, this);
        connect(items_, &ItemsModel::storedChanged, this, &SpaceItemsModel::itemsChanged);
        connect(items_, &ItemsModel::selectedSortChanged, this, &SpaceItemsModel::itemsChanged);
        connect(items_, &ItemsModel::pendingChanged, this, &SpaceItemsModel::itemsChanged);
        connect(items_, &ItemsModel::isLoadingChanged, this, &SpaceItemsModel::emitChanged);
        // Sent before the list model starts, so listeners can already see a non-null items() while
        // it loads.
        Q_EMIT changed();
    }
    items_->start();
}

bool SpaceItemsModel::isLoading() const
{
    // No list model yet counts as loading, so a screen drawn before start() shows its spinner and
    // not an empty list.
    return !items_ || items_->isLoading();
}

QString SpaceItemsModel::viewMode() const
{
    return UserDefaults::standard().value(space_items_model::viewModeKey, toRaw(SpaceViewMode::list)).toString();
}

void SpaceItemsModel::setViewMode(SpaceViewMode mode)
{
    if (viewMode() == toRaw(mode))
        return;
    UserDefaults::standard().setValue(space_items_model::viewModeKey, toRaw(mode));
    Q_EMIT changed();
}

bool SpaceItemsModel::usesPixelIsland() const
{
    return UserDefaults::standard().value(space_items_model::pixelKey, false).toBool();
}

bool SpaceItemsModel::showsRoom() const
{
    // The pixel setting wins over the stored view word: a stored world choice is ignored while it
    // is on, but stays stored and applies again once it is off.
    return !usesPixelIsland() && fromRaw<SpaceViewMode>(viewMode()) == SpaceViewMode::world;
}

QList<Item> SpaceItemsModel::openItems() const
{
    // Filtering keeps the order of ordered(), so a position in this list is the position that
    // move() expects for the open section. The same holds for doneItems().
    QList<Item> open;
    if (items_) {
        for (const Item& item : items_->ordered())
            if (item.status != ItemStatus::done)
                open.append(item);
    }
    return open;
}

QList<Item> SpaceItemsModel::doneItems() const
{
    QList<Item> done;
    if (items_) {
        for (const Item& item : items_->ordered())
            if (item.status == ItemStatus::done)
                done.append(item);
    }
    return done;
}

void SpaceItemsModel::setDraft(const QString& draft)
{
    if (draft_ == draft)
        return;
    draft_ = draft;
    Q_EMIT changed();
}

void SpaceItemsModel::setVoiceActive(bool active)
{
    if (voiceActive_ == active)
        return;
    voiceActive_ = active;
    Q_EMIT changed();
}

void SpaceItemsModel::appendDictation(const QString& text)
{
    QStringList parts;
    // A draft of "buy milk " with dictated "and eggs" becomes "buy milk and eggs". Blanks at the
    // draft's ends go first, so the join gives one space between the parts; the dictated text
    // itself is not trimmed. With nothing dictated, the trimmed draft remains.
    const QString kept = space_items_model::trimmedBlanks(draft_);
    if (!kept.isEmpty())
        parts.append(kept);
    if (!text.isEmpty())
        parts.append(text);
    setDraft(parts.join(u' '));
}

QSet<QString> SpaceItemsModel::storedIds() const
{
    QSet<QString> ids;
    if (data_) {
        for (const Item& item : data_->store().items(LocalStore::Filter::space(space_.id)))
            ids.insert(item.id);
    }
    return ids;
}

void SpaceItemsModel::submit()
{
    if (voiceActive_ || !items_ || !data_)
        return;
    // The text is copied because the draft is emptied before the add; the field clears at once,
    // whatever the add returns.
    const QString typed = draft_;
    draft_.clear();
    Q_EMIT changed();
    // The add writes the store at once; the new identity is the one that
    // was not there before.
    const QSet<QString> before = storedIds();
    const std::optional<DueFromTitle::Result> result = items_->add(typed, true);
    if (!result || !result->due)
        return;
    // Ids {a, b} before and {a, b, c} after give c. If no new id turns up this stays empty, and
    // removeParsedDue() then only takes the notice away.
    std::optional<QString> created;
    for (const QString& id : storedIds()) {
        if (!before.contains(id))
            created = id;
    }
    const QString due = ItemSchedule::dueLabel(*result->due, data_->clock().now(), Calendar::current());
    parsedNotice_ = ParsedNotice{typed, L10n::Item::Card::dueParsed(due), created};
    Q_EMIT changed();
}

void SpaceItemsModel::removeParsedDue()
{
    if (!parsedNotice_)
        return;
    // Copied first, since reset() destroys the title and id still needed below.
    const ParsedNotice notice = *parsedNotice_;
    parsedNotice_.reset();
    if (items_ && notice.itemId) {
        for (const Item& item : items_->ordered()) {
            if (item.id == *notice.itemId) {
                items_->undoParse(item.id, notice.title);
                // Leaves the loop straight after the call, so it does not go on walking a list
                // that the undo may have changed.
                break;
            }
        }
    }
    Q_EMIT changed();
}

void SpaceItemsModel::toggleDone(const Item& item)
{
    if (items_)
        items_->toggleDone(item);
}

void SpaceItemsModel::openItem(const QString& itemId)
{
    if (data_)
        data_->router().open(Route::item(itemId));
}

void SpaceItemsModel::moveBy(const Item& item, int step)
{
    const bool done = item.status == ItemStatus::done;
    const QList<Item> section = done ? doneItems() : openItems();
    int at = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (section[i].id == item.id)
            at = i;
    }
    // The item may have left this section since the caller took its copy; then there is nothing to
    // move.
    if (at < 0)
        return;
    // The target is a gap counted before the move. In [A, B, C], moving B (1) up gives gap 0,
    // before A; moving it down gives gap 3, after C. Gap 2 would leave B where it is, hence the +
    // 2.
    if (step < 0 && at >= 1)
        move(done, {at}, at - 1);
    else if (step > 0 && at + 1 < section.size())
        move(done, {at}, at + 2);
}

void SpaceItemsModel::moveUp(const Item& item)
{
    moveBy(item, -1);
}

void SpaceItemsModel::moveDown(const Item& item)
{
    moveBy(item, 1);
}

void SpaceItemsModel::move(bool doneSection, const QSet<int>& from, int to)
{
    if (items_)
        items_->move(doneSection ? doneItems() : openItems(), from, to);
}

void SpaceItemsModel::requestDelete(const Item& item)
{
    deleting_ = item;
    Q_EMIT changed();
}

void SpaceItemsModel::confirmDelete()
{
    // The item is still needed for this call, so the pending deletion is cleared only afterwards.
    if (deleting_ && items_)
        items_->delete_(*deleting_);
    cancelDelete();
}

void SpaceItemsModel::cancelDelete()
{
    if (!deleting_)
        return;
    deleting_.reset();
    Q_EMIT changed();
}

void SpaceItemsModel::addTask()
{
    if (data_)
        data_->router().setShowsQuickAdd(true);
}

QCoro::Task<> SpaceItemsModel::toggleFavorite()
{
    // The model can be destroyed while the request is under way, so members are touched after the
    // await only through this pointer.
    QPointer<SpaceItemsModel> self(this);
    if (!data_)
        co_return;
    const ZazorClient client = data_->client();
    const Space shown = space();
    // An unset mark counts as not favourite: unset or false asks for true, true asks for false.
    const bool favorite = !(shown.favorite && *shown.favorite);
    try {
        const Space answered = co_await client.setSpaceFavorite(shown.id, favorite);
        if (!self)
            co_return;
        // The answer replaces the whole shown space, then goes to the shared data if that still
        // exists.
        self->edited_ = answered;
        if (self->data_)
            self->data_->storeSpace(answered);
        Q_EMIT self->changed();
    } catch (const std::exception&) {
        // Nothing changes and nothing is said: the menu keeps the old mark.
    }
}

void SpaceItemsModel::startToggleFavorite()
{
    // Each press is its own request; the reply that arrives last wins.
    static quint64 presses = 0;
    tasks_->start(QStringLiteral("favorite-%1").arg(++presses),
                  [this](TaskGuard) -> QCoro::Task<> { co_await toggleFavorite(); });
}

std::optional<ItemOrder::Sort> SpaceItemsModel::sort() const
{
    if (!items_)
        return std::nullopt;
    return items_->sort();
}

void SpaceItemsModel::setSort(ItemOrder::Sort sort)
{
    if (items_)
        items_->setSort(sort);
}

void SpaceItemsModel::setEditing(bool editing)
{
    if (isEditing_ == editing)
        return;
    isEditing_ = editing;
    Q_EMIT changed();
}

void SpaceItemsModel::setEditsLook(bool shown)
{
    if (editsLook_ == shown)
        return;
    editsLook_ = shown;
    Q_EMIT changed();
}

void SpaceItemsModel::openIsland()
{
    if (data_)
        data_->router().showWorld(space().id);
}

void SpaceItemsModel::spaceChanged(const Space& space)
{
    edited_ = space;
    Q_EMIT changed();
}

void SpaceItemsModel::lookChanged(const std::optional<Look>& look)
{
    // Starts from the latest copy, so an earlier rename or favourite change survives; only the
    // look is replaced, and an empty value clears it.
    Space changedSpace = space();
    changedSpace.look = look;
    spaceChanged(changedSpace);
}

void SpaceItemsModel::addInRoom(const QString& text)
{
    if (items_)
        items_->add(text, true);
}

void SpaceItemsModel::roomShown()
{
    AppAnalytics::track(QStringLiteral("world:room_open"), {});
}

void SpaceItemsModel::archived()
{
    Q_EMIT dismissRequested();
}

QCoro::Task<> SpaceItemsModel::refresh()
{
    if (items_)
        co_await items_->refresh();
}
