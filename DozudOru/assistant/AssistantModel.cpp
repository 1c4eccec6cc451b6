// The model's fields, the conversation it saves after every change of the
// messages, the voice recordings of sent messages, the requests that wait
// for the service and the model choice of a chat.

#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/assistant/model/AssistantRequestAnalytics.h"
#include "DozudOru/assistant/model/AssistantStoredJson.h"
#include "DozudOru/assistant/model/AiNames.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "api/ai/AssistantEventStream.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>

namespace assistant_model {

const QString intentsKey = QStringLiteral("assistant.pendingIntents");
// startReply() and dropReply() both use this one key, so a cancel reaches whichever reply task was
// started last.
const QString replyKey = QStringLiteral("reply");
const QString modelTitleSeparator = QStringLiteral(" \u00B7 ");

// One entry per chat: the id "local:7" gives "assistant.model.local:7". saveSelection() and
// restoreSelection() both build the key here, so a changed prefix would lose the choices already
// stored.
QString selectionKey(const QString& chatId)
{
    return QStringLiteral("assistant.model.") + chatId;
}

}  // namespace assistant_model

using namespace assistant_model;

QString AssistantModel::newMessageId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const QString& AssistantModel::lastChatKey()
{
    static const QString key = QStringLiteral("assistant.lastChat");
    return key;
}

// The task runner is a child of this object, so QObject's ownership frees it. The stored history
// is put straight into its field without a signal, since nobody can be connected yet; when none
// can be read the history stays empty.
AssistantModel::AssistantModel(AppData& data, ZazorClient client, QObject* parent)
    : QObject(parent), data_(&data), client_(std::move(client)), tasks_(new KeyedTasks(this)),
      analytics_(std::make_unique<AssistantRequestAnalytics>())
{
    if (const std::optional<DeviceChatHistory> stored =
            AssistantStoredJson::read<DeviceChatHistory>(data.store(), QStringLiteral("assistant.deviceHistory")))
        deviceHistory_ = *stored;
}

AssistantModel::~AssistantModel()
{
    // Ends the work directly instead of through dropReply(), which would also emit signals while
    // the object is being destroyed.
    if (stream_)
        stream_->cancel();
    stopRunningWork();
}

// ---- Fields ----

template <class T> bool AssistantModel::assign(T& member, const T& value, void (AssistantModel::*signal)())
{
    // The comparison ends the usual feedback loop: a handler that writes the same value back
    // causes no second signal. The result tells callers such as setQuery() whether anything
    // changed.
    if (member == value)
        return false;
    // Stored before the signal goes out, so directly connected handlers already read the new value
    // through the getter.
    member = value;
    notify(signal);
    return true;
}

// The field's own signal comes first and changed() second, so a listener of changed() runs after
// the directly connected handlers of that field.
void AssistantModel::notify(void (AssistantModel::*signal)())
{
    Q_EMIT(this->*signal)();
    Q_EMIT changed();
}

void AssistantModel::setStatus(const std::optional<AiAssistantStatus>& status)
{
    assign(status_, status, &AssistantModel::statusChanged);
}

void AssistantModel::setHasCheckedStatus(bool checked)
{
    assign(hasCheckedStatus_, checked, &AssistantModel::hasCheckedStatusChanged);
}

void AssistantModel::setCheckingStatus(bool checking)
{
    assign(checkingStatus_, checking, &AssistantModel::checkingStatusChanged);
}

void AssistantModel::setModerationEnabled(bool enabled)
{
    assign(moderationEnabled_, enabled, &AssistantModel::moderationEnabledChanged);
}

void AssistantModel::setModerationMissing(bool missing)
{
    assign(moderationMissing_, missing, &AssistantModel::moderationMissingChanged);
}

void AssistantModel::setChat(const std::optional<AiChat>& chat)
{
    assign(chat_, chat, &AssistantModel::chatChanged);
}

void AssistantModel::setMessages(const QList<ChatMessage>& messages)
{
    // The result of assign() is ignored on purpose of the save below: even an equal list is saved
    // again, and the save runs after the handlers of messagesChanged().
    assign(messages_, messages, &AssistantModel::messagesChanged);
    saveConversation();
}

void AssistantModel::setActiveRemoteRequestId(const std::optional<QString>& id)
{
    assign(activeRemoteRequestId_, id, &AssistantModel::activeRemoteRequestIdChanged);
}

void AssistantModel::setHasMore(bool hasMore)
{
    assign(hasMore_, hasMore, &AssistantModel::hasMoreChanged);
}

void AssistantModel::setLive(const std::optional<Live>& live)
{
    assign(live_, live, &AssistantModel::liveChanged);
}

void AssistantModel::setFailure(const std::optional<QString>& failure)
{
    assign(failure_, failure, &AssistantModel::failureChanged);
}

