#pragma once

#include "api/records/CircleInvite.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// A new invitation and the link to share (shown as a QR code too).
struct CircleInviteCreated {
    CircleInvite invite;
    QString url;

    bool operator==(const CircleInviteCreated&) const = default;

    static CircleInviteCreated fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
