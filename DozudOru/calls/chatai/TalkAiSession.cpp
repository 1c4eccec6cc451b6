#include "DozudOru/calls/chatai/TalkAiSession.h"

#include "DozudOru/app/AppData.h"

#include <QtCore/QPointer>

TalkAiSession TalkAiSession::of(AppData& data)
{
    // The client is read only at the start of a load or save, while the
    // view that asks lives under the application state; the other two may
    // run when a save ends after the state has gone.
    const QPointer<AppData> held(&data);
    AppData* state = &data;
    return {[state] { return state->client(); },
            [held] { return held ? held->userId() : QString(); },
            [held] {
                if (held)
                    held->raise(AppData::Revision::talk);
            }};
}
