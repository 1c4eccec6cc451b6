#pragma once

#include "DozudOru/agents/MacAgentKind.h"
#include "DozudOru/assistant/history/DeviceChatHistory.h"
#include "DozudOru/models/AiChatSelection.h"
#include "DozudOru/models/AiRoute.h"
#include "design-system/ui/TaskGuard.h"
#include "llama-engine/LlamaEngine.h"
#include "ZazorKit/assistant/AssistantRetry.h"
#include "ZazorKit/assistant/LocalAssistantAnswer.h"
#include "ZazorKit/assistant/LocalMessage.h"
#include "api/ai/AssistantEdit.h"
#include "api/ai/AssistantEvent.h"
#include "api/ai/ChatMessage.h"
#include "api/ai/ChatThread.h"
#include "api/client/ZazorClient.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/AiAssistantStatus.h"
#include "api/schema/Schemas/AiChat.h"
#include "api/schema/Schemas/AiChatFile.h"
#include "api/schema/Schemas/AiChatStep.h"
#include "api/schema/Schemas/AppliedTask.h"
#include "api/schema/Schemas/SendAiMessageBody.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

class AppData;
class AssistantEventStream;
class AssistantRequestAnalytics;
class KeyedTasks;
class MacAgentClient;

// One assistant conversation: the service's assistant status, the open chat
// and its messages, the answer being produced, the failure line, the model
// choice of the chat, the history list, the running request with what a
// retry needs, and the measurement of requests. Each screen that talks to
// the assistant makes its own; instances share only the application state
// and what they keep in the account's local store (meta keys
// "assistant.chats", "assistant.lastChat", "assistant.pendingIntents",
// "assistant.model.<chat id>", "assistant.deviceHistory",
// "assistant.thread.<chat id>", "assistant.cached").
//
// A request goes to the service's assistant (streamed), to the model on this
// computer, or to a coding-agent tool on this computer; `route` tells which
// would answer now. Chats kept only on this computer have ids beginning
// with "local:"; messages made here carry the chat id "local".
//
// Main thread only. Every field has a getter, a setter and a change signal
// (and `changed()` fires after any of them); a write of an equal value does
// not notify. Writing `messages` saves the conversation; changing `query`
// reloads the history list.
class AssistantModel : public QObject {
    Q_OBJECT
public:
    using AiChat = Components::Schemas::AiChat;
    using AiChatFile = Components::Schemas::AiChatFile;
    using AiChatStep = Components::Schemas::AiChatStep;
    using AiAssistantStatus = Components::Schemas::AiAssistantStatus;
    using AppliedTask = Components::Schemas::AppliedTask;
    using SendAiMessageBody = Components::Schemas::SendAiMessageBody;

    // The answer being produced: the question, the progress steps so far and
    // the newest preview of a picture being drawn.
    struct Live {
        QString question;
        QList<AiChatStep> steps;
        std::optional<QByteArray> partial;

        bool operator==(const Live&) const = default;
    };
    // A recording whose file could not be written, kept for playing.
    struct UnsavedVoice {
        QString id;
        QByteArray bytes;

        bool operator==(const UnsavedVoice&) const = default;
    };
    // A question the service accepted whose answer has not arrived: the
    // chat and the id of the user's question message.
    struct PendingReply {
        QString chatId;
        QString question;

        bool operator==(const PendingReply&) const = default;
    };

    // Loads the stored device history; sends nothing.
    AssistantModel(AppData& data, ZazorClient client, QObject* parent = nullptr);
    ~AssistantModel() override;

    // ---- Fields ----
    AppData& data() const { return *data_; }
    const ZazorClient& client() const { return client_; }

