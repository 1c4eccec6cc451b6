#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Timed cards of one day column placed side by side. Cards are taken by
// start, then by key; each goes into the first lane whose last card has
// ended by its start (touching cards share a lane). A cluster of cards that
// overlap one another, directly or through others, closes when a card starts
// at or after the cluster's latest end; its lane count is the width of all
// its cards. A card then widens over the lanes to its right that no card of
// its cluster occupies while it lasts, so that it is only as narrow as its
// neighbours make it.

// One card: a key unique within the call and its span.
struct CalendarLayoutEntry {
    QString key;
    QDateTime start;
    QDateTime end;
};

// A card's lane, from 0, the lane count of its cluster (at least 1) and the
// lanes it covers from its own (at least 1).
struct CalendarColumn {
    qint64 column = 0;
    qint64 count = 1;
    qint64 span = 1;
    bool operator==(const CalendarColumn&) const = default;
};

// One cluster: its keys in placement order, the first card's start, the
// latest end and the number of lanes.
struct CalendarGroup {
    QStringList keys;
    QDateTime start;
    QDateTime end;
    qint64 lanes = 0;
    bool operator==(const CalendarGroup&) const = default;
};

// By key; a key given twice keeps the answer of its later card.
QHash<QString, CalendarColumn> calendarColumns(const QList<CalendarLayoutEntry>& entries);
// In order of start, each at or after the end of the one before.
QList<CalendarGroup> calendarGroups(const QList<CalendarLayoutEntry>& entries);
