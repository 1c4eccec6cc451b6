// The generated accessors of the real catalogue: the rows that show each
// accessor shape, in all three languages.

#include "l10n/generated/AccountMerge.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Hints.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Repeat.h"
#include "l10n/generated/Route.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"
#include "l10n/tests/L10nStateGuard.h"
#include "l10n/tests/TestPrinters.h"

#include <functional>

#include <gtest/gtest.h>

namespace catalogue_accessors_test {

using CatalogueAccessors = L10nStateGuard;

// The accessor's text in Russian, Kazakh and English.
void expectInEachLanguage(const std::function<QString()>& accessor, const char* russian, const char* kazakh,
                          const char* english)
{
    const std::pair<const char*, const char*> expected[] = {{"ru", russian}, {"kk", kazakh}, {"en", english}};
    for (const auto& [language, text] : expected) {
        // The accessor comes as a function because its text depends on the language configured
        // when it runs, so it must be called anew after each configure.
        L10n::configure(QString::fromUtf8(language), {});
        EXPECT_EQ(accessor(), QString::fromUtf8(text)) << language;
    }
}

TEST_F(CatalogueAccessors, TellingRowsInEachLanguage)
{
    expectInEachLanguage([] { return L10n::Common::done(); }, "Готово", "Дайын", "Done");
    expectInEachLanguage([] { return L10n::AccountMerge::records(5); }, "Записей к переносу: 5",
                         "Көшірілетін жазбалар: 5", "Records to transfer: 5");
    // 21 ends in 1 but not in 11, so Russian takes its singular form, while English takes the
    // plural.
    expectInEachLanguage([] { return L10n::Finance::Budgets::daysLeft(21); }, "21 день", "21 күн", "21 days");
    expectInEachLanguage([] { return L10n::Finance::Budgets::daysLeft(0); }, "0 дней", "0 күн", "0 days");
    // Zero has a text of its own here, where daysLeft(0) above keeps the number and takes an
    // ordinary plural form.
    expectInEachLanguage([] { return L10n::Islands::placeCount(0); }, "пусто", "бос", "empty");
    // The unit's name alone, as the custom repeat's unit choices show it.
    expectInEachLanguage([] { return L10n::Repeat::CustomDetail::years(); }, "года", "жыл", "years");
    expectInEachLanguage([] { return L10n::Islands::List::overdue({.count = 3, .title = "Garden"}); },
                         "3 дела · просрочено: Garden", "3 іс · мерзімі өтті: Garden", "3 tasks · overdue: Garden");
    // The record takes name before left, whichever the text names first.
    expectInEachLanguage([] { return L10n::Islands::NextUnlock::left({.name = "Дом", .left = 5}); },
                         "До «Дом» — ещё 5 ⚡", "«Дом» дейін — тағы 5 ⚡", "5 ⚡ more to “Дом”");
}

TEST_F(CatalogueAccessors, ChoosePluralFormsByLanguage)
{
    // Russian goes by the last digits: 21 takes "дело" like 1, 2 takes "дела", and 5 and 11 take
    // "дел", 11 despite its final 1. English sets only 1 apart, so 21 is "tasks".
    const std::tuple<const char*, qint64, const char*> cases[] = {
        {"ru", 1, "1 дело"}, {"ru", 21, "21 дело"}, {"ru", 2, "2 дела"}, {"ru", 5, "5 дел"},
        {"ru", 11, "11 дел"}, {"kk", 5, "5 іс"},    {"en", 1, "1 task"}, {"en", 2, "2 tasks"},
        {"en", 21, "21 tasks"},
    };
    for (const auto& [language, count, text] : cases) {
        L10n::configure(QString::fromUtf8(language), {});
        EXPECT_EQ(L10n::Islands::placeCount(count), QString::fromUtf8(text)) << language << ' ' << count;
    }
    L10n::configure(QStringLiteral("en"), {});
    // The plural choice governs the verb as well as the noun: 1 gives "meeting is", and 0 gives
    // "meetings are".
    EXPECT_EQ(L10n::Booking::Sheet::googleStuck(1), u"1 cancelled meeting is still in Google Calendar");
    EXPECT_EQ(L10n::Booking::Sheet::googleStuck(0), u"0 cancelled meetings are still in Google Calendar");
}

TEST_F(CatalogueAccessors, PassValuesOfTextParametersAsTheyAre)
{
    L10n::configure(QStringLiteral("en"), {});
    EXPECT_EQ(L10n::Islands::position({.n = 3, .total = 5}), u"Island 3 of 5");
    EXPECT_EQ(L10n::Booking::Page::minutes(30), u"30 min");
    EXPECT_EQ(L10n::Search::Matched::step(3), u"in step “3”");
    EXPECT_EQ(L10n::Settings::Methods::linked("Google"), u"Google linked");
    // An empty argument still replaces its placeholder, and the space after it stays, so the text
    // begins with a blank.
    EXPECT_EQ(L10n::Settings::Methods::linked(""), u" linked");
    // Looked up by key without its arguments, the text keeps its placeholders.
    EXPECT_EQ(L10n::string(QStringLiteral("islands.position")), u"Island {n} of {total}");
    L10n::configure(QStringLiteral("ru"), {});
    EXPECT_EQ(L10n::Islands::position({.n = 3, .total = 5}), u"Остров 3 из 5");
}

TEST_F(CatalogueAccessors, FollowConfigurationAndOverrides)
{
    // Nothing is configured before these two checks, so they hold only while the test starts out
    // in Russian.
    EXPECT_EQ(L10n::Hints::gotIt(), u"Понятно");
    EXPECT_EQ(L10n::Settings::title(), u"Настройки");
    L10n::configure(QStringLiteral("kk"), {});
    EXPECT_EQ(L10n::Hints::gotIt(), u"Түсінікті");
    // German has no built-in table, so the texts come from the English one, not from Kazakh, the
    // language configured just before.
    L10n::configure(QStringLiteral("de"), {});
    EXPECT_EQ(L10n::Hints::gotIt(), u"Got it");
    EXPECT_EQ(L10n::Settings::title(), u"Settings");

    const auto withOverride = [](const char* language, const char* key, const char* text) {
        L10n::configure(QString::fromUtf8(language), {{QString::fromUtf8(key), QString::fromUtf8(text)}});
    };
    withOverride("kk", "common.done", "Бітті!");
    EXPECT_EQ(L10n::Common::done(), u"Бітті!");
    withOverride("ru", "settings.title", "Preferences");
    EXPECT_EQ(L10n::Settings::title(), u"Preferences");
    // The brace is never closed, so this override cannot be parsed and the built-in text is used,
    // with its argument filled in.
    withOverride("en", "settings.hideTab", "Hide {name");
    EXPECT_EQ(L10n::Settings::hideTab("Finance"), u"Hide Finance");
    // This one parses and does replace the built-in text, but the accessor passes no argument
    // named tab, so the placeholder stays as written.
    withOverride("en", "settings.hideTab", "Hide {tab}");
    EXPECT_EQ(L10n::Settings::hideTab("Finance"), u"Hide {tab}");
    withOverride("en", "route.missing", "Gone");
    EXPECT_EQ(L10n::Route::missing(), u"Gone");
    // The same key is overridden twice in a row: the second text must show, which would fail if an
    // accessor kept the text of its first call.
    withOverride("en", "route.missing", "Gone for good");
    EXPECT_EQ(L10n::Route::missing(), u"Gone for good");
}

} // namespace catalogue_accessors_test
