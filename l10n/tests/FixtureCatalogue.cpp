/*
 * Answers a key with the engine's current language and overrides but the tables of
 * builtInCatalogue, taking language and overrides from one snapshot so that a configure on another
 * thread cannot pair the language of one setup with the overrides of another.
 */
#include "l10n/tests/FixtureCatalogue.h"

#include "l10n/engine/Catalogue.h"
#include "l10n/engine/L10n.h"

namespace L10nFixture::detail {
extern const ::L10n::detail::Catalogue builtInCatalogue;
}

namespace l10n_fixture {

const L10n::Bundled& tables()
{
    static const L10n::Bundled built = L10nFixture::detail::builtInCatalogue.tables();
    return built;
}

QString text(QStringView key)
{
    const auto current = L10n::detail::snapshot();
    return L10n::detail::lookup(tables(), key, {}, current.locale, current.overrides);
}

QString text(QStringView key, std::initializer_list<L10n::detail::NamedArgument> arguments)
{
    const auto map = L10n::detail::toArguments(arguments);
    const auto current = L10n::detail::snapshot();
    return L10n::detail::lookup(tables(), key, map, current.locale, current.overrides);
}

} // namespace l10n_fixture
