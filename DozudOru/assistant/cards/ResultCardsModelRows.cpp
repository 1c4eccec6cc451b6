/*
 * Runs the single-row actions of the card, each with its own request and apart from the apply run.
 * A confirm copies what it needs by index, awaits the server and writes a line to actionNotes_,
 * which takes the place of the buttons when the rows are drawn again. Module actions differ: they
 * use busy_ and failure_, leave no note on failure so that they can be tried again, and may settle
 * the whole card.
 */
#include "DozudOru/assistant/cards/ResultCardsModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/habits/HabitsModel.h"
#include "api/calendar/EventGuestsPage.h"
#include "api/client/APIError.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/AiModuleApplied.h"
#include "api/schema/Schemas/SetAiChatFileLookBody.h"
#include "l10n/generated/Assistant.h"

// The rows that act on their own, at once: goal and habit actions, guest
// actions and looks. Each ends in an outcome line kept in actionNotes.

QCoro::Task<> ResultCardsModel::confirmModuleAction(int index)
{
    const QPointer<ResultCardsModel> self(this);
    const QList<Components::Schemas::AiModuleAction> actions = moduleActions();
    if (index < 0 || index >= actions.size() || !data())
        co_return;
    // Copied before the first co_await, because the list and its indexes may have changed by the
    // time the request ends.
    const Components::Schemas::AiModuleAction action = actions.at(index);
    busy_ = true;
    failure_.reset();
    Q_EMIT changed();
    if (!data_->hasNetwork()) {
        failure_ = L10n::Assistant::Module::needConnection();
        busy_ = false;
        Q_EMIT changed();
        co_return;
    }
    const ZazorClient client = data_->client();
    bool saved = false;
    try {
        co_await client.applyModuleAction(action);
        saved = true;
    } catch (const std::exception&) {
        saved = false;
    }
    if (!self || !self->data())
        co_return;
    if (!saved) {
        failure_ = L10n::Assistant::Module::failed();
        busy_ = false;
        Q_EMIT changed();
        co_return;
    }
    // The pointer is held apart from the model, so the reloads go on when the model is destroyed
    // meanwhile. The data itself is tested again after each wait.
    const QPointer<AppData> data = data_;
    co_await data->habits().load();
    if (data)
        co_await data->goals().load();
    if (data)
        co_await data->refreshLocalAssistantContext();
    if (!self)
        co_return;
    // Marked only after the reloads, so the card stays busy until habits and goals have been read
    // again.
    markReviewed(action);
    busy_ = false;
    Q_EMIT changed();
}

void ResultCardsModel::skipModuleAction(int index)
{
    const QList<Components::Schemas::AiModuleAction> actions = moduleActions();
    if (index < 0 || index >= actions.size())
        return;
    markReviewed(actions.at(index));
    Q_EMIT changed();
}

// Notes one action as done or skipped, with the same text for both, and settles the card when
// nothing is left. Drafts or edits hold that back, as apply() settles for them. With three actions
// and no drafts or edits, the first two notes return from the loop and the third settles.
void ResultCardsModel::markReviewed(const Components::Schemas::AiModuleAction& action)
{
    actionNotes_.insert(action.id, L10n::Assistant::Module::settled());
    if (!result_.drafts.isEmpty() || !edits().isEmpty())
        return;
    for (const Components::Schemas::AiModuleAction& each : moduleActions()) {
        if (!actionNotes_.contains(each.id))
            return;
    }
    // The task is not awaited: it starts at once and runs on by itself.
    settle(L10n::Assistant::Module::settled());
}

QCoro::Task<> ResultCardsModel::confirmGuestAction(int index)
{
    const QPointer<ResultCardsModel> self(this);
    const QList<AssistantResult::GuestAction> actions = guestActions();
    if (index < 0 || index >= actions.size() || !data())
        co_return;
    using Kind = AssistantResult::GuestAction::KindPayload;
    const AssistantResult::GuestAction action = actions.at(index);
    const QString key = guestKey(index);
    const ZazorClient client = data_->client();
    // A step action without its step sends nothing and keeps its buttons.
    if (action.kind != Kind::answer && !action.stepId)
        co_return;
    // Empty means success; a failure text fills it. Either way a note is written, so the row shows
    // its outcome in place of the buttons.
    std::optional<QString> outcome;
    try {
        if (action.kind == Kind::answer) {
            // Any status other than declined is sent as going.
            const bool going = action.status != AssistantResult::GuestAction::StatusPayload::declined;
            co_await client.answerEvent(action.itemId, going);
        } else {
            co_await client.takeStep(action.itemId, *action.stepId, action.kind == Kind::take);
        }
    } catch (const ZazorClient::APIError& error) {
        // The step_taken code gets its own text; other errors share the general one.
        outcome = error.code == u"step_taken" ? L10n::Assistant::GuestAction::taken()
                                               : L10n::Assistant::GuestAction::failed();
    } catch (const std::exception&) {
        outcome = L10n::Assistant::GuestAction::failed();
    }
    if (!self)
        co_return;
    actionNotes_.insert(key, outcome.value_or(L10n::Assistant::GuestAction::done()));
    // Only an accepted action raises the calendar revision.
    if (!outcome && data())
        data_->raise(AppData::Revision::calendar);
    Q_EMIT changed();
}

void ResultCardsModel::skipGuestAction(int index)
{
    // Sends nothing: the note alone takes the buttons away.
    actionNotes_.insert(guestKey(index), L10n::Assistant::GuestAction::skipped());
    Q_EMIT changed();
}

QCoro::Task<> ResultCardsModel::setLook(int index)
{
    const QPointer<ResultCardsModel> self(this);
    const QList<AssistantResult::Look> all = looks();
    if (index < 0 || index >= all.size() || !data())
        co_return;
    using Slot = AssistantResult::Look::SlotPayload;
    using Body = Components::Schemas::SetAiChatFileLookBody;
    const AssistantResult::Look look = all.at(index);
    const ZazorClient client = data_->client();
    Body body;
    body.target = look.target == AssistantResult::Look::TargetPayload::circle ? Body::TargetPayload::circle
                                                                              : Body::TargetPayload::space;
    body.id = look.id;
    body.slot = look.slot == Slot::thumb ? Body::SlotPayload::thumb : Body::SlotPayload::banner;
    QString outcome;
    try {
        co_await client.setAiChatFileLook(look.chatId, look.fileId, body);
        outcome = look.slot == Slot::thumb ? L10n::Assistant::Look::thumbDone(look.name)
                                           : L10n::Assistant::Look::bannerDone(look.name);
    } catch (const ZazorClient::APIError& error) {
        // 403 is the HTTP answer for a refused permission and gets its own text.
        outcome = error.status == 403 ? L10n::Assistant::Look::forbidden() : L10n::Assistant::Look::failed();
    } catch (const std::exception&) {
        outcome = L10n::Assistant::Look::failed();
    }
    if (!self)
        co_return;
    actionNotes_.insert(lookKey(index), outcome);
    Q_EMIT changed();
}

void ResultCardsModel::skipLook(int index)
{
    actionNotes_.insert(lookKey(index), L10n::Assistant::Look::skipped());
    Q_EMIT changed();
}
