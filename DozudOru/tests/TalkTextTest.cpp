/*
 * Checks the text side of talk: saved composer drafts, the small markdown reader, mentions and the
 * links that styled text may carry. The draft tests use a real store in a temporary directory, so
 * closing and reopening it is part of the check. The markdown and mention tests are mostly tables
 * that pair a typed text with the spans it must split into. Later tests follow those spans into
 * styled text and HTML, where addresses typed by a user must not turn into links.
 */
#include "DozudOru/talk/text/TalkComposerDraft.h"
#include "DozudOru/talk/text/TalkMarkdown.h"
#include "DozudOru/talk/text/TalkMentions.h"
#include "api/client/Json.h"
#include "store/LocalStore.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace talk_text_test {

using Components::Schemas::TalkMessage;
using TalkMarkdown::Span;

// Both values are filled in by one arg() call, so a "%1" inside the text would not be replaced
// again. They are not escaped and must be valid inside a JSON string. The attached file makes the
// draft comparison cover more than plain fields.
TalkMessage message(const QString& id, const QString& text)
{
    return TalkMessage::fromJson(JsonReader::parse(QStringLiteral(R"({"id":"%1","threadId":"t","seq":3,
        "authorId":"u1","authorName":"Ann","text":"%2","createdAt":"2025-03-01T10:00:00Z",
        "files":[{"id":"f1","name":"a.jpg","mime":"image/jpeg","kind":"image","size":10}]})")
                                                    .arg(id, text)
                                                    .toUtf8()));
}

// ---- Composer drafts ---------------------------------------------------------

class ComposerDraftTest : public ::testing::Test {
protected:
    // The order matters: the path needs the directory, the store needs the path, and on
    // destruction the store closes before its directory goes.
    TempDir dir;
    QString path = dir.filePath(QStringLiteral("account.sqlite"));
    std::unique_ptr<LocalStore> store = LocalStore::open(path);
};

TEST_F(ComposerDraftTest, SurvivesReopeningTheStoreWithTextAndReplyAsTyped)
{
    // Neither of these counts as empty: two blanks are text and are kept untrimmed, and a reply
    // without text is a draft as well.
    TalkComposerDraft{QStringLiteral("  "), std::nullopt}.save(*store, QStringLiteral("t1"));
    TalkComposerDraft{QString(), message(QStringLiteral("m1"), QStringLiteral("hi"))}.save(*store, QStringLiteral("t2"));
    // Closes the store, so that what is loaded next comes from the file and not from memory.
    store.reset();

    store = LocalStore::open(path);
    EXPECT_EQ(TalkComposerDraft::load(*store, QStringLiteral("t1")), (TalkComposerDraft{QStringLiteral("  "), {}}));
    const std::optional<TalkComposerDraft> reply = TalkComposerDraft::load(*store, QStringLiteral("t2"));
    ASSERT_TRUE(reply && reply->replyTo);
    EXPECT_EQ(*reply->replyTo, message(QStringLiteral("m1"), QStringLiteral("hi")));
    // A thread without an entry gives no draft and no error, unlike an entry that cannot be read.
    EXPECT_FALSE(TalkComposerDraft::load(*store, QStringLiteral("t3")));
}

TEST_F(ComposerDraftTest, EmptyDraftDeletesTheEntry)
{
    TalkComposerDraft{QStringLiteral("x"), std::nullopt}.save(*store, QStringLiteral("t1"));
    // With neither text nor reply there is nothing to keep, so saving removes the earlier entry
    // instead of writing a blank one.
    TalkComposerDraft{}.save(*store, QStringLiteral("t1"));
    EXPECT_FALSE(store->meta(TalkComposerDraft::key(QStringLiteral("t1"))));
}

TEST_F(ComposerDraftTest, UndecodableEntryThrowsAndStays)
{
    // Valid JSON, but replyTo is a number where a message belongs. Loading must throw and leave
    // the entry alone. The key is spelled out here, which also fixes its form: a changed prefix
    // would no longer find stored drafts.
    store->setMeta(QStringLiteral("talk.composer.t1"), QStringLiteral("{\"replyTo\":1}"));
    EXPECT_ANY_THROW(TalkComposerDraft::load(*store, QStringLiteral("t1")));
    EXPECT_TRUE(store->meta(QStringLiteral("talk.composer.t1")));
}

