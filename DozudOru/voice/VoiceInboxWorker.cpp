/*
 * Takes captures from the shared queue in AppData, has them parsed, and turns reviewed drafts into
 * stored items. The queue is read as a whole, changed in a copy and set back, so entries are found
 * again by id after each wait instead of being held by reference. The processing_ flag is shared
 * by processInbox and reparse and keeps them from parsing at the same time. Results reach the
 * interface through signals, while the entries themselves move from parsing to ready or failed, or
 * leave the queue.
 */
#include "DozudOru/voice/VoiceInboxWorker.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/voice/VoiceInbox.h"
#include "ZazorKit/assistant/AssistantApply.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "api/records/Item.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Voice.h"
#include "store/LocalStore.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>

VoiceInboxWorker::VoiceInboxWorker(AppData& data, VoiceProcessing::Services services, std::function<bool()> isActive,
                                   std::function<bool()> isBusy, QObject* parent)
    : QObject(parent),
      data_(data),
      processor_(std::move(services)),
      isActive_(std::move(isActive)),
      isBusy_(std::move(isBusy))
{
}

QString VoiceInboxWorker::listText(const QString& text)
{
    // Takes the whitespace after the comma along, so "milk, eggs,bread" becomes three lines with
    // no leading spaces.
    static const QRegularExpression comma(QStringLiteral(",\\s*"));
    return QString(text).replace(comma, QStringLiteral("\n"));
}

void VoiceInboxWorker::enqueue(VoiceInboxEntry entry)
{
    if (entry.transcript().trimmed().isEmpty())
        return;
    QList<VoiceInboxEntry> queue = data_.voiceInbox();
    queue.append(entry);
    data_.setVoiceInbox(queue);
    // Returns at once when a run is under way; that run reads the queue anew on each turn and so
    // reaches this entry as well.
    processInbox();
}

QCoro::Task<> VoiceInboxWorker::processInbox()
{
    // Nothing suspends between this test and setting the flag, so two calls cannot both get past
    // it.
    if (processing_)
        co_return;
    processing_ = true;
    // Becomes null if the worker is destroyed during a wait; after that no member may be touched.
    QPointer<VoiceInboxWorker> self(this);
    while (true) {
        const QList<VoiceInboxEntry>& queue = data_.voiceInbox();
        const auto next = std::find_if(queue.cbegin(), queue.cend(), [](const VoiceInboxEntry& entry) {
            return entry.state() == VoiceInboxEntry::State::parsing;
        });
        if (next == queue.cend())
            break;
        // A copy, because the queue can change while the parse is awaited and the iterator would
        // no longer hold.
        const VoiceInboxEntry taken = *next;
        co_await processEntry(taken);
        if (!self)
            co_return;
        // An entry still waiting after its turn is not taken twice.
        const std::optional<VoiceInboxEntry> after = entry(taken.id());
        // Without this removal the search above would find the same entry again and the loop would
        // not end.
        if (after && after->state() == VoiceInboxEntry::State::parsing)
            remove(taken.id());
    }
    processing_ = false;
}

