#pragma once

#include <QtCore/QString>

// Which items the calendar shows: everything, only the user's own, one
// space's or one circle's. Kept in the local store under "calendar.filter"
// as a JSON object named after the case: {"all":{}}, {"mine":{}},
// {"space":{"_0":"s1"}}, {"circle":{"_0":"c1"}}.
class CalendarFilter {
public:
    enum class Kind { all, mine, space, circle };

    CalendarFilter() = default;
    static CalendarFilter all() { return CalendarFilter(Kind::all, {}); }
    static CalendarFilter mine() { return CalendarFilter(Kind::mine, {}); }
    static CalendarFilter space(QString id) { return CalendarFilter(Kind::space, std::move(id)); }
    static CalendarFilter circle(QString id) { return CalendarFilter(Kind::circle, std::move(id)); }

    Kind kind() const { return kind_; }
    // The space's or circle's identifier; empty for all and mine.
    const QString& id() const { return id_; }

    // The stored text, compact.
    QString stored() const;
    // Reads the stored text; throws JsonDecodingError ("Invalid number of
    // keys found, expected one." unless exactly one case member is there).
    static CalendarFilter fromStored(const QString& text);

    // "all", "mine", "space:<id>" or "circle:<id>": the filter's part of a
    // calendar cache key.
    QString cacheWord() const;
    // all, mine, space("<id>") or circle("<id>"): how refresh keys name it.
    QString describe() const;

    bool operator==(const CalendarFilter&) const = default;

private:
    CalendarFilter(Kind kind, QString id) : kind_(kind), id_(std::move(id)) {}

    Kind kind_ = Kind::all;
    QString id_;
};

size_t qHash(const CalendarFilter& filter, size_t seed = 0);
