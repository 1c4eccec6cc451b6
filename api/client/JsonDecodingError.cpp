/*
 * Builds the errors of the JSON reader and renders them as one line of text. The factories create
 * an error at the value at fault with an empty path, and the callers add the enclosing keys from
 * the inside out as the exception unwinds. what() returns stored bytes, so a change of the path
 * rebuilds them through refreshWhat().
 */
#include "api/client/JsonDecodingError.h"

#include <QtCore/QJsonValue>

namespace json_decoding_error {

QString foundName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a string");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    // An absent value has no JSON type and is reported as "nothing".
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

}  // namespace json_decoding_error

JsonDecodingError::JsonDecodingError(Kind kind, QString description, QStringList codingPath)
    : kind_(kind), description_(std::move(description)), path_(std::move(codingPath))
{
    refreshWhat();
}

JsonDecodingError JsonDecodingError::keyNotFound(const QString& key)
{
    JsonDecodingError error(Kind::keyNotFound, QStringLiteral("No value associated with key \"%1\".").arg(key));
    error.key_ = key;
    error.refreshWhat();
    return error;
}

JsonDecodingError JsonDecodingError::valueNotFound(const QString& expectedType)
{
    JsonDecodingError error(Kind::valueNotFound,
                            QStringLiteral("Expected %1 value but found null instead.").arg(expectedType));
    error.expectedType_ = expectedType;
    return error;
}

JsonDecodingError JsonDecodingError::typeMismatch(const QString& expectedType, const QJsonValue& found)
{
    // Both texts go into one arg() call, so a "%2" inside the first would not be taken for a
    // placeholder.
    JsonDecodingError error(Kind::typeMismatch, QStringLiteral("Expected to decode %1 but found %2 instead.")
                                                    .arg(expectedType, json_decoding_error::foundName(found)));
    error.expectedType_ = expectedType;
    return error;
}

JsonDecodingError JsonDecodingError::dataCorrupted(const QString& description)
{
    return JsonDecodingError(Kind::dataCorrupted, description);
}

JsonDecodingError JsonDecodingError::unknownWord(const QString& text)
{
    // Stays of kind dataCorrupted for callers that look at the kind; the flag alone tells it from
    // other corrupt data.
    JsonDecodingError error = dataCorrupted(QStringLiteral("Cannot initialize from invalid String value %1").arg(text));
    error.unknownWord_ = true;
    return error;
}

JsonDecodingError JsonDecodingError::noChoiceFits(const QString& choiceType,
                                                  std::vector<JsonDecodingError> caseErrors)
{
    // Shares the kind of a null value; a non-empty underlying() and the choice's name in
    // expectedType() tell more.
    JsonDecodingError error(Kind::valueNotFound,
                            QStringLiteral("The oneOf structure did not decode into any child schema."));
    error.expectedType_ = choiceType;
    error.underlying_ = std::move(caseErrors);
    return error;
}

QString JsonDecodingError::kindName(Kind kind)
{
    switch (kind) {
    case Kind::keyNotFound: return QStringLiteral("keyNotFound");
    case Kind::valueNotFound: return QStringLiteral("valueNotFound");
    case Kind::typeMismatch: return QStringLiteral("typeMismatch");
    case Kind::dataCorrupted: return QStringLiteral("dataCorrupted");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a kind left out.
    return {};
}

// For the number 5 as second element of a string list "tags" this gives "typeMismatch at
// tags.Index 1: Expected to decode String but found a number instead." Errors of a choice's cases
// follow in brackets, each rendered by the same method.
QString JsonDecodingError::text() const
{
    QString result = kindName(kind_);
    if (!path_.isEmpty())
        result += QStringLiteral(" at ") + path_.join(QLatin1Char('.'));
    result += QStringLiteral(": ") + description_;
    for (const JsonDecodingError& inner : underlying_)
        result += QStringLiteral(" [") + inner.text() + QLatin1Char(']');
    return result;
}

void JsonDecodingError::prependPath(const QString& key)
{
    // The innermost key arrives first, so each later one belongs in front: "Index 1", then "tags",
    // gives tags.Index 1.
    path_.prepend(key);
    refreshWhat();
}

void JsonDecodingError::prependIndex(qsizetype index)
{
    // The index counts from zero.
    prependPath(QStringLiteral("Index %1").arg(index));
}

void JsonDecodingError::refreshWhat()
{
    what_ = text().toUtf8();
}
