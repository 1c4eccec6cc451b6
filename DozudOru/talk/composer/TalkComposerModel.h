#pragma once

#include "DozudOru/talk/composer/TalkRecordingDraft.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/SendTalkMessageBody.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class TalkAttachmentIntake;
class TalkDraftItem;
class TalkRecordingController;

// The state of a conversation's composer: the text and the message it
// answers or edits, the files waiting, the notice, the chat AI's toggles,
// and the one send that chooses between a question to the chat AI, an edit,
// a message with files and a plain text. The recording of notes is its
// TalkRecordingController; texts typed after a note wait behind it in the
// screen's outbox, which the note hold reaches.
class TalkComposerModel : public QObject {
    Q_OBJECT
public:
    // What became of a question to the chat AI.
    enum class AiAskOutcome { Asked, NotAsked, Refused };
    // Why the last question failed, as the failure line tells it.
    enum class AiFailure { Retry, New, Hidden };
    // The kept draft: the text and the message answered.
    struct Draft {
        QString text;
        std::optional<Components::Schemas::TalkMessage> replyTo;
    };
    static constexpr int attachmentLimit = 10;

    explicit TalkComposerModel(QObject* parent = nullptr);
    ~TalkComposerModel() override;

    // ---- What the screen tells the composer
    void setThread(const std::optional<Components::Schemas::TalkThread>& thread);
    void setConfig(const std::optional<Components::Schemas::TalkConfig>& config);
    void setAi(const std::optional<Components::Schemas::TalkAiState>& ai);
    void setAiFailed(std::optional<AiFailure> failure);
    void setMe(const QString& userId);
    void setCallActive(bool active);
    void setHasCamera(bool has);
    // The question to the chat AI for a body that mentions it, or NotAsked
    // when the body holds none. Without one the chat AI is never asked.
    using AiAsker = std::function<QCoro::Task<AiAskOutcome>(QString body)>;
    void setAiAsker(AiAsker asker) { aiAsker_ = std::move(asker); }
    // The client of the signed-in account, taken when a request starts.
    void setClientSource(std::function<ZazorClient()> source) { client_ = std::move(source); }
    // Keeps the draft before an edit; false stops the edit.
    void setDraftStash(std::function<bool()> stash) { stash_ = std::move(stash); }
    // Reads the kept draft (none when nothing is kept); throws when it
    // cannot be read.
    void setDraftReader(std::function<std::optional<Draft>()> reader) { readDraft_ = std::move(reader); }
    // Where a note stopped for sending holds back the texts sent after it
    // (the screen's outbox): told when the note stopped and when it ended
    // for good, asked whether held texts are still leaving and whether an
    // earlier take still waits to be sent or discarded. Each is optional.
    struct NoteHold {
        std::function<void(bool video)> stopped;
        std::function<void()> settled;
        std::function<bool()> draining;
        std::function<bool()> takeWaiting;
    };
    void setNoteHold(NoteHold hold) { hold_ = std::move(hold); }
    void noteStopped(bool video) const;
    void noteSettled() const;
    bool textsDraining() const;
    bool takeWaiting() const;

    const std::optional<Components::Schemas::TalkThread>& thread() const { return thread_; }
    const std::optional<Components::Schemas::TalkConfig>& config() const { return config_; }
    const std::optional<Components::Schemas::TalkAiState>& ai() const { return ai_; }
    std::optional<AiFailure> aiFailed() const { return aiFailed_; }
    const QString& me() const { return me_; }
    bool callActive() const { return callActive_; }
    bool hasCamera() const { return hasCamera_; }

    // ---- The draft
    const QString& text() const { return text_; }
    void setText(const QString& text);
    void appendEmoji(const QString& emoji);
    const std::optional<Components::Schemas::TalkMessage>& replyTo() const { return replyTo_; }
    void setReplyTo(const std::optional<Components::Schemas::TalkMessage>& message);
    const std::optional<Components::Schemas::TalkMessage>& editing() const { return editing_; }
    // Answers the message; a reply to the chat AI's message addresses it.
    void startReply(const Components::Schemas::TalkMessage& message);
    // Keeps the draft, then puts the message's text in the composer.
    void startEdit(const Components::Schemas::TalkMessage& message);
    // The reply bar's cancel: drops the reply; an edit ends and the kept
    // draft comes back.
    void cancelContext();

