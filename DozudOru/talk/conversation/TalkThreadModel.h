#pragma once

#include "DozudOru/talk/conversation/TalkDraftStore.h"
#include "DozudOru/talk/conversation/TalkThreadRules.h"
#include "api/ai/AssistantResult.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkThread.h"
#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class AppData;
class TalkThreadActions;
class TalkNoteSender;
class TalkOutbox;
class TalkReadMarks;
class TalkRecordingsModel;
class TalkDraftItem;
class TalkPendingSend;
class TalkThreadMedia;
class TalkUploads;

// The state of one conversation: the thread and its history (the cached
// copy first, then the service), older pages and a window of history that
// starts at the first unread message, following the latest message, the
// pinned bar and jumps to quoted messages, the header's actions, the
// self-clearing notice and the composer's kept draft. Sending is its
// TalkOutbox, read marks its TalkReadMarks, the message menu's work its
// TalkThreadActions.
class TalkThreadModel : public QObject {
    Q_OBJECT
public:
    using TalkMessage = Components::Schemas::TalkMessage;
    using TalkThread = Components::Schemas::TalkThread;

    // A request to bring a message into view; every request is new.
    struct ReplyJump {
        QString messageId;
        QUuid requestId;
        bool operator==(const ReplyJump&) const = default;
    };
    // Where a scrolled-to row lands in the list.
    enum class Anchor { top, center, bottom };
    // The entry ids the list scrolls to besides message and outbox rows.
    static const QString unreadEntry;
    static const QString endEntry;
    // A page of history holds at most this many messages.
    static constexpr int pageSize = 50;

    TalkThreadModel(AppData& data, QString threadId, QObject* parent = nullptr);
    ~TalkThreadModel() override;

    AppData* data() const { return data_; }
    const QString& threadId() const { return threadId_; }
    QString me() const;
    // Whether the answer still belongs to the account it was asked for.
    bool sameAccount(const QString& askedFor) const;
    ZazorClient client() const;

    const std::optional<TalkThread>& thread() const { return thread_; }
    const std::optional<Components::Schemas::TalkConfig>& config() const { return config_; }
    const std::optional<Components::Schemas::TalkAiState>& ai() const { return ai_; }
    const QList<TalkMessage>& messages() const { return messages_; }
    const std::optional<QList<TalkMessage>>& historyWindow() const { return historyWindow_; }
    // The window while it is open, else the loaded history.
    const QList<TalkMessage>& displayed() const { return historyWindow_ ? *historyWindow_ : messages_; }
    bool hasMore() const { return hasMore_; }
    bool hasNewer() const { return hasNewer_; }
    bool loadingNewer() const { return loadingNewer_; }
    bool showingCache() const { return showingCache_; }
    bool missing() const { return missing_; }
    bool followsLatest() const { return followsLatest_; }
    bool initialPositioned() const { return initialPositioned_; }
    bool active() const { return active_; }
    const std::optional<qint64>& unreadMarker() const { return unreadMarker_; }
    const std::optional<QString>& failed() const { return failed_; }
    const std::optional<QString>& notice() const { return notice_; }
    const std::optional<QString>& highlightedReply() const { return highlightedReply_; }
    const std::optional<ReplyJump>& replyJump() const { return replyJump_; }
    const QSet<QString>& visibleMedia() const { return visibleMedia_; }
    // Voice notes whose transcript the user folded away (for as long as the
    // conversation is open).
    bool transcriptHidden(const QString& messageId) const { return foldedTranscripts_.contains(messageId); }
    void toggleTranscript(const QString& messageId);

