/*
 * Prepares and sends one AI request whose kind is decided by the prompt: a recording's
 * transcription, a voice message, a recording's summary or a written question. load() fetches the
 * state from which the provider, token, payer and permission are derived; until it arrives these
 * are absent and nothing can be sent. send() freezes the provider, token and request identifier
 * into a body and hands it to run(), which reports back through onSent, finished() and changed().
 * busy_ blocks edits, new identifiers and a second send while a request is out.
 */
#include "DozudOru/calls/chatai/TalkAiAskModel.h"

#include "ZazorKit/text/Graphemes.h"
#include "api/talk/TalkAiProposal.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

using Components::Schemas::AskTalkAiBody;
using Components::Schemas::TalkAiState;

namespace talk_ai_ask_model {

QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The one text a recording or voice message is asked with.
QString actionText(bool summary)
{
    return summary ? L10n::Talk::Recording::summarize() : L10n::Talk::Ai::transcribe();
}

}  // namespace talk_ai_ask_model

using namespace talk_ai_ask_model;

TalkAiAskModel::TalkAiAskModel(TalkAiSession session, QString threadId, TalkAiPrompt prompt, OnSent onSent,
                               QObject* parent)
    : QObject(parent), session_(std::move(session)), threadId_(std::move(threadId)), prompt_(std::move(prompt)),
      onSent_(std::move(onSent)), requestId_(newRequestId())
{
}

std::optional<QString> TalkAiAskModel::askProvider() const
{
    if (!state_)
        return std::nullopt;
    // The order of the cases matters and is the same in askBillingToken(), payer() and canAsk():
    // recording transcription, then a voice message, then everything else. The provider named, the
    // token sent and the payer shown must come from the same case. For a recording's transcription
    // the provider is a fixed name, present only along with its token.
    if (prompt_.isRecordingTranscription())
        return state_->recordingSpeechBillingToken ? std::optional<QString>(QStringLiteral("openai")) : std::nullopt;
    if (prompt_.messageId)
        return state_->speechProvider;
    return state_->provider;
}

std::optional<QString> TalkAiAskModel::askBillingToken() const
{
    if (!state_)
        return std::nullopt;
    if (prompt_.isRecordingTranscription())
        return state_->recordingSpeechBillingToken;
    if (prompt_.messageId)
        return state_->speechBillingToken;
    return state_->billingToken;
}

std::optional<QString> TalkAiAskModel::payer() const
{
    if (!state_)
        return std::nullopt;
    using Components::Schemas::toRaw;
    if (prompt_.isRecordingTranscription())
        return state_->recordingPayer ? std::optional<QString>(toRaw(*state_->recordingPayer)) : std::nullopt;
    if (prompt_.messageId)
        return state_->speechPayer ? std::optional<QString>(toRaw(*state_->speechPayer)) : std::nullopt;
    return state_->payer ? std::optional<QString>(toRaw(*state_->payer)) : std::nullopt;
}

bool TalkAiAskModel::canAsk() const
{
    if (!state_)
        return false;
    if (prompt_.isRecordingTranscription())
        return askBillingToken().has_value();
    if (prompt_.messageId)
        return state_->speech;
    // A summary needs no scopedContext, while other requests reaching this line do. An attached
    // asset also needs attachments. An absent flag counts as false: a ready state without
    // scopedContext refuses a written question.
    return state_->ready && (prompt_.recordingSummary || state_->scopedContext.value_or(false))
           && (!prompt_.contextAssetId || state_->attachments.value_or(false));
}

QString TalkAiAskModel::title() const
{
    // Tested before recordingId, because a summary request that also carries a recordingId would
    // otherwise be titled as a transcription.
    if (prompt_.recordingSummary)
        return L10n::Talk::Recording::summarize();
    if (prompt_.messageId || prompt_.recordingId)
        return L10n::Talk::Ai::transcribe();
    return L10n::Talk::Ai::ask();
}

std::optional<QString> TalkAiAskModel::transferNotice() const
{
    const std::optional<QString> provider = askProvider();
    if (!provider)
        return std::nullopt;
    // Runs from the most specific content to the plainest, so a prompt with both an asset and a
    // context message gets the file notice.
    if (prompt_.recordingSummary)
        return L10n::Talk::Recording::transferTranscript(*provider);
    if (prompt_.messageId || prompt_.recordingId)
        return L10n::Talk::Ai::transferVoice(*provider);
    if (prompt_.contextAssetId)
        return L10n::Talk::Ai::transferFile(*provider);
    if (prompt_.contextMessageId)
        return L10n::Talk::Ai::transferSelected(*provider);
    return L10n::Talk::Ai::transfer(*provider);
}

