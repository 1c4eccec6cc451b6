/*
 * Registers the builder that turns a poll route into a DatePollView with its own model. The model
 * works through the window's session if there is one, otherwise through AppData, and belongs to
 * the view.
 */
#include "DozudOru/calendar/polls/DatePollRoute.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calendar/polls/DatePollView.h"
#include "DozudOru/root/routes/RouteScreens.h"

#include <QtCore/QPointer>

namespace DatePollRoute {

void install()
{
    RouteScreens::setBuilder(Route::Kind::poll, [](const Route& route, const RouteScreens::Context& context) -> QWidget* {
        auto* model = context.session ? new DatePollModel(*context.session, &context.data, route.id())
                                      : new DatePollModel(context.data, route.id());
        // The event of a fixed poll opens where the router puts items.
        auto* view = new DatePollView(model, [data = QPointer<AppData>(&context.data)](const QString& itemId) {
            // The view keeps this callback, so AppData is held weakly and checked on each call.
            if (data)
                data->router().open(Route::item(itemId));
        });
        model->setParent(view);
        return view;
    });
}

}  // namespace DatePollRoute
