#pragma once

// Hand-written until the schema generator makes this enumeration; the
// generated header, with the same names, takes the place of this file.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

namespace Components::Schemas {

template <class E> std::optional<E> fromRaw(QStringView raw);
template <class E> QList<E> allCases();

// The categories of the world catalogue.
enum class WorldCatalogKind { theme, house, zone, piece, decor };

namespace world_catalog_kind {
inline constexpr const char* words[] = {"theme", "house", "zone", "piece", "decor"};
}

inline QString toRaw(WorldCatalogKind value)
{
    return QString::fromLatin1(world_catalog_kind::words[int(value)]);
}

// Exact match of the wire word.
template <> inline std::optional<WorldCatalogKind> fromRaw<WorldCatalogKind>(QStringView raw)
{
    for (int i = 0; i < 5; ++i) {
        if (raw == QLatin1String(world_catalog_kind::words[i]))
            return WorldCatalogKind(i);
    }
    return std::nullopt;
}

template <> inline QList<WorldCatalogKind> allCases<WorldCatalogKind>()
{
    return {WorldCatalogKind::theme, WorldCatalogKind::house, WorldCatalogKind::zone, WorldCatalogKind::piece,
            WorldCatalogKind::decor};
}

}  // namespace Components::Schemas
