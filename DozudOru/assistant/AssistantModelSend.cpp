// Every request enters here: the composer's send, sending a message of the
// history again and the retry of a failed or cut-off request, with the
// recovery of an answer the service saved after the stream broke off.

#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/model/AssistantRequestAnalytics.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "platform/clock/Clock.h"

#include <QtCore/QFile>
#include <QtCore/QTimeZone>

namespace assistant_model_send {

// Measured on the model's clock. With a pause of 2 s and instant requests the loads fall at 0, 2,
// 4 and so on up to 58 s, which makes 30 rounds; slow requests make fewer.
constexpr auto savedAnswerDeadline = std::chrono::seconds(60);
constexpr auto savedAnswerPause = std::chrono::seconds(2);

// The analytics word of a request's attachments.
QString inputKind(const QList<Components::Schemas::AiChatFile>& files)
{
    const auto any = [&](QLatin1String prefix) {
        return std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.mime.startsWith(prefix); });
    };
    // Images win over audio: a request with one picture and one recording counts as "image". Other
    // file types, and no files at all, count as "text".
    if (any(QLatin1String("image/")))
        return QStringLiteral("image");
    if (any(QLatin1String("audio/")))
        return QStringLiteral("audio");
    return QStringLiteral("text");
}

}  // namespace assistant_model_send

using namespace assistant_model_send;

// A selection that names an agent is decided by the name alone: an unknown raw value gives false
// and does not fall through to the consent. The consent counts only when the selection leaves the
// choice to the settings.
bool AssistantModel::sendsToAgent() const
{
    if (const std::optional<QString> agent = selection_.agentId())
        return fromRaw<MacAgentKind>(*agent).has_value();
    return selection_.is<AiChatSelection::Settings>() && data_->macAgent().agentConsent();
}

// Returns true once the request is handed on. A false is silent while a reply is live, a model is
// being selected, there is nothing to send, or a voice recording has no remote route; the later
// refusals leave a text in failure_. "  hi " is sent as "hi", and spaces alone pass only with a
// file.
bool AssistantModel::send(const QString& text, const QList<AiChatFile>& files, const std::optional<QString>& spaceId,
                          const std::optional<QByteArray>& voice, const QString& requestId, bool reusingPending)
{
    const QString question = text.trimmed();
    if (live_ || selectingModel_ || (question.isEmpty() && files.isEmpty()))
        return false;
    // Asked once, so that all the decisions below rest on the same route.
    const AiRoute::Route where = route();
    if (voice && where != AiRoute::Route::remote)
        return false;
    // Kept before the refusals below, because retry() needs both failure_ and lastInput_. The
    // silent refusals above leave the previous input untouched.
    setLastInput(AssistantRetry::Input{question, files, spaceId, requestId});
    setPendingVoice(voice);

    // Handled before the switch, since agentRoute() also reports a ready agent as the device route
    // and the question would otherwise go to askOnDevice.
    if (sendsToAgent()) {
        if (!files.isEmpty() || voice) {
            setFailure(L10n::string(QStringLiteral("ai.localAgent.textOnly")));
            return false;
        }
        const std::optional<MacAgentKind> kind = agentKind();
        MacAgentClient* agent = kind ? data_->macAgent().engine(*kind) : nullptr;
        if (where != AiRoute::Route::device || !agent) {
            setFailure(L10n::string(QStringLiteral("ai.localAgent.disconnected")));
            return false;
        }
        askAgent(question, agent, agentModel(), *kind);
        return true;
    }

    switch (where) {
    case AiRoute::Route::remote:
        sendToService(question, files, spaceId, voice, requestId, reusingPending);
        return true;
    case AiRoute::Route::device:
        // Only the remote route carries attachments, so the files are refused here and not
        // silently left out.
        if (!files.isEmpty()) {
            setFailure(L10n::Assistant::attachmentsNeedRemote());
            return false;
        }
        setUnsentInput(std::nullopt);
        askOnDevice(question, !data_->hasNetwork());
        return true;
    case AiRoute::Route::rules:
    case AiRoute::Route::unavailable:
        break;
    }
    // The text depends on the cause: with a network the service is not ready, without one the
    // offline policy tells whether to wait for the connection or to get a model.
    if (data_->hasNetwork())
        setFailure(L10n::Assistant::notReady());
    else if (data_->deviceModels().offlinePolicy() == AiRoute::OfflinePolicy::waitForConnection)
        setFailure(L10n::Ai::Offline::waiting());
    else
        setFailure(L10n::Ai::Offline::needModel());
    return false;
}

