/*
 * Checks how message patterns turn into text once arguments and a language are applied. Most tests
 * go through two small helpers that parse a pattern and render it in one step, then compare the
 * result with a fixed string; the last two call the plural category and language subtag functions
 * directly. The tests share no mutable state, so each can run alone and in any order.
 */
#include "l10n/engine/LanguageSubtag.h"
#include "l10n/engine/MessageFormat.h"
#include "l10n/tests/MessageNodes.h"
#include "l10n/tests/TestPrinters.h"

#include <limits>

#include <gtest/gtest.h>

namespace message_format_render_test {

using L10n::Argument;
using L10n::Arguments;

// Parses anew on every call, so no row depends on an earlier one. The literals are read as UTF-8,
// which the Cyrillic patterns need.
QString rendered(const char* message, const char* language, const Arguments& arguments)
{
    return MessageFormat::render(MessageFormat::parse(QString::fromUtf8(message)), QString::fromUtf8(language),
                                 arguments);
}

// Binds the count under the name "n" and nothing else, so a pattern passed here must use {n};
// another name would be written back as a gap.
QString withCount(const char* message, const char* language, qint64 n)
{
    return rendered(message, language, {{QStringLiteral("n"), Argument::number(n)}});
}

// The two ends of the count's range. The magnitude of the smallest, 9223372036854775808, is one
// more than the largest, so plain negation in qint64 would overflow; both rows must still get
// their category and all their digits.
constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr qint64 smallest = std::numeric_limits<qint64>::min();

// The category follows the last digits of the magnitude, while "#" writes the number with its
// sign. So 21 takes "one" and gives "21 день", 11 and 111 take "many", 122 takes "few", and -3
// gives "-3 дня". Kazakh uses one word in both branches, so its rows pin the number and the
// layout, not the choice.
TEST(MessageFormatRender, ChoosesRussianEnglishAndKazakhForms)
{
    const char* russian = "{n, plural, one {# день} few {# дня} many {# дней} other {# дня}}";
    const char* english = "{n, plural, one {# day} other {# days}}";
    const char* kazakh = "{n, plural, one {# күн} other {# күн}}";
    const struct
    {
        const char* message;
        const char* language;
        qint64 n;
        const char* expected;
    } cases[] = {
        {russian, "ru", 0, "0 дней"},
        {russian, "ru", 1, "1 день"},
        {russian, "ru", 2, "2 дня"},
        {russian, "ru", 3, "3 дня"},
        {russian, "ru", 5, "5 дней"},
        {russian, "ru", 11, "11 дней"},
        {russian, "ru", 12, "12 дней"},
        {russian, "ru", 13, "13 дней"},
        {russian, "ru", 14, "14 дней"},
        {russian, "ru", 21, "21 день"},
        {russian, "ru", 22, "22 дня"},
        {russian, "ru", 111, "111 дней"},
        {russian, "ru", 122, "122 дня"},
        {russian, "ru", -1, "-1 день"},
        {russian, "ru", -3, "-3 дня"},
        {russian, "ru", largest, "9223372036854775807 дней"},
        {russian, "ru", smallest, "-9223372036854775808 дней"},
        {english, "en", 0, "0 days"},
        {english, "en", 1, "1 day"},
        {english, "en", 21, "21 days"},
        {english, "en", -1, "-1 day"},
        {english, "en", largest, "9223372036854775807 days"},
        {english, "en", smallest, "-9223372036854775808 days"},
        {kazakh, "kk", 1, "1 күн"},
        {kazakh, "kk", 5, "5 күн"},
        // Exact branches win over the category; "=01" never matches, as 1 is written "1".
        {"{n, plural, =0 {Empty for now} one {# task · on track} other {# tasks · on track}}", "en", 0,
         "Empty for now"},
        {"{n, plural, =0 {Empty for now} one {# task · on track} other {# tasks · on track}}", "en", 1,
         "1 task · on track"},
        {"{n, plural, =0 {Empty for now} one {# task · on track} other {# tasks · on track}}", "en", 5,
         "5 tasks · on track"},
        {"{n, plural, =1 {Every day} one {Every # day} other {Every # days}}", "en", 1, "Every day"},
        {"{n, plural, =1 {Every day} one {Every # day} other {Every # days}}", "en", 21, "Every 21 days"},
        {"{n, plural, =1 {Каждый день} one {Раз в # день} few {Раз в # дня} many {Раз в # дней} other {Раз в # дня}}",
         "ru", 1, "Каждый день"},
        {"{n, plural, =1 {Каждый день} one {Раз в # день} few {Раз в # дня} many {Раз в # дней} other {Раз в # дня}}",
         "ru", 21, "Раз в 21 день"},
        {"{n, plural, =01 {exact} other {other}}", "en", 1, "other"},
        // A Russian text without the computed category falls back to "other".
        {"{n, plural, one {один} other {иначе}}", "ru", 5, "иначе"},
        {"{n, plural, other {{n} = # = '#'}}", "en", 7, "7 = 7 = #"},
    };
    for (const auto& c : cases) {
        // Every row fails at the same line, so the trace names the pattern, the language and the
        // count.
        SCOPED_TRACE(std::string(c.message) + " / " + c.language + " / " + std::to_string(c.n));
        EXPECT_EQ(withCount(c.message, c.language, c.n), QString::fromUtf8(c.expected));
    }
}

// "#" belongs to the nearest choice around it. The inner one writes m, 5; once the inner choice
// has closed, the next "#" is again the outer count n, 2.
TEST(MessageFormatRender, NestedChoicesTakeTheirOwnCounts)
{
    const Arguments arguments{{QStringLiteral("n"), Argument::number(2)}, {QStringLiteral("m"), Argument::number(5)}};
    EXPECT_EQ(rendered("{n, plural, other {{m, plural, other {#}} of #}}", "en", arguments), u"5 of 2");
}

// An argument that was not given is written back in braces, so a missing value shows up in the
// text instead of vanishing.
TEST(MessageFormatRender, LeavesGapsVisible)
{
    const char* records = "Records to transfer: {count}";
    EXPECT_EQ(rendered(records, "en", {}), u"Records to transfer: {count}");
    // A plain number argument is written without digit grouping: 1234567, not 1,234,567.
    EXPECT_EQ(rendered(records, "en", {{QStringLiteral("count"), Argument::number(1234567)}}),
              u"Records to transfer: 1234567");
    // An empty text is still an argument that was given, so it replaces the placeholder with
    // nothing. Only absence leaves the braces.
    EXPECT_EQ(rendered(records, "en", {{QStringLiteral("count"), Argument::text(QString())}}),
              u"Records to transfer: ");

    // A text where a count is needed writes the whole choice back as its name.
    const char* overdue = "{count, plural, one {# task} other {# tasks}} · overdue: {title}";
    // The kind of the argument decides, not its content: the text "3" looks like a number but is
    // not converted to one. The rest of the message still renders normally.
    EXPECT_EQ(rendered(overdue, "en",
                       {{QStringLiteral("count"), Argument::text(QStringLiteral("3"))},
                        {QStringLiteral("title"), Argument::text(QStringLiteral("Water the plants"))}}),
              u"{count} · overdue: Water the plants");
    // With no count at all the choice shrinks to {count}; neither its selectors nor its branches
    // leak into the output.
    EXPECT_EQ(rendered(overdue, "en", {}), u"{count} · overdue: {title}");

    // "#" with no choice around it stays itself.
    EXPECT_EQ(MessageFormat::render({MessageFormat::Node::hash()}, QStringLiteral("en"), {}), u"#");
}

// Asks for the category alone, without a pattern. The rows near the ends of the range step by 6 to
// reach other last digits: 807 - 6 ends in 801, "one", and 808 - 6 ends in 802, "few". Region and
// letter case must not matter, as "RU-ru" and "ru_KZ" both follow the Russian rule.
TEST(MessageFormatRender, PluralCategoriesByLanguage)
{
    const struct
    {
        const char* language;
        qint64 count;
        const char* category;
    } cases[] = {
        {"ru", 0, "many"},    {"ru", 1, "one"},     {"ru", 2, "few"},     {"ru", 4, "few"},
        {"ru", 5, "many"},    {"ru", 11, "many"},   {"ru", 12, "many"},   {"ru", 13, "many"},
        {"ru", 14, "many"},   {"ru", 21, "one"},    {"ru", 22, "few"},    {"ru", 111, "many"},
        {"ru", 112, "many"},  {"ru", 1001, "one"},  {"ru", -21, "one"},   {"ru", -12, "many"},
        {"ru", largest, "many"},  // ...807
        {"ru", smallest, "many"}, // ...808, its magnitude does not fit a signed number
        {"ru", largest - 6, "one"},   // ...801
        {"ru", smallest + 6, "few"},  // ...802
        {"RU-ru", 3, "few"},  {"be", 21, "one"},    {"uk", 5, "many"},    {"ru_KZ", 2, "few"},
        {"en", 0, "other"},   {"en", 1, "one"},     {"en", -1, "one"},    {"en", 21, "other"},
        {"en", largest, "other"}, {"en", smallest, "other"},
        {"kk", 1, "one"},     {"kk", 2, "other"},   {"kk", 21, "other"},  {"de", 1, "one"},
        {"", 2, "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        EXPECT_EQ(MessageFormat::pluralCategory(QString::fromUtf8(c.language), c.count),
                  QString::fromUtf8(c.category));
    }
}

// Both "-" and "_" separate subtags, and the result is in lower case. Separators at the front are
// skipped, so "-ru" still gives "ru", and a code made of separators alone gives an empty subtag.
TEST(MessageFormatRender, PrimaryLanguageSubtag)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "ru"}, {"RU", "ru"}, {"ru-RU", "ru"}, {"ru_ru", "ru"}, {"-ru", "ru"},
        {"KK-kz", "kk"}, {"zh-Hant-TW", "zh"}, {"_", ""}, {"", ""}, {"--", ""},
    };
    // The code itself is streamed into the failure message, which takes the place of a trace here.
    for (const auto& [code, subtag] : cases)
        EXPECT_EQ(primaryLanguageSubtag(QString::fromUtf8(code)), QString::fromUtf8(subtag)) << code;
}

} // namespace message_format_render_test
