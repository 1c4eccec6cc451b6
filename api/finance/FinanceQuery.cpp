/*
 * Builds query items as text for the finance calls to send or extend.
 */
#include "api/finance/FinanceQuery.h"

#include <algorithm>

ZazorClient::Query FinanceQuery::page(const std::optional<QString>& cursor, qint64 limit, qint64 largest)
{
    // largest must be at least 1 for std::clamp; with 50, 0 becomes 1.
    ZazorClient::Query query{{QStringLiteral("limit"), QString::number(std::clamp<qint64>(limit, 1, largest))}};
    if (cursor)
        query.insert(QStringLiteral("cursor"), *cursor);
    return query;
}

ZazorClient::Query FinanceQuery::version(qint64 expectedVersion)
{
    return {{QStringLiteral("expectedVersion"), QString::number(expectedVersion)}};
}