    const std::optional<AiAssistantStatus>& status() const { return status_; }
    void setStatus(const std::optional<AiAssistantStatus>& status);
    bool hasCheckedStatus() const { return hasCheckedStatus_; }
    void setHasCheckedStatus(bool checked);
    bool checkingStatus() const { return checkingStatus_; }
    void setCheckingStatus(bool checking);
    // A status check runs; later callers of checkStatus() wait for it.
    bool statusLoading() const { return statusLoading_ != nullptr; }
    bool moderationEnabled() const { return moderationEnabled_; }
    void setModerationEnabled(bool enabled);
    bool moderationMissing() const { return moderationMissing_; }
    void setModerationMissing(bool missing);
    const std::optional<AiChat>& chat() const { return chat_; }
    void setChat(const std::optional<AiChat>& chat);
    const QList<ChatMessage>& messages() const { return messages_; }
    // Runs saveConversation() after the write.
    void setMessages(const QList<ChatMessage>& messages);
    const DeviceChatHistory& deviceHistory() const { return deviceHistory_; }
    const std::optional<QString>& activeRemoteRequestId() const { return activeRemoteRequestId_; }
    void setActiveRemoteRequestId(const std::optional<QString>& id);
    bool hasMore() const { return hasMore_; }
    void setHasMore(bool hasMore);
    const std::optional<Live>& live() const { return live_; }
    void setLive(const std::optional<Live>& live);
    const std::optional<QString>& failure() const { return failure_; }
    void setFailure(const std::optional<QString>& failure);
    bool offline() const { return offline_; }
    void setOffline(bool offline);
    const AiChatSelection& selection() const { return selection_; }
    void setSelection(const AiChatSelection& selection);
    bool selectingModel() const { return selectingModel_; }
    void setSelectingModel(bool selecting);
    const QList<AiChat>& chats() const { return chats_; }
    void setChats(const QList<AiChat>& chats);
    bool chatsHasMore() const { return chatsHasMore_; }
    void setChatsHasMore(bool hasMore);
    const std::optional<QDateTime>& chatsBefore() const { return chatsBefore_; }
    void setChatsBefore(const std::optional<QDateTime>& before);
    const QString& query() const { return query_; }
    // A different text reloads the list from its first page.
    void setQuery(const QString& query);
    // A reply task runs (service stream, on-device or agent answer).
    bool sending() const { return sending_; }
    const QUuid& conversationGeneration() const { return conversationGeneration_; }
    const std::optional<AssistantRetry::Input>& lastInput() const { return lastInput_; }
    void setLastInput(const std::optional<AssistantRetry::Input>& input);
    const std::optional<QByteArray>& pendingVoice() const { return pendingVoice_; }
    void setPendingVoice(const std::optional<QByteArray>& voice);
    const std::optional<UnsavedVoice>& unsavedVoice() const { return unsavedVoice_; }
    void setUnsavedVoice(const std::optional<UnsavedVoice>& voice);
    const std::optional<AssistantRetry::Input>& unsentInput() const { return unsentInput_; }
    void setUnsentInput(const std::optional<AssistantRetry::Input>& input);
    const std::optional<PendingReply>& pendingReply() const { return pendingReply_; }
    void setPendingReply(const std::optional<PendingReply>& reply);
    std::optional<QString> analyticsMode() const;
    std::optional<double> analyticsStarted() const;
    std::optional<QMap<QString, QString>> analyticsFirstRequest() const;
    bool firstReplyMeasured() const;
    QString lastAnalyticsMode() const;

    // ---- Conversation, voice, intents and the model choice ----
    void saveConversation();
    // Replaces the messages of the same id in place, appends the others.
    void mergeMessages(const QList<ChatMessage>& messages);
    // Writes `pendingVoice` for the user's message that the service returned.
    void storePendingVoice(const ChatMessage& message);
    std::optional<QByteArray> unsavedVoiceBytes(const QString& messageId) const;
    // The stored recording of a user's message, when its file exists.
    std::optional<QString> storedVoiceURL(const ChatMessage& message) const;
    QList<AssistantRetry::Intent> pendingIntents() const;
    void savePendingIntents(const QList<AssistantRetry::Intent>& intents);
    // Forgets the intents of `activeRemoteRequestId` once its answer is in.
    void finishRemoteRequest();
    std::optional<MacAgentKind> agentKind() const;
    std::optional<QString> agentModel() const;
    QString modelTitle() const;
    QCoro::Task<> selectModel(AiChatSelection selection);
    void saveSelection();
    void restoreSelection(const QString& chatId);