void AssistantModel::setOffline(bool offline)
{
    assign(offline_, offline, &AssistantModel::offlineChanged);
}

void AssistantModel::setSelection(const AiChatSelection& selection)
{
    assign(selection_, selection, &AssistantModel::selectionChanged);
}

void AssistantModel::setSelectingModel(bool selecting)
{
    assign(selectingModel_, selecting, &AssistantModel::selectingModelChanged);
}

void AssistantModel::setChats(const QList<AiChat>& chats)
{
    assign(chats_, chats, &AssistantModel::chatsChanged);
}

void AssistantModel::setChatsHasMore(bool hasMore)
{
    assign(chatsHasMore_, hasMore, &AssistantModel::chatsHasMoreChanged);
}

void AssistantModel::setChatsBefore(const std::optional<QDateTime>& before)
{
    assign(chatsBefore_, before, &AssistantModel::chatsBeforeChanged);
}

void AssistantModel::setQuery(const QString& query)
{
    if (!assign(query_, query, &AssistantModel::queryChanged))
        return;
    // The task holds a QPointer, so it does nothing if the model is gone by the time it runs.
    // loadChats() reads the query from the field, which is already updated here.
    tasks_->start(QStringLiteral("chats"), [self = QPointer<AssistantModel>(this)](TaskGuard) -> QCoro::Task<> {
        if (self)
            co_await self->loadChats(true);
    });
}

// Notifies without comparing, so writing an equal value emits again. setUnsavedVoice(),
// setUnsentInput() and setPendingReply() work the same way.
void AssistantModel::setLastInput(const std::optional<AssistantRetry::Input>& input)
{
    lastInput_ = input;
    notify(&AssistantModel::lastInputChanged);
}

void AssistantModel::setPendingVoice(const std::optional<QByteArray>& voice)
{
    assign(pendingVoice_, voice, &AssistantModel::pendingVoiceChanged);
}

void AssistantModel::setUnsavedVoice(const std::optional<UnsavedVoice>& voice)
{
    unsavedVoice_ = voice;
    notify(&AssistantModel::unsavedVoiceChanged);
}

void AssistantModel::setUnsentInput(const std::optional<AssistantRetry::Input>& input)
{
    unsentInput_ = input;
    notify(&AssistantModel::unsentInputChanged);
}

void AssistantModel::setPendingReply(const std::optional<PendingReply>& reply)
{
    pendingReply_ = reply;
    notify(&AssistantModel::pendingReplyChanged);
}

std::optional<QString> AssistantModel::analyticsMode() const
{
    return analytics_->mode();
}

std::optional<double> AssistantModel::analyticsStarted() const
{
    return analytics_->started();
}

std::optional<QMap<QString, QString>> AssistantModel::analyticsFirstRequest() const
{
    return analytics_->firstRequest();
}

bool AssistantModel::firstReplyMeasured() const
{
    return analytics_->firstReplyMeasured();
}

QString AssistantModel::lastAnalyticsMode() const
{
    return analytics_->lastMode();
}

// ---- The running reply ----

void AssistantModel::startReply(ReplyBody body)
{
    // Raised before anything is cancelled, so code that runs because of the cancel already sees
    // that its token is out of date.
    ++replyToken_;
    // The field is emptied before cancel() is called, so anything that looks at it during the call
    // finds no stream and cannot cancel twice.
    if (AssistantEventStream* stream = std::exchange(stream_, nullptr))
        stream->cancel();
    stopRunningWork();
    // Set before the task starts, so a body that runs at once already finds sending() true. When
    // one reply replaces another the flag was true already and no signal is emitted.
    assign(sending_, true, &AssistantModel::sendingChanged);
    tasks_->start(replyKey, std::move(body));
}

void AssistantModel::clearSending()
{
    assign(sending_, false, &AssistantModel::sendingChanged);
}

// Ends the running reply task: it learns through its guard and changes
// nothing more; a remote reply's stream is closed, and the model or tool
// working for it stops.
void AssistantModel::dropReply()
{
    // A changed token marks the old reply's work as cancelled even where it holds no task guard,
    // for example a poll that noted the token earlier.
    ++replyToken_;
    tasks_->cancel(replyKey);
    if (AssistantEventStream* stream = std::exchange(stream_, nullptr))
        stream->cancel();
    stopRunningWork();
    clearSending();
}

void AssistantModel::stopRunningWork()
{
    // Emptying both fields first makes a repeated call harmless: the second one finds nothing to
    // stop.
    if (const std::shared_ptr<LlamaEngine::Cancellation> job = std::exchange(deviceRun_, nullptr))
        job->cancel();
    // The agent's clients live as long as the application state.
    MacAgentClient* agent = std::exchange(agentRun_, nullptr);
    // The agent pointer is raw and its client belongs to the application state. Once that is gone,
    // data_ is null and the pointer must be dropped without being used.
    if (agent && data_)
        agent->stopRun();
}

