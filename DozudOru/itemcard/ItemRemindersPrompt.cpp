/*
 * Lays out a short offer to turn reminders on, with one button to accept and one to put it off.
 * Both buttons only pass the press to the card, and refresh decides from the card's state whether
 * the offer is visible.
 */
#include "DozudOru/itemcard/ItemRemindersPrompt.h"

#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/RemindersPrompt.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ItemRemindersPrompt::ItemRemindersPrompt(ItemDetailView& card, QWidget* parent) : QWidget(parent), card_(card)
{
    setObjectName(QStringLiteral("item.remindersPrompt"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("item.remindersPrompt.symbol"));
    ThemedText::symbol(icon, "bell.badge"_sym, TypeScale::Style::subheadline, Theme::text());
    auto* text = new QLabel(L10n::Item::RemindersPrompt::text(), this);
    text->setWordWrap(true);
    text->setFont(TypeScale::font(TypeScale::Style::subheadline));
    auto* enable = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Item::RemindersPrompt::enable(), this);
    enable->setObjectName(QStringLiteral("item.remindersPrompt.enable"));
    // Neither this handler nor the one for the other button hides the prompt. It goes away when a
    // later refresh finds that the card's answers have changed.
    connect(enable, &QAbstractButton::clicked, this, [this] { card_.enableReminders(); });
    auto* later = new QPushButton(L10n::Item::RemindersPrompt::later(), this);
    later->setObjectName(QStringLiteral("item.remindersPrompt.later"));
    later->setFlat(true);
    connect(later, &QPushButton::clicked, this, [this] { card_.dismissReminders(); });

    auto* line = new QHBoxLayout;
    // The text may wrap to several lines, and top alignment keeps the symbol beside the first of
    // them.
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::m));
    buttons->addWidget(enable);
    buttons->addWidget(later);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::s));
    layout->addLayout(line);
    layout->addLayout(buttons);
    refresh();
}

// The decision is left to RemindersPrompt::wants, which gets the item, whether permission is still
// undetermined, whether the prompt was dismissed, and the current calendar. Call this again
// whenever one of them changes, as the widget watches none of them itself.
void ItemRemindersPrompt::refresh()
{
    setVisible(RemindersPrompt::wants(card_.model().item(), card_.remindersUndetermined(),
                                      card_.remindersDismissed(), Calendar::current()));
}
