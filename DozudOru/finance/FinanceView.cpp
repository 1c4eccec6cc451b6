#include "DozudOru/finance/FinanceView.h"

#include "design-system/SymbolTable.h"
#include "l10n/generated/Finance.h"

FinanceView::FinanceView(QWidget* parent)
    : EmptyScreen(QStringLiteral("finance"), L10n::Finance::title(), "wallet.bifold"_sym, parent)
{
}
