/*
 * Carries out the ticked choices of a result card in one coroutine that suspends at each request.
 * The ticked sets, the completed sets and pendingApplied_ are members, so progress outlives a run,
 * while money outcomes are gathered in a local list. A refused check, edit or draft ends the run
 * through stop(); failed money only becomes an outcome that composedNote() puts into words at the
 * end.
 */
#include "DozudOru/assistant/cards/ResultCardsModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/cards/ResultCardDates.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/main/Haptics.h"
#include "ZazorKit/assistant/AssistantApply.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Voice.h"

// The apply: edits first, then drafts, then people, then the note and the
// settle. Each finished choice leaves its selection before the next one
// starts, so a run that stops part-way is continued by the next apply
// without creating or changing anything twice.

namespace result_cards_apply {

using Outcome = AssistantMoney::Outcome;
using Overview = Components::Schemas::FinanceOverview;
// One record, given the overview it chooses its account from.
using MoneyRecord = std::function<QCoro::Task<Outcome>(Overview)>;

bool hasAmount(const std::optional<Components::Schemas::AiMoney>& money)
{
    return money && money->amount;
}

// One money record of a run: failed without an overview (guest, offline, a
// failed read), else what the record answers, failed when it throws.
QCoro::Task<Outcome> moneyRecord(std::optional<Overview> overview, MoneyRecord record)
{
    if (!overview)
        co_return Outcome::failed;
    // The exception ends here because the edit or item behind the money may already be saved: one
    // failed record must not stop the rest of the run.
    try {
        const Outcome outcome = co_await record(*overview);
        co_return outcome;
    } catch (const std::exception&) {
        co_return Outcome::failed;
    }
}

}  // namespace result_cards_apply

namespace apply_steps = result_cards_apply;

// Says whether a run needs the finance overview at all. It may answer yes for money that is then
// not recorded, such as that of an unconfirmed delete, which costs one read and nothing else.
bool ResultCardsModel::hasMoneyToRecord() const
{
    for (const int d : draftsOn_) {
        if (apply_steps::hasAmount(effectiveMoney(d)))
            return true;
    }
    const QList<AssistantEdit> all = edits();
    for (int e = 0; e < all.size(); ++e) {
        if (apply_steps::hasAmount(all.at(e).changes.money) && !editsOn_.value(e).isEmpty())
            return true;
    }
    return false;
}

void ResultCardsModel::stop()
{
    // A notice from the data wins over the general failure text. The ticked sets are left alone,
    // so what was not reached stays chosen.
    const std::optional<QString> notice = data() ? data_->notice() : std::nullopt;
    failure_ = notice ? *notice : L10n::Assistant::failed();
    busy_ = false;
    Q_EMIT changed();
}

QString ResultCardsModel::composedNote(const QList<AssistantMoney::Outcome>& outcomes) const
{
    qint64 created = 0;
    qint64 changedCount = 0;
    // Items from earlier stopped runs are still in the list and are counted too. Two created and
    // one changed give the saved text for 2, then the applied text for 1, joined by a dot.
    for (const AppliedTask& task : pendingApplied_)
        (task.kind == AppliedTask::KindPayload::created ? created : changedCount) += 1;
    QStringList parts;
    if (created > 0)
        parts.append(L10n::Voice::Web::savedNote(created));
    if (changedCount > 0)
        parts.append(L10n::Voice::Web::applied(changedCount));
    if (peopleApplied_)
        parts.append(L10n::Voice::Web::peopleNote());
    parts.append(AssistantMoney::notes(outcomes, L10n::Finance::Voice::recorded(), L10n::Finance::Voice::noAccount(),
                                       L10n::Finance::Errors::failed()));
    if (parts.isEmpty())
        return L10n::Voice::Web::skipped();
    return parts.join(QStringLiteral(" · "));
}

