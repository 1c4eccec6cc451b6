/*
 * Finds the maker function in the module and takes ownership of the page it returns, if any.
 */
#include "DozudOru/mainwindow/GamesWebPage.h"

#include "platform/modules/FeatureModule.h"

std::unique_ptr<GamesWebPage> GamesWebPage::make(const Hooks& hooks, QWidget* parent)
{
    // The cast checks nothing: the module's function must match `Make` exactly.
    const auto make = reinterpret_cast<Make>(FeatureModule::resolve(moduleName, makeSymbol));
    return std::unique_ptr<GamesWebPage>(make ? make(hooks, parent) : nullptr);
}
