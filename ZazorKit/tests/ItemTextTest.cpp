/*
 * Checks how typed text becomes styled runs and which addresses in it turn into links.
 * InlineMarkdown::read is tested by itself for syntax, down to where a link or autolink closes.
 * ItemText::note is tested for what it adds: bullets, bare addresses and dropping links it doesn't
 * accept. ItemText::links is tested for the plain list of addresses. Expected runs are compared by
 * text, style bits and link together.
 */
#include "ZazorKit/tasks/InlineMarkdown.h"
#include "ZazorKit/tasks/ItemText.h"

#include <gtest/gtest.h>

// It sits in the global namespace beside StyledText so that GoogleTest can find it. The cast to
// int matters because a quint8 would be streamed as a character.
void PrintTo(const StyledText::Run& run, std::ostream* out)
{
    *out << '"' << run.text.toStdString() << "\" styles " << int(run.styles)
         << (run.link ? " -> " + run.link->toString().toStdString() : std::string());
}

namespace item_text_tests {

using Piece = StyledText::Run;

QList<Piece> runs(const QString& markdown)
{
    return InlineMarkdown::read(markdown).runs();
}

Piece run(const char* text, quint8 styles = StyledText::Plain,
        std::optional<QUrl> link = std::nullopt)
{
    return Piece{QString::fromUtf8(text), styles, link};
}

// The link over each character's run, as "text->url" pieces.
QStringList linked(const StyledText& styled)
{
    QStringList pieces;
    for (const Piece& r : styled.runs()) {
        if (r.link)
            pieces.append(r.text + QStringLiteral("->") + r.link->toString());
    }
    return pieces;
}

TEST(ItemTextTest, InlineMarkdownStyles)
{
    // Styles are bits, so "***both***" is one run with two of them set. Neighbouring text of equal
    // style and link also forms one run: an image leaves just its alt text, which joins the words
    // before it as " and pic".
    const quint8 strong = StyledText::Strong;
    const quint8 em = StyledText::Emphasis;
    struct Case {
        const char* markdown;
        QList<Piece> expected;
    } cases[] = {
        {"**важно** купить", {run("важно", strong), run(" купить")}},
        {"*a* _b_ __c__", {run("a", em), run(" "), run("b", em), run(" "), run("c", strong)}},
        {"***both***", {run("both", strong | em)}},
        {"~~gone~~ `co*de*`", {run("gone", StyledText::Strikethrough), run(" "),
                               run("co*de*", StyledText::Code)}},
        // Not emphasis: spaces inside, intraword underscores, lone stars.
        {"a * b * c", {run("a * b * c")}},
        {"snake_case_name", {run("snake_case_name")}},
        {"2*3*4", {run("2"), run("3", em), run("4")}},
        {"\\*not\\*", {run("*not*")}},
        {"**open", {run("**open")}},
        // Block syntax and white space stay as typed.
        {"# title\n>  quote\n\n  x", {run("# title\n>  quote\n\n  x")}},
        {"[site](https://example.com) and ![pic](https://example.com/p.png)",
         {run("site", 0, QUrl("https://example.com")), run(" and pic")}},
        {"[a *b*](https://x.org/(1)) [c]", {run("a ", 0, QUrl("https://x.org/(1)")),
                                           run("b", em, QUrl("https://x.org/(1)")), run(" [c]")}},
        {"<https://a.org/x>", {run("https://a.org/x", 0, QUrl("https://a.org/x"))}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runs(QString::fromUtf8(c.markdown)), c.expected) << c.markdown;
}

TEST(ItemTextTest, NoteBulletsAndWhiteSpace)
{
    // A bullet needs its marker at the start of the line, after any indent, and a space behind it.
    // That leaves "-молоко", the numbered line and the dash inside "x - y" as typed.
    const QString note = QString::fromUtf8("- молоко\n  * хлеб\n+ сыр\n-молоко\n1. молоко\nx - y");
    EXPECT_EQ(ItemText::note(note).text(),
              QString::fromUtf8("• молоко\n  • хлеб\n• сыр\n-молоко\n1. молоко\nx - y"));
    EXPECT_EQ(ItemText::note(QStringLiteral("a  b\n\n c")).text(), "a  b\n\n c");
    // An empty note has no runs at all, not one run with empty text.
    EXPECT_TRUE(ItemText::note(QString()).runs().isEmpty());
}

TEST(ItemTextTest, OnlySafeLinksStayClickable)
{
    // A Markdown link that is turned down keeps its label and loses its target, as "run", "file"
    // and the scheme-less "rel" show. The bare address with a user name stays as plain text. The
    // full stop after the last address remains in the text but not in the link.
    const StyledText styled = ItemText::note(QStringLiteral(
        "[run](javascript:alert(1)) [file](file:///etc/passwd) [rel](example.com) "
        "[ok](https://ok.example/a) http://user:pw@host.example/x see https://b.example/p."));
    EXPECT_EQ(styled.text(),
              "run file rel ok http://user:pw@host.example/x see https://b.example/p.");
    EXPECT_EQ(linked(styled), QStringList({"ok->https://ok.example/a",
                                           "https://b.example/p->https://b.example/p"}));
}

TEST(ItemTextTest, BareAddressesAreLinkedEverywhere)
{
    // The comma and the closing bracket stay outside the links, and bold text doesn't prevent one.
    // The same address is linked at both places, unlike in ItemText::links, which lists it once.
    const StyledText styled =
        ItemText::note(QStringLiteral("www.site.org, and **https://site.org/a** (https://site.org/a)"));
    EXPECT_EQ(linked(styled), QStringList({"www.site.org->http://www.site.org",
                                           "https://site.org/a->https://site.org/a",
                                           "https://site.org/a->https://site.org/a"}));
}

TEST(ItemTextTest, LinksAreSafeAndListedOnce)
{
    // The second address differs only in the case of its host, which QUrl lowers, so it counts as
    // a repeat. Other schemes, a user name or password, even with the name empty, and a missing
    // host all keep an address off the list. What remains follows the order of the text.
    const QString text = QStringLiteral(
        "https://a.example/x, https://A.example/x www.b.example ftp://c.example "
        "https://u@d.example https://:p@e.example mailto:me@f.example http:///nohost");
    EXPECT_EQ(ItemText::links(text),
              QList<QUrl>({QUrl("https://a.example/x"), QUrl("http://www.b.example")}));
    EXPECT_TRUE(ItemText::links(QString()).isEmpty());
}

TEST(ItemTextTest, LinkDestinationsAndAutolinksEndWhereTheyClose)
{
    const QUrl x("https://x.org");
    struct Case {
        const char* markdown;
        QList<Piece> expected;
    } cases[] = {
        // Titles in each quoting, and the space and single line break around.
        {"[a](https://x.org \"t\") b", {run("a", 0, x), run(" b")}},
        {"[a](https://x.org 't')", {run("a", 0, x)}},
        {"[a](https://x.org (t))", {run("a", 0, x)}},
        {"[a](\nhttps://x.org\n\"t\"\n)", {run("a", 0, x)}},
        {"[a]( https://x.org )", {run("a", 0, x)}},
        // A title or destination that never closes makes no link.
        {"[a](https://x.org \"t)", {run("[a](https://x.org \"t)")}},
        {"[a](https://x.org \"t\\\")", {run("[a](https://x.org \"t\")")}},
        {"[a](https://x.org \"t\"x)", {run("[a](https://x.org \"t\"x)")}},
        {"[a](https://x.org/(1)", {run("[a](https://x.org/(1)")}},
        {"[a](\n\nhttps://x.org)", {run("[a](\n\nhttps://x.org)")}},
        {"[a](https://x.org\n\n\"t\")", {run("[a](https://x.org\n\n\"t\")")}},
        // Escaped brackets do not count; "<...>" holds spaces, not a line break.
        {"[a](https://x.org/\\(1)", {run("a", 0, QUrl("https://x.org/(1"))}},
        {"[a](<https://x.org/a b>)", {run("a", 0, QUrl("https://x.org/a b"))}},
        {"[a](<https://x.org\n>)", {run("[a](<https://x.org\n>)")}},
        {"[a](<x\n[b](<c>)", {run("[a](<x\n"), run("b", 0, QUrl("c"))}},
        // An autolink ends at the first ">", with no "<" or space before it.
        {"<a <https://b.org>", {run("<a "), run("https://b.org", 0, QUrl("https://b.org"))}},
        {"<me@mail.example>", {run("me@mail.example", 0, QUrl("mailto:me@mail.example"))}},
        {"<https://a.org/x", {run("<https://a.org/x")}},
        {"<https://a.org/x y>", {run("<https://a.org/x y>")}},
        {"<https://a.org/x<y>", {run("<https://a.org/x<y>")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runs(QString::fromUtf8(c.markdown)), c.expected) << c.markdown;
}

TEST(ItemTextTest, ClosingBracketsLeaveAnAddressUnlessItOpensThem)
{
    // Trailing punctuation and unmatched closing brackets come off one by one from the end. For
    // "a_(b))." the full stop goes first, then one bracket, since two close and one opens; "a_(b)"
    // is balanced and stays. In "a).)" the two kinds alternate, so a single pass for each wouldn't
    // be enough. Opening brackets at the end are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"see https://x.org/a_(b)).", "https://x.org/a_(b)"},
        {"(https://x.org/a))", "https://x.org/a"},
        {"[https://x.org/]]", "https://x.org/"},
        {"https://x.org/a).)", "https://x.org/a"},
        {"https://x.org/wiki/A_(b)", "https://x.org/wiki/A_(b)"},
        {"www.x.org/[a]]?!", "http://www.x.org/[a]"},
        {"https://x.org/(((", "https://x.org/((("},
    };
    // Comparing with a list of one also shows that no text yields a second address.
    for (const auto& [text, url] : cases)
        EXPECT_EQ(ItemText::links(QString::fromUtf8(text)), QList<QUrl>{QUrl(QString::fromUtf8(url))}) << text;
}

} // namespace item_text_tests
