/*
 * Registers a builder that passes only the route's id, so the screen starts without a report and
 * loads it.
 */
#include "DozudOru/feedback/FeedbackRoute.h"

#include "DozudOru/feedback/FeedbackDetailView.h"
#include "DozudOru/root/routes/RouteScreens.h"

void FeedbackRoute::install()
{
    RouteScreens::setBuilder(Route::Kind::feedback, [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
        return new FeedbackDetailView(context.data, route.id());
    });
}
