#pragma once

#include "platform/network/NetworkMonitor.h"

#include <QtCore/QMetaObject>

// The network state as the system's network information backend reports it
// (on Debian's Qt the glib or NetworkManager backend), through the network
// module. Without the module or any backend the path counts as satisfied
// and never changes.
class SystemNetworkMonitor final : public NetworkMonitor {
    Q_OBJECT
public:
    explicit SystemNetworkMonitor(QObject* parent = nullptr);
    ~SystemNetworkMonitor() override;

    void start() override;
    void cancel() override;

private:
    bool started_ = false;
    QMetaObject::Connection connection_;
};
