/*
 * Keeps the user's choices as positions in the result's lists and derives from them what the cards
 * show and which buttons work. A first call to prepare ticks the starting selection, and the
 * toggles and pickers then change it. Settling hands the pending tasks to the owner's callback
 * and, once that succeeds, stores the note that switches the layout to settled. Views follow
 * through the changed signal, while typed amounts have a signal of their own.
 */
#include "DozudOru/assistant/cards/ResultCardsModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/assistant/cards/ResultCardDates.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tasks/QuickDue.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Voice.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QSettings>

#include <utility>

// The application state is held twice: data_ is the plain pointer, and dataAlive_ turns null when
// the object is destroyed. Code here asks data() before using data_, since the cards may outlive
// the state.
ResultCardsModel::ResultCardsModel(AppData& data, AssistantResult result, SettleAction settleAction,
                                   std::optional<QString> note, QList<AppliedTask> applied, QObject* parent)
    : QObject(parent),
      data_(&data),
      dataAlive_(&data),
      result_(std::move(result)),
      settleAction_(std::move(settleAction)),
      note_(std::move(note)),
      applied_(std::move(applied)),
      pixelWorld_(UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool())
{
    pickedDate_ = now();
}

QList<AssistantResult::GuestAction> ResultCardsModel::guestActions() const
{
    return result_.guestActions.value_or(QList<AssistantResult::GuestAction>{});
}

QList<AssistantResult::Look> ResultCardsModel::looks() const
{
    return result_.looks.value_or(QList<AssistantResult::Look>{});
}

QList<Components::Schemas::AiModuleAction> ResultCardsModel::moduleActions() const
{
    return result_.moduleActions.value_or(QList<Components::Schemas::AiModuleAction>{});
}

QDateTime ResultCardsModel::now() const
{
    // Once the application state is gone the system clock steps in, so date choices still work.
    return data() ? data_->clock().now() : QDateTime::currentDateTimeUtc();
}

// ---- Derived ----

bool ResultCardsModel::isMoneyOnly(int draft) const
{
    if (draft < 0 || draft >= result_.drafts.size())
        return false;
    const std::optional<Money>& money = result_.drafts.at(draft).money;
    // Money without the flag counts as money that comes along with a task, so such a draft still
    // needs a space.
    return money && money->only.value_or(false);
}

bool ResultCardsModel::selectionNeedsSpace() const
{
    // One chosen draft without a space is enough to hold back the whole selection, unless that
    // draft is money only.
    for (const int draft : draftsOn_) {
        if (!draftSpaces_.contains(draft) && !isMoneyOnly(draft))
            return true;
    }
    return false;
}

int ResultCardsModel::readyDraftCount() const
{
    int count = 0;
    // With drafts 0, 1 and 2 chosen, a space for 0 and money only for 2, the count is 2 and
    // selectionNeedsSpace is still true because of draft 1.
    for (const int draft : draftsOn_)
        count += draftSpaces_.contains(draft) || isMoneyOnly(draft) ? 1 : 0;
    return count;
}

bool ResultCardsModel::moneyOnlySelection() const
{
    // Without this check an empty selection would pass the loop and count as money only.
    if (draftsOn_.isEmpty())
        return false;
    for (const int draft : draftsOn_) {
        if (!isMoneyOnly(draft))
            return false;
    }
    return true;
}

QList<ResultCardsModel::PresenceEntry> ResultCardsModel::presenceChanges() const
{
    QList<PresenceEntry> entries;
    const QList<PersonChange> all = people();
    for (int i = 0; i < all.size(); ++i) {
        // The offset is the position in the full people list, not in the filtered one. If changes
        // 0 and 2 set a mood and change 1 does not, the entries carry 0 and 2, and peopleOn_ uses
        // the same numbers.
        if (all.at(i).mode || all.at(i).mood)
            entries.append({i, all.at(i)});
    }
    return entries;
}

QList<ResultCardsModel::PersonChange> ResultCardsModel::openChanges() const
{
    QList<PersonChange> changes;
    for (const PersonChange& change : people()) {
        if (change.open.value_or(false))
            changes.append(change);
    }
    return changes;
}

std::optional<ResultCardsModel::Money> ResultCardsModel::effectiveMoney(int draft) const
{
    if (draft < 0 || draft >= result_.drafts.size() || !result_.drafts.at(draft).money)
        return std::nullopt;
    return AssistantMoney::merged(*result_.drafts.at(draft).money, draftAmounts_.value(draft));
}

std::optional<QString> ResultCardsModel::effectiveDue(int draft) const
{
    // Tests for the key, not for a non-empty text: a due date the user cleared is kept as an empty
    // string and must still win over the draft's own date.
    if (draftDates_.contains(draft))
        return draftDates_.value(draft);
    if (draft < 0 || draft >= result_.drafts.size())
        return std::nullopt;
    return result_.drafts.at(draft).due;
}

