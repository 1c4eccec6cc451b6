#include "DozudOru/assistant/AssistantView.h"

#include "design-system/SymbolTable.h"
#include "l10n/generated/Tabs.h"

AssistantView::AssistantView(QWidget* parent)
    : EmptyScreen(QStringLiteral("assistant"), L10n::Tabs::ai(), "sparkles"_sym, parent)
{
}
