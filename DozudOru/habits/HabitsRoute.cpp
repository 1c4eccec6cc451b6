/*
 * Registers a builder so that opening the habits route creates a HabitsView over the context's
 * data.
 */
#include "DozudOru/habits/HabitsRoute.h"

#include "DozudOru/habits/HabitsView.h"
#include "DozudOru/root/routes/RouteScreens.h"

void HabitsRoute::install()
{
    RouteScreens::setBuilder(Route::Kind::habits, [](const Route&, const RouteScreens::Context& context) -> QWidget* {
        return new HabitsView(context.data);
    });
}
