/*
 * Supplies the colours and parts avatars are built from, and builds avatars out of them. Each list
 * is a function-local static, made on first use and handed out by reference for the rest of the
 * run. The presets are written out by hand as consistent avatars, while random() draws the fields
 * without regard to one another and leaves it to normalized() to drop what does not fit the style.
 * The first colour of the skin, fur and hair lists doubles as the fallback there, so their order
 * matters.
 */
#include "ZazorKit/figures/Avatar.h"

#include "ZazorKit/figures/HexColor.h"

#include <QtCore/QRandomGenerator>

namespace avatar {

// The values are given by position and have to follow the field order of AvatarTraits. The leading
// 1 is the version normalized() sets too.
AvatarTraits preset(AvatarStyle style, AvatarAge age, std::optional<AvatarHair> hair,
                    std::optional<AvatarAnimal> animal, AvatarAccessory accessory, const char* skin,
                    std::optional<QString> hairColor, const char* top, std::optional<AvatarOutfit> outfit)
{
    return {1,    style, age, hair, animal, accessory, QString::fromLatin1(skin), hairColor, QString::fromLatin1(top),
            outfit};
}

// bounded() leaves out its upper limit, so the index runs from 0 to size - 1 and the list must not
// be empty. The result refers into the list, which has to outlive it; the lists used here are
// static.
template <class T> const T& pick(const QList<T>& list)
{
    return list.at(QRandomGenerator::global()->bounded(qsizetype(list.size())));
}

}  // namespace avatar

