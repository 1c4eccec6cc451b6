#include "DozudOru/app/TodayRowsWatch.h"

#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayRowsCard.h"
#include "DozudOru/today/TodayTimelineSection.h"
#include "platform/diagnostics/FirstFrameReport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace today_rows_watch {

// Whether `at` holds the day itself: a card or section of task rows, or
// the card that stands in their place when the day has none. The column's
// other sections (the guide, the invitation card, the island chips, the
// ask bar, the headings) come before the rows do and tell nothing of them.
bool holdsDay(const QWidget* at)
{
    return qobject_cast<const TodayRowsCard*>(at) || qobject_cast<const TodayItemsSection*>(at)
        || qobject_cast<const TodayTimelineSection*>(at) || at->objectName() == QLatin1String("today.day-empty");
}

// Whether `painted` shows the day in Today's list: it lies in a section
// that holds the day, in the column, outside the world card. The column
// paints only while the list, not its progress, is the screen's page.
bool showsDay(const QWidget* painted)
{
    bool inDay = false;
    for (const QWidget* at = painted; at; at = at->parentWidget()) {
        if (at->objectName() == QLatin1String("world.card"))
            return false;
        if (at->objectName() == QLatin1String("today.column"))
            return inDay;
        inDay = inDay || (holdsDay(at) && at->isVisible());
    }
    return false;
}

} // namespace today_rows_watch

TodayRowsWatch::TodayRowsWatch(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool TodayRowsWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType()
        || !today_rows_watch::showsDay(static_cast<QWidget*>(watched)))
        return false;
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, QCoreApplication::instance(), &FirstFrameReport::sendTodayRows);
    return false;
}
