#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/Item.h"

#include <QtCore/QByteArray>

#include <optional>

// The guest workspace on the device: it applies item mutations straight to
// its database and answers the service's requests in the service's place.
class GuestWorkspace {
public:
    virtual ~GuestWorkspace() = default;

    // Applies one mutation body with its optimistic item (none for a delete).
    virtual void applyMutation(const QByteArray& body, const std::optional<Item>& after, bool deletes) = 0;
    // The transport of the on-device client.
    virtual ZazorClient::LocalTransport transport() = 0;
};