QCoro::Task<> ResultCardsModel::apply()
{
    // The model can be destroyed during a co_await, so self is tested after each one below, and
    // before this->data() is touched. The reference data is likewise good only while data() still
    // answers.
    const QPointer<ResultCardsModel> self(this);
    if (!data())
        co_return;
    AppData& data = *data_;
    busy_ = true;
    failure_.reset();
    Q_EMIT changed();

    // The step check, before anything is written.
    QList<SyncMutations::NewItem> records;
    // These are the same conditions under which the loop further down creates an item. The records
    // are checked together, so a refusal leaves nothing half written.
    for (int d = 0; d < result_.drafts.size(); ++d) {
        if (draftsOn_.contains(d) && !isMoneyOnly(d) && draftSpaces_.contains(d))
            records.append(AssistantApply::newItem(result_.drafts.at(d), draftSpaces_.value(d)));
    }
    if (!data.checkNewItems(records)) {
        stop();
        co_return;
    }

    // The overview the records choose their accounts from, read once.
    const ZazorClient client = data.client();
    // Left empty for local data, when no money is chosen or after a failed read. moneyRecord()
    // then answers failed, and edits and drafts are still written.
    std::optional<apply_steps::Overview> overview;
    if (!data.isLocal() && hasMoneyToRecord()) {
        try {
            overview = co_await client.finance();
        } catch (const std::exception&) {
            overview.reset();
        }
        if (!self || !this->data())
            co_return;
    }

    QList<apply_steps::Outcome> outcomes;
    const QList<AssistantEdit> all = edits();
    for (int e = 0; e < all.size(); ++e) {
        const AssistantEdit& edit = all.at(e);
        // An unconfirmed delete is passed over with its ticks kept, so confirming it later lets
        // the next apply run it.
        if (edit.changes._delete.value_or(false) && !deleteConfirmed_.contains(e))
            continue;
        for (const AssistantApply::Candidate& candidate : edit.candidates) {
            if (!editsOn_.value(e).contains(candidate.id))
                continue;
            const AssistantApply::EditPlan plan = AssistantApply::plan(edit, candidate);
            const QString itemId = candidate.id;
            const bool edited = co_await data.applyAssistantEdit(plan, itemId);
            if (!self || !this->data())
                co_return;
            if (!edited) {
                stop();
                co_return;
            }
            if (apply_steps::hasAmount(edit.changes.money) && !plan.remove) {
                const Money money = *edit.changes.money;
                const std::optional<QDateTime> occurrence = AssistantMoney::occurrence(candidate.occurrence);
                const QString title = candidate.title;
                const QDateTime at = now();
                const apply_steps::MoneyRecord recording = [=](apply_steps::Overview known) {
                    return AssistantMoney::recordFact(money, itemId, occurrence, title, known, client, at);
                };
                const apply_steps::Outcome outcome = co_await apply_steps::moneyRecord(overview, recording);
                if (!self || !this->data())
                    co_return;
                outcomes.append(outcome);
            }
            // The candidate is booked only after its edit went through. With A, B and C ticked and
            // B failing, A is already unticked and completed, B and C stay ticked, and the next
            // apply begins at B.
            pendingApplied_.append(AppliedTask{candidate.id, candidate.title, candidate.spaceId,
                                               AppliedTask::KindPayload::changed, std::nullopt});
            if (editsOn_.contains(e))
                editsOn_[e].remove(candidate.id);
            completedEdits_[e].insert(candidate.id);
            Q_EMIT changed();
        }
    }

    for (int d = 0; d < result_.drafts.size(); ++d) {
        if (!draftsOn_.contains(d))
            continue;
        // Such a draft creates no item and needs no space: its money is recorded without an item
        // id, with the draft's title as the note.
        if (isMoneyOnly(d)) {
            if (const std::optional<Money> money = effectiveMoney(d)) {
                const QString note = result_.drafts.at(d).title;
                const QDateTime at = now();
                const apply_steps::MoneyRecord recording = [=, money = *money](apply_steps::Overview known) {
                    return AssistantMoney::recordDraft(money, std::nullopt, std::nullopt, at, note, known, client);
                };
                const apply_steps::Outcome outcome = co_await apply_steps::moneyRecord(overview, recording);
                if (!self || !this->data())
                    co_return;
                outcomes.append(outcome);
            }
            draftsOn_.remove(d);
            completedDrafts_.insert(d);
            Q_EMIT changed();
            continue;
        }
        if (!draftSpaces_.contains(d))
            continue;
        SyncMutations::NewItem record = AssistantApply::newItem(result_.drafts.at(d), draftSpaces_.value(d));
        if (draftDates_.contains(d))
            record = AssistantApply::changingDue(record, ResultCardDates::isoDate(draftDates_.value(d)));
        const std::optional<Item> created = data.createDraftItem(record);
        if (!created) {
            stop();
            co_return;
        }
        const std::optional<QDateTime> at = created->startAt ? created->startAt : created->dueAt;
        pendingApplied_.append(
            AppliedTask{created->id, created->title, created->spaceId, AppliedTask::KindPayload::created, at});
        // The item exists from here on, so the draft leaves the selection before the money call
        // suspends; otherwise a run cut off there would be followed by one that creates it again.
        draftsOn_.remove(d);
        completedDrafts_.insert(d);
        Q_EMIT changed();
        if (const std::optional<Money> money = effectiveMoney(d); apply_steps::hasAmount(money)) {
            const Item item = *created;
            // Only a repeating item ties the money to one occurrence, its due date. The money's
            // own time is the due date too, or now when there is none.
            const std::optional<QDateTime> occurrence = item.recurrence ? item.dueAt : std::nullopt;
            const QDateTime moneyAt = item.dueAt.value_or(now());
            const apply_steps::MoneyRecord recording = [=, money = *money](apply_steps::Overview known) {
                return AssistantMoney::recordDraft(money, item.id, occurrence, moneyAt, item.title, known, client);
            };
            const apply_steps::Outcome outcome = co_await apply_steps::moneyRecord(overview, recording);
            if (!self || !this->data())
                co_return;
            outcomes.append(outcome);
        }
    }

    const bool peopleDone = co_await applyPersonChanges();
    if (!self)
        co_return;
    // A failed request has already set its failure text, so only the busy mark is taken down here.
    // What was created stays in pendingApplied_ for the note of the next run.
    if (!peopleDone) {
        busy_ = false;
        Q_EMIT changed();
        co_return;
    }

    const QString note = composedNote(outcomes);
    // Money the finance screens show was recorded: they read it again, while
    // the settle goes on.
    if (outcomes.contains(apply_steps::Outcome::recorded) && this->data()) {
        // A QCoro task starts when it is called and runs on after its handle is dropped, so the
        // load needs no co_await.
        QCoro::Task<> loading = data_->finance().load();
        Q_UNUSED(loading);
    }
    if (!pendingApplied_.isEmpty() || peopleApplied_ || outcomes.contains(apply_steps::Outcome::recorded))
        Haptics::tap();
    co_await settle(note);
    if (!self)
        co_return;
    busy_ = false;
    Q_EMIT changed();
}
