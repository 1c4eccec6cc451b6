/*
 * Sends a question to the talk AI and sorts what a failure means for it. pending_ keeps the
 * request id, provider and billing token of an unsettled question, so asking the same again
 * repeats the same request. failed decides whether pending_ stays for that or is dropped. The
 * shared self keeps the object alive across the network wait, and sending_ lets one request run at
 * a time.
 */
#include "DozudOru/talk/conversation/TalkAiQuestion.h"

#include "ZazorKit/text/Graphemes.h"
#include "api/client/APIError.h"
#include "api/schema/Schemas/AskTalkAiBody.h"
#include "api/talk/TalkAiProposal.h"

#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

// The separators keep neighbouring fields apart: question "ab" with reply "c" must not equal
// question "a" with reply "bc".
QString TalkAiQuestion::signature(const QString& question, const Context& context)
{
    const QChar separator(0x0001);
    return question + separator + context.replyId.value_or(QString()) + separator
           + (context.callNotes ? QStringLiteral("calls") : QString()) + separator
           + (context.chatHistory ? QStringLiteral("history") : QString());
}

QCoro::Task<TalkAiQuestion::Result> TalkAiQuestion::ask(std::shared_ptr<TalkAiQuestion> self, ZazorClient client,
                                                        QString question, Context context)
{
    // Nothing asked leaves the failure line of an earlier question in place.
    const Result notAsked{Outcome::NotAsked, false, std::nullopt, std::nullopt};
    if (question.trimmed().isEmpty())
        co_return notAsked;
    const QString key = signature(question, context);
    std::optional<Pending> pending;
    // A repeat keeps the id, provider and billing token of the first attempt and skips the
    // readiness checks, so context.ai may have changed or be empty by now.
    if (self->pending_ && self->pending_->signature == key) {
        pending = self->pending_;
    } else {
        const std::optional<Components::Schemas::TalkAiState>& ai = context.ai;
        if (!ai || !ai->ready || !ai->scopedContext.value_or(false) || !ai->provider || !ai->billingToken)
            co_return notAsked;
        pending = Pending{key, QUuid::createUuid().toString(QUuid::WithoutBraces), *ai->provider, *ai->billingToken};
    }
    // Stands before pending_ is written, so a refused question does not displace the one being
    // sent.
    if (self->sending_)
        co_return Result{Outcome::Refused, false, std::nullopt, std::nullopt};
    self->sending_ = true;
    self->pending_ = pending;
    if (context.started)
        context.started();

    Components::Schemas::AskTalkAiBody body;
    body.requestId = pending->id;
    body.prompt = Graphemes::prefix(question, promptLimit);
    body.contextMessageId = context.replyId;
    body.providerConsent = pending->provider;
    body.billingToken = pending->billing;
    if (context.callNotes)
        body.callNotes = true;
    if (context.chatHistory)
        body.chatHistory = true;
    body.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());

    Result result;
    try {
        const TalkAiProposal answer = co_await client.askTalkAi(context.threadId, body);
        self->pending_.reset();
        self->sending_ = false;
        result.outcome = Outcome::Asked;
        // An answer without cards still counts as asked and just carries no proposal.
        if (answer.proposal && answer.proposal->hasCards())
            result.proposal = answer.proposal;
        co_return result;
    } catch (const std::exception& error) {
        result = self->failed(error);
    }
    self->sending_ = false;
    co_return result;
}

// Which failures let the text go to the chat as a plain message, which ask
// for the same request again and which settle it.
TalkAiQuestion::Result TalkAiQuestion::failed(const std::exception& error)
{
    const auto* api = dynamic_cast<const ZazorClient::APIError*>(&error);
    // With pending_ dropped, even the same text next goes out as a new request with a new id.
    const auto settle = [this](std::optional<Failure> failure, Outcome outcome) {
        pending_.reset();
        return Result{outcome, true, failure, std::nullopt};
    };
    // An error from outside the API leaves open whether the request arrived, so pending_ stays and
    // a retry carries the same id.
    if (!api)
        return Result{Outcome::Refused, true, Failure::Retry, std::nullopt};
    const bool hidden = api->code == QLatin1String("talk_ai_history_hidden");
    // The hidden-history 403 is let past here to reach its own case below.
    if ((api->status == 403 && !hidden) || api->status == 429)
        return settle(std::nullopt, Outcome::NotAsked);
    if (api->code == QLatin1String("talk_ai_failed"))
        return settle(Failure::New, Outcome::Refused);
    // Has to come before the general 409, which would drop the request that a retry needs.
    if (api->status == 409 && api->code == QLatin1String("talk_busy"))
        return Result{Outcome::Refused, true, Failure::Retry, std::nullopt};
    if (api->status == 409)
        return settle(Failure::New, Outcome::Refused);
    if (api->status == 403)
        return settle(Failure::Hidden, Outcome::Refused);
    return Result{Outcome::Refused, true, Failure::Retry, std::nullopt};
}
