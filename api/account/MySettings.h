#pragma once

#include "api/account/SurfaceSettings.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

// The service's settings of every surface the user has used.
struct MySettings {
    QList<SurfaceSettings> surfaces;

    bool operator==(const MySettings&) const = default;

    static MySettings fromJson(const QJsonValue& value);
};
