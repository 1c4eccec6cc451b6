#pragma once

#include "api/client/ZazorClient.h"

// One completed server-sent event.
struct ZazorClient::ServerEvent {
    // "message" when the stream named none.
    QString name;
    // The event's data lines joined by line feeds.
    QString data;

    bool operator==(const ServerEvent&) const = default;
};
