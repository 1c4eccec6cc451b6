#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One operation in a fund's history.
struct EnergyEntry {
    enum class Kind { earn, deposit, withdraw, spend };

    // A holder of points: "user" (a user's balance) or "circle" (a circle's
    // fund) are in use; any word reads.
    struct Owner {
        QString kind;
        QString id;

        bool operator==(const Owner&) const = default;

        static Owner fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    QString id;
    Kind kind = Kind::earn;
    std::optional<Owner> from;
    std::optional<Owner> to;
    qint64 amount = 0;
    // The member who made the operation.
    QString actorId;
    // For a spending, the space it went to.
    std::optional<QString> spaceId;
    std::optional<QString> reason;
    QDateTime createdAt;

    bool operator==(const EnergyEntry&) const = default;

    static EnergyEntry fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

constexpr std::array<std::pair<EnergyEntry::Kind, const char*>, 4> wireWords(EnergyEntry::Kind)
{
    return {{{EnergyEntry::Kind::earn, "earn"},
             {EnergyEntry::Kind::deposit, "deposit"},
             {EnergyEntry::Kind::withdraw, "withdraw"},
             {EnergyEntry::Kind::spend, "spend"}}};
}
