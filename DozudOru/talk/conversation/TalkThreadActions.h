#pragma once

#include "DozudOru/talk/conversation/TalkThreadRules.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QObject>

class TalkThreadModel;

// What the rows of a conversation do to one message: reactions, pins,
// task suggestions, turning it into a task, saving, deleting, and the
// rows of its menu with their work. Each action that asks the service runs
// on its own; a failure shows the screen's one failure text.
class TalkThreadActions : public QObject {
    Q_OBJECT
public:
    using TalkMessage = Components::Schemas::TalkMessage;

    explicit TalkThreadActions(TalkThreadModel& model);

    QList<TalkThreadRules::MenuEntry> menu(const TalkMessage& message) const;
    static QString title(const TalkThreadRules::MenuEntry& entry);
    static QString icon(TalkThreadRules::MenuRow row);
    // Runs one menu row (the menu itself is already closed).
    void run(const TalkThreadRules::MenuEntry& entry, const TalkMessage& message);

    // Sets the user's reaction, or takes it back when it is already there.
    void toggleReaction(const TalkMessage& message, const QString& emoji);
    void setPinned(const TalkMessage& message, bool pinnedNow);
    void resolveProposal(const TalkMessage& message, bool accept);
    bool isPinned(const TalkMessage& message) const;

Q_SIGNALS:
    // Rows that open something on the screen.
    void readersRequested(const Components::Schemas::TalkMessage& message);
    void reportRequested(const Components::Schemas::TalkMessage& message);
    void itemRequested(const QString& itemId);
    void editRequested(const Components::Schemas::TalkMessage& message);
    // A question to the chat AI about the message, one of its files or its
    // voice note's transcript.
    void aiAskRequested(const Components::Schemas::TalkMessage& message,
                        const std::optional<Components::Schemas::TalkFile>& file, bool transcript);

private:
    void startEdit(const TalkMessage& message);

    TalkThreadModel& model_;
};
