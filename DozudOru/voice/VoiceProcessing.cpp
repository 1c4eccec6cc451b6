/*
 * Turns a spoken transcript into an Outcome: task drafts to review, a notice, a hand-over to the
 * assistant, or a request held for later. process answers built-in questions first, then lets
 * AiRoute pick the cloud, the device's model, the local rules or holding. A failed cloud request
 * may go on to the device or the rules, and a device model that yields nothing falls back to the
 * rules. The work behind each path comes from the functions in services_, which must not be used
 * after a wait until life_ has been checked.
 */
#include "DozudOru/voice/VoiceProcessing.h"

#include "ZazorKit/assistant/RemoteDrafts.h"

#include "DozudOru/analytics/AppAnalytics.h"

#include "ZazorKit/assistant/LocalAssistant.h"
#include "ZazorKit/voice/VoiceCapture.h"
#include "api/ai/VoiceAssistantReply.h"
#include "api/client/APIError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Voice.h"

#include <algorithm>
#include <exception>

namespace voice_processing {

// A missing list and an empty one count the same: a result with an empty edits list and one draft
// without money is no assistant turn.
template <class T> bool any(const std::optional<QList<T>>& list)
{
    return list && !list->isEmpty();
}

// An answer that is more than new tasks is the assistant's turn.
bool isAssistantTurn(const AssistantResult& result)
{
    // One draft with money is enough to send the whole answer to the assistant, plain tasks beside
    // it included.
    const bool money = std::any_of(result.drafts.cbegin(), result.drafts.cend(),
                                   [](const Components::Schemas::AiDraft& draft) { return draft.money.has_value(); });
    return any(result.edits) || result.reply.has_value() || any(result.people) || money ||
           any(result.guestActions) || any(result.looks) || any(result.moduleActions);
}

// "ai:request" of the voice surface; a start says the request began as audio.
void trackRequest(const QString& phase, const QString& mode)
{
    QJsonObject properties{{QStringLiteral("phase"), phase},
                           {QStringLiteral("surface"), QStringLiteral("voice")},
                           {QStringLiteral("mode"), mode}};
    if (phase == QLatin1String("start"))
        properties.insert(QStringLiteral("input"), QStringLiteral("audio"));
    AppAnalytics::track(QStringLiteral("ai:request"), properties);
}

VoiceProcessing::Outcome handledWith(VoiceProcessing::Outcome outcome, VoiceProcessing::Notice notice)
{
    // outcome is the function's own copy. Mode, explanation and moderation stay as the caller set
    // them; the drafts go, as a handled outcome leaves nothing to review.
    outcome.notice = std::move(notice);
    outcome.handled = true;
    outcome.drafts.clear();
    return outcome;
}

}  // namespace voice_processing

VoiceProcessing::VoiceProcessing(Services services) : services_(std::move(services)) {}

QCoro::Task<VoiceProcessing::Outcome> VoiceProcessing::process(QString transcript, std::optional<QString> spaceId,
                                                               std::optional<QString> itemId)
{
    // Questions about the program itself have a ready answer.
    if (const std::optional<QString> reply = LocalAssistant::builtinReply(transcript)) {
        // Returned before any route is chosen, so it needs neither network nor model and sends no
        // analytics event.
        Outcome outcome;
        outcome.handled = true;
        outcome.notice = Notice{*reply};
        co_return outcome;
    }
    // Read once, so the route, the model check and the offline flag passed to onDevice all rest on
    // the same answer.
    const bool online = services_.hasNetwork();
    const AiRoute::Route route = AiRoute::drafts(online, services_.remoteChosen(), services_.modelReady(online),
                                                 services_.offlinePolicy());
    switch (route) {
    case AiRoute::Route::remote:
        co_return co_await remote(transcript, spaceId, itemId);
    case AiRoute::Route::device: {
        const QString local = QStringLiteral("local");
        voice_processing::trackRequest(QStringLiteral("start"), local);
        Outcome outcome = co_await onDevice(transcript, itemId, !online);
        // Drafts the rules made after the model failed count as an answer too; failure is reported
        // when there are no drafts and nothing was handled.
        const bool answered = !outcome.drafts.isEmpty() || outcome.handled;
        voice_processing::trackRequest(answered ? QStringLiteral("answer") : QStringLiteral("failure"), local);
        co_return outcome;
    }
    case AiRoute::Route::unavailable:
        co_return heldForLater();
    case AiRoute::Route::rules:
        break;
    }
    co_return byRules(transcript, Outcome());
}

VoiceProcessing::Outcome VoiceProcessing::byRules(const QString& text, Outcome outcome) const
{
    // Set before the complexity check, so the warning notice carries the mode as well.
    outcome.mode = QStringLiteral("rules");
    if (services_.isComplex(text))
        return voice_processing::handledWith(outcome, {L10n::Voice::complexLocalWarning(), true, true, false});
    // Without a network the rules stand in for a model that is not there.
    if (!outcome.explanation)
        outcome.explanation = VoiceCapture::needsReview(text) ? L10n::Voice::complexLocalWarning()
                            : services_.hasNetwork()
                                ? L10n::Voice::basicParse()
                                : L10n::string(QStringLiteral("ai.offline.needModel")) + u'\n' + L10n::Voice::basicParse();
    // May be empty; the explanation is set either way.
    outcome.drafts = services_.rules(text);
    return outcome;
}

