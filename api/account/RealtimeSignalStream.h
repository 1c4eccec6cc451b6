#pragma once

#include "api/account/RealtimeSignal.h"
#include "api/client/EventStream.h"

// One reading of the service's realtime signal stream ("api/v1/me/events").
// Events that carry no signal are dropped without a word.
class RealtimeSignalStream : public EventStream<RealtimeSignal> {
public:
    explicit RealtimeSignalStream(ZazorClient client);

    // A notice is a few words: a longer line is a broken peer, not a notice.
    static constexpr qsizetype maxLineLength = 1024 * 1024;
};
