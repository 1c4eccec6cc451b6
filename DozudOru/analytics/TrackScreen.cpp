/*
 * Puts an event filter on a widget and reports its route template when the program shows it, to
 * the process-wide reporter if one is set, else to the analytics tracker. The filter is a direct
 * child of the widget, which frees it along with the widget and lets templateOf() find it.
 */
#include "DozudOru/analytics/TrackScreen.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace track_screen {

TrackScreen::Reporter& reporter()
{
    static TrackScreen::Reporter value;
    return value;
}

}  // namespace track_screen

void TrackScreen::setReporter(Reporter reporter)
{
    track_screen::reporter() = std::move(reporter);
}

TrackScreen::TrackScreen(QWidget* view, QString routeTemplate) : QObject(view), template_(std::move(routeTemplate))
{
    view->installEventFilter(this);
}

TrackScreen* TrackScreen::attach(QWidget* view, const QString& routeTemplate)
{
    return new TrackScreen(view, routeTemplate);
}

QString TrackScreen::templateOf(const QWidget* view)
{
    const auto* tracking = view->findChild<TrackScreen*>(QString(), Qt::FindDirectChildrenOnly);
    return tracking ? tracking->template_ : QString();
}

bool TrackScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and are not counted as a new view.
    if (event->type() != QEvent::Show || watched != parent() || event->spontaneous())
        return QObject::eventFilter(watched, event);
    if (!AppAnalytics::mayCollect())
        return QObject::eventFilter(watched, event);
    if (const Reporter& report = track_screen::reporter())
        report(template_);
    else
        AppAnalytics::tracker().screen(template_);
    return QObject::eventFilter(watched, event);
}
