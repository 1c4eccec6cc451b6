#pragma once

#include "DozudOru/assistant/view/AssistantChatContext.h"
#include "api/ai/ChatMessage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AssistantModel;
class QLabel;
class QToolButton;
class QVBoxLayout;

// One message of the assistant chat. The user's: a bubble at the trailing
// edge (or the voice recording it was), its files and a menu with Copy and
// Try again. Any other role is the assistant's reply: its steps, its text
// (inline markdown) or its error (with the consent card when the safety
// check's consent is missing), its pictures, the tasks it names, its
// cards, the model that answered and a Copy button.
class ChatMessageRow : public QWidget {
    Q_OBJECT
public:
    ChatMessageRow(ChatMessage message, AssistantModel& model, const AssistantChatContext& context,
                   QWidget* parent = nullptr);

    const ChatMessage& message() const { return message_; }
    // Shows another version of the same message.
    void setMessage(const ChatMessage& message);

    // The reply's text as markdown whose block syntax (headings, lists,
    // quotes, rules) stays literal: only inline styles apply.
    static QString inlineMarkdown(const QString& text);

    void copyText() const;

    // The consent card's action: records the safety check's consent through
    // the model; false when it was not recorded.
    static std::function<QCoro::Task<bool>()> agreeAction(AssistantModel& model);

private:
    void rebuild();
    void buildUser(QVBoxLayout* layout);
    void buildReply(QVBoxLayout* layout);
    void refresh();
    QWidget* userBody();

    ChatMessage message_;
    QPointer<AssistantModel> model_;
    AssistantChatContext context_;
    QToolButton* menu_ = nullptr;
    QWidget* consent_ = nullptr;
    // The reply's cards outlive the row's redraws, which keep the user's
    // choices on them, until the result they were made from changes.
    QPointer<QWidget> cards_;
    ChatMessage cardsFrom_;
    // The world look, as read at the last rebuild.
    bool pixel_ = false;
};
