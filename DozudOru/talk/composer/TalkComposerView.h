#pragma once

#include "DozudOru/talk/composer/TalkRecordingDraft.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Components::Schemas {
struct SendTalkMessageBody;
struct TalkAiState;
struct TalkConfig;
struct TalkMessage;
struct TalkThread;
}  // namespace Components::Schemas

class TalkComposerModel;
class TalkDraftItem;
class TalkDraftTray;
class Clock;
class MediaCapture;
class QAbstractButton;
class QLabel;
class QPushButton;
class HorizontalStrip;
class QStackedWidget;
class QToolButton;
class TalkAiBar;
class TalkEmojiPanel;
class TalkMessageInput;
class TalkNotePreview;
class TalkRecordButton;
class TalkRecordHint;
class TalkRecordLockChip;
class TalkRecordingStrip;
class TalkReplyBar;

// The bottom area of a conversation: the notice, the attachments waiting,
// the reply or edit bar, mention suggestions, the chat AI's bar and the row
// in which a message is written or a note recorded. The screen that hosts it
// feeds it the thread, the chat configuration and the chat AI's state, and
// carries out what it asks for through its signals.
class TalkComposerView : public QWidget {
    Q_OBJECT
public:
    explicit TalkComposerView(QWidget* parent = nullptr);
    ~TalkComposerView() override;

    TalkComposerModel& model() const { return *model_; }

    // What the composer reads of its screen.
    void setThread(const std::optional<Components::Schemas::TalkThread>& thread);
    void setConfig(const std::optional<Components::Schemas::TalkConfig>& config);
    void setAi(const std::optional<Components::Schemas::TalkAiState>& ai);
    void setMe(const QString& userId);
    void setCallActive(bool active);

    // The draft: the text and the message answered.
    QString text() const;
    void setDraftText(const QString& text);
    std::optional<Components::Schemas::TalkMessage> replyTo() const;
    void setReply(const std::optional<Components::Schemas::TalkMessage>& message);
    void setNotice(const std::optional<QString>& notice);

    bool isRecording() const;
    // Stops a running recording without sending it (the screen hides, a
    // call starts).
    void cancelRecording();
    // The chat AI's bar, shown while the text addresses the mascot.
    TalkAiBar& aiBar() const { return *aiBar_; }
    // The host's send of a note ended (handed over, failed or refused).
    void recordingSendEnded();

    void focusInput();

    // Devices for notes; without them the composer offers no recording.
    void setMedia(MediaCapture* media);
    // Reads again whether a camera exists, as the attachment menu opens.
    void askCamera();
    void setClock(Clock* clock);

Q_SIGNALS:
    // A typed message for the thread's outbox; the composer is already empty.
    void sendTextRequested(const Components::Schemas::SendTalkMessageBody& body);
    // The service changed the thread (an edit was saved): load it again.
    void reloadRequested();
    // Attachments that leave, with the text and reply that go with them.
    void sendFilesRequested(const QList<std::shared_ptr<TalkDraftItem>>& items, const std::optional<QString>& text,
                            const std::optional<QString>& replyTo);
    // The notice was set or dismissed in the composer.
    void noticeChanged(const std::optional<QString>& notice);
    // A finished voice note (`video` false) or round-video note to upload.
    void sendVoiceRequested(const TalkRecordingDraft& draft);
    void sendVideoRequested(const TalkRecordingDraft& draft);
    // The text or the message answered changed (the host keeps the draft).
    void draftChanged();
    // The one-line failure text of the screen; empty clears it.
    void failed(const QString& text);
    // A waiting attachment was opened: the screen shows its preview.
    void attachmentOpened(const std::shared_ptr<TalkDraftItem>& item);
    // The attachment menu's camera: the screen shows its camera sheet.
    void cameraRequested();

protected:
    // A new interface language: names, placeholder and hints are read again.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Lays the mode hint and the lock chip over the record button.
    void placeHints();
    void build();
    // The texts that stay while the composer lives.
    void readTexts();
    QWidget* buildNotice();
    QWidget* buildRow();
    void refresh();
    void refreshAttachments();
    void refreshMentions();
    void pickFiles(bool media);

    TalkComposerModel* model_;
    MediaCapture* media_ = nullptr;
    QWidget* noticeRow_ = nullptr;
    QAbstractButton* notice_ = nullptr;
    QLabel* noticeText_ = nullptr;
    TalkDraftTray* tray_ = nullptr;
    TalkReplyBar* replyBar_ = nullptr;
    HorizontalStrip* mentions_ = nullptr;
    QLabel* aiFailure_ = nullptr;
    TalkAiBar* aiBar_ = nullptr;
    QPointer<TalkRecordHint> modeHint_;
    QPointer<TalkRecordLockChip> lockHint_;
    QPointer<TalkNotePreview> preview_;
    QStackedWidget* stack_ = nullptr;
    QWidget* row_ = nullptr;
    TalkRecordingStrip* strip_ = nullptr;
    QToolButton* attach_ = nullptr;
    TalkMessageInput* input_ = nullptr;
    QToolButton* emojiButton_ = nullptr;
    TalkEmojiPanel* emoji_ = nullptr;
    QToolButton* send_ = nullptr;
    TalkRecordButton* record_ = nullptr;
};
