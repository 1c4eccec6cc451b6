/*
 * Tests how the engine finds a text, keeps its configuration and chooses a language. The lookup
 * tests pass tables, language and overrides directly and touch no shared state. The L10nState
 * tests go through configure, which changes state for the whole process, so they use the guard to
 * return to Russian. The last test covers resolve, which turns a user's choice, preferred
 * languages and region into one language code.
 */
#include "l10n/engine/L10n.h"
#include "l10n/engine/MessageFormat.h"
#include "l10n/tests/L10nStateGuard.h"
#include "l10n/tests/TestPrinters.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace l10n_engine_test {

using L10n::Argument;
using L10n::Arguments;
using L10n::Bundled;
using L10n::Overrides;

// Taken before main, that is before anything configures the engine.
const QString localeBeforeConfigure = L10n::locale();
// Runs during static initialisation, when the globals of other source files may not exist yet, so
// the engine must be able to answer without relying on them.
const QString doneBeforeConfigure = L10n::string(QStringLiteral("common.done"));

// Wraps the engine's lookup so that the cases can be written with plain literals. Everything the
// result depends on is a parameter.
QString lookup(const Bundled& tables, const char* key, const char* locale, const Overrides& overrides = {},
               const Arguments& arguments = {})
{
    return L10n::detail::lookup(tables, QString::fromUtf8(key), arguments, QString::fromUtf8(locale), overrides);
}

// Each key serves one fallback path: "broken" fails to parse in both English and Russian,
// "brokenHere" only in Russian, and "englishOnly" is missing elsewhere. Kazakh holds just "done".
Bundled sampleTables()
{
    return {
        {QStringLiteral("en"),
         {{QStringLiteral("done"), QStringLiteral("Done")},
          {QStringLiteral("days"), QStringLiteral("{n, plural, one {# day} other {# days}}")},
          {QStringLiteral("englishOnly"), QStringLiteral("English only")},
          {QStringLiteral("broken"), QStringLiteral("Broken {")},
          {QStringLiteral("brokenHere"), QStringLiteral("English {n}")}}},
        {QStringLiteral("kk"), {{QStringLiteral("done"), QStringLiteral("Дайын")}}},
        {QStringLiteral("ru"),
         {{QStringLiteral("done"), QStringLiteral("Готово")},
          {QStringLiteral("days"), QStringLiteral("{n, plural, one {# день} few {# дня} many {# дней} other {# дня}}")},
          {QStringLiteral("broken"), QStringLiteral("Сломано }")},
          {QStringLiteral("brokenHere"), QStringLiteral("Сломано {n, plural}")}}},
    };
}

