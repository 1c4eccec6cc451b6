#pragma once

#include "api/records/Space.h"

#include <QtCore/QList>

namespace SpaceOrder {

// Favourite spaces first; each part keeps its input order.
QList<Space> favoritesFirst(const QList<Space>& spaces);

} // namespace SpaceOrder
