#pragma once

#include "api/client/EventState.h"
#include "api/client/ServerEvent.h"

// Turns the bytes of one event stream, in chunks as they arrive, into events:
// cuts lines at each line feed (a line may span chunks), decodes each as
// UTF-8 (invalid sequences replaced) and feeds it to readEventLine.
class ZazorClient::EventReader {
public:
    QList<ServerEvent> feed(const QByteArray& chunk);

private:
    QByteArray pending_;
    EventState state_;
};
