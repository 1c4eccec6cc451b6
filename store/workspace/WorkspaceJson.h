#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <initializer_list>
#include <optional>

// The JSON objects the guest workspace and the guest transfer work on:
// records in their API form (dates as ISO 8601 text in UTC with
// milliseconds), changed member by member and read back into records.
class WorkspaceJson {
public:
    static QJsonObject object(const Item& item);
    static QJsonObject object(const Space& space);
    // Throw JsonDecodingError when the object is not a valid record.
    static Item item(const QJsonObject& object);
    static Space space(const QJsonObject& object);

    // Compact JSON bytes and text.
    static QByteArray bytes(const QJsonValue& value);
    static QString text(const QJsonValue& value);

    // The elements of an array of objects; empty when the value is not an
    // array or holds anything but objects.
    static QList<QJsonObject> objectList(const QJsonValue& value);
    static QJsonArray array(const QList<QJsonObject>& objects);

    // A JSON number that is a whole number; none for anything else.
    static std::optional<qint64> integer(const QJsonValue& value);
    // User-perceived characters (grapheme clusters).
    static qsizetype characterCount(const QString& text);
    // 24 lower-case hexadecimal characters of a new random UUID.
    static QString newIdentifier();
    // Copies the members of `keys` that `source` has, null included.
    static void copyMembers(QJsonObject& target, const QJsonObject& source, std::initializer_list<const char*> keys);
};
