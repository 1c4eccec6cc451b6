/*
 * Turns accessor calls into catalogue lookups, pairing the bundled tables with the current locale
 * and overrides.
 */
#include "l10n/engine/AccessorSupport.h"

#include "l10n/engine/L10n.h"

namespace L10n::detail {

Arguments toArguments(std::initializer_list<NamedArgument> arguments)
{
    Arguments map;
    map.reserve(static_cast<qsizetype>(arguments.size()));
    // A name given twice keeps its later value, since insert() replaces.
    for (const NamedArgument& argument : arguments)
        map.insert(argument.name.toString(), argument.value);
    return map;
}

QString text(QStringView key)
{
    static const Arguments none;
    // One snapshot serves the whole lookup, so the locale and the overrides come from the same
    // state.
    const Snapshot current = snapshot();
    return lookup(bundled(), key, none, current.locale, current.overrides);
}

QString text(QStringView key, std::initializer_list<NamedArgument> arguments)
{
    // The arguments are made before the lock is taken.
    const Arguments map = toArguments(arguments);
    const Snapshot current = snapshot();
    return lookup(bundled(), key, map, current.locale, current.overrides);
}

} // namespace L10n::detail