// The captured draft is what was sent; the stored one may have been edited since. The entry goes
// only if both still agree in text and in the reply's id.
TEST_F(ComposerDraftTest, RemoveIfUnchangedComparesTextAndReplyId)
{
    const TalkMessage reply = message(QStringLiteral("m1"), QStringLiteral("old"));
    const TalkMessage sameIdOtherContent = message(QStringLiteral("m1"), QStringLiteral("new"));
    struct Case {
        TalkComposerDraft stored;
        TalkComposerDraft captured;
        bool removed;
    };
    // In the first row the reply's text differs but its id is the same, so the entry is removed. A
    // single added blank, as in "a " against "a", already counts as an edit and keeps it.
    const Case cases[] = {
        {{QStringLiteral("a"), reply}, {QStringLiteral("a"), sameIdOtherContent}, true},
        {{QStringLiteral("a"), reply}, {QStringLiteral("b"), reply}, false},
        {{QStringLiteral("a"), reply}, {QStringLiteral("a"), std::nullopt}, false},
        {{QStringLiteral("a"), std::nullopt}, {QStringLiteral("a"), std::nullopt}, true},
        {{QStringLiteral("a"), std::nullopt}, {QStringLiteral("a "), std::nullopt}, false},
    };
    for (const Case& c : cases) {
        // Saving overwrites what an earlier round left behind, so the rows do not depend on each
        // other.
        c.stored.save(*store, QStringLiteral("t1"));
        c.captured.removeIfUnchanged(*store, QStringLiteral("t1"));
        EXPECT_EQ(!store->meta(TalkComposerDraft::key(QStringLiteral("t1"))), c.removed) << c.captured.text.toStdString();
    }
    // Clears the entry to show that removing a draft that is not stored does nothing and does not
    // throw.
    TalkComposerDraft{}.save(*store, QStringLiteral("t1"));
    const TalkComposerDraft unsent{QStringLiteral("a"), {}};
    EXPECT_NO_THROW(unsent.removeIfUnchanged(*store, QStringLiteral("t1")));
}

// ---- Markdown ----------------------------------------------------------------

