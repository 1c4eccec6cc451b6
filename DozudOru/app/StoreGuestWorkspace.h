#pragma once

#include "DozudOru/app/GuestWorkspace.h"
#include "api/records/AuthUser.h"

#include <functional>
#include <memory>

class Clock;
class LocalStore;
class LocalWorkspace;

// The store's guest workspace as the application state uses it: item
// mutations applied at once, and the transport of the on-device client.
class StoreGuestWorkspace final : public GuestWorkspace {
public:
    // Throws the store's error when the guest's records cannot be written.
    StoreGuestWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName,
                        std::function<void(const QString& action)> onAction, const Clock& clock);
    ~StoreGuestWorkspace() override;

    void applyMutation(const QByteArray& body, const std::optional<Item>& after, bool deletes) override;
    ZazorClient::LocalTransport transport() override;

    LocalWorkspace& workspace() const { return *workspace_; }

private:
    std::unique_ptr<LocalWorkspace> workspace_;
};
