#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// Sets or clears the profile's account for automatic records: "autoAccountId"
// is always written, null when there is none.
struct FinanceAutoAccountBody {
    std::optional<QString> autoAccountId;

    QJsonValue toJson() const;
};
