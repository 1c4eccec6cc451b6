/*
 * Resolves the module's factory and takes ownership of its pages, or returns an empty pointer.
 */
#include "DozudOru/itemcard/PdfPages.h"

#include "platform/modules/FeatureModule.h"

std::unique_ptr<PdfPages> PdfPages::make(QWidget* parent)
{
    const auto make = reinterpret_cast<Make>(FeatureModule::resolve(moduleName, makeSymbol));
    return std::unique_ptr<PdfPages>(make ? make(parent) : nullptr);
}