TEST(TalkMarkdownTest, LinesBecomeSpans)
{
    struct Case {
        QString line;
        QList<Span> spans;
    };
    const auto plain = [](const char* text) { return Span{QString::fromUtf8(text), false}; };
    const auto bold = [](const char* text) { return Span{QString::fromUtf8(text), true}; };
    // A heading needs one to six "#", a blank after them and at most three blanks before: three
    // still make a title, four leave the line as typed. A bullet sign needs a blank after it and
    // keeps its indent. Bold marks need a partner on the same line, or they stay. An empty list of
    // spans stands for a line that shows no text, such as a rule.
    const Case cases[] = {
        {"# Title", {bold("Title")}},
        {"   ## Title", {bold("Title")}},
        {"    # Title", {plain("    # Title")}},
        {"#Title", {plain("#Title")}},
        {"####### Title", {plain("####### Title")}},
        {"# A **b** c", {bold("A "), bold("b"), bold(" c")}},
        {"---", {}},
        {"  -----  ", {}},
        {"___", {}},
        {"--", {plain("--")}},
        {"- - -", {plain("• - -")}},
        {"* item", {plain("• item")}},
        {"  + item", {plain("  • item")}},
        {"-item", {plain("-item")}},
        {"**a** and __b__", {bold("a"), plain(" and "), bold("b")}},
        {"**a**b**c**", {bold("a"), plain("b"), bold("c")}},
        {"****", {}},
        {"a****b", {plain("a****b")}},
        // The shortest content between two pairs of stars wins.
        {"***x***", {bold("*x"), plain("*")}},
        {"**open", {plain("**open")}},
        // A bold run's content is not read again.
        {"**a __b__ c**", {bold("a __b__ c")}},
        {"*x* _x_ [a](b) > x 1. x", {plain("*x* _x_ [a](b) > x 1. x")}},
        // Backticks are no markdown here: they stay, and what they hold is read.
        {"`word` [t](javascript:alert(1))", {plain("`word` [t](javascript:alert(1))")}},
        {"`**code**`", {plain("`"), bold("code"), plain("`")}},
        {"\\*not em\\* &amp; **x**", {plain("\\*not em\\* &amp; "), bold("x")}},
        {"> **quoted**", {plain("> "), bold("quoted")}},
        {"1. **first** step", {plain("1. "), bold("first"), plain(" step")}},
        {"- **done** [x](y)", {plain("• "), bold("done"), plain(" [x](y)")}},
        {"# Title #", {bold("Title #")}},
        {"**[a](b)** c", {bold("[a](b)"), plain(" c")}},
        {"**жирный** текст", {bold("жирный"), plain(" текст")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalkMarkdown::parseLine(c.line), c.spans) << c.line.toStdString();
}

TEST(TalkMarkdownTest, BoldNeverSpansLinesAndPlainTextJoinsLines)
{
    // Each line is read by itself, so the two pairs of stars never meet and both stay as typed.
    EXPECT_EQ(TalkMarkdown::parse(QStringLiteral("**a\nb**")),
              (QList<TalkMarkdown::Line>{{Span{"**a", false}}, {Span{"b**", false}}}));
    // Marks are dropped and lines joined with one blank; the empty line adds no second one. The
    // bullet sign stays.
    EXPECT_EQ(TalkMarkdown::plainText(QStringLiteral("# Hi\n\n- a\n**b**")), QStringLiteral("Hi • a b"));
    EXPECT_EQ(TalkMarkdown::plainText(QString()), QString());
}

TEST(TalkMarkdownTest, ChunksOfEightLinesAndCache)
{
    // Even an empty text has one block, holding a single blank, while the text as a whole stays
    // empty.
    const auto empty = TalkMarkdown::cached(QString());
    EXPECT_TRUE(empty->text.isEmpty());
    ASSERT_EQ(empty->blocks.size(), 1);
    EXPECT_EQ(empty->blocks[0].plain(), QStringLiteral(" "));

    // Nine lines make a block of eight and a block of one. The eighth line is empty: inside its
    // block it becomes a blank, but in the whole text it stays empty, so that text equals the
    // input.
    const QString nine = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n\n9");
    const auto built = TalkMarkdown::cached(nine);
    ASSERT_EQ(built->blocks.size(), 2);
    EXPECT_EQ(built->blocks[0].plain(), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n "));
    EXPECT_EQ(built->blocks[1].plain(), QStringLiteral("9"));
    EXPECT_EQ(built->text.plain(), nine);
    // Compares the returned pointers: asking again for the same text gives the object already
    // built.
    EXPECT_EQ(TalkMarkdown::cached(nine), built);

    // Both texts have 1500 characters, but the Cyrillic letter takes two bytes in UTF-8, so the
    // second has 1501 bytes. The limit is measured in bytes, and 1500 itself is still below it.
    EXPECT_FALSE(TalkMarkdown::showsChunks(QString(1500, QLatin1Char('a'))));
    EXPECT_TRUE(TalkMarkdown::showsChunks(QString(1499, QLatin1Char('a')) + QStringLiteral("ж")));
}

TEST(TalkMarkdownTest, HtmlEscapesTextAndHasNoLinks)
{
    // The typed tag must come out escaped inside the bold run, and the markdown link beside it
    // stays plain text.
    const QString html = TalkMarkdown::attributed(QStringLiteral("**<a href=\"x\">b</a>** [t](https://e.test)")).toHtml();
    EXPECT_FALSE(html.contains(QStringLiteral("<a ")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>&lt;a href=&quot;x&quot;&gt;b&lt;/a&gt;</b>")));
}

// ---- Mentions ----------------------------------------------------------------

struct MentionCase {
    QString text;
    QList<TalkMentions::Span> spans;
};

TalkMentions::Span plain(const QString& text)
{
    return {text, false, std::nullopt};
}

// Without an id the mention is one of everybody, such as "@all", and not of a person.
TalkMentions::Span mention(const QString& text, std::optional<QString> id = std::nullopt)
{
    return {text, true, std::move(id)};
}

TEST(TalkMentionsTest, FindsMentionsOfPeopleAndEveryone)
{
    // One name is the beginning of another on purpose. The longer match wins, so "@Anna Lee" is
    // p2; in "@Anna Leeds" the longer name runs on into a letter, so the match falls back to p1.
    const QList<TalkMentions::Person> people = {{"p1", "Anna"}, {"p2", "Anna Lee"}, {"p3", "Ерлан"}};
    // The rows test both edges of a name. A letter or another "@" just before the sign prevents a
    // mention. So does a letter, digit, underscore, "#" or combining accent right after the name,
    // while punctuation and an apostrophe end it. In "@Anna@Anna" the second sign follows a
    // letter, so just the first is a mention. Case is ignored, in Cyrillic too, and the text keeps
    // the spelling as typed.
    const MentionCase cases[] = {
        {"hi @Anna!", {plain("hi "), mention("@Anna", "p1"), plain("!")}},
        {"@anna", {mention("@anna", "p1")}},
        {"@Anna Lee, hi", {mention("@Anna Lee", "p2"), plain(", hi")}},
        {"@Anna Leeds", {mention("@Anna", "p1"), plain(" Leeds")}},
        {"(@Anna)", {plain("("), mention("@Anna", "p1"), plain(")")}},
        {"«@Anna»", {plain("«"), mention("@Anna", "p1"), plain("»")}},
        {"x@Anna", {plain("x@Anna")}},
        {"@Annas @Anna1 @Anna_ @Anna#", {plain("@Annas @Anna1 @Anna_ @Anna#")}},
        {"@Anna's", {mention("@Anna", "p1"), plain("'s")}},
        {"@all @ALL @все @барлығы", {mention("@all"), plain(" "), mention("@ALL"), plain(" "), mention("@все"),
                                     plain(" "), mention("@барлығы")}},
        {"@всех", {plain("@всех")}},
        {"привет,\u00A0@ерлан!", {plain("привет,\u00A0"), mention("@ерлан", "p3"), plain("!")}},
        {"@Ерланы", {plain("@Ерланы")}},
        {"@Anna\u0301", {plain("@Anna\u0301")}},
        {"@Anna@Anna", {mention("@Anna", "p1"), plain("@Anna")}},
        {"@@Anna", {plain("@@Anna")}},
        {"no at sign", {plain("no at sign")}},
        {"end @", {plain("end @")}},
        {"`@Anna`", {plain("`@Anna`")}},
    };
    for (const MentionCase& c : cases)
        EXPECT_EQ(TalkMentions::spans(c.text, people, {}), c.spans) << c.text.toStdString();
}

TEST(TalkMentionsTest, PersonNamesWinOverWordsAndLaterEqualNames)
{
    // The name "All" is also a word for everybody. The person wins, so the span carries the id p9.
    EXPECT_EQ(TalkMentions::spans("@all", {{"p9", "All"}}, {}), QList<TalkMentions::Span>{mention("@all", "p9")});
    // The two names are equal when case is ignored, and the later entry in the list is the one
    // found.
    EXPECT_EQ(TalkMentions::spans("@ann", {{"p1", "Ann"}, {"p2", "ANN"}}, {}),
              QList<TalkMentions::Span>{mention("@ann", "p2")});
}

TEST(TalkMentionsTest, StyledTextLinksOnlyPeople)
{
    const QColor accent(Qt::blue);
    const TalkStyledText text = TalkMentions::attributed("@Anna and @all", {{"p1", "Anna"}}, {}, accent);
    // The runs are "@Anna", " and " and "@all", so the mentions sit at 0 and 2. Both are bold, but
    // the one for everybody has no link, since it leads to no person.
    ASSERT_EQ(text.runs.size(), 3);
    EXPECT_EQ(text.runs[0].link, QStringLiteral("zazor-mention:p1"));
    EXPECT_TRUE(text.runs[0].bold);
    EXPECT_EQ(text.runs[0].colour, accent);
    EXPECT_TRUE(text.runs[2].link.isEmpty());
    EXPECT_TRUE(text.runs[2].bold);
    EXPECT_EQ(TalkMentions::personId(text.runs[0].link), QStringLiteral("p1"));
    EXPECT_TRUE(text.toHtml().contains(QStringLiteral("href=\"zazor-mention:p1\"")));
}

// The text around the mentions is plain: web and mail addresses in it are
// shown as typed, not made into links.
TEST(TalkMentionsTest, AddressesInTheTextStayPlain)
{
    for (const char* typed : {"see https://e.test/a?b=1.", "www.e.test and ann@mail.test",
                              "@Anna at https://e.test/u/ann@mail.test"}) {
        const TalkStyledText text = TalkMentions::attributed(QString::fromUtf8(typed), {{"p1", "Anna"}}, {}, Qt::blue);
        QStringList links;
        for (const TalkStyledText::Run& run : text.runs) {
            // Mentions of people may carry a link, as in the third text; a link to anything else
            // is collected and fails the test.
            if (!run.link.isEmpty() && !TalkMentions::personId(run.link))
                links.append(run.text + " -> " + run.link);
        }
        EXPECT_EQ(links, QStringList()) << typed;
        EXPECT_EQ(text.plain(), QString::fromUtf8(typed));
    }
}

// Only the program's own mentions are mentions: an address of the mention
// scheme typed into a message, or of any scheme but the web's, stays text.
TEST(TalkMentionsTest, ATypedMentionAddressStaysText)
{
    // The second text holds the id of a person who is in the list, so matching on the address
    // itself instead of on "@" and a name would show up here.
    for (const char* typed : {"zazor-mention://b", "ask zazor-mention://p1/x now", "ftp://e.test/f"}) {
        const TalkStyledText text = TalkMentions::attributed(QString::fromUtf8(typed), {{"p1", "Anna"}}, {}, Qt::blue);
        for (const TalkStyledText::Run& run : text.runs) {
            EXPECT_TRUE(run.link.isEmpty()) << typed;
            EXPECT_FALSE(run.bold) << typed;
        }
        EXPECT_FALSE(text.toHtml().contains(QStringLiteral("<a "))) << typed;
        EXPECT_EQ(text.plain(), QString::fromUtf8(typed));
    }
}

TEST(TalkMentionsTest, AddressedText)
{
    const QStringList names = {QStringLiteral("Vovuvado")};
    struct Case {
        QString text;
        std::optional<QString> request;
    };
    // A mention at the start is dropped along with the comma or dash after it; further in, only
    // its "@" goes, so the sentence still reads. Runs of blanks shrink to one and the ends are
    // trimmed. An empty string means the name was called with nothing asked, whereas no value
    // means the text was not addressed to it.
    const Case cases[] = {
        {"@Vovuvado, what is due today?", "what is due today?"},
        {"Tell me, @Vovuvado, what is due?", "Tell me, Vovuvado, what is due?"},
        {"  @vovuvado —  sum up  the chat ", "sum up the chat"},
        {"@Vovuvado", QString("")},
        {"hello @all", std::nullopt},
        {"hello Vovuvado", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalkMentions::addressedText(c.text, names), c.request) << c.text.toStdString();
}

TEST(TalkStyledTextTest, OpensOnlyWebAndMailLinks)
{
    // The program's own mention links pass too, beside web and mail addresses, because a mention
    // has to be clickable.
    for (const char* good : {"https://e.test/a", "http://e.test", "mailto:a@e.test", "zazor-mention:p1"})
        EXPECT_TRUE(TalkStyledText::isOpenableLink(QString::fromUtf8(good))) << good;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "ftp://e.test", "https://", "data:text/html,x"})
        EXPECT_FALSE(TalkStyledText::isOpenableLink(QString::fromUtf8(bad))) << bad;
}

}  // namespace talk_text_test
