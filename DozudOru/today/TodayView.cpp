#include "DozudOru/today/TodayView.h"

#include "design-system/SymbolTable.h"
#include "l10n/generated/Tabs.h"

TodayView::TodayView(AppRouter&, QWidget* parent)
    : EmptyScreen(QStringLiteral("today"), L10n::Tabs::today(), "checkmark.circle"_sym, parent)
{
}
