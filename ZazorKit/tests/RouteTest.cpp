/*
 * Checks the two text forms of a route: the URL path it can be opened from and the JSON it is
 * saved as. Paths that name no route give an empty result, while bad JSON throws. Both directions
 * of the JSON form are run, so a change to the writer alone or the reader alone shows up here.
 */
#include "ZazorKit/routes/Route.h"

#include "RoutePrinters.h"
#include "api/client/Json.h"

#include <gtest/gtest.h>

namespace route_test {

struct PathCase {
    const char* path;
    std::optional<Route> expected;
};

TEST(RouteTest, FromUrlPath)
{
    // Identifiers may have up to 64 characters; these two sit on either side of the limit.
    const QString longId(65, QLatin1Char('a'));
    const QString longestId(64, QLatin1Char('a'));
    // Empty segments are ignored, so "//items//a1/" equals "items/a1", but case counts and extra
    // segments are refused. An underscore, a dot or a trailing newline spoils an identifier. Some
    // words stand alone, such as "goals", while "items" needs an identifier.
    const PathCase cases[] = {
        {"/profile/feedback/abc-1", Route::feedback("abc-1")},
        {"/profile/feedback", std::nullopt},
        {"/profile/feedback/a_b", std::nullopt},
        {"talk", Route::talk()},
        {"talk/t1", Route::talkThread("t1")},
        {"talk/join", Route::talkThread("join")},
        {"goals", Route::goals()},
        {"goals/g1", Route::goal("g1")},
        {"/items/a1", Route::item("a1")},
        {"items/a1", Route::item("a1")},
        {"//items//a1/", Route::item("a1")},
        {"/events/e1", Route::event("e1")},
        {"/spaces/s1", Route::space("s1")},
        {"/lists/today", Route::smart("today")},
        {"/polls/p1", Route::poll("p1")},
        {"/bookings", Route::bookings()},
        {"/habits", Route::habits()},
        {"/finance", Route::finance()},
        {"/Items/a1", std::nullopt},
        {"/items/a.1", std::nullopt},
        {"/items/a_1", std::nullopt},
        {"/items/a1\n", std::nullopt},
        {"/items", std::nullopt},
        {"/items/a1/b", std::nullopt},
        {"/unknown/a1", std::nullopt},
        {"", std::nullopt},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(Route::fromUrlPath(QString::fromUtf8(c.path)), c.expected) << c.path;
    EXPECT_EQ(Route::fromUrlPath(QStringLiteral("/items/") + longestId), Route::item(longestId));
    EXPECT_FALSE(Route::fromUrlPath(QStringLiteral("/items/") + longId));
}

TEST(RouteTest, StoredFormRoundTrips)
{
    // The 250 milliseconds make the round trip fail if the time is cut to whole seconds.
    const QDateTime on = QDateTime(QDate(2026, 3, 1), QTime(10, 30, 0, 250), Qt::UTC);
    const QList<Route> routes = {Route::space("s1"), Route::item("i1"), Route::smart("today"),
                                 Route::feedback("f1"), Route::event("e1"), Route::event("e1", on),
                                 Route::bookings(), Route::poll("p1"), Route::habits(), Route::goals(),
                                 Route::goal("g1"), Route::talk(), Route::talkThread("t1"), Route::finance()};
    for (const Route& route : routes)
        EXPECT_EQ(Route::fromJson(route.toJson()), route);

    EXPECT_EQ(JsonWriter::serialize(Route::talkThread("t1").toJson()), R"({"talkThread":{"_0":"t1"}})");
    EXPECT_EQ(JsonWriter::serialize(Route::habits().toJson()), R"({"habits":{}})");
    // Seconds since 2001-01-01, the form of the saved navigation.
    EXPECT_EQ(JsonWriter::serialize(Route::event("e1", QDateTime(QDate(2001, 1, 1), QTime(0, 1, 30, 500), Qt::UTC)).toJson()),
              R"({"event":{"_0":"e1","on":90.5}})");
}

TEST(RouteTest, StoredFormRejectsWhatNamesNoRoute)
{
    // In order: no key, two keys, an unknown key, no identifier, an identifier that isn't a
    // string, and no object at all.
    const char* bad[] = {R"({})", R"({"item":{"_0":"a"},"space":{"_0":"b"}})", R"({"island":{"_0":"a"}})",
                         R"({"item":{}})", R"({"item":{"_0":5}})", R"("item")"};
    for (const char* json : bad)
        EXPECT_THROW(JsonReader::decode<Route>(QByteArray(json)), JsonDecodingError) << json;
    // The loop above has already shown that this input throws, so here just the message is
    // compared.
    try {
        JsonReader::decode<Route>(QByteArray(R"({})"));
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Invalid number of keys found, expected one."));
    }
}

}  // namespace route_test
