#pragma once

#include <QtCore/QDateTime>

#include <optional>

// The span of a timed card on the week and day grids, which a drag reshapes:
// an optional start (absent for something only due at a time) and an end.
// A changed span is a new value; nothing checks that the end follows the start.
class CalendarInterval {
public:
    // What a drag moves.
    enum class Edge { start, end, move };

    // The shortest span an edge drag leaves: 15 minutes.
    static constexpr qint64 minimumSeconds = 900;

    CalendarInterval(std::optional<QDateTime> start, QDateTime end) : start_(std::move(start)), end_(std::move(end)) {}

    const std::optional<QDateTime>& start() const { return start_; }
    const QDateTime& end() const { return end_; }

    // Moved by `deltaSeconds` (later when positive) on the absolute time
    // line. An edge drag keeps at least 15 minutes between a start and the
    // end, also with no delta; a span without a start has no start edge and
    // its end moves freely. A move keeps the length as it is.
    CalendarInterval adjusted(Edge edge, double deltaSeconds) const;

    bool operator==(const CalendarInterval&) const = default;

private:
    std::optional<QDateTime> start_;
    QDateTime end_;
};
