/*
 * Holds the proposed time and title of a quick-add request, storing each change before its signal
 * so that connected code reads the new value.
 */
#include "DozudOru/calendar/quickadd/CalendarQuickAddRequest.h"

CalendarQuickAddRequest::CalendarQuickAddRequest(QDateTime day, std::optional<QDateTime> start, QObject* parent)
    : QObject(parent), day_(std::move(day))
{
    // Without a start interval_ stays empty; a start at 09:00 gives 09:00 to 10:00.
    if (start)
        interval_ = CalendarInterval(*start, start->addSecs(defaultSeconds));
}

void CalendarQuickAddRequest::setInterval(const std::optional<CalendarInterval>& interval)
{
    if (interval_ == interval)
        return;
    interval_ = interval;
    Q_EMIT intervalChanged();
}

void CalendarQuickAddRequest::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    Q_EMIT titleChanged();
}
