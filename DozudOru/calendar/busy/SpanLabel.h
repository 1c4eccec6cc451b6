#pragma once

#include "ZazorKit/calendar/CircleBusyMath.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// The short text of a time window on chips and rows: the start's short
// weekday and day, then the start and end times ("Mon 5, 14:00–15:30"), in
// the interface language's locale and the device's zone.
namespace SpanLabel {

QString of(const QDateTime& start, const QDateTime& end);
QString of(const CircleBusyMath::Span& span);

}  // namespace SpanLabel
