#pragma once

#include "DozudOru/talk/conversation/TalkThreadRules.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QObject>

class TalkThreadModel;

// The reactions of a conversation's rows: the chips under a message, the
// quick reactions of its menu and a double click. Each change asks the
// service on its own and shows nothing before the answer; a failure shows
// the screen's one failure text.
class TalkThreadActions : public QObject {
    Q_OBJECT
public:
    using TalkMessage = Components::Schemas::TalkMessage;

    explicit TalkThreadActions(TalkThreadModel& model);

    // Sets the user's reaction, or takes it back when it is already there.
    void toggleReaction(const TalkMessage& message, const QString& emoji);
    bool isPinned(const TalkMessage& message) const;

private:
    TalkThreadModel& model_;
};
