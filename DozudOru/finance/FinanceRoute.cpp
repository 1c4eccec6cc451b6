/*
 * Registers a builder that makes a new FinanceView over the context's data on each call.
 */
#include "DozudOru/finance/FinanceRoute.h"

#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/root/routes/RouteScreens.h"

void FinanceRoute::install()
{
    RouteScreens::setBuilder(Route::Kind::finance, [](const Route&, const RouteScreens::Context& context) -> QWidget* {
        return new FinanceView(context.data);
    });
}
