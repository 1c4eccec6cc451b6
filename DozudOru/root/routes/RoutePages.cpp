/*
 * Chooses the page for a record not yet found and swaps the content of a route's stack.
 */
#include "DozudOru/root/routes/RoutePages.h"

#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/routes/RouteMessage.h"
#include "l10n/generated/Route.h"

#include <QtWidgets/QStackedWidget>

namespace RoutePages {

QWidget* notFound(bool searched)
{
    if (searched)
        return new RouteMessage(L10n::Route::missing());
    return ProgressSpinner::centred();
}

void showOnly(QStackedWidget& pages, QWidget* page)
{
    while (pages.count() > 0) {
        QWidget* old = pages.widget(0);
        // Removal neither deletes the page nor clears its parent, so it is deleted separately; the
        // next page then moves to index 0.
        pages.removeWidget(old);
        old->deleteLater();
    }
    pages.addWidget(page);
}

}  // namespace RoutePages