    // ---- Sending and retry ----
    // True when a reply task started; the composer clears its input only then.
    bool send(const QString& text, const QList<AiChatFile>& files, const std::optional<QString>& spaceId,
              const std::optional<QByteArray>& voice, const QString& requestId, bool reusingPending = true);
    // Sends a user's message of the history again, under a new request id.
    void resend(const ChatMessage& message);
    void retry();
    bool canRetry() const;
    bool canAnswer() const;
    // Polls the chat for the answer the service saved after the reply broke
    // off; true when it was applied.
    QCoro::Task<bool> waitForSavedAnswer(QString chatId, QString question);

    // ---- Request analytics ----
    void trackRequestStart(const QString& mode, const QString& input);
    // Once per request: later ends do nothing.
    void trackRequestEnd(const QString& phase);

    // ---- Status, configuration and moderation consent ----
    QCoro::Task<> start();
    // One check at a time: a caller that arrives meanwhile waits for it.
    QCoro::Task<> checkStatus();
    QCoro::Task<bool> grantModerationConsent();
    AiRoute::Route route() const;
    bool usesAgent() const;
    bool supportsFullChat() const { return !usesAgent(); }
    bool isRemoteReady() const;
    bool statusIncludes(const QString& provider, const QString& model) const;

    // ---- Chats, threads and history ----
    void restoreChats();
    QCoro::Task<> loadChats(bool reset);
    QCoro::Task<> openChat(QString id);
    void showCachedThread(const QString& id);
    void applyThread(const ChatThread& thread);
    void cacheThread(const QByteArray& data, const QString& id);
    QCoro::Task<> loadOlder();
    void newChat();
    QCoro::Task<> deleteChat(AiChat chat);
    // Stops the running request; the chat, its messages and the retry state stay.
    void cancel();
    void saveDeviceHistory();

    // ---- Reply errors ----
    // The user's text for an error code of the assistant service.
    static QString errorText(const QString& code);

    // ---- Remote replies ----
    void applyEvent(const AssistantEvent& event);
    void restoreUnsentInput(const QString& question);
    QCoro::Task<> refreshThreadCache(AiChat chat);

    // ---- On-device replies ----
    void askOnDevice(const QString& question, bool offline);
    ChatMessage localReply(const QString& text, const QList<Item>& tasks) const;
    // Stops an on-device or agent request.
    void stopLocalWork();

    // ---- Agent replies and settling ----
    void askAgent(const QString& question, MacAgentClient* client, const std::optional<QString>& model,
                  MacAgentKind kind);
    // Records what the user applied of a reply; false when the service refused.
    QCoro::Task<bool> settle(ChatMessage message, QString note, QList<AppliedTask> applied);
    // Stops a running agent request only.
    void stopAgent();

Q_SIGNALS:
    void changed();
    void statusChanged();
    void hasCheckedStatusChanged();
    void checkingStatusChanged();
    void statusLoadingChanged();
    void moderationEnabledChanged();
    void moderationMissingChanged();
    void chatChanged();
    void messagesChanged();
    void deviceHistoryChanged();
    void activeRemoteRequestIdChanged();
    void hasMoreChanged();
    void liveChanged();
    void failureChanged();
    void offlineChanged();
    void selectionChanged();
    void selectingModelChanged();
    void chatsChanged();
    void chatsHasMoreChanged();
    void chatsBeforeChanged();
    void queryChanged();
    void sendingChanged();
    void conversationGenerationChanged();
    void lastInputChanged();
    void pendingVoiceChanged();
    void unsavedVoiceChanged();
    void unsentInputChanged();
    void pendingReplyChanged();
    void analyticsChanged();

private:
    struct StatusCheck;
    struct AgentRequest;

    // Stores `value` and emits `signal` and changed() when it differs.
    template <class T> bool assign(T& member, const T& value, void (AssistantModel::*signal)());
    void notify(void (AssistantModel::*signal)());

    // The running reply task: one at a time, under one key of `tasks_`.
    using ReplyBody = std::function<QCoro::Task<>(TaskGuard)>;
    void startReply(ReplyBody body);
    void clearSending();
    void dropReply();
    // Stops what the reply task waits for: the on-device job, the agent's run.
    void stopRunningWork();
    void renewGeneration();
    void clearConversationState();

