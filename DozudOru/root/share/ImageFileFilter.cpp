/*
 * Builds the filter string from the translated photo word and fixed picture patterns.
 */
#include "DozudOru/root/share/ImageFileFilter.h"

#include "l10n/generated/Item.h"

QString ImageFileFilter::text()
{
    return L10n::Item::Files::photo() + QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.heic)");
}
