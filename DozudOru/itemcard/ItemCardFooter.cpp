/*
 * Builds the bottom of the item card as one left-aligned column and fills its three text lines
 * from the card's model. The constructor creates the widgets once and ends with refresh(), which
 * rereads the item and can run again after any change. Both buttons only forward to the
 * ItemDetailView, held by reference, so the card must outlive the footer.
 */
#include "DozudOru/itemcard/ItemCardFooter.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/itemcard/CardDates.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ItemCardFooter::ItemCardFooter(ItemDetailView& card, QWidget* parent)
    : QWidget(parent), card_(card), created_(new QLabel(this)), author_(new QLabel(this)), done_(new QLabel(this))
{
    auto* remove = new QPushButton(L10n::Item::Card::delete_(), this);
    remove->setObjectName(QStringLiteral("item.delete"));
    // The card's buttons are borderless; this one reads as destructive.
    ZazorButtonRoles::set(remove, ZazorButtonRole::plainDestructive);
    connect(remove, &QPushButton::clicked, this, [this] { card_.askDelete(); });

    auto* history = new QPushButton(L10n::Item::History::title(), this);
    history->setObjectName(QStringLiteral("item.history"));
    history->setFlat(true);
    connect(history, &QPushButton::clicked, this, [this] {
        // The card's focus is given up before the sheet is asked for.
        card_.setFocus(std::nullopt);
        card_.showSheet(ItemDetailView::Sheet::history);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(remove, 0, Qt::AlignLeft);
    for (QLabel* line : {created_, author_, done_}) {
        line->setFont(TypeScale::font(TypeScale::Style::footnote));
        layout->addWidget(line);
    }
    created_->setObjectName(QStringLiteral("item.createdAt"));
    author_->setObjectName(QStringLiteral("item.author"));
    done_->setObjectName(QStringLiteral("item.doneAt"));
    layout->addWidget(history, 0, Qt::AlignLeft);
    refresh();
}

void ItemCardFooter::refresh()
{
    const Item& item = card_.model().item();
    for (QLabel* line : {created_, author_, done_}) {
        // The tint is set on each refresh and not once in the constructor, so a refresh also picks
        // up a changed theme colour.
        CardStyle::tint(line, QPalette::WindowText, Theme::textMuted());
    }
    created_->setText(L10n::Item::Card::createdAt(CardDates::date(item.createdAt)));
    const std::optional<QString> author = card_.model().memberName(item.createdBy);
    // memberName finds nothing for an item without a creator or a creator not among the loaded
    // members, and the line then hides. The signed-in user resolves even before the members are
    // loaded.
    author_->setVisible(author.has_value());
    if (author)
        author_->setText(L10n::Item::Card::author(*author));
    // A reopened item has no completedAt, so the line hides again.
    done_->setVisible(item.completedAt.has_value());
    if (item.completedAt)
        done_->setText(L10n::Item::Card::done(CardDates::dateTime(*item.completedAt)));
}
