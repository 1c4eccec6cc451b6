/*
 * Types, clicks and pastes into a live note editor and compares two forms of one note: the text on
 * screen and the stored text with its marks for bold, italic, links and lists. The editor tests
 * share a fixture that records textChanged, which tells a load from an edit: setText() emits
 * nothing, while an edit emits the new stored text. The formatting tests do without the fixture;
 * one turns stored notes into documents and back, the other draws a preview and an editor and
 * measures their pixels in each appearance.
 */
#include "DozudOru/app/ItemNoteEditor.h"
#include "DozudOru/items/ItemNoteFormatting.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "design-system/Appearance.h"
#include "design-system/Theme.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace item_note_editor_test {

class NoteEditor : public ::testing::Test {
protected:
    ItemNoteEditor editor;
    // Declared after the editor because it connects to it, and in place before a test's first
    // setText(), so a signal sent by a load would be counted.
    QSignalSpy written{&editor, &ItemNoteEditor::textChanged};

    void SetUp() override
    {
        editor.resize(400, 300);
        editor.show();
    }
    QTextEdit* view() const { return editor.textView(); }
    // Positions count the characters on screen, not those stored: bold and italic marks take no
    // room, while a list marker and a line break do. The caret ends up at the end position.
    void select(int start, int end) const
    {
        QTextCursor cursor(view()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }
    void press(const char* button) { QTest::mouseClick(editor.findChild<QToolButton*>(button), Qt::LeftButton); }
};

TEST_F(NoteEditor, ShowsTheStoredNoteAndWritesTheStoredFormBackWithoutReloading)
{
    editor.setText(QStringLiteral("Buy **milk**\n- bread"));
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("Buy milk\n\u2022 bread"));
    EXPECT_EQ(written.count(), 0);

    // A new cursor starts at position 0, so it is moved to the end and handed to the view before
    // typing.
    QTextCursor end(view()->document());
    end.movePosition(QTextCursor::End);
    view()->setTextCursor(end);
    QTest::keyClicks(view(), QStringLiteral(" rye"));
    EXPECT_EQ(editor.text(), QStringLiteral("Buy **milk**\n- bread rye"));
    EXPECT_EQ(written.last().at(0).toString(), editor.text());
    // characterCount() includes the closing paragraph separator, so the last caret position is one
    // less: here 20 characters are shown, the count is 21 and the caret stands at 20. A reload
    // after each key would have moved it.
    EXPECT_EQ(view()->textCursor().position(), view()->document()->characterCount() - 1);

    // Return after a list line starts a line without a marker.
    QTest::keyClick(view(), Qt::Key_Return);
    QTest::keyClicks(view(), QStringLiteral("jam"));
    EXPECT_EQ(editor.text(), QStringLiteral("Buy **milk**\n- bread rye\njam"));
}

