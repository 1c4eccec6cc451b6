#pragma once

#include "DozudOru/calls/chatai/TalkAiPrompt.h"
#include "DozudOru/talk/composer/TalkMessageMenu.h"
#include "api/client/ZazorClient.h"
#include "design-system/ui/MenuAction.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>

class TalkComposerModel;

// What the entries of a message's menu do, and the answer to a task
// proposal. Some only open something on the screen or fill the composer;
// the others ask the service and change nothing shown before it answers.
class TalkMessageActions : public QObject {
    Q_OBJECT
public:
    TalkMessageActions(QString threadId, TalkComposerModel& composer, QObject* parent = nullptr);

    void setClientSource(std::function<ZazorClient()> source) { client_ = std::move(source); }

    // The menu of a message, each entry running its action.
    QList<MenuAction> menu(const Components::Schemas::TalkMessage& message, const TalkMessageMenu::Context& context);
    void perform(const TalkMessageMenu::Entry& entry, const Components::Schemas::TalkMessage& message);
    // Answers to a message with the reply bar; a reply to the chat AI's
    // message addresses it.
    void startReply(const Components::Schemas::TalkMessage& message);

    QCoro::Task<> togglePin(Components::Schemas::TalkMessage message, bool pinned);
    QCoro::Task<> proposeItem(Components::Schemas::TalkMessage message);
    QCoro::Task<> makeItem(Components::Schemas::TalkMessage message);
    QCoro::Task<> saveToFavorites(Components::Schemas::TalkMessage message);
    QCoro::Task<> deleteMessage(Components::Schemas::TalkMessage message);
    QCoro::Task<> resolveProposal(Components::Schemas::TalkMessage message, bool accept);

Q_SIGNALS:
    void readersRequested(const Components::Schemas::TalkMessage& message);
    void itemRequested(const QString& itemId);
    void reportRequested(const Components::Schemas::TalkMessage& message);
    // A question for the chat AI about a message or a file, or the
    // transcription of a voice note: the screen opens the ask sheet for it.
    void aiPromptRequested(const TalkAiPrompt& prompt);
    // The thread as the service now holds it (after a pin change).
    void threadChanged(const Components::Schemas::TalkThread& thread);
    void reloadRequested();
    void failed(const QString& text);

private:
    QString threadId_;
    TalkComposerModel& composer_;
    std::function<ZazorClient()> client_;
};
