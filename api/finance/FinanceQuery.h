#pragma once

#include "api/client/ZazorClient.h"

// Query items shared by the finance operations.
namespace FinanceQuery {

// "limit" clamped into 1…`largest`, then "cursor" only when given (an empty
// cursor is sent as an empty value).
ZazorClient::Query page(const std::optional<QString>& cursor, qint64 limit, qint64 largest);
// "expectedVersion" of a removal, which has no body to carry it.
ZazorClient::Query version(qint64 expectedVersion);

}  // namespace FinanceQuery
