#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

// The list a question about tasks asks for, and its items in a fixed order.
namespace TaskPick {

enum class Kind { stuck, done, today, tomorrow, week, open };

Kind kind(const QString& question);
QList<Item> items(Kind kind, const QList<Item>& from, const QDateTime& now, const Calendar& calendar,
                  qsizetype limit);

}  // namespace TaskPick
