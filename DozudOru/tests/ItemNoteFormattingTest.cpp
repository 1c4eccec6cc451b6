/*
 * Checks the two-way trip of an item note between its stored markup and a QTextDocument.
 * attributedNote() turns a stored string into a document and storedNote() writes a document back
 * as a string; the helpers feed these two from a stored string, from formatted runs or from plain
 * typed text, so that a test can compare strings alone. The last test drives toggleList(), which
 * takes a document with a selection and yields the changed text with the selection that belongs to
 * it. Each test builds its own documents, so their order does not matter.
 */
#include "DozudOru/items/ItemNoteFormatting.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>

#include <gtest/gtest.h>

namespace item_note_formatting_test {

using ItemNoteFormatting::Selection;

// Loads and writes in one expression; the loaded document is a temporary that lives until
// storedNote() has returned.
QString roundTrip(const QString& stored)
{
    return ItemNoteFormatting::storedNote(*ItemNoteFormatting::attributedNote(stored));
}

// Sets the weight only for bold, so other runs carry no weight property, while italic and fixed
// pitch are set on every run. An empty link leaves the run without an anchor.
QTextCharFormat styled(bool bold, bool italic = false, bool code = false, const QString& link = {})
{
    QTextCharFormat format;
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    format.setFontFixedPitch(code);
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
    }
    return format;
}

// A document of one line made of the given runs.
std::unique_ptr<QTextDocument> runs(const QList<std::pair<QString, QTextCharFormat>>& parts)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (const auto& [text, format] : parts)
        cursor.insertText(text, format);
    return document;
}

QString written(const QList<std::pair<QString, QTextCharFormat>>& parts)
{
    return ItemNoteFormatting::storedNote(*runs(parts));
}

// The text goes in without any character format or list, so whatever markers come out were read
// from the characters themselves.
QString plain(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    return ItemNoteFormatting::storedNote(document);
}

