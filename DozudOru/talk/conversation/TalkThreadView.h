#pragma once

#include "design-system/ui/Screen.h"

#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkPerson.h"

#include <optional>

class AppData;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SheetHost;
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
    TalkMessageListView& list() const { return *list_; }

Q_SIGNALS:
    // The chat information sheet should open.
    void infoRequested();

protected:
    bool event(QEvent* event) override;

private:
    void build();
    QWidget* buildTitleRow();
    QWidget* buildCallBanner();
    QWidget* buildBottomBar();
    void refresh();
    void refreshMoreMenu();
    void refreshDraft();
    void send();
    void showReaders(const Components::Schemas::TalkMessage& message);
    void showItem(const QString& itemId);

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
    QPushButton* pinBar_ = nullptr;
    TalkMessageListView* list_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* readOnly_ = nullptr;
    QWidget* composer_ = nullptr;
    QWidget* replyBar_ = nullptr;
    QLabel* replyText_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    SheetHost* sheets_ = nullptr;
    std::optional<Components::Schemas::TalkMessage> readersFor_;
    std::optional<QString> openedItem_;
};
