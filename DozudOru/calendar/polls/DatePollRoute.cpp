#include "DozudOru/calendar/polls/DatePollRoute.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/polls/DatePollView.h"
#include "DozudOru/root/routes/RouteScreens.h"

namespace DatePollRoute {

void install()
{
    RouteScreens::setBuilder(Route::Kind::poll, [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
        if (!context.session) {
            auto* empty = new QWidget;
            empty->setObjectName(QStringLiteral("screen.") + RouteScreens::screenName(Route::Kind::poll));
            return empty;
        }
        auto* view = new DatePollView(new DatePollModel(*context.session, &context.data, route.id()), {});
        view->model()->setParent(view);
        return view;
    });
}

}  // namespace DatePollRoute
