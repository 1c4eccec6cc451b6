/*
 * Turns the filters that are set into text query parameters. Two small lambdas skip absent values
 * and write into the same map, which keeps its keys sorted whatever the order of the calls.
 */
#include "api/finance/FinanceOperationsQuery.h"

#include "api/client/ZazorClient.h"

#include <algorithm>

QMap<QString, QString> FinanceOperationsQuery::parameters() const
{
    // Clamping turns the default limit of 0 into 1, and 500 into 200.
    QMap<QString, QString> query{{QStringLiteral("limit"), QString::number(std::clamp<qint64>(limit, 1, 200))}};
    const auto text = [&query](const char* name, const std::optional<QString>& value) {
        // Only an absent value is skipped; a present but empty string still adds its parameter.
        if (value)
            query.insert(QLatin1String(name), *value);
    };
    const auto date = [&query](const char* name, const std::optional<QDateTime>& value) {
        if (value)
            query.insert(QLatin1String(name), ZazorClient::encodeDate(*value));
    };
    date("from", from);
    date("to", to);
    text("accountId", accountId);
    text("categoryId", categoryId);
    text("objectId", objectId);
    text("itemId", itemId);
    if (status)
        query.insert(QStringLiteral("status"), toRaw(*status));
    if (needsReview)
        query.insert(QStringLiteral("needsReview"), *needsReview ? QStringLiteral("true") : QStringLiteral("false"));
    text("importId", importId);
    text("cursor", cursor);
    return query;
}
