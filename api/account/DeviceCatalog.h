#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/AiConfig.h"

// The on-device models the service offers for download, and its flag.
struct ZazorClient::DeviceCatalog {
    QList<AiConfig::DeviceModel> models;
    bool custom = false;

    bool operator==(const DeviceCatalog&) const = default;

    static DeviceCatalog fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
