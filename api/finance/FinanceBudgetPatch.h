#pragma once

#include "api/records/Patch.h"
#include "api/schema/Schemas/FinanceBudgetPeriod.h"
#include "api/schema/Schemas/FinanceBudgetScope.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The change body of a budget: "expectedVersion" always, the plain optional
// fields only when present, and the name, category, object and warning
// threshold by their patch (left out, null to clear, or the value).
struct FinanceBudgetPatch {
    // The limit of one period: a minor-unit amount of the asset.
    struct Limit {
        QString amount;
        QString asset;

        bool operator==(const Limit&) const = default;
        static Limit fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // Every field in declaration order; all but the version default to
    // absent or unchanged.
    explicit FinanceBudgetPatch(qint64 expectedVersion, Patch<QString> name = {},
                                std::optional<Components::Schemas::FinanceBudgetPeriod> period = {},
                                std::optional<Limit> limit = {},
                                std::optional<Components::Schemas::FinanceBudgetScope> scope = {},
                                Patch<QString> categoryId = {}, Patch<QString> objectId = {},
                                std::optional<bool> economy = {}, Patch<qint64> warnAt = {},
                                std::optional<bool> archived = {})
        : expectedVersion(expectedVersion), name(std::move(name)), period(std::move(period)), limit(std::move(limit)),
          scope(std::move(scope)), categoryId(std::move(categoryId)), objectId(std::move(objectId)),
          economy(std::move(economy)), warnAt(std::move(warnAt)), archived(std::move(archived))
    {
    }

    qint64 expectedVersion = 0;
    Patch<QString> name;
    std::optional<Components::Schemas::FinanceBudgetPeriod> period;
    std::optional<Limit> limit;
    std::optional<Components::Schemas::FinanceBudgetScope> scope;
    Patch<QString> categoryId;
    Patch<QString> objectId;
    std::optional<bool> economy;
    // The percentage of the limit at which the budget warns.
    Patch<qint64> warnAt;
    std::optional<bool> archived;

    bool operator==(const FinanceBudgetPatch&) const = default;
    QJsonValue toJson() const;
};