    TalkOutbox& outbox() const { return *outbox_; }
    TalkReadMarks& reads() const { return *reads_; }
    TalkThreadActions& actions() const { return *actions_; }
    TalkNoteSender& notes() const { return *notes_; }
    // Playing notes and opening pictures.
    TalkThreadMedia& media() const { return *media_; }
    // The thread's call recordings, for the actions under call lines: read
    // when the screen first appears and with every chats revision.
    TalkRecordingsModel& recordings() const { return *recordings_; }
    // The queue that sends messages with attachments (the application's own
    // unless set otherwise).
    TalkUploads& uploads() const { return *uploads_; }
    void setUploads(TalkUploads& uploads);
    // This thread's messages with attachments on their way, in queue order.
    QList<std::shared_ptr<TalkPendingSend>> pendingUploads() const;
    // Hands the attachments, text and reply to the upload queue as one
    // message and follows the latest message.
    void sendAttachments(const QList<std::shared_ptr<TalkDraftItem>>& items, const std::optional<QString>& text,
                         const std::optional<QString>& replyTo);

    // ---- Lifecycle
    // The screen appeared: the kept draft comes back, the thread is the one
    // on screen, and the first load runs (later ones follow the chats
    // revision).
    void start();
    // The screen went away: the draft is kept and the open thread released.
    void finish();
    // The window is active (marks are made and sent only then).
    void setActive(bool active);
    void setDraftStore(TalkDraftStore* store) { drafts_ = store; }

    // ---- Loading
    QCoro::Task<> load();
    // Starts a load under the screen's one load key.
    void reload();
    // The next load fetches the chat AI's state again, however recent it is
    // (a question to it used one of today's uses).
    void refreshAiOnNextLoad();
    // The chat AI's state read again at once (the user's own models
    // changed); a failed read leaves no state until the next load.
    QCoro::Task<> reloadAi();
    // The page before the loaded history; true when it added anything.
    QCoro::Task<bool> loadEarlier();
    void requestEarlier();
    // The page after `after`, appended to the open window.
    QCoro::Task<> loadNewer(qint64 after);
    void requestNewer();
    // The opening position: the first unread message, else the end. Runs
    // for the kept history and for each fetched page until it once ends;
    // a newer run drops an older one.
    QCoro::Task<> positionInitially(TaskGuard guard);

    // ---- The list
    void acceptMessage(const TalkMessage& message);
    void resetToLatest();
    void jumpToLatest();
    // Scrolls to the newest message, while the list follows it and shows
    // neither an older window nor a jump.
    void followLatestEnd();
    // A question to the chat AI is on its way: the list shows the chat AI
    // thinking at its end, in view while the list follows the latest
    // message; the bottom bar is closed
    // meanwhile.
    bool aiSending() const { return aiSending_; }
    void setAiSending(bool sending);
    // The user took the list (dragged or pressed its bar, turned a wheel
    // over it): the opening scroll asks for no more attempts.
    void userScrollStarted();
    // The list scrolled by the user: a drag that ends near the bottom
    // follows the latest message again, one away from it stops following.
    void userScrolled(bool nearBottom);
    // The rows now at least a tenth visible.
    void visibleRowsChanged(const QStringList& ids);
    // The count on the jump button.
    qint64 unreadBelow() const;

    // ---- Pins and jumps
    QList<TalkThreadRules::Pin> pins() const { return TalkThreadRules::pins(thread_); }
    int shownPin() const { return TalkThreadRules::shownPin(pins(), nextPinId_, visibleSequence_); }
    void tapPin();
    void openReply(const QString& messageId);
    QCoro::Task<> performReplyJump(ReplyJump jump, TaskGuard guard);

    // ---- Header
    std::optional<Components::Schemas::TalkCall> activeCall() const { return TalkThreadRules::activeCall(thread_); }
    bool showsCallButton() const;
    // Someone carries out call requests (the call controller is connected).
    bool handlesCalls() const;
    void toggleMute();
    void toggleBlock();
    void startCall();
    void joinCall();

    // ---- The chat AI's private proposal
    // What the chat AI proposed to the user alone; a later proposal
    // replaces it, and settling its cards clears it.
    const std::optional<AssistantResult>& aiProposal() const { return aiProposal_; }
    void setAiProposal(const std::optional<AssistantResult>& proposal);

