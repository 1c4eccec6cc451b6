/*
 * Asks a guest to invite family when tasks were made on enough different days. Both setters store
 * their data and end in refresh() if it matters, which counts days over the unlisted times and the
 * items and sets the card's visibility. The two buttons record the answer in the settings and hide
 * the card. The data and settings are references and must outlive it.
 */
#include "DozudOru/guest/GuestFamilyCard.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guest/GuestCardLayout.h"
#include "DozudOru/guest/GuestMomentActions.h"
#include "DozudOru/guest/GuestMomentMemory.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Discovery.h"
#include "platform/clock/Clock.h"
#include "platform/async/WorkerThreads.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

GuestFamilyCard::GuestFamilyCard(QList<Item> items, AppData& data, QSettings& defaults, QWidget* parent)
    : QWidget(parent), data_(data), defaults_(defaults)
{
    setObjectName(QStringLiteral("today.guestFamily.holder"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new GuestCardLayout(QStringLiteral("today.guestFamily"), this);
    card->column()->addWidget(ThemedText::label(L10n::Discovery::Family::text(), TypeScale::Style::subheadline, Theme::text()));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    auto* invite = new QPushButton(L10n::Calendar::Busy::create(), card);
    invite->setObjectName(QStringLiteral("today.guestFamily.invite"));
    invite->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    ZazorButtonRoles::set(invite, ZazorButtonRole::primary);
    connect(invite, &QPushButton::clicked, this, &GuestFamilyCard::invite);
    auto* later = new QPushButton(L10n::Discovery::later(), card);
    later->setObjectName(QStringLiteral("today.guestFamily.later"));
    later->setFlat(true);
    later->setFont(TypeScale::font(TypeScale::Style::subheadline));
    ZazorButtonRoles::set(later, ZazorButtonRole::plain);
    connect(later, &QPushButton::clicked, this, &GuestFamilyCard::later);
    buttons->addStretch(1);
    buttons->addWidget(invite);
    buttons->addWidget(later);
    buttons->addStretch(1);
    card->column()->addLayout(buttons);
    outer->addWidget(card);
    hide();
    // count_ starts at -1, so even an empty list differs and gets the first look. The card may
    // therefore be shown again right after hide().
    setItems(items);
}

void GuestFamilyCard::setItems(const QList<Item>& items)
{
    // Stored before the count is compared, so a later refresh() from another source reads the
    // newest items even when this call returns early.
    WorkerThreads::replaceAside(items_, items);
    if (items.size() == count_)
        return;
    count_ = items.size();
    refresh();
}

void GuestFamilyCard::setUnlistedCreated(const QList<QDateTime>& created)
{
    // Compared by value: an equal list handed over again costs no new count.
    if (created == unlisted_)
        return;
    unlisted_ = created;
    refresh();
}

void GuestFamilyCard::refresh()
{
    const QDateTime now = data_.clock().now();
    GuestMomentRules::FamilyDays days(now);
    // The count stops at the days the card wants: on a long list, often
    // within its first rows.
    if (data_.isLocal()) {
        // add() returns true once there are enough days, which ends the search. If the second
        // unlisted time gives true, any_of stops there, the loop starts with `enough` set and no
        // item is read.
        const auto counted = [&days](const QDateTime& at) { return days.add(at); };
        bool enough = std::any_of(unlisted_.cbegin(), unlisted_.cend(), counted);
        for (auto item = items_.cbegin(); !enough && item != items_.cend(); ++item)
            enough = days.add(item->createdAt);
    }
    // Works both ways: a shown card is hidden again when the data is no longer local or the rule
    // no longer holds. Without local data nothing was counted and the rule is not asked.
    setShown(data_.isLocal() && GuestMomentRules::familyDue(days, now, defaults_));
}

void GuestFamilyCard::invite()
{
    GuestMomentActions::track(GuestMoment::invite, QStringLiteral("accept"));
    // Noted before the router opens the moment, so the wish to invite is already stored when the
    // guest goes on to sign in.
    GuestMomentMemory::setResumeAfterSignIn(QStringLiteral("invite"), defaults_);
    setShown(false);
    data_.router().setGuestMoment(GuestMoment::invite);
}

void GuestFamilyCard::later()
{
    GuestMomentActions::track(GuestMoment::invite, QStringLiteral("later"));
    GuestMomentMemory::noteFamilyLater(data_.clock().now(), defaults_);
    setShown(false);
}

void GuestFamilyCard::setShown(bool shown)
{
    // Kept apart from isVisible(), which is false whenever a parent is hidden; shown() gives the
    // card's own decision.
    shown_ = shown;
    setVisible(shown);
}
