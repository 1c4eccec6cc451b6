#pragma once

#include "ZazorKit/calendar/CircleBusyMath.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// The short text of a time window on chips and rows: the start's short
// weekday and day, then the start and end times joined by an en dash
// ("Mon 5, 14:00–15:30"), as the desktop's locale writes them, in the
// device's zone. A window that ends on another day shows the end's time
// alone: the chips stay short, and windows never last a day.
namespace SpanLabel {

QString of(const QDateTime& start, const QDateTime& end, const QLocale& locale = QLocale::system());
QString of(const CircleBusyMath::Span& span, const QLocale& locale = QLocale::system());

}  // namespace SpanLabel
