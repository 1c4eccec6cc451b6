/*
 * Registers a widget builder with RouteScreens for the goals route and for the single goal route,
 * the second passing on the id its route carries.
 */
#include "DozudOru/goals/GoalsRoute.h"

#include "DozudOru/goals/GoalView.h"
#include "DozudOru/goals/GoalsView.h"
#include "DozudOru/root/routes/RouteScreens.h"

void GoalsRoute::install()
{
    RouteScreens::setBuilder(Route::Kind::goals, [](const Route&, const RouteScreens::Context& context) -> QWidget* {
        return new GoalsView(context.data);
    });
    RouteScreens::setBuilder(Route::Kind::goal, [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
        return new GoalView(context.data, route.id());
    });
}
