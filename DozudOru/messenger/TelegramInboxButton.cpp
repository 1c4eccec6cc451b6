#include "DozudOru/messenger/TelegramInboxButton.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/TelegramBusiness.h"

TelegramInboxButton::TelegramInboxButton(bool inSidebar, QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("sidebar.messengerInbox"));
    setText(L10n::TelegramBusiness::title());
    setIcon(SymbolTable::icon("paperplane"_sym, Theme::text()));
    setAutoRaise(inSidebar);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}
