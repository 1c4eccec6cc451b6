// Replies of the service's assistant: the event stream turned into the live
// answer, the chat and its messages, the list of chats and the retry
// bookkeeping; and what happens when the stream ends early or fails. Also
// the one place where the service's error codes become user texts.

#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "api/ai/AssistantEventStream.h"
#include "api/client/APIError.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Voice.h"

// The match is exact. A code that is not listed here, an empty one included, ends in the general
// failure text, so a new service code still shows something readable before it gets a branch of
// its own. Codes come from thrown errors, from Failed events and from the error field of a saved
// message.
QString AssistantModel::errorText(const QString& code)
{
    if (code == QLatin1String("limit_reached"))
        return L10n::Voice::Web::limited();
    if (code == QLatin1String("moderation_blocked"))
        return L10n::Ai::Moderation::blocked();
    if (code == QLatin1String("moderation_unavailable"))
        return L10n::Ai::Moderation::unavailable();
    if (code == QLatin1String("moderation_consent_required"))
        return L10n::Ai::Moderation::required();
    if (code == QLatin1String("assistant_pending"))
        return L10n::Assistant::requestPending();
    if (code == QLatin1String("assistant_interrupted"))
        return L10n::Assistant::requestInterrupted();
    if (code == QLatin1String("assistant_request_changed"))
        return L10n::Assistant::requestChanged();
    if (code == QLatin1String("assistant_unavailable"))
        return L10n::Assistant::notReady();
    return L10n::Assistant::failed();
}

