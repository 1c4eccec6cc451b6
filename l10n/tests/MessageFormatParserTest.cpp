/*
 * Pins down the message parser through the node lists it builds and the errors it throws. Accepted
 * messages are compared with trees written using the helpers of message_nodes, so a change in how
 * text is split into nodes fails a test even if it would render the same. Refused messages are
 * checked by the exact wording of the error. The last test covers the limits on nesting and
 * length, on both sides of each.
 */
#include "l10n/engine/MessageFormat.h"
#include "l10n/tests/MessageNodes.h"
#include "l10n/tests/TestPrinters.h"

#include <gtest/gtest.h>

namespace message_format_parser_test {

using namespace message_nodes;
using MessageFormat::Node;

// A message and the exact nodes it must parse to; an empty message gives an empty list.
struct ParseCase
{
    const char* message;
    QList<Node> nodes;
};

TEST(MessageFormatParser, ParsesTextPlaceholdersAndQuoting)
{
    // An apostrophe opens quoting only before a brace, so "don't" is plain text. In "x'{y''z'w"
    // the first one opens, the doubled one gives a single apostrophe and the last one closes,
    // leaving "x{y'zw". Quoting left open runs to the end of the message. Outside a plural "#" is
    // ordinary text, and quotes around it stay.
    const ParseCase cases[] = {
        {"", {}},
        {"Records to transfer: {count}", {text("Records to transfer: "), arg("count")}},
        {"{ name }", {arg("name")}},
        {"{\tname\t}", {arg("name")}},
        {"{a}{b} and {_c9}", {arg("a"), arg("b"), text(" and "), arg("_c9")}},
        {"It''s", {text("It's")}},
        {"'{name}'", {text("{name}")}},
        {"'}'", {text("}")}},
        {"don't", {text("don't")}},
        {"'{a", {text("{a")}},
        {"x'{y''z'w", {text("x{y'zw")}},
        {"end'", {text("end'")}},
        {"Doesn't look like a payment — not saved", {text("Doesn't look like a payment — not saved")}},
        {"'#'", {text("'#'")}},
        {"#", {text("#")}},
        {"Until «{name}» — {left} ⚡", {text("Until «"), arg("name"), text("» — "), arg("left"), text(" ⚡")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(MessageFormat::parse(QString::fromUtf8(c.message)), c.nodes);
    }
}

TEST(MessageFormatParser, ParsesPluralChoices)
{
    // Inside a branch '#' in quotes becomes a literal "#", while a bare one becomes a hash node.
    // Neighbouring literal pieces are merged into one text node. Selectors are kept as written, so
    // "=01" does not turn into "=1".
    const ParseCase cases[] = {
        {"{n, plural, one {# day} other {# days}}",
         {plural("n", {{"one", {hash(), text(" day")}}, {"other", {hash(), text(" days")}}})}},
        // White space between branches is skipped, inside a body it stays.
        {"{n, plural,\n  one { # day}\n  other {# days}}",
         {plural("n", {{"one", {text(" "), hash(), text(" day")}}, {"other", {hash(), text(" days")}}})}},
        // A later branch with the same selector replaces the earlier one.
        {"{n, plural, one {a} one {b} other {c}}", {plural("n", {{"one", {text("b")}}, {"other", {text("c")}}})}},
        {"{n, plural, =01 {x} zero {z} two {t} other {y}}",
         {plural("n", {{"=01", {text("x")}}, {"zero", {text("z")}}, {"two", {text("t")}}, {"other", {text("y")}}})}},
        {"{n, plural, other {'#' # '{x}' {name}}}",
         {plural("n", {{"other", {text("# "), hash(), text(" {x} "), arg("name")}}})}},
        // "#" belongs to the innermost choice around it.
        {"{n, plural, other {{m, plural, other {#}} #}}",
         {plural("n", {{"other", {plural("m", {{"other", {hash()}}}), text(" "), hash()}}})}},
        {"{count, plural, one {# task} other {# tasks}} · overdue: {title}",
         {plural("count", {{"one", {hash(), text(" task")}}, {"other", {hash(), text(" tasks")}}}),
          text(" · overdue: "), arg("title")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(MessageFormat::parse(QString::fromUtf8(c.message)), c.nodes);
    }
}

TEST(MessageFormatParser, ReportsTheFirstViolation)
{
    // Positions start at 0, which puts the brace of "a}b" at 1. Two emoji take four UTF-16 units
    // but count as two, so the brace after them is at 2. A selector swallows a brace that follows
    // directly, hence "other}" in the error.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "плохое имя аргумента «»"},
        {"{name", "аргумент «name» не закрыт"},
        {"{1x}", "плохое имя аргумента «1x»"},
        {"{na me}", "плохое имя аргумента «na me»"},
        {"{имя}", "плохое имя аргумента «имя»"},
        {"a}b", "лишняя «}» в позиции 1"},
        // Positions count Unicode scalar values, not UTF-16 units.
        {"😀😀}", "лишняя «}» в позиции 2"},
        {"{n, plural}", "у plural «n» нет вариантов"},
        {"{n, plural", "у plural «n» нет вариантов"},
        {"{n,}", "неизвестный тип «» у «n»: поддержан только plural"},
        {"{n, select, a {x} other {y}}", "неизвестный тип «select» у «n»: поддержан только plural"},
        {"{n, plural,", "plural «n» не закрыт"},
        {"{n, plural, one {x}}", "у plural «n» нет обязательного варианта other"},
        {"{n, plural, other}", "плохой вариант «other}» у «n»"},
        {"{n, plural, =1.5 {x} other {y}}", "плохой вариант «=1.5» у «n»"},
        {"{n, plural, other {x}", "plural «n» не закрыт"},
        {"{n, plural, other {x", "вариант «other» не закрыт"},
        {"{n, plural, other {x} ", "плохой вариант «» у «n»"},
        {"{n, plural, few", "у варианта «few» нет текста"},
        {"{n, plural, other {{1}}}", "плохое имя аргумента «1»"},
    };
    for (const auto& [message, description] : cases) {
        SCOPED_TRACE(message);
        // EXPECT_THROW would check only the type; catching the error gives access to its texts.
        try {
            MessageFormat::parse(QString::fromUtf8(message));
            // Without this a message that parses by mistake would pass in silence.
            ADD_FAILURE() << "parsed without error";
        } catch (const MessageFormat::SyntaxError& error) {
            EXPECT_EQ(error.description(), QString::fromUtf8(description));
            // what() must carry the same description in UTF-8. STREQ compares the characters, not
            // the pointers.
            EXPECT_STREQ(error.what(), description);
        }
    }
}

// `levels` plural choices, each the only branch of the one around it.
QString nestedChoices(int levels)
{
    // Two levels give "{n, plural, other {{n, plural, other {#}}}}". The length is 21 characters
    // per level plus one for "#".
    return QStringLiteral("{n, plural, other {").repeated(levels) + u'#' + QStringLiteral("}}").repeated(levels);
}

TEST(MessageFormatParser, RefusesMessagesTooDeepOrTooLong)
{
    // The deepest accepted nesting parses and renders.
    const QList<Node> deepest = MessageFormat::parse(nestedChoices(MessageFormat::maxNesting));
    // Every level chooses by the same n, and the only "#" sits in the innermost one, so the whole
    // message renders as "3".
    EXPECT_EQ(MessageFormat::render(deepest, QStringLiteral("en"), {{QStringLiteral("n"), L10n::Argument::number(3)}}),
              u"3");
    // The limit is inclusive: a message of exactly maxLength characters is accepted.
    EXPECT_NO_THROW(MessageFormat::parse(QString(MessageFormat::maxLength, u'a')));

    // These texts spell out the numbers 8 and 16384, so they must be edited together with
    // maxNesting and maxLength.
    const QString tooDeep = QStringLiteral("plural «n» вложен глубже 8 уровней");
    const QString tooLong = QStringLiteral("сообщение длиннее 16384 знаков");
    // 700 levels make 14,701 characters, short enough to reach the depth check. 6000 make 126,001
    // and must fail on length, although they are too deep as well, so length has to be checked
    // before nesting is followed.
    const struct
    {
        const char* name;
        QString message;
        QString description;
    } cases[] = {
        {"one level too deep", nestedChoices(MessageFormat::maxNesting + 1), tooDeep},
        // Stopped at the limit, not after reading every level.
        {"deep within the length", nestedChoices(700), tooDeep},
        {"deep enough to overflow the stack", nestedChoices(6000), tooLong},
        {"one character too long", QString(MessageFormat::maxLength + 1, u'a'), tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            MessageFormat::parse(c.message);
            ADD_FAILURE() << "parsed without error";
        } catch (const MessageFormat::SyntaxError& error) {
            EXPECT_EQ(error.description(), c.description);
        }
    }
}

} // namespace message_format_parser_test