// Copied from a page or a document, rich text shows as it came, picture
// aside, while the stored note keeps only what it can hold: bold and italic.
TEST_F(NoteEditor, PastedRichTextShowsAsPastedWithoutPicturesAndIsStoredInTheNotesForm)
{
    editor.setText(QStringLiteral("Note: "));
    QTextCursor end(view()->document());
    end.movePosition(QTextCursor::End);
    view()->setTextCursor(end);
    // The clipboard takes ownership of this object, so the test does not delete it.
    auto* copied = new QMimeData;
    copied->setHtml(QStringLiteral("<p><b>bold</b> and <i>soft</i> "
                                   "<span style=\"color:#102030; font-size:30pt\">text</span>"
                                   "<img src=\"data:image/png;base64,iVBORw0KGgo=\" width=\"20\" height=\"20\"></p>"));
    copied->setText(QStringLiteral("bold and soft text"));
    QGuiApplication::clipboard()->setMimeData(copied);
    view()->paste();

    EXPECT_EQ(editor.text(), QStringLiteral("Note: **bold** and *soft* text"));
    EXPECT_EQ(written.last().at(0).toString(), editor.text());
    // A picture left in the document would appear here as an object replacement character.
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("Note: bold and soft text"));
    // At the end of the document charFormat() describes the character before the cursor, here the
    // last letter of the coloured, enlarged word.
    QTextCursor last(view()->document());
    last.movePosition(QTextCursor::End);
    EXPECT_EQ(last.charFormat().foreground().color(), QColor(0x10, 0x20, 0x30)) << "the colour it came in";
    EXPECT_EQ(last.charFormat().font().pointSizeF(), 30);

    // The next load shows the stored note in the note's own look.
    editor.setText(QStringLiteral("Other"));
    // The stored text equals what the editor already held after the paste, so another note is
    // loaded in between to make sure the pasted look is really replaced.
    editor.setText(QStringLiteral("Note: **bold** and *soft* text"));
    last.movePosition(QTextCursor::End);
    // Without a foreground of its own, text is drawn in the palette's colour.
    EXPECT_FALSE(last.charFormat().hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(NoteEditor, BoldWithoutASelectionOnlyChangesWhatIsTypedNext)
{
    editor.setText(QStringLiteral("note"));
    QTextCursor end(view()->document());
    end.movePosition(QTextCursor::End);
    view()->setTextCursor(end);
    press("item.note.bold");
    EXPECT_EQ(written.count(), 0);
    EXPECT_GE(view()->currentCharFormat().fontWeight(), QFont::Bold);
    // The typed space is bold as well, yet the stored form puts the marks around the word and
    // leaves the space outside.
    QTest::keyClicks(view(), QStringLiteral(" big"));
    EXPECT_EQ(editor.text(), QStringLiteral("note **big**"));
}

TEST_F(NoteEditor, ItalicOnASelectionFollowsItsFirstCharacter)
{
    editor.setText(QStringLiteral("*soft* hard"));
    // All nine characters are selected. The first is italic, so italic is taken off the whole
    // selection; in the second round the first is upright, so the four selected ones become
    // italic.
    select(0, 9);
    press("item.note.italic");
    EXPECT_EQ(editor.text(), QStringLiteral("soft hard"));
    select(0, 4);
    press("item.note.italic");
    EXPECT_EQ(editor.text(), QStringLiteral("*soft* hard"));
}

// The whole selection takes the one font of its first character with the
// trait turned: what the other characters had goes, their links stay.
TEST_F(NoteEditor, AMixedSelectionComesOutInTheFontOfItsFirstCharacter)
{
    struct Case {
        const char* note;
        const char* button;
        const char* stored;
    };
    // In the first case the plain "p" turns bold, so everything is bold and the italic goes. In
    // the second the italic "s" turns upright, which also drops the bold of the other word. In the
    // third the bold "b" gains italic, and both words end up with both traits.
    for (const Case& each : {Case{"plain *italic*", "item.note.bold", "**plain italic**"},
                             Case{"*soft* **hard**", "item.note.italic", "soft hard"},
                             Case{"**bold** *slanted*", "item.note.italic", "***bold slanted***"}}) {
        SCOPED_TRACE(each.note);
        editor.setText(QString::fromUtf8(each.note));
        select(0, view()->document()->characterCount() - 1);
        press(each.button);
        EXPECT_EQ(editor.text(), QString::fromUtf8(each.stored));
    }

    // The link splits the selection into three runs, each stored with its own bold marks; inside
    // the link they stand within the brackets. The last word loses its italic, as the first
    // character had none.
    editor.setText(QStringLiteral("see [the site](https://example.com) *now*"));
    select(0, view()->document()->characterCount() - 1);
    press("item.note.bold");
    EXPECT_EQ(editor.text(), QStringLiteral("**see** [**the site**](https://example.com) **now**"));
}

TEST_F(NoteEditor, ListButtonsPutAndTakeMarkersOnTheTouchedLines)
{
    editor.setText(QStringLiteral("one\ntwo\nthree"));
    // Runs from the "n" of the first line to just after the "t" of the second. A line touched in
    // part gets its marker as a whole line, and the third is left alone.
    select(1, 5);
    press("item.note.numbers");
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("1. one\n2. two\nthree"));
    EXPECT_EQ(editor.text(), QStringLiteral("1. one\n2. two\nthree"));
    // Now covers just the "1." of the first line. Bullets replace that number, while the second
    // line keeps its 2 and is not renumbered.
    select(0, 2);
    press("item.note.bullets");
    EXPECT_EQ(editor.text(), QStringLiteral("- one\n2. two\nthree"));
    select(0, 2);
    press("item.note.bullets");
    EXPECT_EQ(editor.text(), QStringLiteral("one\n2. two\nthree"));
}