// A fresh random id never matches one noted earlier, so work that kept the old value can tell that
// the conversation has moved on.
void AssistantModel::renewGeneration()
{
    conversationGeneration_ = QUuid::createUuid();
    notify(&AssistantModel::conversationGenerationChanged);
}

// ---- Conversation ----

void AssistantModel::saveConversation()
{
    // Without an open chat there is no id to save under, so messages set before a chat is chosen
    // stay in memory only.
    if (!chat_)
        return;
    deviceHistory_.save(*chat_, messages_);
    notify(&AssistantModel::deviceHistoryChanged);
    saveDeviceHistory();
    // The list is rebuilt from the history, so this has to follow the save above; otherwise the
    // open chat would appear in its earlier state. The current query is passed along with the
    // chats already listed.
    setChats(deviceHistory_.chats(chats_, query_));
    AssistantStoredJson::write(data_->store(), lastChatKey(), chat_->id);
}

void AssistantModel::mergeMessages(const QList<ChatMessage>& messages)
{
    for (const ChatMessage& message : messages) {
        // The recording is written before the message is shown, so handlers of messagesChanged()
        // can already find its file.
        storePendingVoice(message);
        // Copied anew each round, because the previous setMessages() ran handlers and must be
        // built upon. With a and b shown, merging a newer b and then c gives a, new b, and after
        // that a, new b, c, with a save after each.
        QList<ChatMessage> next = messages_;
        const auto same = std::find_if(next.begin(), next.end(),
                                       [&](const ChatMessage& shown) { return shown.id == message.id; });
        if (same != next.end())
            *same = message;
        else
            next.append(message);
        setMessages(next);
    }
}

// ---- Voice recordings ----

void AssistantModel::storePendingVoice(const ChatMessage& message)
{
    // Replies of the assistant pass through here too and must not take the recording.
    if (!message.isUser() || !pendingVoice_)
        return;
    const QByteArray bytes = *pendingVoice_;
    // Cleared before the write, so one recording goes to one message: a second user message in the
    // same merge finds none, whether or not the write succeeds.
    setPendingVoice(std::nullopt);
    const QString userId = data_->userId();
    try {
        LocalStore::saveAssistantVoice(bytes, userId, message.chatId, message.id);
    } catch (const std::exception&) {
        // Only one failed recording is held, in memory, and a later failure replaces it. Old files
        // are not pruned in this case.
        setUnsavedVoice(UnsavedVoice{message.id, bytes});
        return;
    }
    LocalStore::pruneAssistantVoice(userId, DeviceStorage::voiceKeepDays(UserDefaults::standard()), data_->clock().now());
}

std::optional<QByteArray> AssistantModel::unsavedVoiceBytes(const QString& messageId) const
{
    if (unsavedVoice_ && unsavedVoice_->id == messageId)
        return unsavedVoice_->bytes;
    return std::nullopt;
}

