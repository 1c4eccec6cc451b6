#pragma once

#include "ZazorKit/voice/VoiceDraftsDraft.h"
#include "api/schema/Schemas/AiDraft.h"
#include "api/schema/Schemas/AiModuleAction.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace LocalAssistant {

// What one turn of the on-device assistant returns: what it says, tasks to
// create, and goal or habit actions for the result cards.
struct Answer {
    explicit Answer(QString reply = {}, QList<VoiceDrafts::Draft> drafts = {},
                    QList<Components::Schemas::AiModuleAction> moduleActions = {});

    QString reply;
    QList<VoiceDrafts::Draft> drafts;
    QList<Components::Schemas::AiModuleAction> moduleActions;

    // The drafts in the service's draft shape; a repetition travels as its
    // frequency (weekly or daily), interval and weekdays alone.
    QList<Components::Schemas::AiDraft> cardDrafts() const;

    bool operator==(const Answer& other) const;
};

}  // namespace LocalAssistant
