/*
 * Exercises JsonReader through two small records, Note and Tag, whose fromJson functions cover
 * required, optional, list, map and word fields. A failure inside a nested record carries the
 * whole path from the outer object down to the bad value. The tests pin the decoded values, then
 * the kind, path and key of failures, and after that the reading of bare values without a record
 * and the error for a choice that fits no case.
 */
#include "api/client/Json.h"

#include <gtest/gtest.h>

namespace json_reader_test {

enum class Shade { light, dark };

// An empty result marks a word outside the table, which the reader turns into dataCorrupted. The
// match is exact, so "Dark" fails.
std::optional<Shade> shadeFromRaw(const QString& raw)
{
    if (raw == QLatin1String("light"))
        return Shade::light;
    if (raw == QLatin1String("dark"))
        return Shade::dark;
    return std::nullopt;
}

struct Tag {
    QString name;
    std::optional<QDateTime> at;
    static Tag fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Tag"));
        return {r.string("name"), r.optDate("at")};
    }
};

struct Note {
    QString id;
    qint64 size;
    std::optional<bool> pinned;
    QList<Tag> tags;
    std::optional<QMap<QString, Tag>> byKey;
    Shade shade;
    static Note fromJson(const QJsonValue& value)
    {
        // Elements of a braced list are evaluated left to right, so the fields are read in this
        // order and the first bad one is the one reported.
        const JsonReader r(value, QStringLiteral("Note"));
        return {r.string("id"), r.integer("size"), r.optBoolean("pinned"), r.list<Tag>("tags"),
                r.optMap<Tag>("byKey"), r.word("shade", shadeFromRaw)};
    }
};

// Returns the error of a decode that is expected to fail. If the decode succeeds, the test is
// marked as failed but an error is still returned, so the remaining table rows run.
JsonDecodingError failureOf(const char* json)
{
    try {
        JsonReader::decode<Note>(QByteArray(json));
    } catch (const JsonDecodingError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded: " << json;
    return JsonDecodingError::dataCorrupted({});
}

TEST(JsonReader, ReadsARecordAndIgnoresUndeclaredKeys)
{
    const Note note = JsonReader::decode<Note>(QByteArray(
        R"({"id":"n1","size":12,"pinned":null,"extra":[1,2],"shade":"dark",
            "tags":[{"name":"a","at":"2024-05-01T12:00:00Z"},{"name":"b","at":null}],
            "byKey":{"x":{"name":"c"}}})"));
    EXPECT_EQ(note.id, QStringLiteral("n1"));
    EXPECT_EQ(note.size, 12);
    EXPECT_FALSE(note.pinned.has_value());
    // ASSERT, because indexing a shorter list below would be out of bounds.
    ASSERT_EQ(note.tags.size(), 2);
    EXPECT_EQ(note.tags[0].at, QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(note.tags[1].at.has_value());
    ASSERT_TRUE(note.byKey.has_value());
    EXPECT_EQ(note.byKey->value(QStringLiteral("x")).name, QStringLiteral("c"));
    EXPECT_EQ(note.shade, Shade::dark);
}

TEST(JsonReader, FailuresCarryKindPathAndDescription)
{
    using Kind = JsonDecodingError::Kind;
    struct Case {
        const char* json;
        Kind kind;
        QStringList path;
        QString key;
    };
    // For size, text is a typeMismatch, while 2.5 and 1e30 are numbers that no qint64 can hold and
    // so dataCorrupted. A null document gives valueNotFound, but empty input, or more text after
    // the first value, does not parse and gives dataCorrupted with an empty path.
    const Case cases[] = {
        // missing: the path leads to the object, the error names the key
        {R"({"size":1,"tags":[],"shade":"dark"})", Kind::keyNotFound, {}, "id"},
        {R"({"id":null,"size":1,"tags":[],"shade":"dark"})", Kind::valueNotFound, {"id"}, {}},
        {R"({"id":1,"size":1,"tags":[],"shade":"dark"})", Kind::typeMismatch, {"id"}, {}},
        {R"({"id":"n","size":2.5,"tags":[],"shade":"dark"})", Kind::dataCorrupted, {"size"}, {}},
        {R"({"id":"n","size":"2","tags":[],"shade":"dark"})", Kind::typeMismatch, {"size"}, {}},
        {R"({"id":"n","size":1e30,"tags":[],"shade":"dark"})", Kind::dataCorrupted, {"size"}, {}},
        {R"({"id":"n","size":1,"pinned":1,"tags":[],"shade":"dark"})", Kind::typeMismatch, {"pinned"}, {}},
        {R"({"id":"n","size":1,"tags":{},"shade":"dark"})", Kind::typeMismatch, {"tags"}, {}},
        {R"({"id":"n","size":1,"tags":[{"name":"a"},{}],"shade":"dark"})", Kind::keyNotFound,
         {"tags", "Index 1"}, "name"},
        {R"({"id":"n","size":1,"tags":[],"byKey":{"k":{"name":"a","at":5}},"shade":"dark"})",
         Kind::typeMismatch, {"byKey", "k", "at"}, {}},
        {R"({"id":"n","size":1,"tags":[],"shade":"Dark"})", Kind::dataCorrupted, {"shade"}, {}},
        // two bad keys: the first in declaration order is reported
        {R"({"shade":"x","size":"x","id":"n","tags":[]})", Kind::typeMismatch, {"size"}, {}},
        {"null", Kind::valueNotFound, {}, {}},
        {"[]", Kind::typeMismatch, {}, {}},
        {"", Kind::dataCorrupted, {}, {}},
        {R"({"id":"n"} {})", Kind::dataCorrupted, {}, {}},
    };
    for (const Case& c : cases) {
        const JsonDecodingError error = failureOf(c.json);
        EXPECT_EQ(error.kind(), c.kind) << c.json << " -> " << error.what();
        EXPECT_EQ(error.codingPath(), c.path) << c.json << " -> " << error.what();
        EXPECT_EQ(error.key(), c.key) << c.json;
    }
}

TEST(JsonReader, AnUnreadableDateNamesTheTextExactly)
{
    const JsonDecodingError error =
        failureOf(R"({"id":"n","size":1,"tags":[{"name":"a","at":" 2024-05-01"}],"shade":"dark"})");
    EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted);
    EXPECT_EQ(error.codingPath(), (QStringList{"tags", "Index 0", "at"}));
    // Two spaces: one belongs to the message, the other is the leading space of the value, which
    // must not be trimmed.
    EXPECT_EQ(error.description(), QStringLiteral("не дата ISO 8601:  2024-05-01"));
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("не дата ISO 8601:  2024-05-01")));
}

