#pragma once

#include "DozudOru/assistant/view/AssistantChatContext.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

class AssistantComposer;
class AssistantModel;
class AssistantStartState;
class ChatMessageRow;
class LiveAnswerView;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The chat area of the assistant screen. While the model cannot answer and
// the chat is empty it shows the sleeping mascot with the start state;
// otherwise the messages (with "Show earlier", the greeting and
// suggestions of an empty chat, the answer in progress, the failure line
// and "Retry processing") above the composer, or above the start state
// while nobody can answer. The list keeps itself at its newest end.
//
// Every loaded message has its row, so scrolling alone reaches each one;
// "Show earlier" asks the model for older ones while it has more.
class AssistantChatView : public Screen {
    Q_OBJECT
public:
    AssistantChatView(AssistantModel& model, AssistantChatContext context, QWidget* parent = nullptr);

    bool showsPreparation() const;
    AssistantComposer* composer() const { return composer_; }
    QScrollArea* list() const { return scroll_; }
    // The rows on screen, oldest first.
    QList<ChatMessageRow*> rows() const;
    LiveAnswerView* liveRow() const { return live_; }
    QLabel* failureLine() const { return failure_; }
    QPushButton* retryButton() const { return retry_; }
    QPushButton* olderButton() const { return older_; }
    QWidget* hello() const { return hello_; }
    // The list shows its newest end.
    bool isAtEnd() const;

    // Sends a suggestion's text as it is shown.
    void suggest(const QString& text);
    void showEarlier();

private:
    void refresh();
    void syncRows();
    void chatChanged();
    void messagesChanged();
    void liveChanged();
    void scrollToEnd();
    void scrollTo(QWidget* row);
    QWidget* buildHello();
    QWidget* buildPreparation();
    bool helloShown() const;

    QPointer<AssistantModel> model_;
    AssistantChatContext context_;
    QStackedWidget* states_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* rowsLayout_;
    QPushButton* older_;
    QWidget* hello_;
    LiveAnswerView* live_;
    QLabel* failure_;
    QPushButton* retry_;
    QWidget* bottom_;
    QStackedWidget* footer_;
    AssistantComposer* composer_;
    AssistantStartState* footerStart_;
    QHash<QString, ChatMessageRow*> rowsById_;
    QList<ChatMessageRow*> rowOrder_;
    std::optional<QString> chatId_;
    std::optional<QString> lastId_;
    qsizetype count_ = 0;
    bool hadLive_ = false;
    bool stickToEnd_ = true;
};