// Handles one outcome in a fixed order: held, handled, drafts, and last nothing usable. Each
// branch settles the entry, either by a new state or by removing it.
QCoro::Task<> VoiceInboxWorker::processEntry(VoiceInboxEntry taken)
{
    QPointer<VoiceInboxWorker> self(this);
    lastEntry_ = taken;
    VoiceProcessing::Outcome outcome =
        co_await processor_.process(taken.transcript(), taken.spaceId(), taken.itemId());
    if (!self)
        co_return;
    // Notices of handled outcomes are left to the branch below, which decides whether they carry a
    // retry id.
    if (outcome.notice && !outcome.handled)
        Q_EMIT notice(*outcome.notice, std::nullopt);
    if (outcome.held) {
        co_await markReady(taken.id(), outcome);
        co_return;
    }
    if (outcome.handled) {
        // Looked up before the signals go out, and empty if the entry was removed during the
        // parse.
        std::optional<VoiceInboxEntry> now = entry(taken.id());
        if (outcome.assistantChatId)
            Q_EMIT assistantTakesOver(*outcome.assistantChatId);
        if (outcome.assistantDraft)
            Q_EMIT assistantAsked(*outcome.assistantDraft);
        if (now && now->state() == VoiceInboxEntry::State::parsing && outcome.notice &&
            outcome.notice->retriesVoice) {
            // Kept, so that "Parse again" retries exactly this capture.
            now->setState(VoiceInboxEntry::State::failed);
            replace(*now);
            Q_EMIT notice(*outcome.notice, taken.id());
        } else {
            // Also reached when the entry is already gone, in which case the removal matches
            // nothing and a notice is still shown.
            remove(taken.id());
            if (outcome.notice)
                Q_EMIT notice(*outcome.notice, std::nullopt);
        }
        co_return;
    }
    if (!outcome.drafts.isEmpty()) {
        co_await markReady(taken.id(), outcome);
        co_return;
    }
    // There is nothing to review, so the entry goes and the notice gives the moderation reason, or
    // says that the result was empty.
    remove(taken.id());
    Q_EMIT notice(outcome.moderation ? VoiceProcessing::moderationNotice(*outcome.moderation)
                                     : VoiceProcessing::Notice{L10n::Voice::empty()},
                  std::nullopt);
}

QCoro::Task<> VoiceInboxWorker::markReady(QUuid id, VoiceProcessing::Outcome outcome)
{
    std::optional<VoiceInboxEntry> ready = entry(id);
    // The entry was removed while it was being parsed, so its outcome is dropped.
    if (!ready)
        co_return;
    ready->setState(VoiceInboxEntry::State::ready);
    // The inbox keeps the outcome's wire word.
    const std::optional<QString> moderation =
        outcome.moderation ? std::optional<QString>(toRaw(*outcome.moderation)) : std::nullopt;
    ready->setOutcome(outcome.drafts, outcome.byModel, outcome.explanation, moderation, outcome.mode);
    // Must come before the signal and the count below, which rely on the queue already holding the
    // entry as ready.
    replace(*ready);
    if (VoiceInbox::opensReviewNow(*ready, QDateTime::currentDateTimeUtc(), isActive_(), isBusy_())) {
        Q_EMIT readyForReview(id);
    } else if (!isActive_()) {
        // A notification is sent only while the window is not active. With an active window and no
        // review opening, the entry simply waits in the queue as ready.
        co_await VoiceInbox::notify(PushCenter::shared().notificationCenter(),
                                    VoiceInbox::readyCount(data_.voiceInbox()));
    }
}

// Gives a copy, so a change to it takes effect only through replace.
std::optional<VoiceInboxEntry> VoiceInboxWorker::entry(QUuid id) const
{
    for (const VoiceInboxEntry& queued : data_.voiceInbox()) {
        if (queued.id() == id)
            return queued;
    }
    return std::nullopt;
}

// Keeps the entry's place in the queue. An id that is no longer queued changes nothing, so a
// removed entry does not come back.
void VoiceInboxWorker::replace(const VoiceInboxEntry& changed)
{
    QList<VoiceInboxEntry> queue = data_.voiceInbox();
    for (VoiceInboxEntry& queued : queue) {
        if (queued.id() == changed.id())
            queued = changed;
    }
    data_.setVoiceInbox(queue);
}