TEST(JsonReader, TopLevelValuesAndFreeFormFields)
{
    EXPECT_FALSE(JsonReader::decode<std::optional<Tag>>(QByteArray("null")).has_value());
    EXPECT_EQ(JsonReader::decode<std::optional<Tag>>(QByteArray(R"({"name":"t"})"))->name, QStringLiteral("t"));
    // An optional accepts null but not empty input, which is not JSON.
    EXPECT_THROW(JsonReader::decode<std::optional<Tag>>(QByteArray("")), JsonDecodingError);
    EXPECT_EQ(JsonReader::decode<qint64>(QByteArray(" 42 ")), 42);
    // The largest qint64 has no exact double, so it has to be read as an integer to stay exact.
    EXPECT_EQ(JsonReader::decode<qint64>(QByteArray("9223372036854775807")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(JsonReader::decode<QList<QString>>(QByteArray(R"(["a","b"])")), (QList<QString>{"a", "b"}));

    const JsonReader r(JsonReader::parse(R"({"any":null,"list":[1,null,"x"],"n":3})"));
    // A null field counts as absent: optRaw is empty, raw throws and has is false. Inside a list a
    // null is still an element, so the list keeps three.
    EXPECT_FALSE(r.optRaw("any").has_value());
    EXPECT_THROW(r.raw("any"), JsonDecodingError);
    EXPECT_EQ(r.list<QJsonValue>("list").size(), 3);
    EXPECT_EQ(r.number("n"), 3.0);
    EXPECT_TRUE(r.has("n"));
    EXPECT_FALSE(r.has("any"));
}

TEST(JsonReader, ChoiceFailureListsEveryCase)
{
    // The failures of the single alternatives are kept in the order given, so each reason can be
    // looked up. The choice error starts with an empty path, and prependPath adds the outer key.
    std::vector<JsonDecodingError> cases{JsonDecodingError::keyNotFound("kind"),
                                         JsonDecodingError::dataCorrupted("no")};
    JsonDecodingError error = JsonDecodingError::noChoiceFits("Owner", cases);
    error.prependPath("owner");
    EXPECT_EQ(error.kind(), JsonDecodingError::Kind::valueNotFound);
    EXPECT_EQ(error.expectedType(), QStringLiteral("Owner"));
    EXPECT_EQ(error.description(), QStringLiteral("The oneOf structure did not decode into any child schema."));
    ASSERT_EQ(error.underlying().size(), 2u);
    EXPECT_EQ(error.underlying()[0].key(), QStringLiteral("kind"));
    EXPECT_EQ(error.codingPath(), QStringList{"owner"});
}

}  // namespace json_reader_test
