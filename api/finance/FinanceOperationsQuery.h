#pragma once

#include "api/schema/Schemas/FinanceOperationStatus.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The filter of the finance operations list and its query parameters.
struct FinanceOperationsQuery {
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    std::optional<QString> accountId;
    std::optional<QString> categoryId;
    std::optional<QString> objectId;
    std::optional<QString> itemId;
    std::optional<Components::Schemas::FinanceOperationStatus> status;
    std::optional<bool> needsReview;
    std::optional<QString> importId;
    std::optional<QString> cursor;
    // The wanted page size; the caller always chooses it.
    qint64 limit = 0;

    bool operator==(const FinanceOperationsQuery&) const = default;

    // "limit" always, clamped into 1…200; every other filter only when set.
    QMap<QString, QString> parameters() const;
};
