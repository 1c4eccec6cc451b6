#include "DozudOru/calendar/CalendarView.h"

#include "design-system/SymbolTable.h"
#include "l10n/generated/Tabs.h"

CalendarView::CalendarView(QWidget* parent)
    : EmptyScreen(QStringLiteral("calendar"), L10n::Tabs::calendar(), "calendar"_sym, parent)
{
}