namespace Avatar {

const QStringList& skinColors()
{
    static const QStringList colors{"#F6D3B5", "#EBBE98", "#D59E76", "#A8714E", "#7A4E34"};
    return colors;
}

const QStringList& furColors()
{
    static const QStringList colors{"#D9774A", "#9A6B4E", "#E9E2DA", "#8A7B6E", "#C9A27A"};
    return colors;
}

// AvatarFigure::hairColor() repeats the first colour as its own fallback, so the two have to
// change together.
const QStringList& hairColors()
{
    static const QStringList colors{"#2B211B", "#5A3A2A", "#9A5B2E", "#D8A45A", "#C9C2BA", "#B04E2A"};
    return colors;
}

const QStringList& topColors()
{
    static const QStringList colors{"#B04E2A", "#1F5B4B", "#F2B84B", "#627DDE",
                                    "#B55FAF", "#5A9830", "#CF5A55", "#4A3F38"};
    return colors;
}

const QList<AvatarHair>& hairParts()
{
    static const QList<AvatarHair> parts = allCases<AvatarHair>();
    return parts;
}

const QList<AvatarAnimal>& animalParts()
{
    static const QList<AvatarAnimal> parts = allCases<AvatarAnimal>();
    return parts;
}

// random() does not draw from this list but from a weighted one of its own.
const QList<AvatarAccessory>& accessories()
{
    static const QList<AvatarAccessory> parts = allCases<AvatarAccessory>();
    return parts;
}

const QList<AvatarOutfit>& outfits()
{
    static const QList<AvatarOutfit> parts = allCases<AvatarOutfit>();
    return parts;
}

const QStringList& skinPalette(AvatarStyle style)
{
    return style == AvatarStyle::animal ? furColors() : skinColors();
}

// Within each style the rows run adult, adult, kid, elder. Each row already meets the rules of
// normalized(): skins come from the style's palette and animals have no hair. standard() depends
// on which row stands first.
const QList<AvatarTraits>& presets()
{
    using S = AvatarStyle;
    using A = AvatarAge;
    using H = AvatarHair;
    using N = AvatarAnimal;
    using X = AvatarAccessory;
    using O = AvatarOutfit;
    const auto none = std::nullopt;
    static const QList<AvatarTraits> list{
        avatar::preset(S::human, A::adult, H::bun, none, X::none, "#F6D3B5", "#5A3A2A", "#B04E2A", O::apron),
        avatar::preset(S::human, A::adult, H::_short, none, X::glasses, "#EBBE98", "#2B211B", "#1F5B4B", none),
        avatar::preset(S::human, A::kid, H::curly, none, X::none, "#F6D3B5", "#9A5B2E", "#F2B84B", O::hoodie),
        avatar::preset(S::human, A::elder, H::bun, none, X::glasses, "#EBBE98", "#C9C2BA", "#B55FAF", O::dress),
        avatar::preset(S::animal, A::adult, none, N::fox, X::none, "#D9774A", none, "#B04E2A", none),
        avatar::preset(S::animal, A::adult, none, N::bear, X::glasses, "#9A6B4E", none, "#1F5B4B", none),
        avatar::preset(S::animal, A::kid, none, N::bunny, X::bow, "#E9E2DA", none, "#F2B84B", none),
        avatar::preset(S::animal, A::elder, none, N::cat, X::glasses, "#8A7B6E", none, "#B55FAF", none),
        avatar::preset(S::bean, A::adult, H::bun, none, X::none, "#F6D3B5", "#5A3A2A", "#B04E2A", none),
        avatar::preset(S::bean, A::adult, H::_short, none, X::glasses, "#EBBE98", "#2B211B", "#1F5B4B", none),
        avatar::preset(S::bean, A::kid, H::curly, none, X::bow, "#F6D3B5", "#9A5B2E", "#F2B84B", none),
        avatar::preset(S::bean, A::elder, H::bald, none, X::glasses, "#EBBE98", "#C9C2BA", "#B55FAF", none),
    };
    return list;
}

QList<AvatarTraits> presets(AvatarStyle style)
{
    QList<AvatarTraits> ofStyle;
    for (const AvatarTraits& preset : presets()) {
        if (preset.style == style)
            ofStyle.append(preset);
    }
    return ofStyle;
}

const AvatarTraits& standard()
{
    return presets().first();
}

// The number of draws is the same for each style: an animal draws hair and a human draws an
// animal, and normalized() discards them.
AvatarTraits random(AvatarStyle style)
{
    // Eight draws in this order; the doubled entries weigh the choice.
    static const QList<AvatarAge> ages{AvatarAge::adult, AvatarAge::adult, AvatarAge::kid, AvatarAge::elder};
    // Two of the five entries are none, so on average three avatars in five wear something. By the
    // list above, half are adults and a quarter each kids and elders.
    static const QList<AvatarAccessory> wornAccessories{AvatarAccessory::none, AvatarAccessory::none,
                                                        AvatarAccessory::glasses, AvatarAccessory::cap,
                                                        AvatarAccessory::bow};
    AvatarTraits drawn;
    drawn.style = style;
    drawn.age = avatar::pick(ages);
    drawn.hair = avatar::pick(hairParts());
    drawn.animal = avatar::pick(animalParts());
    drawn.accessory = avatar::pick(wornAccessories);
    // Drawn from the style's own palette, so normalized() keeps it.
    drawn.skin = avatar::pick(skinPalette(style));
    drawn.hairColor = avatar::pick(hairColors());
    drawn.top = avatar::pick(topColors());
    drawn.outfit = avatar::pick(outfits());
    return normalized(drawn);
}

// Applying it twice gives the same as once, so a caller need not know whether an avatar has been
// through it.
AvatarTraits normalized(const AvatarTraits& avatar)
{
    AvatarTraits result = avatar;
    result.v = 1;
    const QStringList& palette = skinPalette(avatar.style);
    // A human with the fur colour "#D9774A" gets "#F6D3B5". So does one with "#ebbe98": in lower
    // case it is not found in the palette.
    if (!palette.contains(avatar.skin))
        result.skin = palette.first();
    if (avatar.style == AvatarStyle::animal) {
        result.hair.reset();
        result.hairColor.reset();
        result.animal = avatar.animal.value_or(AvatarAnimal::fox);
    } else {
        // An elder keeps the stored hair colour here; the grey is applied when the figure is
        // drawn.
        result.hair = avatar.hair.value_or(AvatarHair::_short);
        result.hairColor = avatar.hairColor.value_or(hairColors().first());
        result.animal.reset();
    }
    return result;
}

}  // namespace Avatar

QColor avatarHex(QStringView text)
{
    return HexColor::color(text);
}
