/*
 * Does the part of decoding that needs no templates: parsing a body, checking a value's JSON type
 * and converting it to a plain kind. The header's decode() picks a decodePlain overload by the
 * wanted type, or takes a container from arrayOf() or objectOf() and decodes its elements one by
 * one. The conversions do not know where their value stands; get() and decode() add keys and
 * indexes to the error as it passes through them.
 */
#include "api/client/JsonReader.h"

#include "api/client/ZazorClient.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QVariant>

#include <cmath>
#include <limits>

namespace json_reader {

// A value of the wrong kind: null is valueNotFound, anything else typeMismatch.
[[noreturn]] void failKind(const QJsonValue& value, const QString& expected)
{
    if (value.isNull() || value.isUndefined())
        throw JsonDecodingError::valueNotFound(expected);
    throw JsonDecodingError::typeMismatch(expected, value);
}

}  // namespace json_reader

JsonReader::JsonReader(const QJsonValue& value, const QString& typeName)
{
    if (!value.isObject())
        json_reader::failKind(value, typeName);
    object_ = value.toObject();
}

bool JsonReader::has(const char* key) const
{
    // QJsonObject::value() gives Undefined for an absent key, which keeps it apart from an
    // explicit null.
    const QJsonValue value = object_.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

void JsonReader::failMissing(const char* key, const QJsonValue& value, const QString& typeName)
{
    // An absent key is named by the error's key(), not by its path.
    if (value.isUndefined())
        throw JsonDecodingError::keyNotFound(QString::fromLatin1(key));
    JsonDecodingError error = JsonDecodingError::valueNotFound(typeName);
    // get() calls this outside its try block, so the key has to be added here.
    error.prependPath(QString::fromLatin1(key));
    throw error;
}

void JsonReader::failWord(const QString& text, const char* key)
{
    JsonDecodingError error = JsonDecodingError::unknownWord(text);
    // The text was already read successfully by get(), so nothing further out adds this key. A
    // null key leaves the path as it is.
    if (key)
        error.prependPath(QString::fromLatin1(key));
    throw error;
}

QJsonValue JsonReader::parse(const QByteArray& json)
{
    // QJsonDocument takes only an object or an array at the top; wrapping the
    // body in an array lets null and scalars through, and a body that is not
    // exactly one value shows up as an array of another length.
    QJsonParseError parseError;
    // The body 5 becomes [5] and yields 5; an empty body becomes [] and "1,2" becomes [1,2], whose
    // lengths 0 and 2 are refused below.
    const QJsonDocument document = QJsonDocument::fromJson('[' + json + ']', &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        // Without a parse error the wrong length is the reason, as errorString() would then report
        // no error.
        const QString reason = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                            : QStringLiteral("not exactly one value");
        throw JsonDecodingError::dataCorrupted(QStringLiteral("The given data was not valid JSON (%1).").arg(reason));
    }
    return document.array().at(0);
}

QJsonArray JsonReader::arrayOf(const QJsonValue& value)
{
    // Checked first because toArray() would turn another type into an empty array without a word.
    if (!value.isArray())
        json_reader::failKind(value, QStringLiteral("Array"));
    return value.toArray();
}

QJsonObject JsonReader::objectOf(const QJsonValue& value)
{
    // Serves string-keyed maps, hence "Dictionary"; the decodePlain overload for a plain
    // QJsonObject says "Object".
    if (!value.isObject())
        json_reader::failKind(value, QStringLiteral("Dictionary"));
    return value.toObject();
}

void JsonReader::decodePlain(const QJsonValue& value, QString& out)
{
    if (!value.isString())
        json_reader::failKind(value, QStringLiteral("String"));
    out = value.toString();
}

void JsonReader::decodePlain(const QJsonValue& value, bool& out)
{
    if (!value.isBool())
        json_reader::failKind(value, QStringLiteral("Bool"));
    out = value.toBool();
}

void JsonReader::decodePlain(const QJsonValue& value, qint64& out)
{
    // isDouble() is true for any JSON number, including those Qt holds as integers.
    if (!value.isDouble())
        json_reader::failKind(value, QStringLiteral("Int64"));
    // Qt keeps whole numbers that fit as 64-bit integers; anything else
    // arrives as a double and must be whole and inside the range.
    const QVariant variant = value.toVariant();
    // Taken without passing through double, which is exact only up to 2^53: 9007199254740993 would
    // come out as 9007199254740992.
    if (variant.typeId() == QMetaType::LongLong) {
        out = variant.toLongLong();
        return;
    }
    const double number = value.toDouble();
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // The upper bound is exclusive because 2^63 is one more than the largest qint64, while -2^63
    // fits exactly. 1.5 fails the trunc() test. Converting an out-of-range double to an integer is
    // undefined, so this must come before the cast.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -limit || number >= limit)
        throw JsonDecodingError::dataCorrupted(
            QStringLiteral("Parsed JSON number <%1> does not fit in Int64.").arg(number, 0, 'g', 17));
    out = qint64(number);
}

void JsonReader::decodePlain(const QJsonValue& value, int& out)
{
    qint64 wide = 0;
    // Read at full width first, so that 3000000000 is refused by the range check instead of being
    // cut down by the cast.
    decodePlain(value, wide);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        throw JsonDecodingError::dataCorrupted(QStringLiteral("Parsed JSON number <%1> does not fit in Int.").arg(wide));
    out = int(wide);
}

void JsonReader::decodePlain(const QJsonValue& value, double& out)
{
    // Whole numbers are accepted too; beyond 2^53 they may be rounded.
    if (!value.isDouble())
        json_reader::failKind(value, QStringLiteral("Double"));
    out = value.toDouble();
}

void JsonReader::decodePlain(const QJsonValue& value, QDateTime& out)
{
    // The error names String, the form a date travels in, whereas a required date that is null is
    // reported by get() as Date.
    if (!value.isString())
        json_reader::failKind(value, QStringLiteral("String"));
    const QString text = value.toString();
    const std::optional<QDateTime> date = ZazorClient::decodeDate(text);
    if (!date)
        throw JsonDecodingError::dataCorrupted(QStringLiteral("не дата ISO 8601: ") + text);
    out = *date;
}

void JsonReader::decodePlain(const QJsonValue& value, QJsonValue& out)
{
    // A free-form value may be null inside a list or map; a required field
    // refuses null before it gets here.
    if (value.isUndefined())
        json_reader::failKind(value, QStringLiteral("JSON value"));
    out = value;
}

void JsonReader::decodePlain(const QJsonValue& value, QJsonObject& out)
{
    if (!value.isObject())
        json_reader::failKind(value, QStringLiteral("Object"));
    // The members are kept undecoded, so a wrong type inside shows up only when they are read.
    out = value.toObject();
}

void JsonReader::decodePlain(const QJsonValue& value, QJsonArray& out)
{
    if (!value.isArray())
        json_reader::failKind(value, QStringLiteral("Array"));
    // The elements, nulls included, are likewise passed on unchecked.
    out = value.toArray();
}
