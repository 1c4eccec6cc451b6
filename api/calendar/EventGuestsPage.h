#pragma once

#include "api/records/Item.h"
#include "api/schema/Schemas/EventGuest.h"
#include "api/schema/Schemas/EventPerson.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>

#include <optional>

// The guests page of an event item as the screens read it: the answer of the
// event-guest operations, with the event decoded as the shared Item. It is
// only ever decoded from an answer: a changed reminder comes back as the
// service's new page.
class EventGuestsPage {
public:
    // Reads the keys in order; the first that fails ends the decoding.
    static EventGuestsPage fromJson(const QJsonValue& value);

    const Item& item() const { return item_; }
    // The organiser.
    const Components::Schemas::EventPerson& host() const { return host_; }
    const QList<Components::Schemas::EventGuest>& guests() const { return guests_; }
    bool viewerIsGuest() const { return viewerIsGuest_; }
    bool inviteOpen() const { return inviteOpen_; }
    const std::optional<QDateTime>& inviteExpiresAt() const { return inviteExpiresAt_; }
    // The signed-in guest's reminder through the messenger; none counts as off.
    const std::optional<bool>& remindTelegram() const { return remindTelegram_; }

private:
    EventGuestsPage() = default;

    Item item_;
    Components::Schemas::EventPerson host_;
    QList<Components::Schemas::EventGuest> guests_;
    bool viewerIsGuest_ = false;
    bool inviteOpen_ = false;
    std::optional<QDateTime> inviteExpiresAt_;
    std::optional<bool> remindTelegram_;
};
