#pragma once

#include "api/schema/Schemas/FinanceExportFormat.h"

#include <QtCore/QDateTime>

// The name an export made at `instant` is offered under, by the instant's
// calendar day in UTC whatever the local zone: "zazor-finance-2026-12-16.csv",
// "zazor-finance-monefy-2026-12-16.csv" or "zazor-finance-2026-12-16.json".
QString financeExportFileName(Components::Schemas::FinanceExportFormat format, const QDateTime& instant);
