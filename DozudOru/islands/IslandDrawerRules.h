#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <optional>

// What the task drawer of the island world shows for the island in view.
namespace IslandDrawerRules {

// `current` limited to the last island (0 without islands); the host's
// value itself is left as it is.
int clamped(int current, qsizetype count);
// The island at the limited index; none without islands or for a negative index.
std::optional<Space> currentSpace(const QList<Space>& spaces, int current);
// The items of the island, in the given order.
QList<Item> tasksOf(const QList<Item>& items, const QString& spaceId);
// Earliest due first, undated last; equal dates keep their order.
QList<Item> sorted(const QList<Item>& tasks);
// Cleaning: the overdue ones, oldest due first; a place: the sorted tasks of
// that place; else every task, sorted.
QList<Item> shown(const QList<Item>& tasks, const std::optional<QString>& area, bool cleaning, const QDateTime& now);
// How many of the tasks lie at the place (unknown places count as "house").
int countAt(const QList<Item>& tasks, const QString& area);
// A chip's title: the name, " · " and the count.
QString chipTitle(const QString& name, int count);

}  // namespace IslandDrawerRules
