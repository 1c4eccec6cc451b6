/*
 * Keeps one item card's state current from three sources: the local store's stream, the service's
 * presence answers, and the loaded spaces, circle members and persons. The private setters compare
 * before they store and emit, so repeated values cause no redraw. The long-running coroutines are
 * static and hold a QPointer, since the model may be destroyed while they wait. Spaces have to be
 * loaded before people, because the circle is found through the item's space.
 */
#include "DozudOru/itemcard/ItemCardModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <chrono>

namespace item_card_model {

constexpr std::chrono::seconds presencePause{10};

}  // namespace item_card_model

// data is kept by reference and must outlive the model; the item and the client are the model's
// own.
ItemCardModel::ItemCardModel(Item item, AppData& data, ZazorClient client, QObject* parent)
    : QObject(parent), item_(std::move(item)), data_(data), client_(std::move(client))
{
}

ItemCardModel::~ItemCardModel() = default;

void ItemCardModel::setItem(const Item& item)
{
    // An edit may already have set this item before the observation delivers it; the second, equal
    // value then emits nothing.
    if (item_ == item)
        return;
    item_ = item;
    Q_EMIT itemChanged();
}

void ItemCardModel::setGone()
{
    // The flag goes one way: nothing here sets it back to false, so goneChanged is emitted at most
    // once.
    if (isGone_)
        return;
    isGone_ = true;
    Q_EMIT goneChanged();
}

void ItemCardModel::setEditors(const QList<Editor>& editors)
{
    if (editors_ == editors)
        return;
    editors_ = editors;
    Q_EMIT editorsChanged();
}

void ItemCardModel::setFilesConfig(const std::optional<FilesConfig>& config)
{
    if (filesConfig_ == config)
        return;
    filesConfig_ = config;
    Q_EMIT filesChanged();
}

void ItemCardModel::setUploading(bool uploading)
{
    if (isUploading_ == uploading)
        return;
    isUploading_ = uploading;
    Q_EMIT filesChanged();
}

// ---- Observation ----

void ItemCardModel::startObservation()
{
    // One model observes once. The flag stays set even after the stream ends, so a later call does
    // not start a second one.
    if (observing_)
        return;
    observing_ = true;
    observe(QPointer<ItemCardModel>(this), data_.store(), item_.id);
}

// Gets its own copy of the id and a weak pointer, so it reads no member of a model that is already
// gone. The store itself must live as long as the stream.
QCoro::Task<> ItemCardModel::observe(QPointer<ItemCardModel> self, LocalStore& store, QString id)
{
    // Runs until the store's stream ends (the store closing) or fails; a
    // released model only drops the values.
    try {
        auto stream = store.observeItem(id);
        for (auto it = co_await stream.begin(); it != stream.end(); co_await ++it) {
            const std::optional<Item>& value = *it;
            if (!self)
                continue;
            // An empty value means the store no longer holds the item; the last known item_ stays
            // readable for the card.
            if (!value)
                self->setGone();
            else
                self->setItem(*value);
        }
    } catch (const std::exception&) {
    }
}

// ---- Presence ----

void ItemCardModel::startPresence()
{
    if (presenceRunning_)
        return;
    presenceRunning_ = true;
    // Each start and stop takes a new number, so an old loop still in its pause cannot carry on
    // beside a new one. Start gives 1, stop 2, the next start 3; the first loop wakes, compares 1
    // with 3 and ends.
    presenceLoop(QPointer<ItemCardModel>(this), ++presenceGeneration_);
}

void ItemCardModel::stopPresence()
{
    presenceRunning_ = false;
    ++presenceGeneration_;
    // The client and id are passed by value, so the farewell can finish after the model is
    // destroyed.
    leave(client_, item_.id);
}

void ItemCardModel::setEditingField(const std::optional<EditingField>& field)
{
    if (editingField_ == field)
        return;
    editingField_ = field;
    Q_EMIT editingFieldChanged();
    // Without this the service would learn of the new field only on the loop's next round, up to a
    // full pause later.
    announce(QPointer<ItemCardModel>(this), client_, item_.id);
}

bool ItemCardModel::isPresenceCurrent(const QPointer<ItemCardModel>& self, quint64 generation)
{
    return self && self->presenceGeneration_ == generation;
}

QCoro::Task<> ItemCardModel::presenceLoop(QPointer<ItemCardModel> self, quint64 generation)
{
    while (isPresenceCurrent(self, generation)) {
        // The local copy keeps the client valid through the wait, even if the model and its
        // client_ are destroyed meanwhile.
        const ZazorClient client = self->client_;
        try {
            const QList<Editor> editors = co_await client.markEditing(self->item_.id, self->editingField_);
            // An answer that comes after a stop or a restart is dropped, so it cannot overwrite
            // newer editors.
            if (isPresenceCurrent(self, generation))
                self->setEditors(editors);
        } catch (const std::exception&) {
        }
        // Checked again because the request may have outlasted the model; the next step reads
        // self->data_. A failed request also arrives here and is simply tried again after the
        // pause.
        if (!isPresenceCurrent(self, generation))
            co_return;
        try {
            co_await self->data_.clock().sleep(item_card_model::presencePause);
        } catch (const Clock::Stopped&) {
            // A stopped clock would never end another pause, so the loop ends with it.
            co_return;
        }
    }
}

