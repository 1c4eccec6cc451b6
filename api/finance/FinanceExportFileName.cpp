/*
 * Builds an export's file name from its format and day.
 */
#include "api/finance/FinanceExportFileName.h"

using Components::Schemas::FinanceExportFormat;

QString financeExportFileName(FinanceExportFormat format, const QDateTime& instant)
{
    // The conversion comes before the date is taken: 01:30 on 17 December at UTC+3 still gives
    // 2026-12-16.
    const QString day = instant.toUTC().date().toString(Qt::ISODate);
    switch (format) {
    case FinanceExportFormat::monefy: return QStringLiteral("zazor-finance-monefy-%1.csv").arg(day);
    case FinanceExportFormat::json: return QStringLiteral("zazor-finance-%1.json").arg(day);
    case FinanceExportFormat::csv: break;
    }
    return QStringLiteral("zazor-finance-%1.csv").arg(day);
}
