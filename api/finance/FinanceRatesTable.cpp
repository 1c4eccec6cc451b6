/*
 * Copies the rate text of each entry under its own key, so the table keeps the answer's asset
 * codes.
 */
#include "api/finance/FinanceRatesTable.h"

QMap<QString, QString> financeRatesTable(const Components::Schemas::FinanceRates& rates)
{
    QMap<QString, QString> table;
    const auto& entries = rates.rates.additionalProperties;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        table.insert(it.key(), it.value().rate);
    return table;
}
