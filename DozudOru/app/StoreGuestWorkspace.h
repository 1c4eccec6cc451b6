#pragma once

#include "DozudOru/app/GuestWorkspace.h"
#include "api/records/AuthUser.h"

class LocalStore;

// A guest workspace kept in the local store alone: mutations become the
// optimistic item rows, the personal space is made on first use and the
// on-device client answers that an account is needed. It stands in until
// the store's own guest workspace, which answers the service's requests on
// the device, takes its place behind the same interface.
class StoreGuestWorkspace final : public GuestWorkspace {
public:
    // Throws the store's error when the guest's records cannot be written.
    StoreGuestWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName);

    void applyMutation(const QByteArray& body, const std::optional<Item>& after, bool deletes) override;
    ZazorClient::LocalTransport transport() override;

private:
    LocalStore& store_;
    AuthUser user_;
};