// The order is override, then the language's table, then English, then the key itself. A source is
// passed over both when it lacks the key and when its text does not parse.
TEST(L10nLookup, TakesTheFirstSourceThatParses)
{
    const Bundled tables = sampleTables();
    const Overrides overrides{{QStringLiteral("done"), QStringLiteral("Ready!")}};
    const Overrides broken{{QStringLiteral("done"), QStringLiteral("Ready {")}};
    // An empty override parses, so it is a valid answer and hides the bundled text.
    const Overrides empty{{QStringLiteral("done"), QString()}};
    // Refused by the parser: choices nested too deep, and a text too long.
    const auto nested = [](int levels) {
        return QStringLiteral("{n, plural, other {").repeated(levels) + QStringLiteral("}}").repeated(levels);
    };
    // One level takes 21 characters. 700 levels make 14,700, within the length limit but far too
    // deep; 6000 make 126,000 and are refused for length.
    const Overrides deep{{QStringLiteral("done"), nested(700)}, {QStringLiteral("days"), nested(6000)}};
    const Overrides oversized{{QStringLiteral("done"), QString(MessageFormat::maxLength + 1, u'x')}};
    // 21 tells the plural rules apart: Russian takes "one" and gives "21 день", English takes
    // "other" and gives "21 days".
    const Arguments n21{{QStringLiteral("n"), Argument::number(21)}};
    const struct
    {
        const char* key;
        const char* locale;
        Overrides overrides;
        Arguments arguments;
        const char* expected;
    } cases[] = {
        {"done", "ru", {}, {}, "Готово"},
        {"done", "kk", {}, {}, "Дайын"},
        {"done", "ru", overrides, {}, "Ready!"},
        {"done", "de", overrides, {}, "Ready!"},
        {"done", "kk", broken, {}, "Дайын"},
        {"done", "kk", empty, {}, ""},
        {"done", "ru", deep, {}, "Готово"},
        {"days", "ru", deep, n21, "21 день"},
        {"done", "kk", oversized, {}, "Дайын"},
        // Missing from the language's table: the English text.
        {"englishOnly", "kk", {}, {}, "English only"},
        {"done", "de", {}, {}, "Done"},
        // No Russian table under "ru-RU": English text with English plural rules.
        {"days", "ru-RU", {}, n21, "21 days"},
        {"days", "ru", {}, n21, "21 день"},
        // A text that does not parse is skipped for the next source.
        {"brokenHere", "ru", {}, {}, "English {n}"},
        // Nothing parses, or nothing holds the key: the key itself.
        {"broken", "ru", {}, {}, "broken"},
        {"missing.key", "ru", {}, {}, "missing.key"},
        // An override may name a placeholder the caller does not pass.
        {"done", "en", {{QStringLiteral("done"), QStringLiteral("Wait {seconds}")}}, {}, "Wait {seconds}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.locale);
        EXPECT_EQ(lookup(tables, c.key, c.locale, c.overrides, c.arguments), QString::fromUtf8(c.expected));
    }
}

TEST(L10nBundled, HoldsTheThreeLanguages)
{
    // Lists are compared in order, so the codes must come out as en, kk, ru; the regions further
    // down are a set and have no order.
    EXPECT_EQ(L10n::bundled().keys(), (QStringList{"en", "kk", "ru"}));
    EXPECT_EQ(L10n::supportedLocales(), (QStringList{"en", "kk", "ru"}));
    EXPECT_EQ(L10n::fallbackLocale, u"en");
    EXPECT_EQ(L10n::russianByDefaultRegions(), (QSet<QString>{"KZ", "KG", "BY"}));
}

using L10nState = L10nStateGuard;

TEST_F(L10nState, StartsInRussian)
{
    // Checks the values saved before main, not the current state, so the result does not depend on
    // which tests ran earlier.
    EXPECT_EQ(localeBeforeConfigure, u"ru");
    EXPECT_EQ(doneBeforeConfigure, u"Готово");
}

TEST_F(L10nState, ConfigureTakesOnlyExactTableCodes)
{
    L10n::configure(QStringLiteral("kk"), {});
    EXPECT_EQ(L10n::locale(), u"kk");
    EXPECT_EQ(L10n::formattingLocale().bcp47Name(), u"kk");
    // Codes are neither reduced nor matched without regard to case here: "RU" and "ru-RU" become
    // English, whereas resolve turns "RU" into "ru". Callers should resolve a raw code first.
    for (const char* code : {"RU", "ru-RU", "de", ""}) {
        L10n::configure(QString::fromUtf8(code), {});
        EXPECT_EQ(L10n::locale(), u"en") << code;
    }
}

TEST_F(L10nState, AComposedKeyThatNoSourceHoldsFallsBackToAGeneralText)
{
    L10n::configure(QStringLiteral("en"), {{QStringLiteral("only.override"), QStringLiteral("Overridden")}});
    const QString general = QStringLiteral("common.error");
    EXPECT_TRUE(L10n::contains(QStringLiteral("common.cancel")));
    // A key counts as held even when only an override has it.
    EXPECT_TRUE(L10n::contains(QStringLiteral("only.override")));
    EXPECT_FALSE(L10n::contains(QStringLiteral("common.noSuchWord")));
    EXPECT_EQ(L10n::stringOr(QStringLiteral("common.cancel"), general), L10n::string(QStringLiteral("common.cancel")));
    EXPECT_EQ(L10n::stringOr(QStringLiteral("only.override"), general), u"Overridden");
    EXPECT_EQ(L10n::stringOr(QStringLiteral("common.noSuchWord"), general), L10n::string(general));
    // string() answers an unknown key with the key itself, so this makes sure stringOr does not
    // let that through to the reader.
    EXPECT_NE(L10n::stringOr(QStringLiteral("common.noSuchWord"), general), u"common.noSuchWord");
}

TEST_F(L10nState, OverridesAreInstalledWithAReplacedCode)
{
    // No table exists for "de", so the language becomes English, but the overrides passed with it
    // must still take effect.
    L10n::configure(QStringLiteral("de"), {{QStringLiteral("only.override"), QStringLiteral("Hello {name}")}});
    EXPECT_EQ(L10n::locale(), u"en");
    EXPECT_EQ(L10n::string(QStringLiteral("only.override"), {{QStringLiteral("name"), Argument::text("Ana")}}),
              u"Hello Ana");
    // The next configure replaces the overrides whole.
    L10n::configure(QStringLiteral("ru"), {});
    EXPECT_EQ(L10n::string(QStringLiteral("only.override")), u"only.override");
}

TEST_F(L10nState, ReadersNeverMixTwoConfigurations)
{
    // Kazakh comes only with an override, English only without: a reader that
    // paired the language of one configure with the overrides of the other
    // would see the other combination.
    const QString key = QStringLiteral("mixed.check");
    const Overrides kazakh{{key, QStringLiteral("kk+override")}};
    std::atomic<bool> stop = false;
    std::atomic<int> mixed = 0;
    // Even steps set English without overrides, odd steps Kazakh with one. The stop flag is raised
    // only after the last step, which ends the reader's loop.
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i)
            L10n::configure(i % 2 ? QStringLiteral("kk") : QStringLiteral("en"), i % 2 ? kazakh : Overrides{});
        stop = true;
    });
    std::thread reader([&] {
        while (!stop) {
            // Language and overrides must come from a single snapshot; asking for them in two
            // calls could straddle a configure.
            const auto snapshot = L10n::detail::snapshot();
            const bool kazakhWithOverride = snapshot.locale == u"kk" && snapshot.overrides.contains(key);
            const bool englishWithout = snapshot.locale == u"en" && snapshot.overrides.isEmpty();
            // The reader may start before the first configure and still see the Russian state left
            // by the guard.
            const bool initial = snapshot.locale == u"ru";
            if (!kazakhWithOverride && !englishWithout && !initial)
                ++mixed;
        }
    });
    writer.join();
    // Both threads must end before the counter is judged and before TearDown configures the engine
    // again.
    reader.join();
    EXPECT_EQ(mixed, 0);
}

