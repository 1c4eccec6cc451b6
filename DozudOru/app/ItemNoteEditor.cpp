/*
 * Edits a note as rich text while source_ holds its stored text. load converts stored text into
 * the view's document, and onViewChanged converts the document back and emits textChanged when the
 * result differs. loading_ keeps the first direction from setting off the second. The toolbar
 * buttons act on the view through EditorState, so their edits return by the same route as typing.
 */
#include "DozudOru/app/ItemNoteEditor.h"

#include "DozudOru/items/ItemNoteFormatting.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Item.h"

#include <QtCore/QMimeData>
#include <QtGui/QFocusEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QTextDocument>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace item_note_editor {

// Carries only the body font, so text typed right after a load starts without bold, italic or a
// link.
QTextCharFormat typingFormat()
{
    QTextCharFormat format;
    format.setFont(TypeScale::font(TypeScale::Style::body));
    return format;
}

// The view asks for 220 pixels of height through sizeHint, but a tight layout may squeeze it down
// to 180.
constexpr int minimumHeight = 180;
constexpr int idealHeight = 220;

// The rich text of a paste or a drop, or none for plain text.
std::unique_ptr<QTextDocument> richText(const QMimeData* source)
{
    // HTML is tried first, so a source that offers both HTML and Markdown is read as HTML.
    if (source->hasHtml()) {
        auto made = std::make_unique<QTextDocument>();
        made->setHtml(source->html());
        return made;
    }
    if (source->hasFormat(QStringLiteral("text/markdown"))) {
        auto made = std::make_unique<QTextDocument>();
        made->setMarkdown(QString::fromUtf8(source->data(QStringLiteral("text/markdown"))));
        return made;
    }
    return nullptr;
}

// Takes every picture out of the document, from the end so that the
// positions still to come stay where they were.
void removePictures(QTextDocument& document)
{
    // Positions are collected before anything is removed, because an edit would upset the block
    // iterators. With one-character pictures at 3 and 10, taking out 10 first leaves 3 valid; the
    // other way round, the second would have moved to 9.
    QList<std::pair<int, int>> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures.append({it.fragment().position(), it.fragment().length()});
        }
    }
    QTextCursor cursor(&document);
    for (auto at = pictures.crbegin(); at != pictures.crend(); ++at) {
        cursor.setPosition(at->first);
        cursor.setPosition(at->first + at->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

// The view takes pasted or dropped rich text as it came, pictures aside;
// what the note stores of it is decided when the change is written back.
class NoteTextView : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

    QSize sizeHint() const override { return {QTextEdit::sizeHint().width(), idealHeight}; }

protected:
    // QTextEdit calls this for a paste and for a drop alike, so both lose their pictures here.
    // Plain text goes to the base class.
    void insertFromMimeData(const QMimeData* source) override
    {
        const std::unique_ptr<QTextDocument> pasted = richText(source);
        if (!pasted) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        removePictures(*pasted);
        // textCursor() returns a copy. The insertion replaces what the copy has selected, and the
        // copy is then handed back so that the view continues from the end of the pasted text.
        QTextCursor cursor = textCursor();
        cursor.insertFragment(QTextDocumentFragment(pasted.get()));
        setTextCursor(cursor);
        ensureCursorVisible();
    }
};

}  // namespace item_note_editor

ItemNoteEditor::ItemNoteEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("item.note"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(button(QStringLiteral("item.note.bold"), "bold"_sym, L10n::Item::Card::NoteFormat::bold(),
                              [this] { editor_.toggleBold(); }));
    toolbar->addWidget(button(QStringLiteral("item.note.italic"), "italic"_sym,
                              L10n::Item::Card::NoteFormat::italic(), [this] { editor_.toggleItalic(); }));
    toolbar->addWidget(button(QStringLiteral("item.note.bullets"), "list.bullet"_sym,
                              L10n::Item::Card::NoteFormat::bullets(), [this] { editor_.toggleList(false); }));
    toolbar->addWidget(button(QStringLiteral("item.note.numbers"), "list.number"_sym,
                              L10n::Item::Card::NoteFormat::numbers(), [this] { editor_.toggleList(true); }));
    toolbar->addStretch();
    layout->addLayout(toolbar);

    auto* view = new item_note_editor::NoteTextView(this);
    view->setObjectName(QStringLiteral("item.note.editor"));
    view->setAcceptRichText(true);
    view->setUndoRedoEnabled(true);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setMinimumHeight(item_note_editor::minimumHeight);
    view->viewport()->setAutoFillBackground(false);
    view->setFrameShape(QFrame::NoFrame);
    view->installEventFilter(this);
    filtered_ = view;
    connect(view, &QTextEdit::textChanged, this, &ItemNoteEditor::onViewChanged);
    layout->addWidget(view, 1);
    // load returns early while this pointer is null, so it is set before the first load.
    editor_.view = view;
    load(QString());
}

// The button shows an icon only, so the tip also serves as its name for assistive tools. The
// button belongs to this widget.
QToolButton* ItemNoteEditor::button(const QString& objectName, const QString& symbol, const QString& tip,
                                    std::function<void()> action)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(SymbolTable::icon(symbol, Theme::text()));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    connect(button, &QToolButton::clicked, this, [action] { action(); });
    return button;
}

