#pragma once

#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtGui/QColor>

#include <optional>

class Calendar;
struct Item;
struct ResolvedIsland;

// Small helpers of the islands screens.
namespace IslandsKit {

// The title of a place of an island: its house for "house", its left zone
// for "left", its right zone for any other place.
QString areaLabel(const QString& area, const ResolvedIsland& island);

// Where an item lies, for rows that list items of several islands: the
// island's shown name, " · " and the title of the item's place. Empty when
// the item's island is not among `spaces`.
QString whereLine(const Item& item, const QList<Space>& spaces);

// The hour (0 to 23) of `now` in the calendar.
int hour(const QDateTime& now, const Calendar& calendar);
// "Good morning" (5–11), "Good afternoon" (12–17), "Good evening" (18–22)
// or "Good night", followed by ", " and the name when there is a name.
QString greeting(const std::optional<QString>& name, int hour);
// The abbreviated weekday, the day and the month's full name in the
// interface language, with its first letter in upper case.
QString dateLine(const QDateTime& date, const Calendar& calendar);

// A stand-by space to draw an island where no stored one is at hand: owned
// by the user "sample", no name, no look. Absent when `id` or `kind` would
// break the JSON it is decoded from (quotes, backslashes, control
// characters).
std::optional<Space> sampleSpace(const QString& id, const QString& kind);

// The accent colour of an island, from the theme of its island look; the
// primary colour when there is no space.
QColor islandTint(const std::optional<Space>& space);

} // namespace IslandsKit