VoiceProcessing::Outcome VoiceProcessing::heldForLater()
{
    // Uses nothing from services_, which is why the coroutines can still return it after life_ has
    // expired.
    Outcome outcome;
    outcome.explanation = L10n::string(QStringLiteral("ai.offline.saved"));
    outcome.handled = true;
    outcome.held = true;
    return outcome;
}

QCoro::Task<VoiceProcessing::Outcome> VoiceProcessing::onDevice(QString text, std::optional<QString> itemId,
                                                                bool offline)
{
    // The text and the item are parameters by value: a coroutine's reference parameters could
    // dangle once it has been suspended.
    Outcome outcome;
    outcome.mode = QStringLiteral("local");
    // Chosen on the assumption that the model will answer; corrected at the end if it does not.
    outcome.explanation = VoiceCapture::needsReview(text) ? L10n::Voice::complexLocalWarning()
                                                          : L10n::Voice::localParse();
    if (services_.isComplex(text)) {
        // More than new tasks: the assistant chat takes the request.
        outcome.handled = true;
        // Without an assistantText function the chat gets the transcript unchanged.
        outcome.assistantDraft = services_.assistantText ? services_.assistantText(text, itemId) : text;
        co_return outcome;
    }
    // Taken before the wait: the weak pointer expires with life_, which tells afterwards whether
    // services_ may still be used.
    const std::weak_ptr<const bool> alive = life_;
    std::optional<QList<Draft>> drafts;
    try {
        // An exception leaves drafts unset, which is then treated like an empty list: the rules
        // take over.
        drafts = co_await services_.device(text, offline);
    } catch (const std::exception&) {
    }
    if (alive.expired())
        co_return heldForLater();
    if (drafts && !drafts->isEmpty()) {
        outcome.drafts = *drafts;
        // The review names the model: "name · on device".
        if (const std::optional<QString> name =
                services_.deviceModelName ? services_.deviceModelName(offline) : std::nullopt)
            outcome.byModel = *name + QStringLiteral(" \u00B7 ") + L10n::string(QStringLiteral("ai.device.badge"));
        co_return outcome;
    }
    // The model gave nothing usable: the rules parse the text, and say so.
    if (outcome.explanation != L10n::Voice::complexLocalWarning())
        outcome.explanation = L10n::Voice::basicParse();
    // The mode stays "local" although the rules did the parsing; byModel stays unset, so no model
    // is credited.
    outcome.drafts = services_.rules(text);
    co_return outcome;
}

QCoro::Task<VoiceProcessing::Outcome> VoiceProcessing::remote(QString text, std::optional<QString> spaceId,
                                                              std::optional<QString> itemId)
{
    // The same check as in onDevice, needed here because the cloud request suspends the coroutine.
    const std::weak_ptr<const bool> alive = life_;
    std::optional<VoiceAssistantReply> reply;
    QString failedCode;
    const QString mode = QStringLiteral("remote");
    voice_processing::trackRequest(QStringLiteral("start"), mode);
    try {
        reply = co_await services_.cloud(text, spaceId, itemId);
    } catch (const ZazorClient::APIError& error) {
        // Only an APIError brings a code. Any other exception leaves it empty, and reply is unset
        // in both cases.
        failedCode = error.code;
    } catch (const std::exception&) {
    }
    // A code that allows the draft fallback is an ordinary failure and never becomes a moderation
    // case; any other code is one only if fromErrorCode knows it.
    const std::optional<ModerationFallback> moderation =
        AiRoute::allowsDraftFallback(failedCode) ? std::nullopt : ModerationFallbacks::fromErrorCode(failedCode);
    // The answer event names the cloud whoever parsed; a device used after a
    // failure sends nothing more.
    voice_processing::trackRequest(reply ? QStringLiteral("answer") : QStringLiteral("failure"), mode);
    // Comes after the event, which needs no member, and before the first use of services_ since
    // the wait.
    if (alive.expired())
        co_return heldForLater();
    Outcome outcome;
    if (!reply && moderation) {
        // A moderation refusal does not go on to the device's model: an edit gets just the notice,
        // anything else is parsed by the rules with the reason attached.
        outcome.moderation = moderation;
        if (services_.isEdit(text))
            co_return voice_processing::handledWith(outcome, moderationNotice(*moderation));
        outcome.drafts = services_.rules(text);
        co_return outcome;
    }
    if (!reply) {
        // The cloud failed: choose again as if there were no network.
        switch (AiRoute::drafts(false, false, services_.modelReady(false), services_.offlinePolicy())) {
        case AiRoute::Route::device:
            // Passes offline as true even when the network is up, to match the route chosen with
            // it.
            co_return co_await onDevice(text, itemId, true);
        case AiRoute::Route::unavailable:
            co_return heldForLater();
        default:
            break;
        }
        // Reached when neither device nor holding was chosen. The rules only make new tasks, so a
        // complex request ends in a failure notice instead of drafts.
        if (services_.isComplex(text)) {
            outcome.explanation = L10n::Voice::complexLocalWarning();
            co_return voice_processing::handledWith(outcome, {L10n::string(QStringLiteral("assistant.failed")),
                                                              true, true, false});
        }
        outcome.explanation = L10n::string(QStringLiteral("ai.offline.needModel")) + u'\n' +
                              L10n::Voice::basicParse();
        outcome.drafts = services_.rules(text);
        co_return outcome;
    }
    co_return answered(text, *reply);
}

