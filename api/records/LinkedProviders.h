#pragma once

#include "api/records/LinkedProvider.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// The external accounts linked to the user and the providers still linkable.
struct LinkedProviders {
    QList<LinkedProvider> accounts;
    bool hasPassword = false;
    QList<QString> linkProviders;

    bool operator==(const LinkedProviders&) const = default;

    static LinkedProviders fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
