/*
 * Maps habit icons to the names of their symbols and lists the icons for the form. The two
 * functions do not share a table, so a new icon must be added to both: left out of symbol() it
 * would show as a leaf, and left out of all() it would not be offered.
 */
#include "ZazorKit/habits/HabitIcons.h"

using Components::Schemas::HabitIcon;

QString HabitIcons::symbol(HabitIcon icon)
{
    switch (icon) {
    case HabitIcon::cloud: return QStringLiteral("cloud");
    case HabitIcon::moon: return QStringLiteral("moon");
    // The symbol's name can differ from the icon's own word, so that word cannot be used directly.
    case HabitIcon::move: return QStringLiteral("figure.walk");
    case HabitIcon::book: return QStringLiteral("book");
    case HabitIcon::water: return QStringLiteral("drop");
    case HabitIcon::food: return QStringLiteral("fork.knife");
    case HabitIcon::phone: return QStringLiteral("iphone");
    case HabitIcon::money: return QStringLiteral("creditcard");
    case HabitIcon::sleep: return QStringLiteral("bed.double");
    case HabitIcon::heart: return QStringLiteral("heart");
    case HabitIcon::star: return QStringLiteral("star");
    case HabitIcon::leaf: return QStringLiteral("leaf");
    }
    return QStringLiteral("leaf");
}

QList<HabitIcon> HabitIcons::all()
{
    return {HabitIcon::cloud, HabitIcon::moon,  HabitIcon::move,  HabitIcon::book,
            HabitIcon::water, HabitIcon::food,  HabitIcon::phone, HabitIcon::money,
            HabitIcon::sleep, HabitIcon::heart, HabitIcon::star,  HabitIcon::leaf};
}
