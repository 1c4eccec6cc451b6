/*
 * Keeps the interface language and the override texts behind one lock and turns a key into text.
 * configure() replaces both together; string() for the current language copies them with
 * snapshot() and hands them to lookup(), which tries the override, the language's table and the
 * English table, and ends with the key itself. Rendering works on that copy after the lock is
 * released, so a configure() in between cannot mix two states in one text. resolve() and
 * resolveForDevice() only pick a language: it takes effect when passed to configure().
 */
#include "l10n/engine/L10n.h"

#include "l10n/engine/Catalogue.h"
#include "l10n/engine/LanguageSubtag.h"
#include "l10n/engine/MessageFormat.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace L10n {
namespace l10n_engine {

using namespace Qt::StringLiterals;

// The language and the override texts. Readers copy both in one hold of the
// lock and parse and render outside it.
struct State
{
    QMutex lock;
    QString locale = u"ru"_s;
    Overrides overrides;
};

State& sharedState()
{
    static State state;
    return state;
}

std::optional<QString> rendered(const QString& message, const QString& language, const Arguments& arguments)
{
    try {
        return MessageFormat::render(MessageFormat::parse(message), language, arguments);
    } catch (const MessageFormat::SyntaxError&) {
        // A text that does not parse counts as absent; the next source is tried.
        return std::nullopt;
    }
}

// A missing table, a missing key and a text that does not parse all give the same empty result, so
// lookup() needs one test for going on to its next source.
std::optional<QString> renderedFromTable(const Bundled& tables, const QString& language, const QString& key,
                                         const Arguments& arguments)
{
    const auto table = tables.constFind(language);
    if (table == tables.constEnd())
        return std::nullopt;
    const auto text = table->constFind(key);
    if (text == table->constEnd())
        return std::nullopt;
    return rendered(*text, language, arguments);
}

} // namespace l10n_engine

const QSet<QString>& russianByDefaultRegions()
{
    static const QSet<QString> regions{QStringLiteral("KZ"), QStringLiteral("KG"), QStringLiteral("BY")};
    return regions;
}

const Bundled& bundled()
{
    // C++ runs a static's initialisation once even when threads race for it, and later calls read
    // the tables without a lock.
    static const Bundled tables = detail::builtInCatalogue.tables();
    return tables;
}

QString locale()
{
    auto& state = l10n_engine::sharedState();
    QMutexLocker locker(&state.lock);
    return state.locale;
}

QLocale formattingLocale()
{
    return QLocale(locale());
}

QStringList supportedLocales()
{
    QStringList codes = bundled().keys();
    codes.sort();
    return codes;
}

void configure(const QString& locale, const Overrides& overrides)
{
    auto& state = l10n_engine::sharedState();
    QMutexLocker locker(&state.lock);
    // The match is exact: "ru-RU" is stored as "en", while resolve() reduces codes to their
    // primary subtag first.
    state.locale = bundled().contains(locale) ? locale : fallbackLocale.toString();
    state.overrides = overrides;
}

QString string(const QString& key, const Arguments& arguments)
{
    const detail::Snapshot current = detail::snapshot();
    return detail::lookup(bundled(), key, arguments, current.locale, current.overrides);
}

bool contains(const QString& key)
{
    const detail::Snapshot current = detail::snapshot();
    if (current.overrides.contains(key))
        return true;
    const Bundled& tables = bundled();
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        if (table->contains(key))
            return true;
    }
    return false;
}

QString stringOr(const QString& key, const QString& fallbackKey, const Arguments& arguments)
{
    return string(contains(key) ? key : fallbackKey, arguments);
}

QString string(const QString& key, const Arguments& arguments, const QString& locale, const Overrides& overrides)
{
    return detail::lookup(bundled(), key, arguments, locale, overrides);
}

QString resolve(const std::optional<QString>& choice, const QStringList& preferred,
                const std::optional<QString>& region, const QStringList& supported)
{
    QSet<QString> available;
    for (const QString& code : supported)
        available.insert(primaryLanguageSubtag(code));
    if (choice) {
        const QString chosen = primaryLanguageSubtag(*choice);
        // A choice outside `available` is passed over without an error, and the device's
        // preferences decide.
        if (available.contains(chosen))
            return chosen;
    }
    // Only the first preferred language counts: a device set to German
    // first gets English even when Russian comes second.
    if (!preferred.isEmpty()) {
        const QString first = primaryLanguageSubtag(preferred.first());
        if (available.contains(first))
            return first;
    }
    const QString russian = QStringLiteral("ru");
    // The region still counts after a first preference that did not match: no choice, German first
    // and region "kz" give "ru" when it is supported; with region "DE" the result is "en".
    if (region && russianByDefaultRegions().contains(region->toUpper()) && available.contains(russian))
        return russian;
    return fallbackLocale.toString();
}

QString resolveForDevice(const std::optional<QString>& choice)
{
    const QLocale system = QLocale::system();
    std::optional<QString> region;
    // An unknown territory leaves `region` empty, so resolve() skips its step by region.
    if (system.territory() != QLocale::AnyTerritory)
        region = QLocale::territoryToCode(system.territory());
    return resolve(choice, system.uiLanguages(), region, supportedLocales());
}

namespace detail {

Snapshot snapshot()
{
    auto& state = l10n_engine::sharedState();
    QMutexLocker locker(&state.lock);
    return Snapshot{state.locale, state.overrides};
}

QString lookup(const Bundled& tables, QStringView key, const Arguments& arguments, const QString& locale,
               const Overrides& overrides)
{
    using namespace l10n_engine;
    // Only looked up with during this call, so the caller's characters need
    // no copy.
    const QString keyText = QString::fromRawData(key.data(), key.size());
    if (const auto text = overrides.constFind(keyText); text != overrides.constEnd()) {
        if (auto result = rendered(*text, locale, arguments))
            return *result;
    }
    if (auto result = renderedFromTable(tables, locale, keyText, arguments))
        return *result;
    const QString english = fallbackLocale.toString();
    // The language passed on is English, not `locale`, so that the plural rules fit the text: for
    // 21, Russian rules pick the "one" form where English picks "other".
    if (auto result = renderedFromTable(tables, english, keyText, arguments))
        return *result;
    // keyText only borrows the caller's characters, so the key is returned as a copy of its own
    // that can outlive them.
    return key.toString();
}

} // namespace detail

} // namespace L10n