bool ResultCardsModel::draftBlocked(int draft) const
{
    return busy_ || completedDrafts_.contains(draft);
}

QList<Space> ResultCardsModel::spaces() const
{
    if (!data())
        return {};
    try {
        return data_->store().spaces();
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<Space> ResultCardsModel::chosenSpace(int draft) const
{
    if (!draftSpaces_.contains(draft))
        return std::nullopt;
    const QString id = draftSpaces_.value(draft);
    for (const Space& space : spaces()) {
        if (space.id == id)
            return space;
    }
    return std::nullopt;
}

bool ResultCardsModel::anyEditChosen() const
{
    for (const QSet<QString>& ids : editsOn_) {
        // Unticking the last candidate leaves an empty set under its edit, so the presence of a
        // key does not prove a choice.
        if (!ids.isEmpty())
            return true;
    }
    return false;
}

ResultCardsModel::Layout ResultCardsModel::layout() const
{
    // The note is tested first, so a settled reply keeps that layout whatever else it holds. The
    // chat cards need at least one draft and no edits, and everything else falls to rows.
    if (note_)
        return Layout::settled;
    if (pixelWorld_ && !result_.drafts.isEmpty() && edits().isEmpty())
        return Layout::chatCards;
    return Layout::rows;
}

QString ResultCardsModel::primaryTitle() const
{
    // Newly ticked drafts or edits outrank tasks waiting to be reported, so the send label appears
    // just when nothing of that kind is left to apply.
    if (!draftsOn_.isEmpty() || anyEditChosen())
        return L10n::Voice::Web::apply();
    if (!pendingApplied_.isEmpty())
        return L10n::Islands::ChatCards::sendResult();
    return L10n::Voice::Web::apply();
}

bool ResultCardsModel::primaryEnabled() const
{
    if (busy_ || selectionNeedsSpace())
        return false;
    // Pending tasks alone enable the button, which lets a report that failed be sent again with
    // nothing ticked.
    return !pendingApplied_.isEmpty() || !draftsOn_.isEmpty() || anyEditChosen() || !peopleOn_.isEmpty();
}

bool ResultCardsModel::cancelEnabled() const
{
    // Pending tasks still have to reach the owner, so cancelling is closed while there are some.
    return !busy_ && pendingApplied_.isEmpty();
}

// ---- Choices ----

void ResultCardsModel::prepare()
{
    // A second run would overwrite what the user has chosen since the first.
    if (prepared_)
        return;
    prepared_ = true;
    const QList<Space> stored = spaces();
    // The first personal space is preferred, then the first stored one. With no stored spaces
    // there is no fallback, and drafts without a place stay without a space.
    std::optional<QString> fallback;
    for (const Space& space : stored) {
        if (space.kind == u"personal") {
            fallback = space.id;
            break;
        }
    }
    if (!fallback && !stored.isEmpty())
        fallback = stored.first().id;

    for (int i = 0; i < result_.drafts.size(); ++i) {
        const Draft& draft = result_.drafts.at(i);
        // Unsure drafts and those with similar tasks start unticked, so the user has to choose
        // them on purpose. They still get a space below, ready for when they are ticked.
        if (!draft.unsure.value_or(false) && draft.similar.value_or(QList<Draft::SimilarPayloadPayload>{}).isEmpty())
            draftsOn_.insert(i);
        const std::optional<QString> space = draft.place ? draft.place->spaceId : fallback;
        if (space)
            draftSpaces_.insert(i, *space);
        else
            draftSpaces_.remove(i);
    }
    const QList<AssistantEdit> all = edits();
    for (int e = 0; e < all.size(); ++e)
        editsOn_.insert(e, QSet<QString>(all.at(e).chosen.cbegin(), all.at(e).chosen.cend()));
    // Uses the offsets from the full list, which setPersonOn also expects.
    for (const PresenceEntry& entry : presenceChanges())
        peopleOn_.insert(entry.offset);
    Q_EMIT changed();
}

void ResultCardsModel::setPixelWorld(bool on)
{
    assign(pixelWorld_, on);
}

void ResultCardsModel::toggleDraft(int draft)
{
    if (!draftsOn_.remove(draft))
        draftsOn_.insert(draft);
    Q_EMIT changed();
}

void ResultCardsModel::chooseSpace(int draft, const QString& spaceId)
{
    draftSpaces_.insert(draft, spaceId);
    Q_EMIT changed();
}

void ResultCardsModel::askNewSpace(int draft)
{
    assign(newSpaceFor_, std::optional<int>(draft));
}

void ResultCardsModel::closeNewSpace()
{
    assign(newSpaceFor_, std::optional<int>());
}

void ResultCardsModel::spaceCreated(const Space& space, const std::optional<FamilyCircle>& circle)
{
    if (data())
        data_->storeSpace(space, circle);
    // The space is assigned just when a draft is waiting for it. Closing the request first leaves
    // the new space stored but given to no draft.
    if (newSpaceFor_)
        draftSpaces_.insert(*newSpaceFor_, space.id);
    newSpaceFor_.reset();
    Q_EMIT changed();
}

void ResultCardsModel::setQuickDue(int draft, QuickDue due)
{
    draftDates_.insert(draft, ResultCardDates::isoDateTimeStyle(due.date(now(), Calendar::current())));
    Q_EMIT changed();
}

void ResultCardsModel::pickDate(int draft)
{
    const std::optional<QString> due = effectiveDue(draft);
    const std::optional<QDateTime> read = due ? ResultCardDates::isoDate(*due) : std::nullopt;
    // A missing or unreadable due text opens the picker at the end of today. The draft's due stays
    // as it was until the pick is confirmed.
    pickedDate_ = read ? *read : ItemSchedule::endOfToday(now(), Calendar::current());
    pickingDate_ = draft;
    Q_EMIT changed();
}

void ResultCardsModel::setPickedDate(const QDateTime& date)
{
    // Emits nothing: this is a working value, read again in confirmPickedDate.
    pickedDate_ = date;
}

void ResultCardsModel::confirmPickedDate()
{
    if (pickingDate_)
        draftDates_.insert(*pickingDate_, ResultCardDates::isoDateTimeStyle(pickedDate_));
    pickingDate_.reset();
    Q_EMIT changed();
}

void ResultCardsModel::cancelPickedDate()
{
    assign(pickingDate_, std::optional<int>());
}

void ResultCardsModel::clearDue(int draft)
{
    // Stores an empty text instead of removing the entry, because removal would bring the draft's
    // own due date back through effectiveDue.
    draftDates_.insert(draft, QString());
    Q_EMIT changed();
}

void ResultCardsModel::setDue(int draft, const std::optional<QDateTime>& due)
{
    draftDates_.insert(draft, due ? ResultCardDates::isoDateTimeStyle(*due) : QString());
    Q_EMIT changed();
}

void ResultCardsModel::setDraftAmount(int draft, const QString& text)
{
    draftAmounts_.insert(draft, text);
    Q_EMIT amountsChanged();
}

void ResultCardsModel::toggleCandidate(int edit, const QString& itemId)
{
    // A candidate already applied keeps its tick, so it cannot be switched on or off afterwards.
    if (completedEdits_.value(edit).contains(itemId))
        return;
    QSet<QString> ids = editsOn_.value(edit);
    if (!ids.remove(itemId))
        ids.insert(itemId);
    editsOn_.insert(edit, ids);
    Q_EMIT changed();
}

void ResultCardsModel::setDeleteConfirmed(int edit, bool on)
{
    if (on == deleteConfirmed_.contains(edit))
        return;
    if (on)
        deleteConfirmed_.insert(edit);
    else
        deleteConfirmed_.remove(edit);
    Q_EMIT changed();
}

void ResultCardsModel::setPersonOn(int offset, bool on)
{
    if (on == peopleOn_.contains(offset))
        return;
    if (on)
        peopleOn_.insert(offset);
    else
        peopleOn_.remove(offset);
    Q_EMIT changed();
}

void ResultCardsModel::setEditing(bool on)
{
    assign(editing_, on);
}

void ResultCardsModel::closeStatus()
{
    assign(openStatus_, false);
}

void ResultCardsModel::closePerson()
{
    if (!openPerson_)
        return;
    openPerson_.reset();
    Q_EMIT changed();
}

// ---- Settle ----

QCoro::Task<> ResultCardsModel::settle(QString note)
{
    // The card may be destroyed while the callback is awaited, and this pointer shows that on
    // resumption.
    QPointer<ResultCardsModel> self(this);
    busy_ = true;
    failure_.reset();
    Q_EMIT changed();
    // The copy fixes what is reported, so applied_ later holds exactly the tasks that were sent.
    const QList<AppliedTask> pending = pendingApplied_;
    bool recorded = false;
    // Without a callback nothing is recorded, and the call ends in the failure branch.
    if (settleAction_) {
        try {
            recorded = co_await settleAction_(note, pending);
        } catch (const std::exception&) {
            recorded = false;
        }
    }
    // Must come before any member is touched after the await.
    if (!self)
        co_return;
    if (!recorded) {
        // The pending tasks are kept on failure, so they can be reported again. The text depends
        // on whether there were any.
        failure_ = pendingApplied_.isEmpty() ? L10n::Islands::ChatCards::confirmFailed()
                                             : L10n::Islands::ChatCards::resultFailed();
    } else {
        // Shown settled at once, whoever the owner is: nothing recorded can
        // be applied or reported a second time from this card.
        note_ = note;
        applied_ = pending;
    }
    busy_ = false;
    Q_EMIT changed();
    // Comes after busy_ is cleared and changed is sent, so listeners find the model already in its
    // settled state.
    if (recorded)
        Q_EMIT settled();
}
