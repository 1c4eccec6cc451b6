#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QTimeZone>

#include <optional>

// The arithmetic of shared busy times: the free windows that the members of
// a circle and the user have in common within a daily frame, the window to
// propose first, spans cut to a shown range, and until when someone is busy.
namespace CircleBusyMath {

// The time from `start` (included) to `end` (excluded); nothing stops one
// being built inverted.
struct Span {
    QDateTime start;
    QDateTime end;
    // Seconds; negative for an inverted span.
    double duration() const { return start.msecsTo(end) / 1000.0; }
    bool operator==(const Span&) const = default;
};

size_t qHash(const Span& span, size_t seed = 0);

// Which part of the day a search covers.
enum class Part { any, evening, weekend };

// Minutes after local midnight.
inline constexpr int dayStartMinutes = 480;
inline constexpr int dayEndMinutes = 1320;
inline constexpr int eveningMinutes = 1020;

// The union, sorted; touching spans join, empty and inverted ones go.
QList<Span> merge(const QList<Span>& spans);
// The end of the busy stretch that holds `now` (at a stretch's end one is free).
std::optional<QDateTime> busyUntil(const QList<Span>& spans, const QDateTime& now);
// Each span cut to [from, to], in input order, the empty ones dropped.
QList<Span> clip(const QList<Span>& spans, const QDateTime& from, const QDateTime& to);
// One frame per day from the local day of `from`, at one fixed offset: days
// are 86400 seconds, so a daylight-saving change does not move later days.
QList<Span> dayRanges(const QDateTime& from, qint64 days, qint64 startMinutes, qint64 endMinutes,
                      qint64 offsetMinutes);
// The gaps in everybody's busy time within each range, range by range,
// each at least `minMinutes` long.
QList<Span> freeWindows(const QList<QList<Span>>& busy, const QList<Span>& ranges, qint64 minMinutes);
// The same moment or the next quarter hour.
QDateTime quarterUp(const QDateTime& moment);
// The common free windows of `days` days from `from` (not before its next
// quarter hour), within the part's daily frame, at the zone's offset at `from`.
QList<Span> windows(const QList<QList<Span>>& busy, const QDateTime& from, qint64 days, qint64 minMinutes, Part part,
                    const QTimeZone& timeZone);
// The window to propose: weekends first, then middays, then length (up to
// four hours); the earlier of equals.
std::optional<Span> best(const QList<Span>& windows, const QTimeZone& timeZone);

} // namespace CircleBusyMath
