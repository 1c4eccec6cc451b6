#pragma once

#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Small text pieces the on-device prompts and phrase rules share.
namespace LocalText {

// `text` contains one of `words` (as written, case-sensitive).
bool containsAny(const QString& text, const QStringList& words);
// The calendar day `days` after `now`, as yyyy-MM-dd.
QString dayText(const QDateTime& now, const Calendar& calendar, qint64 days);

}  // namespace LocalText
