#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace FinanceAutoRecord {

// How automatic records are placed: the base asset, the account that takes
// what no other rule places, and the user's accounts as the rules see them.
struct Config {
    struct Account {
        QString id;
        QString name;
        std::optional<QString> institutionId;
        QList<QString> assets;
        QList<QString> cards;
        bool archived = false;
        // The one automatic source the account takes ("wallet", "bank_push").
        std::optional<QString> autoSource;

        bool operator==(const Account&) const = default;
        static Account fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    QString baseAsset;
    std::optional<QString> defaultAccountId;
    QList<Account> accounts;

    bool operator==(const Config&) const = default;
    // Throws JsonDecodingError for a missing required key or a wrong type.
    static Config fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

}  // namespace FinanceAutoRecord
