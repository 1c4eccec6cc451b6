/*
 * Resolves the maker function in the web engine's module and owns the page it returns; an
 * unresolved symbol gives none.
 */
#include "DozudOru/mainwindow/LegalWebPage.h"

#include "DozudOru/mainwindow/GamesWebPage.h"
#include "platform/modules/FeatureModule.h"

std::unique_ptr<LegalWebPage> LegalWebPage::make(const Hooks& hooks, QWidget* parent)
{
    const auto make = reinterpret_cast<Make>(FeatureModule::resolve(GamesWebPage::moduleName, makeSymbol));
    return std::unique_ptr<LegalWebPage>(make ? make(hooks, parent) : nullptr);
}
