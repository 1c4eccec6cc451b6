/*
 * Turns records into JSON objects and back through their own toJson and fromJson, so that callers
 * can alter single members in between. A change usually runs from object() through copyMembers()
 * or plain inserts to item() or space(), where decoding serves as the validity check. The helpers
 * keep no state between calls.
 */
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QUuid>

#include <cmath>

QJsonObject WorkspaceJson::object(const Item& item)
{
    return item.toJson().toObject();
}

QJsonObject WorkspaceJson::object(const Space& space)
{
    return space.toJson().toObject();
}

Item WorkspaceJson::item(const QJsonObject& object)
{
    return Item::fromJson(object);
}

Space WorkspaceJson::space(const QJsonObject& object)
{
    return Space::fromJson(object);
}

// A value that is neither array nor object is written as "{}", because toObject() gives an empty
// object for it.
QByteArray WorkspaceJson::bytes(const QJsonValue& value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QString WorkspaceJson::text(const QJsonValue& value)
{
    return QString::fromUtf8(bytes(value));
}

QList<QJsonObject> WorkspaceJson::objectList(const QJsonValue& value)
{
    QList<QJsonObject> list;
    if (!value.isArray())
        return list;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isObject())
            return {};
        list.append(element.toObject());
    }
    return list;
}

QJsonArray WorkspaceJson::array(const QList<QJsonObject>& objects)
{
    QJsonArray array;
    for (const QJsonObject& object : objects)
        array.append(object);
    return array;
}

std::optional<qint64> WorkspaceJson::integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // 3.0 gives 3 and 2.5 gives nothing. 2^53 itself still passes, and the cast below loses
    // nothing.
    const double number = value.toDouble();
    // Beyond 2^53 a double no longer holds every whole number exactly.
    if (std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

qsizetype WorkspaceJson::characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // toNextBoundary() returns -1 past the end, so empty text counts 0. A letter followed by a
    // combining accent counts 1.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString WorkspaceJson::newIdentifier()
{
    // Id128 writes 32 digits without braces or hyphens; in another format, the 24 characters kept
    // would include punctuation.
    return QUuid::createUuid().toString(QUuid::Id128).left(24).toLower();
}

void WorkspaceJson::copyMembers(QJsonObject& target, const QJsonObject& source,
                                std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        // Without this check an absent key would be inserted as an undefined value, which removes
        // the member from the target.
        if (source.contains(name))
            target.insert(name, source.value(name));
    }
}
