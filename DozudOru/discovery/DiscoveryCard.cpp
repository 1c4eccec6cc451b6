/*
 * Asks the service for a hint when the widget comes on screen, draws it if it fits this place, and
 * reports what the user did with it. Replies, button presses and outside calls all pass through
 * setHint(), which drops hints already answered and hands over to refresh(). refresh() alone shows
 * or hides the card and sends the "shown" report. Only the inner card_ is hidden, so the widget
 * around it still gets the show events that start a load.
 */
#include "DozudOru/discovery/DiscoveryCard.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/discovery/DiscoveryRules.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/VovuvadoView.h"
#include "api/schema/Schemas/Discovery.h"
#include "l10n/generated/Discovery.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace discovery_card {

using Components::Schemas::DiscoveryAnswer;

// A free coroutine taking its arguments by value: its frame owns the client and the id, so it can
// finish after the card has been deleted.
QCoro::Task<> answer(ZazorClient client, QString id, DiscoveryAnswer answer)
{
    try {
        co_await client.answerDiscovery(id, answer);
    } catch (const std::exception&) {
        // The service decides what comes next; a lost answer changes nothing here.
    }
}

}  // namespace discovery_card

DiscoveryCard::DiscoveryCard(AppData& data, QString place, QHash<QString, Action> actions, bool hidden, QWidget* parent)
    : QWidget(parent),
      data_(&data),
      place_(std::move(place)),
      actions_(std::move(actions)),
      hidden_(hidden),
      tasks_(new KeyedTasks(this))
{
    setObjectName(QStringLiteral("discovery.holder.") + place_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    card_ = new ZazorCard(new QWidget, this);
    card_->setObjectName(QStringLiteral("discovery.") + place_);
    auto* row = new QHBoxLayout(card_->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::m));
    auto* mascot = new VovuvadoView(false, card_->content());
    mascot->setFixedSize(36, 40);
    row->addWidget(mascot, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(int(Theme::Space::s));
    message_ = new QLabel(card_);
    message_->setObjectName(QStringLiteral("discovery.message"));
    message_->setWordWrap(true);
    ThemedText::apply(message_, TypeScale::Style::subheadline, Theme::text());
    column->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    action_ = new ZazorButton(ZazorButtonStyle::Kind::primary, QString(), card_);
    action_->setObjectName(QStringLiteral("discovery.action"));
    action_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    connect(action_, &QPushButton::clicked, this, &DiscoveryCard::act);
    buttons->addWidget(action_);
    later_ = new QPushButton(card_);
    later_->setObjectName(QStringLiteral("discovery.later"));
    later_->setFlat(true);
    later_->setCursor(Qt::PointingHandCursor);
    later_->setFont(TypeScale::font(TypeScale::Style::subheadline));
    connect(later_, &QPushButton::clicked, this, &DiscoveryCard::postpone);
    buttons->addWidget(later_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    row->addLayout(column, 1);
    layout->addWidget(card_);
    // The end of a load changes looking(), so listeners are told then as well.
    connect(tasks_, &KeyedTasks::finished, this, &DiscoveryCard::changed);
    // hint_ is still empty, so this hides the card until a hint arrives.
    refresh();
}

bool DiscoveryCard::showsCard() const
{
    // The keys of actions_ are the ids of the hints this place can act on.
    QSet<QString> places;
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        places.insert(it.key());
    return !hidden_ && DiscoveryRules::shows(hint_, place_, places);
}

bool DiscoveryCard::looking() const
{
    // The key has to match the one used in load() and hideEvent().
    return tasks_->isRunning(QStringLiteral("load"));
}

void DiscoveryCard::setHint(const std::optional<Hint>& hint)
{
    // An answered hint becomes no hint at all, so refresh() hides the card instead of leaving an
    // earlier one drawn.
    hint_ = hint && answered_.contains(hint->id) ? std::nullopt : hint;
    refresh();
}

void DiscoveryCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

void DiscoveryCard::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Back on screen, the card asks again and reports "shown" again; a
    // screen laying itself out again hides and shows it in one turn, which
    // is no new showing.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            return;
        tasks_->cancel(QStringLiteral("load"));
        reportedShown_.reset();
        answered_.clear();
    });
}

void DiscoveryCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts were set as plain strings and have to be fetched again in the new language.
    // reportedShown_ keeps this from counting as another showing.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void DiscoveryCard::load()
{
    tasks_->start(QStringLiteral("load"), [this](TaskGuard guard) -> QCoro::Task<> {
        // The guest workspace has no hints of the service.
        if (!data_ || data_->isLocal()) {
            setHint(std::nullopt);
            co_return;
        }
        // Stays empty when the request fails, which also takes down a hint drawn before.
        std::optional<Hint> hint;
        try {
            hint = (co_await data_->client().discovery()).hint;
        } catch (const std::exception&) {
        }
        // Tested after the wait, because hideEvent() may have cancelled this load in the meantime.
        if (guard)
            setHint(hint);
    });
}

void DiscoveryCard::refresh()
{
    const bool shows = showsCard();
    card_->setVisible(shows);
    // Sent on every pass, changed or not, and before the texts are set; a listener has to ask
    // showsCard() for the state.
    Q_EMIT changed();
    if (!shows)
        return;
    // hint_ holds a value from here on, since DiscoveryRules::shows() is false without one.
    message_->setText(DiscoveryRules::message(*hint_));
    action_->setText(DiscoveryRules::actionTitle(*hint_));
    later_->setText(L10n::Discovery::later());
    card_->setAccessibleName(message_->text());
    QPalette palette = later_->palette();
    palette.setColor(QPalette::ButtonText, Theme::textMuted().current());
    later_->setPalette(palette);
    // Once per hint while the card stays on screen.
    if (isVisible() && reportedShown_ != hint_->id) {
        reportedShown_ = hint_->id;
        report(Components::Schemas::DiscoveryAnswer::shown, *hint_);
    }
}

// The card goes first, then the place acts.
void DiscoveryCard::act()
{
    if (!showsCard())
        return;
    // Copied, because setHint() below clears hint_ while the report and the action still need it.
    const Hint hint = *hint_;
    answered_.insert(hint.id);
    setHint(std::nullopt);
    report(Components::Schemas::DiscoveryAnswer::done, hint);
    // Runs last, as it may lead away from this screen. value() returns a copy of the function,
    // which does not depend on actions_ while it runs.
    if (const Action action = actions_.value(hint.id))
        action(hint);
}

void DiscoveryCard::postpone()
{
    if (!showsCard())
        return;
    const Hint hint = *hint_;
    // Recorded before setHint(), as in act(), so that a reply already on its way cannot bring the
    // hint back.
    answered_.insert(hint.id);
    setHint(std::nullopt);
    report(Components::Schemas::DiscoveryAnswer::later, hint);
}

void DiscoveryCard::report(Components::Schemas::DiscoveryAnswer answer, const Hint& hint)
{
    AppAnalytics::event(DiscoveryRules::eventName(answer), {{QStringLiteral("id"), hint.id}, {QStringLiteral("place"), place_}});
    // The answer outlives the card and its screen.
    if (data_)
        discovery_card::answer(data_->client(), hint.id, answer);
}
