#include "DozudOru/app/TodayRowsWatch.h"

#include "platform/diagnostics/FirstFrameReport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace today_rows_watch {

// Whether `painted` lies in a section of Today's list: below a child of
// its column other than the world card. The column paints only while the
// list, not its progress, is the screen's page.
bool inListSection(const QWidget* painted)
{
    const QWidget* section = nullptr;
    for (const QWidget* at = painted; at; at = at->parentWidget()) {
        if (at->objectName() == QLatin1String("world.card"))
            return false;
        if (at->objectName() == QLatin1String("today.column"))
            return section != nullptr && section->isVisible();
        section = at;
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
        || !today_rows_watch::inListSection(static_cast<QWidget*>(watched)))
        return false;
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, QCoreApplication::instance(), &FirstFrameReport::sendTodayRows);
    return false;
}
