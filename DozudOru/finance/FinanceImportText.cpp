#include "DozudOru/finance/FinanceImportText.h"

#include "DozudOru/finance/FinanceModel.h"
#include "api/client/APIError.h"
#include "l10n/generated/Finance.h"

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
