/*
 * Checks the object built by chained JsonWriter set calls and the bytes that serialize makes from
 * it and from bare values. Tone and Part supply an enum and a record, so their conversion is
 * covered as well, for Part also inside a list, a map and an optional. Numbers that JSON cannot
 * express must raise an error.
 */
#include "api/client/Json.h"

#include <gtest/gtest.h>

namespace json_writer_test {

enum class Tone { warm, cold };

QString toRaw(Tone tone)
{
    return tone == Tone::warm ? QStringLiteral("warm") : QStringLiteral("cold");
}

struct Part {
    QString name;
    std::optional<qint64> count;
    // The count is passed as an optional, so an empty one leaves its key out.
    QJsonValue toJson() const { return JsonWriter().set("name", name).set("count", count); }
};

TEST(JsonWriter, LeavesOutAbsentOptionalsAndWritesEveryKind)
{
    const QDateTime when(QDate(2024, 5, 1), QTime(12, 34, 56, 789), Qt::UTC);
    // An empty optional adds no key, whereas setNull writes an explicit null, so "none" and
    // "cleared" end up different.
    const QJsonObject object = JsonWriter()
                                   .set("text", QStringLiteral("t"))
                                   .set("literal", "lit")
                                   .set("flag", false)
                                   .set("small", 7)
                                   .set("ratio", 0.5)
                                   .set("when", when)
                                   .set("none", std::optional<QString>())
                                   .set("some", std::optional<int>(3))
                                   .set("tone", Tone::cold)
                                   .set("parts", QList<Part>{{"a", std::nullopt}, {"b", 2}})
                                   .set("map", QMap<QString, Part>{{"k", {"c", 1}}})
                                   .setNull("cleared")
                                   .object();
    EXPECT_EQ(object.value("text").toString(), QStringLiteral("t"));
    EXPECT_EQ(object.value("literal").toString(), QStringLiteral("lit"));
    EXPECT_EQ(object.value("flag"), QJsonValue(false));
    EXPECT_EQ(object.value("small"), QJsonValue(7));
    EXPECT_EQ(object.value("ratio"), QJsonValue(0.5));
    EXPECT_EQ(object.value("when").toString(), QStringLiteral("2024-05-01T12:34:56.789Z"));
    EXPECT_FALSE(object.contains("none"));
    EXPECT_EQ(object.value("some"), QJsonValue(3));
    EXPECT_EQ(object.value("tone").toString(), QStringLiteral("cold"));
    // The rule for absent optionals holds in list elements as well: the first part has no count.
    // Keys come out sorted, count before name, whatever order they were set in.
    EXPECT_EQ(JsonWriter::serialize(object.value("parts")), QByteArray(R"([{"name":"a"},{"count":2,"name":"b"}])"));
    EXPECT_EQ(JsonWriter::serialize(object.value("map")), QByteArray(R"({"k":{"count":1,"name":"c"}})"));
    EXPECT_TRUE(object.value("cleared").isNull());
}

// JSON has no form for them; Qt would write null in their place.
TEST(JsonWriter, ANumberThatIsNotFiniteFailsToEncodeWhereverItStands)
{
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(JsonWriter().set("x", bad), JsonEncodingError);
        // Narrowing keeps NaN and the infinities as they are, so a float has to be refused too.
        EXPECT_THROW(JsonWriter().set("x", float(bad)), JsonEncodingError);
        EXPECT_THROW(JsonWriter().set("x", std::optional<double>(bad)), JsonEncodingError);
        EXPECT_THROW(JsonWriter::serialize(QList<double>{1, bad}), JsonEncodingError);
    }
    // Finite values still pass, negative and very large ones included.
    EXPECT_EQ(JsonWriter::serialize(QList<double>{-0.25, 1e300}), QByteArray("[-0.25,1e+300]"));
}

TEST(JsonWriter, SerializesAnyTopLevelValue)
{
    EXPECT_EQ(JsonWriter::serialize(QJsonValue(QJsonValue::Null)), QByteArray("null"));
    EXPECT_EQ(JsonWriter::serialize(QJsonValue(QStringLiteral("a\"b"))), QByteArray(R"("a\"b")"));
    // With no key to leave out, an absent optional at the top level becomes null.
    EXPECT_EQ(JsonWriter::serialize(std::optional<Part>()), QByteArray("null"));
    EXPECT_EQ(JsonWriter::serialize(Part{"x", 1}), QByteArray(R"({"count":1,"name":"x"})"));
}

}  // namespace json_writer_test
