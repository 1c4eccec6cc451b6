#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

class Calendar;

// The small decor of the last days of October: a carved pumpkin, two
// floating ghosts, a skeleton and the pumpkin's glowing face.
namespace HalloweenDecor {

// One horizontal run of a shape, relative to its top-left corner.
struct Run {
    qint64 x = 0, y = 0, w = 0, h = 1;
    QString color;
    bool operator==(const Run&) const = default;
};

// 30 October to 1 November, read in the calendar's time zone.
bool shown(const QDateTime& date, bool enabled, const Calendar& calendar);

const QList<Run>& pumpkin();
const QList<Run>& ghost();
const QList<Run>& skeleton();
const QList<Run>& face();

struct Position {
    qint64 x = 0, y = 0;
    bool operator==(const Position&) const = default;
};
// Where the two ghosts float at scene time t, relative to the island's left
// edge and ground row.
QList<Position> ghosts(double t);

// The runs of a grid of letters, one colour per letter; other characters are
// transparent.
QList<Run> runsOf(const QStringList& rows, const QHash<QChar, QString>& colors);

}  // namespace HalloweenDecor
