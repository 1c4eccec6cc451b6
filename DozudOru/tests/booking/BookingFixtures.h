/*
 * Builds the JSON that the booking pages' tests parse with fromJson or hand out as a response
 * body. Times are counted in whole hours from one fixed UTC moment, so results do not depend on
 * the day the tests run. A test changes a default field by passing it in extra, which is applied
 * last.
 */
#pragma once

#include "api/client/ZazorClient.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

// Bookings and pages as the service writes them, for the booking pages'
// tests.
namespace booking_fixtures {

inline const QDateTime nine(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

// Negative hours reach back before nine: at(-1) is 08:00 the same day and at(-16) is 17:00 on 9
// March.
inline QDateTime at(int hours)
{
    return nine.addSecs(qint64(hours) * 3600);
}

inline QJsonObject booking(const QString& id, int startHour, QJsonObject extra = {})
{
    QJsonObject json{{"id", id},
                     {"itemId", "item-1"},
                     {"title", "Consultation " + id},
                     {"start", ZazorClient::encodeDate(at(startHour))},
                     {"end", ZazorClient::encodeDate(at(startHour + 1))},
                     {"status", "confirmed"},
                     {"host", QJsonObject{{"userId", "host"}, {"name", "Aida"}}},
                     {"person", QJsonObject{{"userId", "me"}}},
                     {"createdAt", ZazorClient::encodeDate(nine)}};
    // Runs after the defaults, so a key in extra replaces the whole value; a nested object such as
    // host is not merged.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

inline QByteArray list(const QJsonArray& items, const QString& next = {})
{
    QJsonObject page{{"items", items}};
    // The last page carries no nextCursor key at all, rather than an empty one.
    if (!next.isEmpty())
        page["nextCursor"] = next;
    return QJsonDocument(page).toJson();
}

inline QJsonObject meeting(int startHour, int free = 1, const QString& mine = {})
{
    QJsonObject json{{"start", ZazorClient::encodeDate(at(startHour))},
                     {"end", ZazorClient::encodeDate(at(startHour + 1))},
                     {"free", free},
                     {"capacity", 1}};
    if (!mine.isEmpty())
        json["mine"] = mine;
    return json;
}

inline QJsonObject publicPage(const QJsonArray& meetings, const QJsonArray& mine = {}, QJsonObject extra = {})
{
    QJsonObject json{{"title", "Consultation"}, {"meetings", meetings}, {"blocked", false}, {"viewerIsHost", false},
                     {"mine", mine}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

inline QByteArray body(const QJsonObject& json)
{
    return QJsonDocument(json).toJson();
}

}  // namespace booking_fixtures