// Builds the body from the present chat, selection and clock. A body built later for the same
// input can therefore differ, which is why a retry prefers the stored one.
AssistantModel::SendAiMessageBody AssistantModel::requestBody(const QString& text, const QList<AiChatFile>& files,
                                                              const std::optional<QString>& spaceId,
                                                              const QString& requestId) const
{
    SendAiMessageBody body;
    // An id with the "local:" prefix exists only on this device, so the body then goes out without
    // a chat id.
    if (chat_ && !chat_->id.startsWith(QLatin1String("local:")))
        body.chatId = chat_->id;
    body.text = text;
    if (!files.isEmpty()) {
        QList<QString> ids;
        for (const AiChatFile& file : files)
            ids.append(file.id);
        body.fileIds = ids;
    }
    const QDateTime now = data_->clock().now();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // The offset comes in seconds and is sent in minutes: UTC+5:30 gives 19800 / 60 = 330. It is
    // taken for the present moment, so daylight saving time is included.
    body.offsetMinutes = zone.offsetFromUtc(now) / 60;
    body.timeZone = QString::fromUtf8(zone.id());
    body.requestId = requestId;
    body.screenSpaceId = spaceId;
    // Without an explicit remote choice the model field stays unset.
    if (const auto* remote = selection_.as<AiChatSelection::Remote>())
        body.model = SendAiMessageBody::ModelPayload{remote->provider, remote->model};
    body.moduleCards = true;
    body.moduleMarks = true;
    return body;
}

// Clears what the previous attempt left, stores the request as an intent and only then starts the
// stream, so a request that breaks off can be found again by its id.
void AssistantModel::sendToService(const QString& text, const QList<AiChatFile>& files,
                                   const std::optional<QString>& spaceId, const std::optional<QByteArray>& voice,
                                   const QString& requestId, bool reusingPending)
{
    setFailure(std::nullopt);
    setUnsentInput(std::nullopt);
    trackRequestStart(QStringLiteral("remote"), inputKind(files));
    setLive(Live{text, {}, std::nullopt});
    // It would belong to an earlier question, and noAnswer would then poll for the wrong answer.
    setPendingReply(std::nullopt);

    SendAiMessageBody body = requestBody(text, files, spaceId, requestId);
    QList<AssistantRetry::Intent> intents = pendingIntents();
    const auto waiting = std::find_if(intents.cbegin(), intents.cend(),
                                      [&](const AssistantRetry::Intent& intent) { return intent.matches(body); });
    // A retry sends the stored body as it is, request id included; the one just built served only
    // to find it. In the other case a new intent is saved without an accepted chat, which the
    // Asked event fills in later.
    if (reusingPending && waiting != intents.cend()) {
        body = waiting->body;
    } else {
        intents.append(AssistantRetry::Intent{body, std::nullopt});
        savePendingIntents(intents);
    }
    setActiveRemoteRequestId(body.requestId);
    // Everything is captured by value, because the stream outlives this call.
    startReply([this, body, text, files, voice](TaskGuard guard) {
        return streamReply(body, text, files, voice, guard);
    });
}

// Sends an old message as a new request: it gets a fresh id, and reusingPending is false, so no
// stored intent is taken over.
void AssistantModel::resend(const ChatMessage& message)
{
    if (live_)
        return;
    const std::optional<AssistantRetry::Input> input = AssistantRetry::input(message);
    if (!input)
        return;
    // The recording still held by the model comes first, then the stored file. If neither gives
    // any bytes, voice stays empty.
    std::optional<QByteArray> voice = unsavedVoiceBytes(message.id);
    if (!voice) {
        if (const std::optional<QString> path = storedVoiceURL(message)) {
            QFile file(*path);
            if (file.open(QIODevice::ReadOnly))
                voice = file.readAll();
        }
    }
    send(input->text, input->files, input->spaceId, voice, newMessageId(), false);
}

// Has two ways: polling for an answer when the service has already accepted the question, and
// sending again when it has not.
void AssistantModel::retry()
{
    if (!canRetry())
        return;
    std::optional<AssistantRetry::Input> input;
    // The last input counts only while a failure is showing. Otherwise the failed question is
    // looked up in the chat's messages.
    if (failure_ && lastInput_)
        input = lastInput_;
    else
        input = AssistantRetry::failedInput(messages_);
    if (!input)
        return;
    analytics_->send({{QStringLiteral("phase"), QStringLiteral("retry")},
                      {QStringLiteral("surface"), QStringLiteral("chat")},
                      {QStringLiteral("mode"), analytics_->lastMode()}});
    // Sending again would put a second question to the service, so only the saved answer is asked
    // for. The failure is cleared first, since recover() reads it afterwards to choose the phase.
    if (pendingReply_) {
        setFailure(std::nullopt);
        setLive(Live{input->text, {}, std::nullopt});
        const QString kind = pendingVoice_        ? QStringLiteral("audio")
                             : input->files.isEmpty() ? QStringLiteral("text")
                                                      : QStringLiteral("image");
        trackRequestStart(QStringLiteral("remote"), kind);
        startReply([this, reply = *pendingReply_](TaskGuard guard) { return recover(reply, guard); });
        return;
    }
    // The old request id and reusingPending together let sendToService find the stored intent. The
    // call goes through send(), so the route is decided anew.
    send(input->text, input->files, input->spaceId, pendingVoice_, input->requestId, true);
}