    // ---- Failure line, notice and draft
    void setFailed(const std::optional<QString>& text);
    void setNotice(const std::optional<QString>& text);
    QString draftText() const { return text_; }
    const std::optional<TalkMessage>& replyTo() const { return replyTo_; }
    const std::optional<TalkMessage>& editing() const { return editing_; }
    void setDraft(const QString& text, const std::optional<TalkMessage>& replyTo);
    void setEditing(const std::optional<TalkMessage>& message);
    // Keeps the composer's text and reply; false when it could not.
    bool saveDraft();
    void restoreDraft();
    // A question to the chat AI took the composer's text: the kept draft goes
    // unless it changed meanwhile; a failing store shows the failure line.
    void dropSentDraft(const TalkDraftStore::Draft& sent);
    // The kept draft, read again (an edit ended); throws when unreadable.
    std::optional<TalkDraftStore::Draft> loadDraft() const;
    // Swiping or choosing Reply: answers the message (addressing the chat
    // AI when the message is its answer).
    void startReply(const TalkMessage& message);

    // Used by the outbox and the actions.
    void setMessages(QList<TalkMessage> messages);
    void setThread(const TalkThread& thread);

Q_SIGNALS:
    // The thread, configuration, header, banner or pins changed.
    void changed();
    // The displayed messages or the rows after them changed.
    void listChanged();
    // Only messages older than the first shown were put in front.
    void olderPrepended(int count);
    // The list should bring that entry to the anchor.
    void scrollRequested(const QString& entryId, TalkThreadModel::Anchor anchor);
    // The composer's text or reply changed from here.
    void draftChanged();
    // Other rows came into view.
    void visibleMediaChanged();
    // The chat AI's proposal was set, replaced or cleared.
    void aiProposalChanged();
    // A call of this thread should start, or be joined.
    void callRequested(const Components::Schemas::TalkThread& thread, bool video,
                       const std::optional<Components::Schemas::TalkCall>& joining);

private:
    void restoreOnce();
    void positionOnce();
    // Brings the entry to the anchor, and twice more as rows settle.
    QCoro::Task<> scrollWithRetries(QString entryId, Anchor anchor, TaskGuard guard);
    void apply(const TalkThread& thread, const Components::Schemas::TalkMessagePage& page);
    void fillGap(TalkThreadRules::Gap gap);
    void loseThread();
    void takeDelivery();
    void startReplyJump();
    bool displays(const QString& messageId) const;

    QPointer<AppData> data_;
    QString threadId_;
    KeyedTasks* tasks_;
    TalkOutbox* outbox_;
    TalkReadMarks* reads_;
    TalkThreadActions* actions_;
    TalkNoteSender* notes_;
    TalkUploads* uploads_ = nullptr;
    TalkThreadMedia* media_;
    TalkRecordingsModel* recordings_;
    std::unique_ptr<TalkDraftStore> storedDrafts_;
    TalkDraftStore* drafts_ = nullptr;

    std::optional<TalkThread> thread_;
    std::optional<Components::Schemas::TalkConfig> config_;
    std::optional<Components::Schemas::TalkAiState> ai_;
    QDateTime aiRefreshed_;
    QList<TalkMessage> messages_;
    std::optional<QList<TalkMessage>> historyWindow_;
    bool hasMore_ = false;
    bool hasNewer_ = false;
    bool loadingHistory_ = false;
    bool loadingNewer_ = false;
    bool restored_ = false;
    bool showingCache_ = false;
    bool missing_ = false;
    bool followsLatest_ = true;
    bool initialPositioned_ = false;
    // Counts the user's scroll gestures; attempts of the opening scroll stop
    // once it moved.
    quint64 userScrolls_ = 0;
    bool started_ = false;
    bool active_ = true;
    bool aiSending_ = false;
    std::optional<qint64> unreadMarker_;
    std::optional<QString> failed_;
    std::optional<QString> notice_;
    std::optional<AssistantResult> aiProposal_;
    std::optional<QString> highlightedReply_;
    std::optional<QString> nextPinId_;
    std::optional<qint64> visibleSequence_;
    std::optional<ReplyJump> replyJump_;
    QSet<QString> visibleMedia_;
    QSet<QString> foldedTranscripts_;

    QString text_;
    std::optional<TalkMessage> replyTo_;
    std::optional<TalkMessage> editing_;
    bool draftRestored_ = false;
};
