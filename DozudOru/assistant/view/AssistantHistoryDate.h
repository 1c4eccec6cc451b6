#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// The date texts of the chat history's rows, in the interface language.
namespace AssistantHistoryDate {

// How long ago, in words: "Yesterday" for yesterday, else an amount of
// time ago in whole units ("3 minutes ago", "2 weeks ago").
QString relative(const QDateTime& date, const QDateTime& now);

// The compact date of a row: the time for today, "Yesterday", the
// abbreviated weekday while at most six whole days have passed (in the
// language of `locale`), else the day and abbreviated month as the
// desktop's locale `system` arranges them. Days are counted in the local
// time zone.
QString shortDate(const QDateTime& date, const QDateTime& now, const QLocale& locale,
                  const QLocale& system = QLocale::system());

} // namespace AssistantHistoryDate