QCoro::Task<> AssistantModel::recover(PendingReply reply, TaskGuard guard)
{
    const bool applied = co_await waitForSavedAnswer(reply.chatId, reply.question);
    if (!guard)
        co_return;
    setLive(std::nullopt);
    clearSending();
    QString phase = QStringLiteral("recovered");
    // A saved answer can itself be an error. waitForSavedAnswer then returns true but has set
    // failure_, and the phase is a failure all the same.
    if (applied && failure_) {
        phase = QStringLiteral("failure");
    } else if (!applied) {
        setFailure(data_->hasNetwork() ? L10n::Assistant::failed() : L10n::Assistant::offline());
        phase = QStringLiteral("failure");
    }
    trackRequestEnd(phase);
}

// Polls the thread until it holds an answer to the question, applies it and returns true. It
// returns false when the model is gone, another reply has started, another chat is open, the
// network is missing or the time is up. It sets no failure text in those cases; the callers do.
QCoro::Task<bool> AssistantModel::waitForSavedAnswer(QString chatId, QString question)
{
    QPointer<AssistantModel> self = this;
    // Noted before the first await. A different replyToken_ later on means that another reply has
    // taken over.
    const quint64 token = replyToken_;
    const ZazorClient client = client_;
    Clock& clock = data_->clock();
    const QDateTime deadline = clock.now().addMSecs(std::chrono::milliseconds(savedAnswerDeadline).count());
    const std::chrono::milliseconds pause = savedAnswerPause;
    while (true) {
        if (!self || !self->polls(token, chatId))
            co_return false;
        std::optional<QByteArray> data;
        std::optional<ChatThread> thread;
        // A failed load or an unreadable thread counts as no answer yet and leads to the next
        // round.
        try {
            data = co_await client.aiChatData(chatId, threadPage);
            thread = ZazorClient::decodeThread(*data);
        } catch (const std::exception&) {
        }
        // Checked before any member is used, because the model may have been destroyed during the
        // request.
        if (!self || self->replyToken_ != token)
            co_return false;
        if (thread) {
            if (const std::optional<ChatMessage> answer = AssistantRetry::savedAnswer(question, thread->messages)) {
                // Checks the open chat as well, since the answer must not be merged into another
                // chat's messages.
                if (!self || !self->polls(token, chatId))
                    co_return false;
                mergeMessages(thread->messages);
                finishRemoteRequest();
                setChat(thread->chat);
                cacheThread(*data, chatId);
                // Cleared together with the applied answer, so a later retry sends again and does
                // not poll.
                setPendingReply(std::nullopt);
                // An answer without an error code falls back to "failed", which errorText turns
                // into the general text.
                setFailure(answer->isSuccessfulReply()
                               ? std::nullopt
                               : std::optional<QString>(errorText(answer->error.value_or(QStringLiteral("failed")))));
                QList<AiChat> chats = chats_;
                chats.removeIf([&](const AiChat& chat) { return chat.id == thread->chat.id; });
                chats.prepend(thread->chat);
                setChats(chats);
                co_return true;
            }
        }
        // Stands after the load, so one attempt is made even without a network.
        if (!data_->hasNetwork() || clock.now() >= deadline)
            co_return false;
        try {
            co_await clock.sleep(pause);
        } catch (...) {
            co_return false;
        }
        // The sleep may have crossed the deadline or outlived the model, so both are checked
        // before another request. The order matters, as the token can only be read from a living
        // model.
        if (!self || self->replyToken_ != token || clock.now() >= deadline)
            co_return false;
    }
}

// The reply task that noted `token` still runs and `chatId` is still open.
bool AssistantModel::polls(quint64 token, const QString& chatId) const
{
    return replyToken_ == token && chat_ && chat_->id == chatId;
}

// Needs a route that can answer, no live reply, and something to send: either the last input with
// its failure showing or a failed question in the chat.
bool AssistantModel::canRetry() const
{
    const AiRoute::Route where = route();
    if ((where != AiRoute::Route::device && where != AiRoute::Route::remote) || live_)
        return false;
    return (failure_ && lastInput_) || AssistantRetry::failedInput(messages_).has_value();
}

bool AssistantModel::canAnswer() const
{
    const AiRoute::Route where = route();
    return where == AiRoute::Route::remote || where == AiRoute::Route::device;
}