TEST(ItemNoteFormatting, StoredNotesSurviveTheEditor)
{
    // Rows where the two strings differ show the normal form: star and plus bullets come back as a
    // dash, and bold around a whole link moves inside its brackets. Numbers keep their own
    // delimiter and spacing.
    struct Case {
        QString stored;
        QString back;
    };
    const Case cases[] = {
        {"", ""},
        {"- milk\n- eggs", "- milk\n- eggs"},
        {"* milk", "- milk"},
        {"+ milk", "- milk"},
        {"  - nested", "  - nested"},
        {"1. first\n2) second\n12.  pay", "1. first\n2) second\n12.  pay"},
        {"Buy **milk** now", "Buy **milk** now"},
        {"a *soft* word", "a *soft* word"},
        {"***both***", "***both***"},
        {"[site](https://example.com/a)", "[site](https://example.com/a)"},
        {"**[bold link](https://example.com/)**", "[**bold link**](https://example.com/)"},
        {"a\\*b\\_c \\[x\\] \\`y\\` \\\\", "a\\*b\\_c \\[x\\] \\`y\\` \\\\"},
        {"`code *as is*`", "`code *as is*`"},
        {"# not a heading\n> not a quote", "# not a heading\n> not a quote"},
        {"line\n\nafter a gap\n", "line\n\nafter a gap\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundTrip(c.stored), c.back) << c.stored.toStdString();
}

TEST(ItemNoteFormatting, LoadingShowsBulletsAndPlainMarkup)
{
    // The bullets are real characters in the text, not a QTextList, whose markers toPlainText()
    // would leave out.
    EXPECT_EQ(ItemNoteFormatting::attributedNote("- milk\n* eggs")->toPlainText(), "\u2022 milk\n\u2022 eggs");
    EXPECT_EQ(ItemNoteFormatting::attributedNote("a\\*b")->toPlainText(), "a*b");
    // A bare address is linked by the parser and written in bracket form.
    EXPECT_EQ(roundTrip("see https://example.com/x_y"), "see [https://example.com/x\\_y](https://example.com/x_y)");
}

TEST(ItemNoteFormatting, TypedMarkersAreReadAfterIndentation)
{
    // Three bullet characters all become a dash. The two spaces before the second stay, and the
    // tab after the third turns into one space.
    EXPECT_EQ(plain("\u2022 milk\n  \u25E6 eggs\n\u25AA\tbread"), "- milk\n  - eggs\n- bread");
    EXPECT_EQ(plain("3) call\n12.  pay"), "3) call\n12.  pay");
    // Without white space after it the bullet is ordinary text and is kept as typed.
    EXPECT_EQ(plain("\u2022milk"), "\u2022milk");
}

TEST(ItemNoteFormatting, RunsAreWrittenWithTheirMarks)
{
    EXPECT_EQ(written({{"Hello", styled(true)}}), "**Hello**");
    // Spaces at the ends of a styled run move outside its marks, and in the third check below a
    // run of spaces alone gets no marks at all.
    EXPECT_EQ(written({{" Hello ", styled(true)}}), " **Hello** ");
    EXPECT_EQ(written({{"Hello", styled(true, true)}}), "***Hello***");
    EXPECT_EQ(written({{"a ", {}}, {"   ", styled(true)}, {"b", {}}}), "a    b");
    EXPECT_EQ(written({{"a*b_c", {}}}), "a\\*b\\_c");
    // The fence must be longer than the backticks inside: one in the text calls for two around it.
    // A backtick at the edge also needs padding spaces, or it would join the fence.
    EXPECT_EQ(written({{"a`b", styled(false, false, true)}}), "``a`b``");
    EXPECT_EQ(written({{"`x", styled(false, false, true)}}), "`` `x ``");
    EXPECT_EQ(written({{"a*b", styled(false, false, true)}}), "`a*b`");
    // U+FFFC is the character Qt puts in the text for an embedded object; it has no stored form
    // and is dropped.
    EXPECT_EQ(written({{"a\uFFFCb", {}}}), "ab");

    // The colour makes this a separate run in the document though it is stored alike. Writing run
    // by run would give two bold segments with a space between them.
    QTextCharFormat red = styled(true);
    red.setForeground(Qt::red);
    EXPECT_EQ(written({{"one ", styled(true)}, {"two", red}}), "**one two**") << "one segment per style";
}

TEST(ItemNoteFormatting, OnlyWebLinksAreWrittenAsLinks)
{
    // The parentheses in the address are percent-encoded, because a bare closing one could be
    // taken for the end of the link.
    EXPECT_EQ(written({{"site", styled(false, false, false, "https://example.com/a_(b)")}}),
              "[site](https://example.com/a_%28b%29)");
    // For a refused link the text stays and the address is dropped. That holds for other schemes
    // and for a web address that carries a user name and password.
    EXPECT_EQ(written({{"mail", styled(false, false, false, "mailto:a@example.com")}}), "mail");
    EXPECT_EQ(written({{"local", styled(false, false, false, "file:///etc/passwd")}}), "local");
    EXPECT_EQ(written({{"who", styled(false, false, false, "https://user:pw@example.com/")}}), "who");
}

TEST(ItemNoteFormatting, NativeListsAreWrittenAsMarkers)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText("intro");
    cursor.insertBlock();
    QTextList* numbers = cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText("one");
    // insertBlock() carries the block format on, so the new line stays in the numbered list.
    cursor.insertBlock();
    cursor.insertText("two");
    cursor.insertBlock();
    // A fresh block format drops the list membership that insertBlock() has just carried over.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.insertText("break");
    cursor.insertBlock();
    // This line joins the same QTextList as the first two, where it would count as third. The
    // stored number is 1 all the same, since the line between them breaks the run.
    numbers->add(cursor.block());
    cursor.insertText("again");
    cursor.insertBlock();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText("dot");
    EXPECT_EQ(ItemNoteFormatting::storedNote(document), "intro\n1. one\n2. two\nbreak\n1. again\n- dot");
}

TEST(ItemNoteFormatting, ListButtonsToggleMarkersOnTouchedLines)
{
    // A Selection here is a start and a length. In the first row three lines of 11 characters in
    // all gain two each, which gives a range of 0 and 17.
    struct Case {
        QString text;
        Selection selection;
        bool numbered;
        QString result;
        Selection range;
    };
    // A bare caret touches its whole line, and the range returned then covers that line with its
    // line break: "  a" and the break make 4. Markers go away only if the touched lines already
    // have the asked kind; otherwise they are replaced or added, also on an empty line. The white
    // bullet of the last row does not count as a marker here, so a second one is put before it.
    const Case cases[] = {
        {"  a\n  b\n  c", {0, 11}, false, "  \u2022 a\n  \u2022 b\n  \u2022 c", {0, 17}},
        {"  \u2022 a\n  \u2022 b", {1, 0}, false, "  a\n  \u2022 b", {0, 4}},
        {"\u2022 a\n\u2022 b", {0, 7}, true, "1. a\n2. b", {0, 9}},
        {"1. a\n5. b", {0, 9}, true, "a\nb", {0, 3}},
        {"x\n\ny", {2, 0}, false, "x\n\u2022 \ny", {2, 3}},
        {"", {0, 0}, true, "1. ", {0, 3}},
        {"\u25E6 a", {0, 0}, false, "\u2022 \u25E6 a", {0, 5}},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        document.setPlainText(c.text);
        const auto [result, range] = ItemNoteFormatting::toggleList(document, c.selection, c.numbered);
        EXPECT_EQ(result->toPlainText(), c.result) << c.text.toStdString();
        EXPECT_EQ(range, c.range) << c.text.toStdString();
    }
}

} // namespace item_note_formatting_test
