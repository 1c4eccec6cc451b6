/*
 * Looks the texts up at each call, so nothing is cached here.
 */
#include "DozudOruWidgets/bundle/WidgetDescription.h"

#include "l10n/engine/L10n.h"

QString WidgetDescription::name() const
{
    return L10n::string(nameKey);
}

QString WidgetDescription::description() const
{
    return L10n::string(descriptionKey);
}