    // Sending (AssistantModelSend.cpp).
    bool sendsToAgent() const;
    void sendToService(const QString& text, const QList<AiChatFile>& files, const std::optional<QString>& spaceId,
                       const std::optional<QByteArray>& voice, const QString& requestId, bool reusingPending);
    SendAiMessageBody requestBody(const QString& text, const QList<AiChatFile>& files,
                                  const std::optional<QString>& spaceId, const QString& requestId) const;
    QCoro::Task<> recover(PendingReply reply, TaskGuard guard);
    bool polls(quint64 token, const QString& chatId) const;
    // Messages of a thread page (the newest, or older ones).
    static constexpr qint64 threadPage = 30;
    static QString newMessageId();
    static const QString& lastChatKey();

    // Status (AssistantModelStatus.cpp).
    QCoro::Task<> loadStatus();
    AiRoute::Route agentRoute(MacAgentKind kind) const;
    AiRoute::Route accountRoute() const;

    // Remote replies (AssistantModelRemote.cpp).
    QCoro::Task<> streamReply(SendAiMessageBody body, QString question, QList<AiChatFile> files,
                              std::optional<QByteArray> voice, TaskGuard guard);
    QCoro::Task<> noAnswer(TaskGuard guard);
    void closeReply();
    QCoro::Task<> streamFailed(std::exception_ptr failure, QString question, bool hasAttachments, TaskGuard guard);

    // On-device replies (AssistantModelDevice.cpp).
    void openDeviceChat(const QString& question);
    QList<LocalMessage> historyBefore(qsizetype count) const;
    std::optional<QString> deviceModelId() const;
    std::optional<QString> deviceLabel(bool offline) const;
    void labelOnDevice(ChatMessage& message, bool offline) const;
    QCoro::Task<> answerOnDevice(QString question, bool offline, TaskGuard guard);
    ChatMessage editReply(const AssistantEdit& edit) const;
    std::optional<ChatMessage> answerReply(const LocalAssistant::Answer& answer) const;
    void recordEdit(const std::optional<AssistantEdit>& edit, bool offline);
    void recordAnswer(const std::optional<LocalAssistant::Answer>& answer, bool offline);
    void recordDeviceAnswer(ChatMessage message);
    void endLocalRequest();

    // Agent replies (AssistantModelAgent.cpp).
    QCoro::Task<> answerWithAgent(std::shared_ptr<AgentRequest> request, TaskGuard guard);
    void replaceMessage(const QString& id, const ChatMessage& with);

    QPointer<AppData> data_;
    ZazorClient client_;
    KeyedTasks* tasks_ = nullptr;
    std::unique_ptr<AssistantRequestAnalytics> analytics_;
    std::shared_ptr<StatusCheck> statusLoading_;
    // Renewed by every start and end of a reply task: work that noted an
    // older value was cancelled.
    quint64 replyToken_ = 0;
    // The stream of the running remote reply, ended by cancel().
    AssistantEventStream* stream_ = nullptr;
    // The running on-device job's stop, and the agent client whose run
    // the reply waits for (one of the application state's agent store).
    std::shared_ptr<LlamaEngine::Cancellation> deviceRun_;
    MacAgentClient* agentRun_ = nullptr;

    std::optional<AiAssistantStatus> status_;
    bool hasCheckedStatus_ = false;
    bool checkingStatus_ = false;
    bool moderationEnabled_ = false;
    bool moderationMissing_ = false;
    std::optional<AiChat> chat_;
    QList<ChatMessage> messages_;
    DeviceChatHistory deviceHistory_;
    std::optional<QString> activeRemoteRequestId_;
    bool hasMore_ = false;
    std::optional<Live> live_;
    std::optional<QString> failure_;
    bool offline_ = false;
    AiChatSelection selection_;
    bool selectingModel_ = false;
    QList<AiChat> chats_;
    bool chatsHasMore_ = false;
    std::optional<QDateTime> chatsBefore_;
    QString query_;
    bool sending_ = false;
    QUuid conversationGeneration_ = QUuid::createUuid();
    std::optional<AssistantRetry::Input> lastInput_;
    std::optional<QByteArray> pendingVoice_;
    std::optional<UnsavedVoice> unsavedVoice_;
    std::optional<AssistantRetry::Input> unsentInput_;
    std::optional<PendingReply> pendingReply_;
};