void ItemNoteEditor::load(const QString& text)
{
    // Kept exactly as given and not as converted back from the view, so text() returns what was
    // loaded even if a round trip would spell it differently. It is stored even when the view is
    // gone.
    source_ = text;
    QTextEdit* view = editor_.view;
    if (!view)
        return;
    // The removal and the insertion below each make the view emit textChanged at once. Without the
    // flag onViewChanged would take the emptied document for an edit, overwrite source_ and emit
    // an empty note.
    loading_ = true;
    const std::unique_ptr<QTextDocument> shown = ItemNoteFormatting::attributedNote(text);
    QTextCursor cursor(view->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.insertFragment(QTextDocumentFragment(shown.get()));
    // Set after the insertion, so that the loaded text's own style does not carry over into what
    // is typed next.
    view->setCurrentCharFormat(item_note_editor::typingFormat());
    loading_ = false;
}

void ItemNoteEditor::setText(const QString& text)
{
    // An owner that hands back the text it just got from textChanged finds it equal here. A reload
    // would throw away the insertion point in the middle of typing.
    if (text != source_)
        load(text);
}

void ItemNoteEditor::setFocused(bool focused)
{
    QTextEdit* view = editor_.view;
    if (focused && view && !view->hasFocus())
        view->setFocus(Qt::OtherFocusReason);
}

void ItemNoteEditor::onViewChanged()
{
    if (loading_ || !editor_.view)
        return;
    // The whole document is converted on every change. A change that the stored form does not
    // express yields the same string and ends at the comparison, without a signal.
    const QString stored = ItemNoteFormatting::storedNote(*editor_.view->document());
    if (stored == source_)
        return;
    // Updated before the signal, so a slot that calls setText with the new text meets an equal
    // source_ and causes no reload.
    source_ = stored;
    Q_EMIT textChanged(stored);
}

bool ItemNoteEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The view reports its last focus change from its own destructor, when it
    // is no longer a QTextEdit: it is recognised as a QObject, never cast.
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (focus && watched == filtered_) {
        // Set before the signal, so a slot that asks isFocused() already gets the new state. The
        // event is not consumed: the view still handles its own focus change.
        focused_ = event->type() == QEvent::FocusIn;
        Q_EMIT focusChanged(focused_);
    }
    return QWidget::eventFilter(watched, event);
}

void ItemNoteEditor::EditorState::toggleBold()
{
    toggle(true);
}

void ItemNoteEditor::EditorState::toggleItalic()
{
    toggle(false);
}

// Switches bold when the argument is true and italic when it is false. With a selection the
// document changes; without one only the format of the next typed text does.
void ItemNoteEditor::EditorState::toggle(bool bold)
{
    QTextEdit* textView = view;
    if (!textView || !textView->document())
        return;
    QTextCursor cursor = textView->textCursor();
    // The whole selection takes the font of its first character.
    QTextCharFormat current = textView->currentCharFormat();
    if (cursor.hasSelection()) {
        QTextCursor first(textView->document());
        // charFormat() describes the character before the cursor, hence the 1. For a selection
        // from 4 to 9 the cursor goes to 5 and reads the character that starts at 4.
        first.setPosition(cursor.selectionStart() + 1);
        current = first.charFormat();
    }
    QFont font = current.font();
    // Any weight from Bold up counts as bold. A weight of 700 or 900 goes to Normal, while a
    // semi-bold 600 goes to Bold.
    if (bold)
        font.setWeight(current.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    else
        font.setItalic(!current.fontItalic());
    if (!cursor.hasSelection()) {
        // What is typed next: only the trait changes.
        QTextCharFormat change;
        if (bold)
            change.setFontWeight(font.weight());
        else
            change.setFontItalic(font.italic());
        textView->mergeCurrentCharFormat(change);
    } else if (!textView->isReadOnly()) {
        // Every character of the selection gets that one font whole, so a
        // mixed selection comes out in a single style; its links stay.
        QTextCharFormat change;
        // FontPropertiesAll writes every font property, including those the font never set itself.
        // Merging leaves properties outside the font, such as a link address, untouched.
        change.setFont(font, QTextCharFormat::FontPropertiesAll);
        cursor.mergeCharFormat(change);
    }
    textView->setFocus(Qt::OtherFocusReason);
}

void ItemNoteEditor::EditorState::toggleList(bool numbered)
{
    QTextEdit* textView = view;
    if (!textView || !textView->document() || textView->isReadOnly())
        return;
    // The selection is read before the document is replaced, since the replacement moves the
    // view's cursor. It is passed on as a start and a length, so 4 to 9 becomes 4 and 5.
    const QTextCursor cursor = textView->textCursor();
    const ItemNoteFormatting::Selection selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    auto [document, selected] = ItemNoteFormatting::toggleList(*textView->document(), selection, numbered);
    QTextCursor all(textView->document());
    // The edit block joins the removal and the insertion into one undo step. It also holds back
    // the change notice until the end, so onViewChanged never sees the emptied document.
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    all.insertFragment(QTextDocumentFragment(document.get()));
    all.endEditBlock();
    QTextCursor next(textView->document());
    next.setPosition(selected.start);
    // characterCount() includes the closing paragraph separator, so the last position a cursor can
    // take is one less. For "abc" the count is 4 and the selection may end at 3 at the furthest.
    next.setPosition(std::min(selected.start + selected.length, textView->document()->characterCount() - 1),
                     QTextCursor::KeepAnchor);
    textView->setTextCursor(next);
    textView->setFocus(Qt::OtherFocusReason);
}