// Reads events one at a time until the stream ends, throws or the guard turns false. An end after
// a final event only needs closing, an end without one goes through noAnswer, and an exception
// goes to streamFailed. The parameters are taken by value because they have to live in this frame
// across the awaits.
QCoro::Task<> AssistantModel::streamReply(SendAiMessageBody body, QString question, QList<AiChatFile> files,
                                          std::optional<QByteArray> voice, TaskGuard guard)
{
    std::unique_ptr<AssistantEventStream> stream = client_.streamAiMessage(body);
    stream_ = stream.get();
    bool finished = false;
    std::exception_ptr failure;
    try {
        while (true) {
            std::optional<AssistantEvent> event = co_await stream->next();
            // A false guard means this task no longer speaks for the model, so even the event just
            // received is dropped.
            if (!guard)
                co_return;
            if (!event)
                break;
            applyEvent(*event);
            // Reading goes on after a final event until the stream itself ends. The flag only
            // decides what an early end or a late error means.
            if (std::holds_alternative<AssistantEvent::Done>(event->value) ||
                std::holds_alternative<AssistantEvent::Failed>(event->value))
                finished = true;
        }
    } catch (...) {
        // A catch handler may not contain co_await, so the exception is kept here and dealt with
        // after the block.
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    // Cleared before the reset, so that the member does not point at a destroyed stream.
    stream_ = nullptr;
    stream.reset();
    if (failure) {
        // An error that follows Done or Failed does not change the outcome, which applyEvent has
        // already recorded. Only the live state is left to clear.
        if (finished) {
            setLive(std::nullopt);
            clearSending();
            co_return;
        }
        co_await streamFailed(failure, question, !files.isEmpty() || voice.has_value(), guard);
        co_return;
    }
    if (!finished)
        co_await noAnswer(guard);
    if (guard)
        closeReply();
}

// Settles a reply that got no final event. With a pendingReply_ the service has accepted the
// question, so its saved answer is polled for. Without one, a failure text already set is kept and
// only a missing one is filled in. The caller checks the guard again and then calls closeReply.
QCoro::Task<> AssistantModel::noAnswer(TaskGuard guard)
{
    if (pendingReply_) {
        // waitForSavedAnswer writes failure_ itself when it finds an answer, so the earlier text
        // must not stand during the wait.
        setFailure(std::nullopt);
        // A copy, because pendingReply_ is cleared during the wait once an answer is applied.
        const PendingReply reply = *pendingReply_;
        const bool applied = co_await waitForSavedAnswer(reply.chatId, reply.question);
        if (!guard)
            co_return;
        if (!applied)
            setFailure(data_->hasNetwork() ? L10n::Assistant::failed() : L10n::Assistant::offline());
        co_return;
    }
    if (!failure_)
        setFailure(data_->hasNetwork() ? L10n::Assistant::failed() : L10n::Assistant::offline());
}

// Reads failure_ to choose the phase, so the failure has to be set before this runs.
void AssistantModel::closeReply()
{
    setLive(std::nullopt);
    clearSending();
    trackRequestEnd(failure_ ? QStringLiteral("failure") : QStringLiteral("answer"));
}

// Splits on whether the error carries a service code. With a code the service did respond, and its
// text is shown. Without one the connection is taken as broken, and a plain question may move to
// the device.
QCoro::Task<> AssistantModel::streamFailed(std::exception_ptr failure, QString question, bool hasAttachments,
                                           TaskGuard guard)
{
    // Stays empty for anything but an APIError, which leads to the lower half of the method.
    std::optional<QString> code;
    try {
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        code = error.code;
    } catch (...) {
    }
    if (code) {
        setFailure(errorText(*code));
        restoreUnsentInput(question);
        // This code contradicts the status on hand, which route() reads for the next request, so
        // the status is loaded again.
        if (*code == QLatin1String("assistant_unavailable")) {
            co_await checkStatus();
            if (!guard)
                co_return;
        }
        // With a pending reply the outcome of the polling replaces the text set above; without one
        // that text stays.
        co_await noAnswer(guard);
        if (guard)
            closeReply();
        co_return;
    }

    const DeviceModelStore& models = data_->deviceModels();
    // Asked as if there were neither network nor service, so the result tells whether the device
    // alone may answer under the offline policy.
    const AiRoute::Route withoutNetwork = AiRoute::chat(false, false, models.hasActiveModel(), models.offlinePolicy());
    const bool questionShown =
        !messages_.isEmpty() && messages_.last().isUser() && messages_.last().text == question;
    // The device takes over only if the service has not accepted the question, nothing is attached
    // (send() refuses files on the device route as well) and the question does not already stand
    // last in the chat.
    if (!pendingReply_ && !hasAttachments && withoutNetwork == AiRoute::Route::device && !questionShown) {
        setLive(std::nullopt);
        clearSending();
        trackRequestEnd(QStringLiteral("failure"));
        askOnDevice(question, true);
        co_return;
    }
    setFailure(data_->hasNetwork() ? L10n::Assistant::failed() : L10n::Assistant::offline());
    restoreUnsentInput(question);
    co_await noAnswer(guard);
    if (guard)
        closeReply();
}

// Asked names the chat and the question and sets pendingReply_; Done, or a Failed that is not
// pending, clears it. Step and Partial only change live_ and are dropped when there is none.
void AssistantModel::applyEvent(const AssistantEvent& event)
{
    if (const auto* asked = std::get_if<AssistantEvent::Asked>(&event.value)) {
        // A chat that lived on the device continues in the service's chat. Its history is attached
        // there and its entry leaves the list, or it would stay beside the chat that Done puts on
        // top. This has to come before setChat replaces chat_.
        if (chat_ && chat_->id.startsWith(QLatin1String("local:"))) {
            const QString deviceChat = chat_->id;
            deviceHistory_.attach(deviceChat, asked->chat);
            notify(&AssistantModel::deviceHistoryChanged);
            QList<AiChat> chats = chats_;
            chats.removeIf([&](const AiChat& listed) { return listed.id == deviceChat; });
            setChats(chats);
        }
        setChat(asked->chat);
        saveSelection();
        // From here on a broken stream can be recovered, since this pair is what
        // waitForSavedAnswer looks for.
        setPendingReply(PendingReply{asked->chat.id, asked->message.id});
        if (activeRemoteRequestId_) {
            QList<AssistantRetry::Intent> intents = pendingIntents();
            const auto mine = std::find_if(intents.begin(), intents.end(), [&](const AssistantRetry::Intent& intent) {
                return intent.body.requestId == activeRemoteRequestId_;
            });
            if (mine != intents.end()) {
                mine->acceptedChatId = asked->chat.id;
                savePendingIntents(intents);
            }
        }
        mergeMessages({asked->message});
    } else if (const auto* step = std::get_if<AssistantEvent::Step>(&event.value)) {
        if (live_) {
            Live next = *live_;
            next.steps.append(step->step);
            setLive(next);
        }
    } else if (const auto* partial = std::get_if<AssistantEvent::Partial>(&event.value)) {
        if (live_) {
            Live next = *live_;
            next.partial = partial->image;
            setLive(next);
        }
    } else if (const auto* done = std::get_if<AssistantEvent::Done>(&event.value)) {
        // Done may arrive without a successful reply among its messages, so the phase follows the
        // messages and not the event.
        const bool answered = std::any_of(done->messages.cbegin(), done->messages.cend(),
                                          [](const ChatMessage& message) { return message.isSuccessfulReply(); });
        trackRequestEnd(answered ? QStringLiteral("answer") : QStringLiteral("failure"));
        setChat(done->chat);
        setPendingReply(std::nullopt);
        mergeMessages(done->messages);
        finishRemoteRequest();
        QList<AiChat> chats = chats_;
        const auto same = std::find_if(chats.begin(), chats.end(),
                                       [&](const AiChat& listed) { return listed.id == done->chat.id; });
        // Moves the chat to the top: with [A, B, C] listed, Done for B gives [B, A, C]. A chat not
        // listed yet is simply put first.
        if (same != chats.end())
            chats.erase(same);
        chats.prepend(done->chat);
        setChats(chats);
        const AiChat finished = done->chat;
        tasks_->start(QStringLiteral("threadCache"), [self = QPointer<AssistantModel>(this), finished](TaskGuard) -> QCoro::Task<> {
            if (self)
                co_await self->refreshThreadCache(finished);
        });
    } else if (const auto* failed = std::get_if<AssistantEvent::Failed>(&event.value)) {
        // A pending request keeps its pendingReply_, if it has one, and is not finished, so
        // retry() can still poll for the answer or send the same request again.
        if (failed->code == QLatin1String("assistant_pending")) {
            trackRequestEnd(QStringLiteral("pending"));
        } else {
            trackRequestEnd(QStringLiteral("failure"));
            setPendingReply(std::nullopt);
            finishRemoteRequest();
        }
        setFailure(errorText(failed->code));
    }
}

// Fetches the thread again for the cache after an answer. A failed request leaves the cache as it
// was, and the model is checked after the await because it may be gone by then.
QCoro::Task<> AssistantModel::refreshThreadCache(AiChat chat)
{
    QPointer<AssistantModel> self = this;
    const ZazorClient client = client_;
    const QString id = chat.id;
    std::optional<QByteArray> data;
    try {
        data = co_await client.aiChatData(id, threadPage);
    } catch (const std::exception&) {
    }
    if (self && data)
        cacheThread(*data, id);
}

// Hands the input back only when it would otherwise be lost: not with a voice recording pending,
// not once the service has accepted the question, and not when it already stands as the last user
// message.
void AssistantModel::restoreUnsentInput(const QString& question)
{
    if (pendingVoice_ || pendingReply_)
        return;
    if (!messages_.isEmpty() && messages_.last().text == question && messages_.last().isUser())
        return;
    setUnsentInput(lastInput_);
}
