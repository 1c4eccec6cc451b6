#pragma once

#include "api/schema/Schemas/FinanceRates.h"

// The rates answer as the money conversion takes it: asset code to rate
// text (each entry's source is dropped). An empty answer gives an empty table.
QMap<QString, QString> financeRatesTable(const Components::Schemas::FinanceRates& rates);
