/*
 * Sends the ticked presence and mood changes one by one, and finds the target of an open button. A
 * change about the user goes through setPresence, one about another person through setPersonState.
 * Each sent entry leaves peopleOn_, so a retry begins at the one that failed. apply() awaits this
 * step and takes its result as go on or stop.
 */
#include "DozudOru/assistant/cards/ResultCardsModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/cards/ResultCardDates.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "api/records/PresenceState.h"
#include "l10n/generated/Assistant.h"
#include "store/LocalStore.h"

// The people changes: the chosen presence and mood changes are sent one
// after another; an open button opens the user's status or a person's card.

namespace {

// Carries a schema enum over to the matching app enum through its raw value. An absent value stays
// absent, so the caller can tell it from a chosen one.
template <class Domain, class Schema> std::optional<Domain> domain(const std::optional<Schema>& value)
{
    if (!value)
        return std::nullopt;
    return fromRaw<Domain>(Components::Schemas::toRaw(*value));
}

}  // namespace

QCoro::Task<bool> ResultCardsModel::applyPersonChanges()
{
    const QPointer<ResultCardsModel> self(this);
    QList<PresenceEntry> chosen;
    for (const PresenceEntry& entry : presenceChanges()) {
        if (peopleOn_.contains(entry.offset))
            chosen.append(entry);
    }
    // Nothing chosen counts as done, so apply() goes on to settle.
    if (chosen.isEmpty() || !data())
        co_return true;
    const ZazorClient client = data_->client();
    for (const PresenceEntry& entry : chosen) {
        const PersonChange& change = entry.change;
        const std::optional<PresenceMode> mode = domain<PresenceMode>(change.mode);
        const std::optional<Mood> mood = domain<Mood>(change.mood);
        const std::optional<QDateTime> until = change.until ? ResultCardDates::isoDate(*change.until) : std::nullopt;
        try {
            if (change.who.me.value_or(false)) {
                // The current state fills whatever the change leaves out, as setPresence takes
                // mode and mood together. If it cannot be read, the gaps become none.
                std::optional<PresenceState> current;
                try {
                    current = co_await client.presence();
                } catch (const std::exception&) {
                    current.reset();
                }
                if (!self || !data())
                    co_return false;
                const PresenceMode sentMode = mode ? *mode : current ? current->mode : PresenceMode::none;
                const Mood sentMood = mood ? *mood : current && current->mood ? *current->mood : Mood::none;
                std::optional<QDateTime> sentUntil = until;
                // The old end time belongs to the old mode, so it is kept only when the mode is
                // not changed. A change of mood alone sends the current mode and its end time with
                // the new mood; a new mode without an end time sends none.
                if (!sentUntil && !mode && current)
                    sentUntil = current->until;
                // An explicit list wins over everyone; with neither, the list goes out empty.
                QStringList spaceIds;
                if (change.spaceIds) {
                    spaceIds = *change.spaceIds;
                } else if (change.everyone.value_or(false)) {
                    for (const Space& space : spaces())
                        spaceIds.append(space.id);
                }
                co_await client.setPresence(sentMode, sentMood, sentUntil, spaceIds);
            } else if (change.who.kind == Components::Schemas::AiAssignee::KindPayload::person && change.circleId) {
                co_await client.setPersonState(*change.circleId, change.who.id, mood, mode, until);
            }
        } catch (const std::exception&) {
            if (self) {
                failure_ = L10n::Assistant::failed();
                Q_EMIT changed();
            }
            co_return false;
        }
        if (!self)
            co_return false;
        peopleOn_.remove(entry.offset);
        Q_EMIT changed();
    }
    peopleApplied_ = true;
    Q_EMIT changed();
    co_return true;
}

// The change is taken by value because the coroutine still reads it after the request, when the
// caller's own may be gone. The circle comes from the stored cache and the person from the client;
// if either is not found, or the read fails, nothing opens and no failure is shown.
QCoro::Task<> ResultCardsModel::openPersonCard(PersonChange change)
{
    const QPointer<ResultCardsModel> self(this);
    if (change.who.me.value_or(false)) {
        assign(openStatus_, true);
        co_return;
    }
    if (change.who.kind != Components::Schemas::AiAssignee::KindPayload::person || !change.circleId || !data())
        co_return;
    std::optional<FamilyCircle> circle;
    for (const FamilyCircle& each : SpacesCache::load(data_->store())) {
        if (each.id == *change.circleId) {
            circle = each;
            break;
        }
    }
    if (!circle)
        co_return;
    const ZazorClient client = data_->client();
    QList<Person> persons;
    try {
        persons = co_await client.persons(*change.circleId);
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    for (const Person& person : persons) {
        if (person.id == change.who.id) {
            openPerson_ = PersonTarget{*circle, person};
            Q_EMIT changed();
            co_return;
        }
    }
}
