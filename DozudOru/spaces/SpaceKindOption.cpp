/*
 * Gives each kind its picture and its translated name through two switches without a default, so a
 * compiler that warns about unhandled enum values points here when a kind is added.
 */
#include "DozudOru/spaces/SpaceKindOption.h"

#include "l10n/generated/Spaces.h"

QString kindSymbol(SpaceKindOption kind)
{
    switch (kind) {
    case SpaceKindOption::home: return QString::fromUcs4(U"\U0001F3E0");
    case SpaceKindOption::dacha: return QString::fromUcs4(U"\U0001F332");
    case SpaceKindOption::trip: return QString::fromUcs4(U"\U0001F9F3");
    case SpaceKindOption::project: return QString::fromUcs4(U"\U0001F4CB");
    case SpaceKindOption::other: return QString::fromUcs4(U"\U0001F3E1");
    }
    // Reached only by a value outside the enum, such as a cast integer; the result is then a null
    // string.
    return {};
}

QString kindName(SpaceKindOption kind)
{
    switch (kind) {
    case SpaceKindOption::home: return L10n::Spaces::Kind::home();
    case SpaceKindOption::dacha: return L10n::Spaces::Kind::dacha();
    case SpaceKindOption::trip: return L10n::Spaces::Kind::trip();
    case SpaceKindOption::project: return L10n::Spaces::Kind::project();
    case SpaceKindOption::other: return L10n::Spaces::Kind::other();
    }
    return {};
}