TEST(L10nResolve, PicksALanguage)
{
    // The user's choice is tried first, then the first preferred language, then Russian for
    // certain regions, then English. So "pt_BR" with "kk-KZ" gives "kk", and region "kz" gives
    // "ru" only while Russian is among the supported codes.
    const QStringList all{"en", "kk", "ru"};
    const struct
    {
        // No value means the user chose nothing, and the search starts with the preferred
        // languages.
        std::optional<QString> choice;
        QStringList preferred;
        std::optional<QString> region;
        QStringList supported;
        const char* expected;
    } cases[] = {
        {"RU", {}, {}, all, "ru"},
        {"pt_BR", {"kk-KZ"}, {}, all, "kk"},
        {"kk", {"ru-RU"}, "KZ", all, "kk"},
        // Only the first preferred language is tried.
        {{}, {"de-DE", "ru-RU"}, "DE", all, "en"},
        {{}, {"de"}, "kz", all, "ru"},
        {{}, {"de"}, "BY", all, "ru"},
        {{}, {"de"}, "kz", {"en", "kk"}, "en"},
        {{}, {}, {}, {}, "en"},
        // The result is the reduced form, not the supported entry's spelling.
        {{}, {"RU_ru"}, {}, {"en-US", "ru-RU"}, "ru"},
        {"de", {}, {}, {"de"}, "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(L10n::resolve(c.choice, c.preferred, c.region, c.supported), QString::fromUtf8(c.expected));
    }
    // The answer depends on the machine running the test, so only its membership in the supported
    // codes can be checked.
    EXPECT_TRUE(L10n::supportedLocales().contains(L10n::resolveForDevice(std::nullopt)));
}

} // namespace l10n_engine_test
