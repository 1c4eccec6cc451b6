/*
 * Offers a guest to keep their tasks by signing in. New items and the application becoming active
 * lead to refresh(), which first records finished tasks in the settings and then asks the rules
 * whether the card is due. setShown() tells the owner about each change through onVisible_, so
 * that other cards can make room. Accepting and declining both hide the card; refresh() may show
 * it again when the rules allow.
 */
#include "DozudOru/guest/GuestKeepCard.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/guest/GuestCardLayout.h"
#include "DozudOru/guest/GuestMomentActions.h"
#include "DozudOru/guest/GuestMomentMemory.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Discovery.h"
#include "l10n/generated/Guest.h"
#include "platform/clock/Clock.h"
#include "platform/async/WorkerThreads.h"

#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// onVisible may be called before the constructor returns: setItems() at the end can find the card
// due and show it. The callback must not count on the owner already holding the card.
GuestKeepCard::GuestKeepCard(QList<Item> items, OnVisible onVisible, AppData& data, Session* session,
                             QSettings& defaults, QWidget* parent)
    : QWidget(parent), onVisible_(std::move(onVisible)), data_(data), session_(session), defaults_(defaults)
{
    setObjectName(QStringLiteral("today.guestKeep.holder"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new GuestCardLayout(QStringLiteral("today.guestKeep"), this);
    QLabel* title = ThemedText::label(GuestMomentTexts::title(GuestMoment::keep), TypeScale::Style::subheadline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    card->column()->addWidget(title);
    card->column()->addWidget(
        ThemedText::label(GuestMomentTexts::text(GuestMoment::keep), TypeScale::Style::subheadline, Theme::textMuted()));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    auto* accept = new QPushButton(L10n::Guest::Moment::keepCta(), card);
    accept->setObjectName(QStringLiteral("today.guestKeep.accept"));
    accept->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    ZazorButtonRoles::set(accept, ZazorButtonRole::primary);
    connect(accept, &QPushButton::clicked, this, &GuestKeepCard::accept);
    auto* later = new QPushButton(L10n::Discovery::later(), card);
    later->setObjectName(QStringLiteral("today.guestKeep.later"));
    later->setFlat(true);
    later->setFont(TypeScale::font(TypeScale::Style::subheadline));
    ZazorButtonRoles::set(later, ZazorButtonRole::plain);
    connect(later, &QPushButton::clicked, this, &GuestKeepCard::later);
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(later);
    buttons->addStretch(1);
    card->column()->addLayout(buttons);
    outer->addWidget(card);
    // Hidden, the card still follows Today's items and the application.
    hide();
    // With `this` as the context, the connection ends with the card. Coming back to the
    // application matters because time alone can make the card due, with no change of items.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refresh();
    });

    // The first look reports the card hidden, so that Today's other cards
    // may show until it appears.
    QTimer::singleShot(0, this, [this] {
        // Needed because setShown() reports changes only, and a card that stays hidden has none.
        // It runs from the event loop with the value of that moment, so a card shown meanwhile
        // reports true a second time.
        if (onVisible_)
            onVisible_(shown_);
    });
    setItems(items);
}

void GuestKeepCard::setSession(Session* session)
{
    session_ = session;
}

void GuestKeepCard::setItems(const QList<Item>& items)
{
    // A redraw for anything else hands over the same storage: nothing to read.
    const bool same = !items.isEmpty() && items.constData() == items_.constData() && items.size() == items_.size();
    // Replaced after the comparison, which needs the old list. The copy in items_ keeps its
    // storage alive, so an equal address cannot be a new list in reused memory. Empty lists never
    // count as the same and lead to a refresh.
    WorkerThreads::replaceAside(items_, items);
    if (!same)
        refresh();
}

void GuestKeepCard::refresh()
{
    if (!data_.isLocal()) {
        // Also takes away a card that was on screen when the data stopped being local.
        setShown(false);
        return;
    }
    // Once the completed list is full no list adds to it: a long one is
    // not walked again at every change.
    if (GuestMomentMemory::completed(defaults_).size() < GuestMomentMemory::keptCompleted) {
        QStringList done;
        // as_const keeps the loop from detaching the shared list; a detached copy would have
        // another address and make the next redraw look like a new list.
        for (const Item& item : std::as_const(items_)) {
            if (item.status == ItemStatus::done)
                done.append(item.id);
        }
        GuestMomentMemory::noteCompleted(done, defaults_);
    }
    // Placed after the recording, so tasks finished while the card is up are still noted, and
    // before the marking, so one showing is not counted again at each refresh.
    if (shown_)
        return;
    const QDateTime now = data_.clock().now();
    // Asked after noteCompleted(), so a task finished in this very change is already recorded.
    if (!GuestMomentRules::keepDue(now, defaults_))
        return;
    // Marked once per showing, at the step from hidden to shown.
    GuestMomentMemory::markKeepShown(now, defaults_);
    GuestMomentActions::track(GuestMoment::keep, QStringLiteral("shown"));
    setShown(true);
}

void GuestKeepCard::accept()
{
    GuestMomentActions::track(GuestMoment::keep, QStringLiteral("accept"));
    GuestMomentActions::trackConnectStart();
    setShown(false);
    // session_ is a QPointer and turns null when the session is destroyed; accepting then just
    // hides the card.
    if (session_)
        session_->setShowsSignIn(true);
}

void GuestKeepCard::later()
{
    GuestMomentActions::track(GuestMoment::keep, QStringLiteral("later"));
    // The refusal is stored with its time before the card goes, so the next refresh() already
    // finds it.
    GuestMomentMemory::decline(GuestMoment::keep, data_.clock().now(), defaults_);
    setShown(false);
}

void GuestKeepCard::setShown(bool shown)
{
    // Calls onVisible_ for real changes only: a refresh() without local data, repeated while the
    // card is hidden, stays silent. shown_ is updated first, so a callback that reads shown() gets
    // the new value.
    if (shown == shown_)
        return;
    shown_ = shown;
    setVisible(shown);
    if (onVisible_)
        onVisible_(shown);
}
