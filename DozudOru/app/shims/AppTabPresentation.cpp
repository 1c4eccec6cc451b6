/*
 * Maps each main tab to a localised title and a symbol name, and picks the centre entry of a tab
 * list. The functions keep no state and do not depend on each other.
 */
#include "DozudOru/app/shims/AppTabPresentation.h"

#include "design-system/SymbolTable.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Tabs.h"
#include "l10n/generated/Talk.h"

namespace AppTabPresentation {

QString title(AppTab tab)
{
    switch (tab) {
    case AppTab::today:
        return L10n::Tabs::today();
    case AppTab::calendar:
        return L10n::Tabs::calendar();
    case AppTab::ai:
        return L10n::Tabs::ai();
    case AppTab::spaces:
        return L10n::Tabs::spaces();
    case AppTab::talk:
        return L10n::Talk::title();
    case AppTab::finance:
        return L10n::Finance::title();
    }
    // Reached only by a value outside the enumerators above; the title is then a null string.
    return {};
}

QString systemImage(AppTab tab)
{
    switch (tab) {
    case AppTab::today:
        return "checkmark.circle"_sym;
    case AppTab::calendar:
        return "calendar"_sym;
    case AppTab::ai:
        return "sparkles"_sym;
    case AppTab::spaces:
        return "house"_sym;
    case AppTab::talk:
        return "bubble.left.and.bubble.right"_sym;
    case AppTab::finance:
        return "wallet.bifold"_sym;
    }
    return {};
}

std::optional<AppTab> middle(const QList<AppTab>& visible)
{
    // An even count has no single centre, and fewer than three leaves no neighbour on both sides.
    // Five tabs give index 2, with two on either side.
    if (visible.size() < 3 || visible.size() % 2 == 0)
        return std::nullopt;
    return visible.at(visible.size() / 2);
}

}  // namespace AppTabPresentation
