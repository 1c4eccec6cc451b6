/*
 * Connects the title's widgets to the card: a press of the button goes to the model's
 * toggleDone(), typed text goes to the card's setTitle(). Neither handler redraws anything itself;
 * refresh() reads the item, the card's title and the other editors and brings all the widgets in
 * line. The constructor calls it once at the end, when the widgets and layouts exist.
 */
#include "DozudOru/itemcard/ItemTitleSection.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/itemcard/ItemLinks.h"
#include "design-system/ui/GrowingTextField.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

ItemTitleSection::ItemTitleSection(ItemDetailView& card, QWidget* parent)
    : QWidget(parent), card_(card), status_(new QToolButton(this)), field_(new GrowingTextField(this)),
      links_(new ItemLinks(this)), rival_(new QLabel(this))
{
    status_->setObjectName(QStringLiteral("item.status"));
    status_->setAutoRaise(true);
    const int size = TypeScale::size(TypeScale::Style::title2);
    status_->setIconSize(QSize(size, size));
    connect(status_, &QToolButton::clicked, this, [this] { card_.model().toggleDone(); });

    // The whole title shows, over as many lines as it takes.
    field_->setObjectName(QStringLiteral("item.title"));
    field_->setFrameShape(QFrame::NoFrame);
    field_->setHint(L10n::Item::Card::titlePlaceholder());
    field_->setAccessibleName(L10n::Item::Card::titlePlaceholder());
    field_->setFont(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold));
    // The text comes from the card and not from the model's item, here and in refresh(), because
    // the card is also what receives the edits.
    field_->setText(card_.title());
    card_.registerField(field_, ItemDetailView::Field::title());
    // A pasted line break reaches the card, which joins the lines and ends
    // the editing.
    connect(field_, &GrowingTextField::textEdited, this, [this](const QString& text) { card_.setTitle(text); });
    // Return ends the editing; leaving the field saves the title.
    connect(field_, &GrowingTextField::returnPressed, this, [this] { card_.setFocus(std::nullopt); });

    rival_->setObjectName(QStringLiteral("item.title.rival"));
    rival_->setFont(TypeScale::font(TypeScale::Style::caption));
    rival_->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::m));
    // Top alignment keeps the button beside the first line when a long title grows over several.
    row->addWidget(status_, 0, Qt::AlignTop);
    row->addWidget(field_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    layout->addLayout(row);
    layout->addWidget(links_);
    layout->addWidget(rival_);
    refresh();
}

void ItemTitleSection::refresh()
{
    const ItemCardModel& model = card_.model();
    const bool done = model.item().isDone();
    status_->setIcon(done ? SymbolTable::icon("checkmark.circle.fill"_sym, Theme::success())
                          : SymbolTable::icon("circle"_sym, Theme::textMuted()));
    // The name tells what a press will do, so it is the opposite of the state the icon shows.
    status_->setAccessibleName(done ? L10n::Item::Card::markUndone() : L10n::Item::Card::markDone());
    // Typed text has already reached the card through setTitle(), so the two normally agree and
    // the field and its cursor are left alone. They differ when the title changed elsewhere or the
    // card altered what was typed.
    if (field_->text() != card_.title())
        field_->setText(card_.title());
    // A done title keeps its colour; only the line through it is muted.
    CardStyle::tint(field_, QPalette::Text, Theme::text());
    // An empty value takes the line away again when the item is reopened.
    field_->setStrikeLine(done ? std::optional<DynamicColor>(Theme::textMuted()) : std::nullopt);
    links_->setText(card_.title());

    // The last argument tells whether this user has the title in focus, so the warning can depend
    // on both sides.
    CardStyle::showRival(rival_, model.editors(EditingField::title), card_.focus() == ItemDetailView::Field::title());
}
