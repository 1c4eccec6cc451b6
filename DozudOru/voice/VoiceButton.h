#pragma once

#include "DozudOru/voice/VoiceProcessing.h"
#include "DozudOru/voice/VoiceReview.h"
#include "api/records/Space.h"
#include "ZazorKit/voice/VoiceCapture.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class AssistantModel;
class Session;
class QFrame;
class QLabel;
class QPushButton;
class QEvent;
class QResizeEvent;
class QTimer;
class QToolButton;
class QVBoxLayout;
class SheetHost;
class SpringFade;
class VoiceCaptureModel;
class VoiceInboxChip;
class VoiceInboxWorker;

// The voice entry point of the main window. It opens the dictation sheet,
// queues the text it hands back in the voice inbox, has the inbox's worker
// parse it, opens the review of ready drafts and saves them, and shows a
// short notice above itself with its follow-up action. With `showsInbox`
// it shows the inbox chip while captures wait; with `showsRecord` also a
// record button of its own.
class VoiceButton : public QWidget {
    Q_OBJECT
public:
    VoiceButton(AppData& data, bool showsRecord, bool showsInbox, QWidget* parent = nullptr);
    ~VoiceButton() override;

    VoiceInboxChip* inboxChip() const { return chip_; }
    VoiceInboxWorker* worker() const { return worker_; }
    // Sends the consent to the safety check of cloud answers; answers
    // whether the service took it.
    QCoro::Task<bool> allowModeration();
    const std::optional<VoiceProcessing::Notice>& notice() const { return notice_; }

    // The session whose purchases the review's cloud choices make; without
    // one a review offers none. It outlives the button.
    void setSession(Session* session) { session_ = session; }

    // Opens the dictation sheet, unless it is open already.
    void startCapture(bool waitForInput, bool isList);
    void reviewNextReady();
    // The review a clicked notification asked for, once the window is active.
    void takePushedReview();
    // The notice's "Parse again".
    void parseAgain();
    // The notice's "Configure models": the AI settings in a sheet.
    void openModels();
    bool showsModels() const;
    // The assistant chat a request was handed to is on screen.
    bool showsAssistant() const;

Q_SIGNALS:
    // The button took another size (a notice, the chip or a take came or
    // went): its host places it again.
    void resized();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Clicks beside the shown parts go to the screen under the button.
    void fitMask();
    void takeVoiceRequest();
    // The task and island on screen, which a capture's words are about.
    void noteContext(bool isList);
    // The chat the cloud answered a request in, opened in the sheet.
    QCoro::Task<> openAssistantChat(QString chatId);
    // A new chat on this device, asked the request, in the sheet.
    QCoro::Task<> askAssistant(QString text);
    void showAssistant(AssistantModel* model);
    void closeAssistant();
    void captureDismissed();
    void openReview(QUuid entryId);
    void showReview(const VoiceReview& review, const QList<Space>& spaces);
    // The review's capture parsed again: its new drafts replace the review,
    // a request the assistant took over closes it, anything else leaves it.
    QCoro::Task<> reparse(VoiceReview review);
    void discard(const VoiceReview& review);
    void showNotice(const VoiceProcessing::Notice& notice, std::optional<QUuid> retryId);
    void showSavedRows(const QList<VoiceProcessing::Notice::Saved>& rows);
    // The moderation consent card of a notice that asks for it, made anew
    // for each such notice.
    void showConsent(bool asks);
    QWidget* savedRow(const VoiceProcessing::Notice::Saved& row);
    // A saved row's action: the notice goes and the task opens.
    void openSaved(const QString& itemId);
    void refresh();
    // Whether the button shows at all, its size and where it takes clicks.
    void refreshShown();
    bool isBusy() const;
    VoiceProcessing::Services processingServices();
    // The words the assistant gets for an edit or a habits and goals request.
    QString assistantText(const QString& text, const std::optional<QString>& itemId) const;

    QWidget* cloudChoices(std::function<QCoro::Task<>()> sortAgain);

    AppData& data_;
    // The application's session, which outlives every window.
    Session* session_ = nullptr;
    bool showsInbox_;
    bool showsRecord_;
    VoiceInboxWorker* worker_;
    QFrame* card_;
    QLabel* noticeText_;
    QVBoxLayout* savedRows_;
    QVBoxLayout* consentSlot_;
    QList<VoiceProcessing::Notice::Saved> shownRows_;
    QPushButton* parseAgain_;
    QPushButton* models_;
    VoiceInboxChip* chip_;
    SpringFade* cardFade_ = nullptr;
    SpringFade* chipFade_ = nullptr;
    QToolButton* record_ = nullptr;
    SheetHost* captureHost_;
    SheetHost* reviewHost_;
    SheetHost* modelsHost_;
    SheetHost* assistantHost_;
    QTimer* hide_;
    std::optional<VoiceProcessing::Notice> notice_;
    std::optional<QUuid> retryId_;
    std::optional<QString> pendingCapture_;
    std::optional<QString> captureSpaceId_;
    std::optional<QString> captureItemId_;
    bool captureIsList_ = false;
    qint64 seenInboxRequest_ = 0;
};