std::optional<QString> AssistantModel::storedVoiceURL(const ChatMessage& message) const
{
    if (!message.isUser())
        return std::nullopt;
    try {
        // The path is made from the same user, chat and message ids that storePendingVoice() saved
        // with, so a message with a different chat id finds no file. A failure to build the path
        // counts as no recording.
        const QString path = LocalStore::assistantVoiceURL(data_->userId(), message.chatId, message.id);
        if (QFile::exists(path))
            return path;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// ---- Requests waiting for the service ----

QList<AssistantRetry::Intent> AssistantModel::pendingIntents() const
{
    // Read from the store on each call, not kept in a field, so changes saved by another instance
    // are seen. A missing list counts as empty.
    return AssistantStoredJson::readList<AssistantRetry::Intent>(data_->store(), intentsKey).value_or(
        QList<AssistantRetry::Intent>{});
}

void AssistantModel::savePendingIntents(const QList<AssistantRetry::Intent>& intents)
{
    if (intents.isEmpty()) {
        AssistantStoredJson::write(data_->store(), intentsKey, std::nullopt);
        return;
    }
    AssistantStoredJson::writeList(data_->store(), intentsKey, intents);
}

void AssistantModel::finishRemoteRequest()
{
    if (!activeRemoteRequestId_)
        return;
    QList<AssistantRetry::Intent> intents = pendingIntents();
    // The id is copied into the lambda, and the field is cleared only after the shortened list is
    // saved. Intents of other requests stay.
    intents.removeIf([id = *activeRemoteRequestId_](const AssistantRetry::Intent& intent) {
        return intent.body.requestId == id;
    });
    savePendingIntents(intents);
    setActiveRemoteRequestId(std::nullopt);
}

// ---- The model choice ----

std::optional<MacAgentKind> AssistantModel::agentKind() const
{
    // An explicit agent choice is final: an id that matches no known kind gives none and does not
    // fall back to the agent in the settings.
    if (const std::optional<QString> agent = selection_.agentId())
        return fromRaw<MacAgentKind>(*agent);
    if (selection_.is<AiChatSelection::Settings>()) {
        const MacAgentStore& agents = data_->macAgent();
        // The settings' agent counts only after the user has consented to it; without consent the
        // settings choice means the service or another route.
        if (agents.agentConsent())
            return agents.agent();
    }
    return std::nullopt;
}

std::optional<QString> AssistantModel::agentModel() const
{
    if (const std::optional<QString> model = selection_.agentModel())
        return model;
    if (const std::optional<MacAgentKind> kind = agentKind())
        return data_->macAgent().model(*kind);
    return std::nullopt;
}

QString AssistantModel::modelTitle() const
{
    const std::optional<MacAgentKind> kind = agentKind();
    // Tests the selection, not the kind, because a kind can also come from the settings. An
    // explicit agent of unknown kind gets a general title.
    if (selection_.agentId()) {
        if (!kind)
            return L10n::string(QStringLiteral("ai.localAgent.model"));
        return data_->macAgent().modelLabel(*kind, agentModel());
    }
    if (const std::optional<QString> id = selection_.deviceId()) {
        if (*id == DeviceModelStore::systemModelId())
            return L10n::Ai::Device::Apple::title();
        return *id;
    }
    // A provider shown as P with the model m1 gives "P · m1".
    if (const auto* remote = selection_.as<AiChatSelection::Remote>())
        return AiNames::provider(remote->provider) + modelTitleSeparator + remote->model;
    // Here the selection names no agent, so a kind can only come from the settings. It goes before
    // the chat's own model.
    if (kind)
        return data_->macAgent().modelLabel(*kind, agentModel());
    if (chat_ && chat_->model)
        return AiNames::provider(chat_->model->provider) + modelTitleSeparator + chat_->model->model;
    return L10n::Assistant::modelDefault();
}

QCoro::Task<> AssistantModel::selectModel(AiChatSelection selection)
{
    if (live_ || selectingModel_)
        co_return;
    // Raised before the first suspension, so a second call made while the service is asked returns
    // at once. Each exit below that still has the model lowers it again.
    setSelectingModel(true);
    const auto* remote = selection.as<AiChatSelection::Remote>();
    // Following the settings without a consented agent means the service's default model, so the
    // chat's model there has to be reset; the request then carries no model.
    const bool followsSettings = selection.is<AiChatSelection::Settings>() && !data_->macAgent().agentConsent();
    // Chats kept on this computer, and device or agent choices, need no request to the service:
    // only the local selection changes.
    if (chat_ && !chat_->id.startsWith(QLatin1String("local:")) && (remote || followsSettings)) {
        std::optional<AiChat::ModelPayload> model;
        if (remote)
            model = AiChat::ModelPayload{remote->provider, remote->model};
        // The model may be destroyed while the request runs, so the client and the id are copied
        // and self is checked before any member is touched.
        QPointer<AssistantModel> self = this;
        const ZazorClient client = client_;
        const QString id = chat_->id;
        std::optional<AiChat> changed;
        try {
            changed = co_await client.setAiChatModel(id, model);
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        // On a refusal the old selection and the stored choice stay as they were, and only the
        // failure line changes.
        if (!changed) {
            setFailure(L10n::Assistant::modelFailed());
            setSelectingModel(false);
            co_return;
        }
        setChat(changed);
    }
    // Must come before saveSelection(), which writes the field. With no chat open the choice is
    // not stored.
    setSelection(selection);
    saveSelection();
    setFailure(std::nullopt);
    setSelectingModel(false);
}

void AssistantModel::saveSelection()
{
    if (!chat_)
        return;
    AssistantStoredJson::write(data_->store(), selectionKey(chat_->id),
                               AssistantStoredJson::text(selection_.toJson()));
}

void AssistantModel::restoreSelection(const QString& chatId)
{
    // A chat with no readable stored choice goes back to following the settings, so the previous
    // chat's choice does not carry over.
    setSelection(AssistantStoredJson::read<AiChatSelection>(data_->store(), selectionKey(chatId))
                     .value_or(AiChatSelection::settings()));
}

// ---- Request analytics ----

void AssistantModel::trackRequestStart(const QString& mode, const QString& input)
{
    analytics_->start(mode, input, data_->onboardingFlow());
    Q_EMIT analyticsChanged();
}

void AssistantModel::trackRequestEnd(const QString& phase)
{
    // Without a started request there is no mode, so neither an end is recorded nor a signal
    // emitted.
    if (!analytics_->mode())
        return;
    analytics_->end(phase);
    Q_EMIT analyticsChanged();
}
