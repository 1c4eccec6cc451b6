#include "DozudOru/spaces/SpacesView.h"

#include "design-system/SymbolTable.h"
#include "l10n/generated/Tabs.h"

SpacesView::SpacesView(QWidget* parent)
    : EmptyScreen(QStringLiteral("spaces"), L10n::Tabs::spaces(), "house"_sym, parent)
{
}
