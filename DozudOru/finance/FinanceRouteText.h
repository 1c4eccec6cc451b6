#pragma once

#include "ZazorKit/finance/Money.h"
#include "api/schema/Schemas/FinanceRoute.h"

#include <QtCore/QString>

// What a money route's card says: the route's own figures, formatted, and
// the one sum it makes, fees plus the loss on the rate.
namespace FinanceRouteText {

// Fees plus rate loss; a text that is not a whole number counts as zero and
// a sum beyond the range is held at its end.
Money::Amount total(const Components::Schemas::FinanceRoute& route);
QString totalText(const Components::Schemas::FinanceRoute& route);
QString legLine(const Components::Schemas::FinanceRoute::LegsPayloadPayload& leg);
QString legDetails(const Components::Schemas::FinanceRoute::LegsPayloadPayload& leg, const QString& base);
QString footer(const Components::Schemas::FinanceRoute& route);

}  // namespace FinanceRouteText
