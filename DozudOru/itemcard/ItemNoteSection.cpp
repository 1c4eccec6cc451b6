/*
 * Shows an item's note either as formatted text with an edit button or as an open editor, and the
 * card's noteFocused flag decides which. The edited text goes from the editor to the card through
 * setNotes, and focus changes go there through setNoteFocused. The refresh method then reads both
 * back from the card and switches the widgets. The handlers here do not call refresh themselves,
 * so what is on screen follows the card at the next refresh.
 */
#include "DozudOru/itemcard/ItemNoteSection.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/ItemNoteEditor.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/items/ItemNoteFormatting.h"
#include "DozudOru/main/Haptics.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/LinkKeys.h"
#include "l10n/generated/Item.h"

#include <QtCore/QUrl>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace item_note_section {

constexpr int editorHeight = 220;

// Walks the fragments block by block and stops at the first anchor. An empty document has one
// block with no fragments, so it gives false.
bool hasLink(const QTextDocument& note)
{
    for (QTextBlock block = note.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                return true;
    return false;
}

}  // namespace item_note_section

// The placeholder is a child of the editor, so editor_ has to stay declared before placeholder_ in
// the class: members are built in that order, whatever the order written here.
ItemNoteSection::ItemNoteSection(ItemDetailView& card, QWidget* parent)
    : QWidget(parent), card_(card), preview_(new QLabel(this)), edit_(new QPushButton(this)),
      editor_(new ItemNoteEditor(this)), placeholder_(new QLabel(L10n::Item::Card::addNote(), editor_)),
      rival_(new QLabel(this))
{
    setObjectName(QStringLiteral("item.note.section"));
    auto* header = new QLabel(L10n::Item::Card::notes(), this);
    header->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));

    preview_->setObjectName(QStringLiteral("item.note.preview"));
    preview_->setWordWrap(true);
    preview_->setTextFormat(Qt::RichText);
    preview_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    LinkKeys::apply(preview_);
    // Only the web links the note formatting allowed are links at all.
    connect(preview_, &QLabel::linkActivated, this, [](const QString& link) { UIApplication::shared().open(QUrl(link)); });

    edit_->setObjectName(QStringLiteral("item.note.edit"));
    edit_->setFlat(true);
    edit_->setIcon(SymbolTable::icon("pencil"_sym, Theme::primary()));
    // The click opens nothing directly. It clears the card's field focus, then raises the note
    // flag that refresh reads.
    connect(edit_, &QPushButton::clicked, this, [this] {
        card_.setFocus(std::nullopt);
        card_.setNoteFocused(true);
    });

    editor_->setObjectName(QStringLiteral("item.note.editor"));
    // The section's heading names the field it heads.
    editor_->textView()->setAccessibleName(header->text());
    editor_->setFixedHeight(item_note_section::editorHeight);
    // Filled before textChanged is connected below, so the first text is not sent back to the card
    // as an edit.
    editor_->setText(card_.notes());
    editor_->onIssue = [this](const QString& issue) {
        card_.model().data().setNotice(issue);
        Haptics::tap();
    };
    connect(editor_, &ItemNoteEditor::textChanged, this, [this](const QString& text) { card_.setNotes(text); });
    connect(editor_, &ItemNoteEditor::focusChanged, this, [this](bool focused) {
        // Focus moving into the editor's own toolbar keeps it open.
        if (!focused && editor_->isAncestorOf(QApplication::focusWidget()))
            return;
        card_.setNoteFocused(focused);
    });
    // The label lies over the editor, so clicks on it must fall through to the text beneath.
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder_->move(int(Theme::Space::s) - 3, int(Theme::Space::s) * 5);

    rival_->setObjectName(QStringLiteral("item.note.rival"));
    rival_->setWordWrap(true);
    rival_->setFont(TypeScale::font(TypeScale::Style::caption));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(header);
    layout->addWidget(editor_);
    layout->addWidget(preview_);
    layout->addWidget(edit_, 0, Qt::AlignLeft);
    layout->addWidget(rival_);
    refresh();
}

void ItemNoteSection::refresh()
{
    const bool open = card_.noteFocused();
    const QString& notes = card_.notes();
    editor_->setVisible(open);
    // Written only when the texts differ, so a refresh after an edit that the card already holds
    // leaves the editor alone.
    if (editor_->text() != notes)
        editor_->setText(notes);
    placeholder_->setVisible(open && notes.isEmpty());
    CardStyle::tint(placeholder_, QPalette::WindowText, Theme::textMuted());

    preview_->setVisible(!open && !notes.isEmpty());
    // Formatting runs only while closed and only for a text not yet shown. Edits made while open
    // leave the preview stale and hidden, and the first refresh after closing brings it up to
    // date. A note cleared to nothing also passes here once, which empties the label and takes it
    // out of the tab order.
    if (!open && notes != shownNote_) {
        shownNote_ = notes;
        const std::unique_ptr<QTextDocument> note =
            notes.isEmpty() ? nullptr : ItemNoteFormatting::attributedNote(notes);
        preview_->setText(note ? note->toHtml() : QString());
        // Tab stops on the note only for its links, the one thing in it that
        // the keyboard reaches.
        preview_->setFocusPolicy(note && item_note_section::hasLink(*note) ? Qt::StrongFocus : Qt::NoFocus);
    }
    CardStyle::tint(preview_, QPalette::Link, Theme::primary());
    edit_->setVisible(!open);
    edit_->setText(notes.isEmpty() ? L10n::Item::Card::addNote() : L10n::Item::Card::editNote());

    CardStyle::showRival(rival_, card_.model().editors(EditingField::notes), open);
}
