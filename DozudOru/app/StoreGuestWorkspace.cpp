#include "DozudOru/app/StoreGuestWorkspace.h"

#include "platform/notices/InProcessNotices.h"
#include "store/workspace/LocalWorkspace.h"

StoreGuestWorkspace::StoreGuestWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName,
                                         std::function<void(const QString&)> onAction, const Clock& clock)
    : workspace_(std::make_unique<LocalWorkspace>(store, user, personalSpaceName, std::move(onAction), clock))
{
    // A change the device cannot make for a guest is told to whichever main
    // window listens, which offers to connect an account.
    QObject::connect(workspace_.get(), &LocalWorkspace::needsAccount, workspace_.get(),
                     [](const QVariantMap& details) {
                         InProcessNotices::shared().post(LocalWorkspace::needsAccountNotification, details);
                     });
}

StoreGuestWorkspace::~StoreGuestWorkspace() = default;

void StoreGuestWorkspace::applyMutation(const QByteArray& body, const std::optional<Item>& after, bool deletes)
{
    workspace_->applyMutation(body, after, deletes);
}

ZazorClient::LocalTransport StoreGuestWorkspace::transport()
{
    return workspace_->transport();
}
