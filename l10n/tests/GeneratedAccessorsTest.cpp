/*
 * Checks the generated accessor functions against the small fixture catalogue, from the C++ call
 * to the finished text. Each test sets language and overrides through configure and then calls
 * accessors, which read that shared engine state at the moment of the call. The guard restores
 * Russian without overrides after each test, so checks made before any configure expect Russian
 * texts.
 */
#include "l10n/tests/L10nStateGuard.h"
#include "l10n/tests/TestPrinters.h"
#include "l10n/tests/generated/Sample.h"
#include "l10n/tests/generated/SampleExtra.h"

#include <gtest/gtest.h>

namespace generated_accessors_test {

namespace Sample = L10nFixture::Sample;
using Accessors = L10nStateGuard;

// Passing no overrides clears the earlier ones, because each configure replaces the whole set.
void configure(const char* language, const L10n::Overrides& overrides = {})
{
    L10n::configure(QString::fromUtf8(language), overrides);
}

TEST_F(Accessors, FollowTheCurrentLanguageAtEveryCall)
{
    EXPECT_EQ(Sample::title(), u"Образец");
    configure("kk");
    EXPECT_EQ(Sample::title(), u"Үлгі");
    configure("en");
    EXPECT_EQ(Sample::title(), u"Sample");
    configure("en", {{QStringLiteral("sample.title"), QStringLiteral("Example")}});
    EXPECT_EQ(Sample::title(), u"Example");
    configure("en", {{QStringLiteral("sample.title"), QStringLiteral("Another")}});
    EXPECT_EQ(Sample::title(), u"Another");
    // The stray brace makes this override unparsable, so the bundled English text is used and not
    // the previous override "Another".
    configure("en", {{QStringLiteral("sample.title"), QStringLiteral("Broken }")}});
    EXPECT_EQ(Sample::title(), u"Sample");
    // A getter passes no arguments, so an override's placeholder shows.
    configure("ru", {{QStringLiteral("sample.title"), QStringLiteral("Через {seconds} с")}});
    EXPECT_EQ(Sample::title(), u"Через {seconds} с");
}

TEST_F(Accessors, ReservedWordsAndServiceWordsKeepTheirKeys)
{
    configure("ru");
    EXPECT_EQ(Sample::Actions::continue_(), u"Продолжить");
    EXPECT_EQ(Sample::Actions::default_(), u"По умолчанию");
    EXPECT_EQ(Sample::Actions::delete_(), u"Удалить");
    EXPECT_EQ(Sample::Actions::export_(), u"Экспорт");
    EXPECT_EQ(Sample::Actions::minor_(), u"Мелкий");
    EXPECT_EQ(Sample::Actions::new_(), u"Новый");
    EXPECT_EQ(Sample::Actions::or_(), u"или");
    EXPECT_EQ(Sample::Actions::signals_(), u"Сигналы");
    EXPECT_EQ(Sample::Errors::LOGIN_CODE_EXPIRED(), u"Срок действия кода истёк");
    EXPECT_EQ(Sample::Countries::AM(), u"Армения");
    // The trailing underscore belongs to the C++ name only; the key that an override must use is
    // "sample.actions.delete".
    configure("en", {{QStringLiteral("sample.actions.delete"), QStringLiteral("Remove")}});
    EXPECT_EQ(Sample::Actions::delete_(), u"Remove");
}

TEST_F(Accessors, FillTextAndNumberArguments)
{
    // 21 takes the singular form in Russian, because it ends in 1 and is not 11.
    EXPECT_EQ(Sample::days(21), u"21 день");
    EXPECT_EQ(Sample::greeting(QStringLiteral("Ана")), u"Привет, Ана");
    EXPECT_EQ(Sample::greeting(42), u"Привет, 42");
    // An empty argument still fills its placeholder; the text does not show "{name}" instead.
    EXPECT_EQ(Sample::greeting(""), u"Привет, ");
    EXPECT_EQ(Sample::overdue({.count = 3, .title = "Полить цветы"}), u"3 дела · просрочено: Полить цветы");
    EXPECT_EQ(Sample::left({.name = "Дом", .left = 3}), u"До «Дом» — ещё 3 ⚡");
    EXPECT_EQ(Sample::reserved({.new_ = "A", .default_ = "B"}), u"A вместо B");
    EXPECT_EQ(L10nFixture::SampleExtra::count(0), u"пусто");
    configure("kk");
    EXPECT_EQ(Sample::days(21), u"21 күн");
    EXPECT_EQ(Sample::overdue({.count = 3, .title = "Гүл суару"}), u"3 іс · мерзімі өтті: Гүл суару");
    EXPECT_EQ(L10nFixture::SampleExtra::count(0), u"бос");
    EXPECT_EQ(L10nFixture::SampleExtra::count(5), u"5 іс");
    configure("en");
    EXPECT_EQ(Sample::days(1), u"1 day");
    EXPECT_EQ(Sample::left({.name = "Home", .left = 3}), u"3 ⚡ more to “Home”");
    EXPECT_EQ(Sample::reserved({.new_ = "A", .default_ = "B"}), u"A instead of B");
    EXPECT_EQ(L10nFixture::SampleExtra::count(0), u"empty");
}

TEST_F(Accessors, FallBackToEnglishForTextsNotWrittenYet)
{
    EXPECT_EQ(Sample::pending(), u"Only in English yet");
    // The Kazakh text exists but is not borrowed: a key missing in Russian goes straight to
    // English.
    EXPECT_EQ(Sample::pendingRussian(), u"Only Kazakh and English");
    configure("kk");
    EXPECT_EQ(Sample::pendingRussian(), u"Тек қазақша мен ағылшынша");
}

TEST_F(Accessors, KeepQuotedAndApostropheTextLiteral)
{
    configure("en");
    EXPECT_EQ(Sample::apostrophe(), u"Doesn't look like a payment — not saved");
    // The braces must come out as plain text, not as a placeholder waiting for an argument.
    EXPECT_EQ(Sample::quoted(), u"Write {name} to insert a name");
}

} // namespace generated_accessors_test
