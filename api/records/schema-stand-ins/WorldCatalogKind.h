#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated enumeration takes its place and this file goes.

#include "api/records/WireWords.h"

#include <QtCore/QString>

namespace Components::Schemas {

// The categories of the world catalogue.
enum class WorldCatalogKind { theme, house, zone, piece, decor };

constexpr std::array<std::pair<WorldCatalogKind, const char*>, 5> wireWords(WorldCatalogKind)
{
    return {{{WorldCatalogKind::theme, "theme"},
             {WorldCatalogKind::house, "house"},
             {WorldCatalogKind::zone, "zone"},
             {WorldCatalogKind::piece, "piece"},
             {WorldCatalogKind::decor, "decor"}}};
}

// Found by JsonWriter through argument lookup in this namespace.
inline QString toRaw(WorldCatalogKind kind)
{
    return ::toRaw(kind);
}

}  // namespace Components::Schemas
