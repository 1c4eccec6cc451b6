#pragma once

#include "design-system/ui/Screen.h"

#include "DozudOru/talk/conversation/TalkAiQuestion.h"
#include "DozudOru/talk/conversation/TalkDraftStore.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkPerson.h"

#include <QtCore/QPointer>

#include <optional>

#include <memory>

class TalkDraftItem;
class AppData;
struct AssistantResult;
class MediaCapture;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class Session;
class SheetHost;
class TalkComposerView;
struct TalkAiPrompt;
class TalkFloatingVideo;
class TalkPinBanner;
class TalkPlaybackBar;
class TalkSavedChips;
class TalkPersonalAiControl;
class TalkAiProposalCard;
class TalkMessageActions;
class TalkMessageListView;
class TalkThreadModel;

// The conversation screen of one chat thread: the title row with the
// chat's actions, the call banner, the pinned bar, the message list and
// the bottom bar (the composer, or why the user cannot write here). When
// the service refuses the thread only "Chats are off right now" is shown.
class TalkThreadView : public Screen {
    Q_OBJECT
public:
    TalkThreadView(AppData& data, const QString& threadId, QWidget* parent = nullptr);
    // A screen over a model made elsewhere (the gallery, tests).
    explicit TalkThreadView(TalkThreadModel& model, QWidget* parent = nullptr);
    ~TalkThreadView() override;

    TalkThreadModel& model() const { return *model_; }
    // The chat's information sheet: members, rights, link, mute.
    void showInfo();
    TalkMessageListView& list() const { return *list_; }
    TalkComposerView& composer() const { return *composer_; }
    // The chat AI's private proposal over the composer, while there is one.
    TalkAiProposalCard* proposal() const { return proposal_; }
    // What a composer question to the chat AI came to; `sent` is what the
    // composer held when it was asked.
    void aiAnswered(const TalkAiQuestion::Result& result, const TalkDraftStore::Draft& sent);
    // The microphone and cameras the composer records notes with.
    void setMedia(std::unique_ptr<MediaCapture> media);
    // The window's session, which a task opened from the chat is shown with
    // (who "me" is on its card, its booking); none, the card goes without.
    void setSession(Session* session);
    // The call whose library (its recordings) is shown, if any.
    const std::optional<QString>& selectedCall() const { return selectedCall_; }
    void showCall(const QString& callId);

Q_SIGNALS:
    // The chat information sheet should open.
    void infoRequested();

protected:
    bool event(QEvent* event) override;
    // Files dropped anywhere on the conversation join the attachments.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    QWidget* buildTitleRow();
    QWidget* buildCallBanner();
    QWidget* buildBottomBar();
    void refresh();
    void refreshMoreMenu();
    void connectComposer();
    void showReaders(const Components::Schemas::TalkMessage& message);
    void showItem(const QString& itemId);
    void fillReaders();
    void showReport(const Components::Schemas::TalkMessage& message);
    void showPerson(const Components::Schemas::TalkPerson& person);
    // The chat AI's ask sheet for a question from the message menu; the
    // sheet keeps its place while `identity` (when given) stays the same.
    void askAi(const TalkAiPrompt& prompt, const QString& identity = {});
    // The ask sheet sent its question: a proposal it answered with is shown
    // to the user, a composer text that addressed the mascot is spent, and
    // the conversation and the chat AI's state load again.
    void aiSent(const std::optional<AssistantResult>& proposal);
    // The card follows the model's proposal: made anew for every proposal,
    // gone once it is cleared.
    void showProposal();
    // A picture or video opens the gallery of the conversation's media, any
    // other file its preview.
    void openFile(const QString& messageId, const Components::Schemas::TalkFile& file);
    // The full preview of an attachment still waiting in the composer.
    void openDraft(const std::shared_ptr<TalkDraftItem>& item);
    void placeFloatingVideo();

    TalkThreadModel* model_;
    bool started_ = false;
    QWidget* content_ = nullptr;
    QLabel* missing_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QToolButton* info_ = nullptr;
    QToolButton* call_ = nullptr;
    QToolButton* more_ = nullptr;
    QWidget* callBanner_ = nullptr;
    QLabel* callText_ = nullptr;
    QPushButton* join_ = nullptr;
    TalkPinBanner* pinBar_ = nullptr;
    TalkPlaybackBar* playbackBar_ = nullptr;
    TalkFloatingVideo* floatingVideo_ = nullptr;
    TalkMessageListView* list_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    bool refocusComposer_ = false;
    QLabel* readOnly_ = nullptr;
    QWidget* proposalRow_ = nullptr;
    TalkAiProposalCard* proposal_ = nullptr;
    TalkComposerView* composer_ = nullptr;
    TalkSavedChips* savedChips_ = nullptr;
    TalkPersonalAiControl* aiControl_ = nullptr;
    TalkMessageActions* menuActions_ = nullptr;
    std::unique_ptr<MediaCapture> media_;
    std::shared_ptr<TalkAiQuestion> aiQuestion_ = std::make_shared<TalkAiQuestion>();
    SheetHost* sheets_ = nullptr;
    std::optional<Components::Schemas::TalkMessage> readersFor_;
    QPointer<QListWidget> readersList_;
    QPointer<Session> session_;
    std::optional<QString> openedItem_;
    std::optional<QString> selectedCall_;
    // Whether the user could write here when last shown; none before the thread.
    std::optional<bool> canWrite_;
};
