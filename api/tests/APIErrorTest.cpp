/*
 * Checks how errorFromBody turns a response body and its HTTP status into an APIError, and which
 * fields decide whether two errors are equal. The first test depends on the second property: each
 * table row is compared as a whole APIError, so a field left out of equality would go unchecked
 * there too.
 */
#include "api/client/APIError.h"

#include <gtest/gtest.h>

namespace api_error_test {

using APIError = ZazorClient::APIError;

TEST(APIError, ReadsTheEnvelopeThenTheOlderBodyThenTheStatus)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        APIError expected;
    };
    // The expected values are status, code, message, limit and retry seconds; rows that give fewer
    // expect the rest to be absent. An envelope counts only with its message:
    // {"error":{"code":"c"}} with 409 loses even its code and becomes "unexpected_error", "HTTP
    // 409". Likewise a limit of 2.5 discards the whole older body, including its readable message.
    const Case cases[] = {
        {"envelope", 429, R"({"error":{"code":"rate_limited","message":"wait"}})", {429, "rate_limited", "wait"}},
        {"older body without code", 429, R"({"message":"too many","limit":5,"retryAfterSeconds":30})",
         {429, "unexpected_error", "too many", 5, 30}},
        {"older body with code", 402, R"({"message":"m","code":"no_energy","limit":null})", {402, "no_energy", "m"}},
        {"envelope without message, no top-level message", 409, R"({"error":{"code":"c"}})",
         {409, "unexpected_error", "HTTP 409"}},
        {"envelope wins over top-level keys", 400,
         R"({"error":{"code":"c","message":"inner"},"message":"outer","limit":3})", {400, "c", "inner"}},
        {"fractional limit fails the older body", 429, R"({"message":"m","limit":2.5})",
         {429, "unexpected_error", "HTTP 429"}},
        {"empty body", 500, "", {500, "unexpected_error", "HTTP 500"}},
        {"not JSON", 502, "<html>", {502, "unexpected_error", "HTTP 502"}},
        {"JSON null", 503, "null", {503, "unexpected_error", "HTTP 503"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZazorClient::errorFromBody(c.body, c.status), c.expected) << c.name;
}

TEST(APIError, EqualityComparesAllFiveFields)
{
    const APIError base(429, "c", "m", 5, std::nullopt);
    EXPECT_EQ(base, APIError(429, "c", "m", 5, std::nullopt));
    // A retry time of 0 is not the same as none.
    EXPECT_NE(base, APIError(429, "c", "m", 5, 0));
    EXPECT_NE(base, APIError(429, "c", "m", std::nullopt, std::nullopt));
    EXPECT_NE(base, APIError(400, "c", "m", 5, std::nullopt));
    EXPECT_NE(base, APIError(429, "d", "m", 5, std::nullopt));
    EXPECT_NE(base, APIError(429, "c", "n", 5, std::nullopt));
}

}  // namespace api_error_test
