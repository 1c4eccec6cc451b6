/*
 * Decides what stands for a look: imageSlot names the uploaded image to use, and resolve names the
 * drawn scene for when there is none.
 */
#include "ZazorKit/figures/LookPreset.h"

#include <QtCore/QHash>

namespace LookPresets {

LookPreset resolve(const std::optional<Look>& look, const std::optional<QString>& spaceKind)
{
    if (look && look->preset) {
        // A word that names no preset is ignored, and the space kind decides.
        if (const std::optional<LookPreset> own = fromRaw<LookPreset>(*look->preset))
            return *own;
    }
    static const QHash<QString, LookPreset> byKind{
        {"personal", LookPreset::dawn}, {"home", LookPreset::hearth}, {"dacha", LookPreset::garden},
        {"trip", LookPreset::sea},      {"project", LookPreset::city}, {"other", LookPreset::meadow},
        {"public", LookPreset::meadow},
    };
    if (spaceKind)
        return byKind.value(*spaceKind, LookPreset::sunset);
    return LookPreset::sunset;
}

std::optional<LookSlot> imageSlot(LookSlot slot, const std::optional<Look>& look)
{
    if (!look)
        return std::nullopt;
    if (slot == LookSlot::thumb && look->thumb)
        return LookSlot::thumb;
    // Also reached by a thumb slot without its own image; a banner slot never takes the thumb.
    if (look->banner)
        return LookSlot::banner;
    return std::nullopt;
}

}  // namespace LookPresets
