#include "DozudOru/talk/TalkListView.h"

#include "design-system/SymbolTable.h"
#include "l10n/generated/Talk.h"

TalkListView::TalkListView(QWidget* parent)
    : EmptyScreen(QStringLiteral("talk"), L10n::Talk::title(), "bubble.left.and.bubble.right"_sym, parent)
{
}
