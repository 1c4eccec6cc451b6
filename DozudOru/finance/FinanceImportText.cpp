#include "DozudOru/finance/FinanceImportText.h"

#include "DozudOru/finance/FinanceModel.h"
#include "api/client/APIError.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QDateTime>

QString FinanceImportText::message(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& failure) {
        if (failure.code == u"import_too_large")
            return L10n::Finance::Import::tooLarge();
        if (failure.code == u"import_format")
            return L10n::Finance::Import::badFile();
    } catch (...) {
    }
    return FinanceModel::failureText(error);
}

QString FinanceImportText::day(const std::optional<QString>& text)
{
    if (!text)
        return {};
    // Noon of that day in UTC, so that every time zone shows the same day.
    const QDateTime moment = QDateTime::fromString(*text + QStringLiteral("T12:00:00Z"), Qt::ISODate);
    if (!moment.isValid())
        return {};
    // Day, abbreviated month and year as the interface language arranges them.
    const L10n::Formatter formatter;
    return formatter.dayMonthYear(formatter.dateOf(moment), L10n::Formatter::Length::abbreviated);
}
