#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// An in-app navigation target that the main window pushes onto a tab's
// navigation path. Identifiers are the service's object identifiers.
class Route {
public:
    enum class Kind { space, item, smart, feedback, event, bookings, poll, habits, goals, goal, talk, talkThread, finance };

    static Route space(QString id) { return {Kind::space, std::move(id)}; }
    static Route item(QString id) { return {Kind::item, std::move(id)}; }
    static Route smart(QString id) { return {Kind::smart, std::move(id)}; }
    static Route feedback(QString id) { return {Kind::feedback, std::move(id)}; }
    // One event, or one occurrence of it when `on` is given.
    static Route event(QString id, std::optional<QDateTime> on = std::nullopt) { return {Kind::event, std::move(id), std::move(on)}; }
    static Route bookings() { return {Kind::bookings}; }
    static Route poll(QString id) { return {Kind::poll, std::move(id)}; }
    static Route habits() { return {Kind::habits}; }
    static Route goals() { return {Kind::goals}; }
    static Route goal(QString id) { return {Kind::goal, std::move(id)}; }
    static Route talk() { return {Kind::talk}; }
    static Route talkThread(QString id) { return {Kind::talkThread, std::move(id)}; }
    static Route finance() { return {Kind::finance}; }

    Kind kind() const { return kind_; }
    // The identifier; empty for the cases without one.
    const QString& id() const { return id_; }
    // The occurrence date of an event route.
    const std::optional<QDateTime>& on() const { return on_; }
    static bool hasIdentifier(Kind kind);

    bool operator==(const Route&) const = default;

    // The route that a link or notification path names ("/items/a1",
    // "talk/t1", "profile/feedback/f1"), or none. Identifiers from the path
    // must pass LinkPatterns::isRouteIdentifier.
    static std::optional<Route> fromUrlPath(const QString& path);

    // Stored form: {"<case>": {"_0": id, "on": date}}, "on" left out when
    // none, {} for a case without identifier. Dates are ReferenceDate seconds.
    QJsonValue toJson() const;
    // Throws JsonDecodingError for an unknown case, a missing "_0" or an
    // object without exactly one member.
    static Route fromJson(const QJsonValue& value);

private:
    Route(Kind kind, QString id = {}, std::optional<QDateTime> on = std::nullopt)
        : kind_(kind), id_(std::move(id)), on_(std::move(on))
    {
    }

    Kind kind_;
    QString id_;
    std::optional<QDateTime> on_;
};

constexpr std::array<std::pair<Route::Kind, const char*>, 13> wireWords(Route::Kind)
{
    using K = Route::Kind;
    return {{{K::space, "space"},
             {K::item, "item"},
             {K::smart, "smart"},
             {K::feedback, "feedback"},
             {K::event, "event"},
             {K::bookings, "bookings"},
             {K::poll, "poll"},
             {K::habits, "habits"},
             {K::goals, "goals"},
             {K::goal, "goal"},
             {K::talk, "talk"},
             {K::talkThread, "talkThread"},
             {K::finance, "finance"}}};
}

size_t qHash(const Route& route, size_t seed = 0) noexcept;
