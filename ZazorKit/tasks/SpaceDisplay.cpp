/*
 * Chooses the icon and name shown for a space and leaves the stored record alone: an invalid icon
 * becomes none, and a default personal name is swapped for the current language's word.
 */
#include "ZazorKit/tasks/SpaceDisplay.h"

#include "ZazorKit/tasks/SpaceIcon.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QSet>

namespace space_display {

// "spaces.personal" in every built-in language, collected once.
const QSet<QString>& personalNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> result;
        const L10n::Bundled& tables = L10n::bundled();
        for (const L10n::Table& table : tables) {
            const auto found = table.constFind(QStringLiteral("spaces.personal"));
            if (found != table.constEnd())
                result.insert(*found);
        }
        return result;
    }();
    return names;
}

} // namespace space_display

std::optional<QString> SpaceDisplay::displayIcon(const Space& space)
{
    if (space.icon && SpaceIcon::isValid(*space.icon))
        return space.icon;
    return std::nullopt;
}

QString SpaceDisplay::displayName(const Space& space)
{
    // The kind is tested first, so a circle that happens to bear a default personal name keeps it,
    // while any other owner kind gets the translation.
    if (space.owner.kind != QLatin1String("circle")
        && space_display::personalNames().contains(space.name))
        return L10n::Spaces::personal();
    return space.name;
}