QCoro::Task<VoiceInboxWorker::Reparsed> VoiceInboxWorker::reparse(VoiceReview review)
{
    const QPointer<VoiceInboxWorker> self(this);
    // One parse at a time: a turn of the worker under way finishes first.
    while (processing_) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(150));
        if (!self)
            co_return Reparsed{};
    }
    // Set right after the loop with no wait between, so of several waiting callers only one goes
    // on.
    processing_ = true;
    // Looked up after the wait, since the turn that just finished may have changed or removed the
    // entry.
    const std::optional<VoiceInboxEntry> queued = review.entryId ? entry(*review.entryId) : std::nullopt;
    // Without a queued entry, a temporary one supplies the context for the parse; it is not added
    // to the queue.
    const VoiceInboxEntry taken = queued.value_or(VoiceInboxEntry(review.transcript, review.spaceId, std::nullopt,
                                                                  review.dump, QDateTime::currentDateTimeUtc()));
    // The text comes from the review, while the space and item come from the entry.
    VoiceProcessing::Outcome outcome =
        co_await processor_.process(review.transcript, taken.spaceId(), taken.itemId());
    if (!self)
        co_return Reparsed{};
    // Has to be cleared before processInbox is called below, which would otherwise return at once.
    processing_ = false;
    const Reparsed reparsed = reparsedWith(review, taken, outcome, queued.has_value());
    // Captures queued meanwhile are taken up now.
    processInbox();
    co_return reparsed;
}

VoiceInboxWorker::Reparsed VoiceInboxWorker::reparsedWith(const VoiceReview& review, const VoiceInboxEntry& taken,
                                                          const VoiceProcessing::Outcome& outcome, bool queued)
{
    if (outcome.notice)
        Q_EMIT notice(*outcome.notice, std::nullopt);
    if (outcome.handled) {
        const bool assistant = outcome.assistantChatId || outcome.assistantDraft;
        if (outcome.assistantChatId)
            Q_EMIT assistantTakesOver(*outcome.assistantChatId);
        if (outcome.assistantDraft)
            Q_EMIT assistantAsked(*outcome.assistantDraft);
        // Held for later (no way to parse it now) or answered by a notice:
        // the entry keeps the drafts under review.
        if (!assistant)
            return {};
        // Does nothing for a review that has no entry.
        remove(review.entryId);
        return {Reparsed::Kind::closed, std::nullopt};
    }
    const std::optional<QString> moderation =
        outcome.moderation ? std::optional<QString>(toRaw(*outcome.moderation)) : std::nullopt;
    if (queued) {
        // Starts from the entry as it was before the parse, so its state, transcript and creation
        // time are kept and only the outcome changes.
        VoiceInboxEntry changed = taken;
        changed.setOutcome(outcome.drafts, outcome.byModel, outcome.explanation, moderation, outcome.mode);
        replace(changed);
    }
    // The copy keeps the review's text, space and entry id; a new id and the new drafts then
    // replace the old ones.
    VoiceReview next = review;
    next.id = QUuid::createUuid();
    next.drafts.clear();
    for (const VoiceInboxEntry::Draft& draft : outcome.drafts)
        next.drafts.append(draft.reviewed());
    next.byModel = outcome.byModel;
    next.moderation = outcome.moderation;
    next.explanation = outcome.explanation;
    next.mode = outcome.mode;
    return {Reparsed::Kind::replaced, next};
}

void VoiceInboxWorker::remove(const std::optional<QUuid>& id)
{
    if (!id)
        return;
    QList<VoiceInboxEntry> queue = data_.voiceInbox();
    queue.removeIf([&](const VoiceInboxEntry& queued) { return queued.id() == *id; });
    data_.setVoiceInbox(queue);
}

QList<Space> VoiceInboxWorker::spaces() const
{
    try {
        return data_.store().spaces();
    } catch (const std::exception&) {
        // With no islands known, record falls back to the space it was given.
        return {};
    }
}

SyncMutations::NewItem VoiceInboxWorker::record(const VoiceReview::Draft& draft, const QString& spaceId,
                                                const QList<Space>& spaces)
{
    // A draft that names a stored island goes there; the others go to the
    // island of the review.
    QString target = spaceId;
    if (draft.details && draft.details->place && draft.details->place->spaceId) {
        const QString named = *draft.details->place->spaceId;
        // A named island that is not in the list is ignored, and the draft goes to the fallback
        // space.
        if (std::any_of(spaces.cbegin(), spaces.cend(), [&](const Space& space) { return space.id == named; }))
            target = named;
    }
    SyncMutations::NewItem made = AssistantApply::newItem(draft.completeDraft(), target);
    made.source = QStringLiteral("voice");
    return made;
}

