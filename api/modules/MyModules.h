#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// The module words enabled for the account ("finance", …).
struct MyModules {
    QList<QString> modules;

    bool operator==(const MyModules&) const = default;
    static MyModules fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