QCoro::Task<> ItemCardModel::announce(QPointer<ItemCardModel> self, ZazorClient client, QString itemId)
{
    if (!self)
        co_return;
    try {
        const QList<Editor> editors = co_await client.markEditing(itemId, self->editingField_);
        if (self)
            self->setEditors(editors);
    } catch (const std::exception&) {
    }
}

QCoro::Task<> ItemCardModel::leave(ZazorClient client, QString itemId)
{
    try {
        co_await client.stopEditing(itemId);
    } catch (const std::exception&) {
    }
}

// ---- Loading ----

QCoro::Task<> ItemCardModel::loadSpaces()
{
    // A member coroutine goes on after its object is gone, so self is tested after each wait
    // before any member is touched.
    QPointer<ItemCardModel> self(this);
    QList<Space> loaded;
    try {
        loaded = co_await client_.spaces();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        try {
            // The sources are tried in order: the service, then the stored spaces, then an empty
            // list, which replaces whatever was loaded before.
            loaded = data_.store().spaces();
        } catch (const std::exception&) {
            loaded.clear();
        }
    }
    if (!self || spaces_ == loaded)
        co_return;
    spaces_ = loaded;
    Q_EMIT spacesChanged();
}

std::optional<Space> ItemCardModel::space() const
{
    for (const Space& entry : spaces_) {
        if (entry.id == item_.spaceId)
            return entry;
    }
    return std::nullopt;
}

QCoro::Task<> ItemCardModel::loadPeople()
{
    QPointer<ItemCardModel> self(this);
    // Old names are dropped before the first wait, so people of a former circle are not shown
    // while the new ones load.
    if (!members_.isEmpty() || !persons_.isEmpty()) {
        members_.clear();
        persons_.clear();
        Q_EMIT peopleChanged();
    }
    const std::optional<Space> owner = space();
    // With no loaded space, or one not owned by a circle, members and persons stay empty.
    if (!owner || owner->owner.kind != QLatin1String("circle"))
        co_return;
    const QString circleId = owner->owner.id;

    // Both requests go out before either answer is awaited.
    auto circlesRequest = client_.circles();
    auto personsRequest = client_.persons(circleId);
    std::optional<QList<FamilyCircle>> circles;
    try {
        circles = co_await std::move(circlesRequest);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // Only a failed request falls back to the stored circles; an empty answer from the service is
    // taken as it is.
    if (!circles)
        circles = SpacesCache::load(data_.store());
    std::optional<FamilyCircle> found;
    for (const FamilyCircle& entry : *circles) {
        if (entry.id == circleId) {
            found = entry;
            break;
        }
    }
    QList<FamilyCircleMember> active;
    if (found) {
        for (const FamilyCircleMember& member : found->members) {
            // members_ keeps active members only, so the name lookups below find nobody else,
            // while circle_ keeps the full list.
            if (member.status == QLatin1String("active"))
                active.append(member);
        }
    }
    // Announced before the persons' answer is awaited, so member names need not wait for the
    // slower request.
    if (circle_ != found || members_ != active) {
        circle_ = found;
        members_ = active;
        Q_EMIT peopleChanged();
    }

    std::optional<QList<Person>> persons;
    try {
        persons = co_await std::move(personsRequest);
    } catch (const std::exception&) {
    }
    // A failed persons request leaves the list as it is, and the members set above remain.
    if (!self || !persons || persons_ == *persons)
        co_return;
    persons_ = *persons;
    Q_EMIT peopleChanged();
}

// ---- Names ----

QList<Editor> ItemCardModel::editors(EditingField field) const
{
    QList<Editor> matching;
    for (const Editor& editor : editors_) {
        if (editor.field == field)
            matching.append(editor);
    }
    return matching;
}

namespace item_card_model {

std::optional<QString> shownName(const FamilyCircleMember& member)
{
    if (member.alias)
        return member.alias;
    return member.name;
}

}  // namespace item_card_model

std::optional<QString> ItemCardModel::memberName(const std::optional<QString>& userId) const
{
    if (!userId)
        return std::nullopt;
    // Tested before the members, so the user's own name works with no people loaded.
    if (*userId == data_.userId())
        return L10n::Item::Card::assigneeMe();
    for (const FamilyCircleMember& member : members_) {
        if (member.userId == *userId)
            return item_card_model::shownName(member);
    }
    return std::nullopt;
}

QStringList ItemCardModel::assigneeNames(const std::optional<QString>& me) const
{
    QStringList names;
    // The names follow the item's order, and entries that cannot be resolved are left out: three
    // assignees with one unknown give two names. The result must not be matched to assignees by
    // index.
    for (const Assignee& assignee : item_.allAssignees()) {
        std::optional<QString> name;
        // Person ids are looked up among the persons alone; an id equal to the user's does not
        // make a person "me".
        if (assignee.kind == Assignee::Kind::person) {
            for (const Person& person : persons_) {
                if (person.id == assignee.id) {
                    name = person.name;
                    break;
                }
            }
        } else if ((me && assignee.id == *me) || assignee.id == data_.userId()) {
            name = L10n::Item::Card::assigneeMe();
        } else {
            for (const FamilyCircleMember& member : members_) {
                if (member.userId == assignee.id) {
                    name = item_card_model::shownName(member);
                    break;
                }
            }
        }
        if (name)
            names.append(*name);
    }
    return names;
}