// Works in two passes: the first builds every record to check the limits on the batch as a whole,
// the second creates them one by one. A draft that fails in the second pass does not stop the
// others.
QSet<QUuid> VoiceInboxWorker::save(const VoiceReview& review, const QList<VoiceReview::Draft>& drafts,
                                   const QString& spaceId)
{
    QList<SyncMutations::NewItem> records;
    const QList<Space> known = spaces();
    for (const VoiceReview::Draft& draft : drafts)
        records.append(record(draft, spaceId, known));
    // A step over the limits stops the whole save before anything is stored.
    if (!data_.checkNewItems(records))
        return {};

    QSet<QUuid> saved;
    QList<VoiceProcessing::Notice::Saved> rows;
    for (const VoiceReview::Draft& draft : drafts) {
        const QList<Space> now = spaces();
        const SyncMutations::NewItem made = record(draft, spaceId, now);
        const std::optional<Item> created = data_.createDraftItem(made);
        std::optional<Item> stored;
        try {
            // Reads the item back, so only what the store really holds counts as saved; a draft
            // that fails here stays in the entry.
            stored = created ? data_.store().item(created->id) : std::nullopt;
        } catch (const std::exception&) {
        }
        if (!stored)
            continue;
        const auto island = std::find_if(now.cbegin(), now.cend(),
                                         [&](const Space& space) { return space.id == made.spaceId; });
        rows.append({stored->id, stored->title,
                     island == now.cend() ? review.spaceName : SpaceDisplay::displayName(*island)});
        saved.insert(draft.id);
    }
    // Goes through the drafts of the review, not just those passed in. If a review has A, B and C,
    // the call passes A and B, and only A is stored, then B and C remain.
    if (const std::optional<VoiceInboxEntry> kept = review.entryId ? entry(*review.entryId) : std::nullopt) {
        QList<VoiceReview::Draft> left;
        for (const VoiceReview::Draft& draft : review.drafts) {
            if (!saved.contains(draft.id))
                left.append(draft);
        }
        if (left.isEmpty()) {
            remove(kept->id());
        } else {
            VoiceInboxEntry changed = *kept;
            changed.setDrafts(VoiceReview::stored(left));
            replace(changed);
        }
    }
    if (saved.isEmpty())
        return saved;
    AppAnalytics::track(QStringLiteral("ai:request"), {{QStringLiteral("phase"), QStringLiteral("applied")},
                                                       {QStringLiteral("surface"), QStringLiteral("voice")},
                                                       {QStringLiteral("mode"), review.mode}});
    Q_EMIT notice(savedNotice(review, rows), std::nullopt);
    return saved;
}

VoiceProcessing::Notice VoiceInboxWorker::savedNotice(const VoiceReview& review,
                                                      const QList<VoiceProcessing::Notice::Saved>& saved)
{
    QStringList islands;
    for (const VoiceProcessing::Notice::Saved& row : saved)
        islands.append(row.space);
    // Each island is named once, in sorted order, while the count covers every task: rows in Work,
    // Home and Work give "Home, Work" and 3.
    islands.removeDuplicates();
    islands.sort();
    const QString names = islands.join(QStringLiteral(", "));
    const qint64 count = saved.size();
    const QString headline = count == 1 ? L10n::Voice::added(names) : L10n::Voice::addedMany({count, names});
    VoiceProcessing::Notice shown;
    shown.saved = saved;
    // Moderation wins over the explanation, so when both are set only the moderation text follows
    // the headline.
    if (review.moderation) {
        shown.text = headline + u'\n' + VoiceProcessing::moderationText(*review.moderation);
        shown.asksModerationConsent = *review.moderation == ModerationFallback::consentRequired;
    } else {
        shown.text = review.explanation ? headline + u'\n' + *review.explanation : headline;
        shown.opensModels = review.explanation.has_value();
    }
    return shown;
}
