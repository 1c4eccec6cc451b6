/*
 * Reads routes from link paths and converts them to and from their stored JSON. hasIdentifier()
 * decides for both directions of the JSON whether "_0" is used, so the two stay in step. The path
 * words are separate from the stored case names: a "lists" path gives the case stored as "smart".
 */
#include "ZazorKit/routes/Route.h"

#include "ZazorKit/routes/LinkPatterns.h"
#include "ZazorKit/routes/ReferenceDate.h"
#include "api/client/Json.h"

#include <QtCore/QHashFunctions>

bool Route::hasIdentifier(Kind kind)
{
    switch (kind) {
    case Kind::bookings:
    case Kind::habits:
    case Kind::goals:
    case Kind::talk:
    case Kind::finance:
        return false;
    // A new kind counts as having an identifier unless it is listed above; without the listing,
    // fromJson() would demand "_0" for it.
    default:
        return true;
    }
}

std::optional<Route> Route::fromUrlPath(const QString& path)
{
    const QStringList pieces = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.size() == 3 && pieces[0] == QLatin1String("profile") && pieces[1] == QLatin1String("feedback")
        && LinkPatterns::isRouteIdentifier(pieces[2]))
        return feedback(pieces[2]);
    // The count of pieces tells the two uses of a word apart: "goals" is goals(), while "goals/g1"
    // is goal("g1"); "talk" works likewise.
    if (pieces.size() == 1) {
        const QString& word = pieces[0];
        if (word == QLatin1String("bookings"))
            return bookings();
        if (word == QLatin1String("habits"))
            return habits();
        if (word == QLatin1String("goals"))
            return goals();
        if (word == QLatin1String("talk"))
            return talk();
        if (word == QLatin1String("finance"))
            return finance();
        return std::nullopt;
    }
    if (pieces.size() != 2 || !LinkPatterns::isRouteIdentifier(pieces[1]))
        return std::nullopt;
    const QString& area = pieces[0];
    const QString& id = pieces[1];
    if (area == QLatin1String("items"))
        return item(id);
    if (area == QLatin1String("events"))
        return event(id);
    if (area == QLatin1String("spaces"))
        return space(id);
    if (area == QLatin1String("lists"))
        return smart(id);
    if (area == QLatin1String("polls"))
        return poll(id);
    if (area == QLatin1String("goals"))
        return goal(id);
    if (area == QLatin1String("talk"))
        return talkThread(id);
    return std::nullopt;
}

QJsonValue Route::toJson() const
{
    QJsonObject payload;
    if (hasIdentifier(kind_))
        payload.insert(QStringLiteral("_0"), id_);
    if (on_)
        payload.insert(QStringLiteral("on"), ReferenceDate::seconds(*on_));
    return QJsonObject{{toRaw(kind_), payload}};
}

Route Route::fromJson(const QJsonValue& value)
{
    const JsonReader outer(value, QStringLiteral("Route"));
    // Must precede begin() below, which needs a member to point at.
    if (outer.json().size() != 1)
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                QStringLiteral("Invalid number of keys found, expected one."));
    const QString name = outer.json().begin().key();
    const std::optional<Kind> kind = fromRaw<Kind>(name);
    if (!kind)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                                QStringLiteral("unknown route case \"%1\"").arg(name));
    // Errors thrown inside gain the case name in front of their path, so a date out of range is
    // reported under "event", then "on".
    try {
        const JsonReader payload(outer.json().begin().value(), name);
        if (!hasIdentifier(*kind))
            return Route(*kind);
        std::optional<QDateTime> on;
        // Just an event reads "on". A missing one leaves the event without an occurrence, while a
        // number outside the date range is an error and is not treated as missing.
        if (*kind == Kind::event) {
            if (const std::optional<double> seconds = payload.optNumber("on")) {
                on = ReferenceDate::date(*seconds);
                if (!on) {
                    JsonDecodingError error = JsonDecodingError::dataCorrupted(QStringLiteral("date out of range"));
                    error.prependPath(QStringLiteral("on"));
                    throw error;
                }
            }
        }
        return Route(*kind, payload.string("_0"), on);
    } catch (JsonDecodingError& error) {
        error.prependPath(name);
        throw;
    }
}

size_t qHash(const Route& route, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, int(route.kind()));
    seed = combine(seed, route.id());
    // Equal routes must hash equally; QDateTime compares moments, so the hash takes milliseconds
    // since the epoch and leaves the time zone out.
    return route.on() ? combine(seed, route.on()->toMSecsSinceEpoch()) : seed;
}