TEST_F(NoteEditor, FocusFollowsTheViewAndAnOutsideChangeReloads)
{
    QSignalSpy focus(&editor, &ItemNoteEditor::focusChanged);
    // A widget gets keyboard focus once its window is active, and the events that report it are
    // delivered by processEvents().
    editor.activateWindow();
    editor.setFocused(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view()->hasFocus());
    ASSERT_GE(focus.count(), 1);
    EXPECT_TRUE(focus.last().at(0).toBool());
    // Withdrawing the request does not take the focus away from the view.
    editor.setFocused(false);
    EXPECT_TRUE(view()->hasFocus());

    editor.setText(QStringLiteral("first"));
    select(1, 3);
    editor.setText(QStringLiteral("second"));
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("second"));
    EXPECT_FALSE(view()->textCursor().hasSelection());
    EXPECT_EQ(written.count(), 0);
}

TEST_F(NoteEditor, ButtonsDoNothingOnceTheViewIsGone)
{
    editor.setText(QStringLiteral("text"));
    editor.activateWindow();
    editor.setFocused(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor.isFocused());
    // The view loses the focus from its own destructor, no longer a QTextEdit.
    delete view();
    EXPECT_FALSE(editor.isFocused());
    // The buttons belong to the editor and not to the view, so they are still there to be clicked,
    // and text() has to answer without a view.
    press("item.note.bold");
    press("item.note.bullets");
    EXPECT_EQ(editor.text(), QStringLiteral("text"));
}

TEST(NoteFormatting, StoredNotesRoundTrip)
{
    // The empty note is part of the round trip; a null and an empty QString compare equal, so
    // either may come back.
    for (const QString& stored : {QStringLiteral("plain"), QStringLiteral("**bold** and *italic*"),
                                  QStringLiteral("- one\n- two"), QStringLiteral("1. first\n2. second"),
                                  QStringLiteral("a `code` span"), QStringLiteral("[site](https://zazor.app/)"),
                                  QString()}) {
        const std::unique_ptr<QTextDocument> shown = ItemNoteFormatting::attributedNote(stored);
        EXPECT_EQ(ItemNoteFormatting::storedNote(*shown), stored);
    }
}

// The lightest and the darkest pixel of a widget as drawn.
std::pair<int, int> lightnessRange(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    // Both start at the opposite end of the range so that the first pixel replaces them; an image
    // without pixels returns 0 and 255 unchanged.
    int lightest = 0;
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
    }
    return {lightest, darkest};
}

// A note's text, in the card's preview and in the editor, takes the text
// colour of the appearance on screen: light on dark, dark on light.
TEST(NoteFormatting, TextFollowsTheAppearance)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const QString stored = QStringLiteral("Buy **milk** and *bread*\n- eggs");
    // The HTML is made once, before any switch, so a colour fixed in it would show up as wrong in
    // one of the appearances.
    auto* preview = new QLabel(ItemNoteFormatting::attributedNote(stored)->toHtml(), &window);
    preview->setTextFormat(Qt::RichText);
    auto* editor = new ItemNoteEditor(&window);
    editor->setText(stored);
    layout->addWidget(preview);
    layout->addWidget(editor);
    window.resize(400, 400);
    window.show();
    // Light comes twice so that widgets already on screen are switched in both directions.
    for (auto preference : {Appearance::Preference::light, Appearance::Preference::dark, Appearance::Preference::light}) {
        Appearance::instance().setPreference(preference);
        const bool dark = preference == Appearance::Preference::dark;
        const int text = Theme::text().resolve(dark ? ColorScheme::dark : ColorScheme::light).lightness();
        for (QWidget* shown : {static_cast<QWidget*>(preview), static_cast<QWidget*>(editor->textView())}) {
            // On dark the text supplies the lightest pixel, on light the darkest. Glyph edges
            // blend with the background, hence the margin of 40: for a text lightness of 230, a
            // pixel of 190 is enough.
            const auto [lightest, darkest] = lightnessRange(shown);
            if (dark)
                EXPECT_GE(lightest, text - 40) << shown->metaObject()->className();
            else
                EXPECT_LE(darkest, text + 40) << shown->metaObject()->className();
        }
    }
    // The appearance is shared by the whole process, so a preference left set would carry over
    // into later tests.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

}  // namespace item_note_editor_test
