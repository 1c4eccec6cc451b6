#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

// A short Russian summary of the person's tasks for the assistant: open,
// done in the last week, overdue and hanging without a due date.
namespace TaskStats {

QString summary(const QList<Item>& items, const QDateTime& now, const Calendar& calendar);

}  // namespace TaskStats