VoiceProcessing::Outcome VoiceProcessing::answered(const QString& text, const VoiceAssistantReply& reply) const
{
    const AiDraftsResult& parsed = reply.parsed;
    // An answer may come from the service without its model having parsed it; this decides the
    // mode, the explanation and whether the local rules may step in below.
    const bool byModel = parsed.by == QLatin1String("model");
    Outcome outcome;
    outcome.mode = byModel ? QStringLiteral("remote") : QStringLiteral("rules");
    if (voice_processing::isAssistantTurn(reply.result)) {
        // The assistant's turn lives in a chat, so without a chat id there is nowhere to continue
        // and the user is told that it failed.
        if (!reply.chatId)
            return voice_processing::handledWith(outcome, {L10n::string(QStringLiteral("assistant.failed")), false,
                                                           true, false});
        outcome.handled = true;
        outcome.assistantChatId = reply.chatId;
        outcome.byModel = parsed.model;
        return outcome;
    }
    if (parsed.moderation)
        outcome.moderation = fromRaw<ModerationFallback>(*parsed.moderation);
    // An edit that no model understood would turn into wrong new tasks, so it ends in a notice:
    // the moderation reason if there is one, else the general warning.
    if (!byModel && services_.isEdit(text)) {
        const QString said =
            outcome.moderation ? moderationText(*outcome.moderation) : L10n::Voice::complexLocalWarning();
        return voice_processing::handledWith(outcome, {said, !outcome.moderation, true, false});
    }
    if (parsed.fellBack && !outcome.moderation)
        outcome.explanation =
            L10n::string(QStringLiteral("ai.remote.fellBack")) + u'\n' + L10n::Voice::basicParse();
    // A notice alone does not make the outcome handled: the drafts still follow.
    if (parsed.limited)
        outcome.notice = Notice{L10n::string(QStringLiteral("ai.remote.limited"))};
    outcome.drafts = cloudDrafts(reply);
    if (byModel) {
        // The model's drafts stand as they are, even an empty list; the local rules do not
        // second-guess it.
        outcome.byModel = parsed.model;
        return outcome;
    }
    // With fellBack set, no moderation and two drafts, the fellBack text from above stays. With no
    // drafts, the plain basicParse text replaces it, as the local rules now parse the transcript.
    if (outcome.drafts.isEmpty()) {
        outcome.explanation = L10n::Voice::basicParse();
        outcome.drafts = services_.rules(text);
    } else if (!outcome.moderation && !outcome.explanation) {
        // Reached only when nothing else tells the user why the drafts are basic.
        outcome.explanation = L10n::Voice::basicParse();
    }
    return outcome;
}

QString VoiceProcessing::moderationText(ModerationFallback moderation)
{
    switch (moderation) {
    case ModerationFallback::consentRequired:
        return L10n::string(QStringLiteral("ai.moderation.fallbackConsent"));
    case ModerationFallback::unavailable:
        return L10n::string(QStringLiteral("ai.moderation.fallbackUnavailable"));
    case ModerationFallback::blocked:
        // Blocked shares the return after the switch, so the function has a text for every value.
        break;
    }
    return L10n::string(QStringLiteral("ai.moderation.fallbackBlocked"));
}

VoiceProcessing::Notice VoiceProcessing::moderationNotice(ModerationFallback moderation)
{
    Notice notice{moderationText(moderation)};
    // Consent is the one case the user can resolve, so only then does the notice ask for it.
    notice.asksModerationConsent = moderation == ModerationFallback::consentRequired;
    return notice;
}

QList<VoiceProcessing::Draft> VoiceProcessing::cloudDrafts(const VoiceAssistantReply& reply)
{
    // The service's drafts as the review shows them: titles trimmed, ones
    // shorter than two characters dropped, the simple repeat rule.
    QList<Draft> drafts;
    // Reads only the parsed part of the reply; an empty result is what makes answered try the
    // local rules when no model was involved.
    for (const VoiceDrafts::Draft& draft : RemoteDrafts::drafts(reply.parsed))
        drafts.append(Draft::of(draft));
    return drafts;
}