std::optional<QString> TalkAiAskModel::payerLine() const
{
    if (!state_)
        return std::nullopt;
    // The wire word completes the string key, so each payer or source word needs an entry under
    // its prefix.
    if (const std::optional<QString> word = payer())
        return L10n::string(QStringLiteral("talk.ai.payers.") + *word);
    return L10n::string(QStringLiteral("talk.ai.sources.") + Components::Schemas::toRaw(state_->source));
}

std::optional<QString> TalkAiAskModel::remainingLine() const
{
    if (!state_)
        return std::nullopt;
    return L10n::Talk::Ai::remaining({state_->remainingUser, state_->remainingChat});
}

bool TalkAiAskModel::sendEnabled() const
{
    if (busy_ || !canAsk() || !askProvider() || !askBillingToken())
        return false;
    // Blank text holds back only a written question; the other kinds send a fixed text.
    return !prompt_.isWrittenQuestion() || !text_.trimmed().isEmpty();
}

QString TalkAiAskModel::promptText() const
{
    if (prompt_.messageId || prompt_.recordingId)
        return actionText(prompt_.recordingSummary);
    if (prompt_.recordingSummary)
        return L10n::Talk::Recording::summarize();
    // The cut is made here and not in setText(), so text_ and the field keep everything that was
    // typed, while the service gets at most promptLimit graphemes.
    return Graphemes::prefix(text_, promptLimit);
}

AskTalkAiBody TalkAiAskModel::body(const QString& provider, const QString& billingToken) const
{
    AskTalkAiBody body;
    // Taken as it stands, not generated here: a second send after a failure carries the same
    // identifier.
    body.requestId = requestId_;
    body.prompt = promptText();
    body.contextMessageId = prompt_.contextMessageId;
    body.contextAssetId = prompt_.contextAssetId;
    body.messageId = prompt_.messageId;
    body.recordingId = prompt_.recordingId;
    // This flag and the next are set only when they apply; otherwise the fields stay at their
    // defaults.
    if (prompt_.recordingSummary)
        body.recordingSummary = true;
    if (prompt_.isRecordingTranscription())
        body.recordingDiarize = true;
    body.providerConsent = provider;
    body.billingToken = billingToken;
    body.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    return body;
}

QCoro::Task<> TalkAiAskModel::load()
{
    const QPointer<TalkAiAskModel> self(this);
    // Set before the wait, so that the prompt's own text can be shown while the state is still
    // loading.
    text_ = prompt_.text;
    Q_EMIT changed();
    const ZazorClient client = session_.client();
    std::optional<TalkAiState> loaded;
    try {
        loaded = co_await client.talkAi(threadId_);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // After a failed load this clears state_, which makes canAsk() false; failed_ is kept for
    // failed sends.
    state_ = std::move(loaded);
    Q_EMIT changed();
}

void TalkAiAskModel::setText(const QString& text)
{
    // An unchanged text must not take a new identifier, or a retry would look like a different
    // request. While busy, the text and identifier stay those of the request under way.
    if (text == text_ || busy_)
        return;
    text_ = text;
    requestId_ = newRequestId();
    failed_ = false;
    Q_EMIT changed();
}

void TalkAiAskModel::newRequest()
{
    if (busy_)
        return;
    requestId_ = newRequestId();
    failed_ = false;
    Q_EMIT changed();
}

void TalkAiAskModel::send()
{
    const std::optional<QString> provider = askProvider();
    const std::optional<QString> token = askBillingToken();
    if (!provider || !token || !canAsk() || busy_)
        return;
    // Set before run(), which starts executing at once and returns here at its first suspension.
    busy_ = true;
    failed_ = false;
    Q_EMIT changed();
    run(QPointer<TalkAiAskModel>(this), session_.client(), threadId_, body(*provider, *token));
}

QCoro::Task<> TalkAiAskModel::run(QPointer<TalkAiAskModel> self, ZazorClient client, QString threadId,
                                  AskTalkAiBody body)
{
    // Copied before the wait, while self is still valid. If the model is destroyed during the
    // request, the chats callback and onSent can still be called from these copies.
    const TalkAiSession session = self->session_;
    const OnSent onSent = self->onSent_;
    std::optional<TalkAiProposal> answer;
    try {
        answer = co_await client.askTalkAi(threadId, body);
    } catch (const std::exception&) {
    }
    if (answer) {
        if (session.chatsChanged)
            session.chatsChanged();
        std::optional<AssistantResult> proposal;
        if (answer->proposal && answer->proposal->hasCards())
            proposal = answer->proposal;
        // Called for every accepted request; without cards the proposal is empty, but the caller
        // still learns that the request went through.
        if (onSent)
            onSent(proposal);
    }
    if (!self)
        co_return;
    // Idle before it finishes: the sheet holds while the model is busy.
    self->failed_ = !answer;
    self->busy_ = false;
    if (answer)
        Q_EMIT self->finished();
    // A handler of finished() may have destroyed the model, so self is checked again before it is
    // used.
    if (!self)
        co_return;
    Q_EMIT self->changed();
}