    // ---- Notice and files
    const std::optional<QString>& notice() const { return notice_; }
    void setNotice(const std::optional<QString>& notice);
    using Attachments = QList<std::shared_ptr<TalkDraftItem>>;
    const Attachments& attachments() const { return attachments_; }
    // The way in for every source: refused with a notice once ten wait,
    // else added and watched while it prepares (a failed preparation takes
    // it out again and shows why). False when refused.
    bool addAttachment(const std::shared_ptr<TalkDraftItem>& item);
    // Takes every attachment with that id out and discards it.
    void removeAttachment(const QString& id);
    // Discards every attachment (the screen went away).
    void discardAttachments();
    // Picks, captures, chosen and dropped files become attachments here.
    TalkAttachmentIntake& intake() const { return *intake_; }

    // ---- Mentions and the chat AI
    QStringList mentionSuggestions() const;
    void insertMention(const QString& candidate);
    bool addressesMascot() const;
    bool withChatHistory() const { return withChatHistory_; }
    bool withCallNotes() const { return withCallNotes_; }
    void toggleChatHistory();
    void toggleCallNotes();
    // After a question was taken: both toggles off again.
    void resetAiToggles();

    // ---- Showing the row
    bool attachAllowed() const;
    bool canRecord() const;
    bool videoNotesAvailable() const;
    bool showsSend() const;
    bool showsRecord() const;

    // The send button and Return: the question, the edit, the files or the
    // text, each emptying the composer as far as it needs.
    QCoro::Task<> send();

    // Shows a one-line failure text on the screen.
    void fail(const QString& text) { Q_EMIT failed(text); }

    TalkRecordingController& recording() const { return *recording_; }

Q_SIGNALS:
    // Anything the composer shows changed.
    void changed();
    // A question to the chat AI began (true) or ended.
    void aiSendingChanged(bool sending);
    // The text or the message answered changed.
    void draftChanged();
    void sendTextRequested(const Components::Schemas::SendTalkMessageBody& body);
    // The service changed the thread: the screen loads it again.
    void reloadRequested();
    // The attachments leave with the text and reply; the composer no longer
    // holds them.
    void sendFilesRequested(const TalkComposerModel::Attachments& items, const std::optional<QString>& text,
                            const std::optional<QString>& replyTo);
    void failed(const QString& text);
    // The notice was set or dismissed here.
    void noticeChanged(const std::optional<QString>& notice);

private:
    std::optional<QString> replyId() const;
    // Leaves edit mode and puts the kept draft back.
    void endEditing();
    QCoro::Task<> sendEdit(QString messageId, QString body);
    static QCoro::Task<> watchPreparation(QPointer<TalkComposerModel> self, std::shared_ptr<TalkDraftItem> item);

    std::optional<Components::Schemas::TalkThread> thread_;
    std::optional<Components::Schemas::TalkConfig> config_;
    std::optional<Components::Schemas::TalkAiState> ai_;
    std::optional<AiFailure> aiFailed_;
    QString me_;
    bool callActive_ = false;
    bool hasCamera_ = false;
    AiAsker aiAsker_;
    std::function<ZazorClient()> client_;
    std::function<bool()> stash_;
    std::function<std::optional<Draft>()> readDraft_;
    NoteHold hold_;

    QString text_;
    std::optional<Components::Schemas::TalkMessage> replyTo_;
    std::optional<Components::Schemas::TalkMessage> editing_;
    std::optional<QString> notice_;
    Attachments attachments_;
    bool withChatHistory_ = false;
    bool withCallNotes_ = false;
    bool aiSending_ = false;

    std::unique_ptr<TalkAttachmentIntake> intake_;
    TalkRecordingController* recording_;
};
