/*
 * Shows the open onboarding steps from AppData and sends the user's answer back to it.
 * AppData::changed and the busy flag both lead to refresh(), which alone decides whether the card
 * shows and whether continue can be pressed. The two requests are coroutines outside the class,
 * because the card or the data may be destroyed while one is waiting.
 */
#include "DozudOru/today/ReentryCard.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Onboarding.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace reentry_card {

// The guarded pointers are taken by value, so they live in the coroutine's frame across the wait.
// The task starts at once and runs on although the caller drops it.
QCoro::Task<> resume(QPointer<ReentryCard> card, QPointer<AppData> data, std::function<void()> done)
{
    if (data)
        co_await data->resumeOnboarding(QStringLiteral("today"));
    // `done` holds a bare pointer to the card, so it may run only while the card lives. It also
    // runs when the data was already gone, which frees the button again.
    if (card)
        done();
}

QCoro::Task<> hide(QPointer<AppData> data)
{
    if (data)
        co_await data->hideReentry();
}

}  // namespace reentry_card

ReentryCard::ReentryCard(AppData& data, QWidget* parent) : ZazorCard(new QWidget, parent), data_(&data)
{
    setObjectName(QStringLiteral("today.reentry"));
    // Closer padding than a card's own, at the card's corner radius.
    setShape(int(Theme::Space::m), Theme::Radius::card);
    auto* row = new QHBoxLayout(content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::m));
    auto* mascot = new VovuvadoView(false, content());
    mascot->setFixedSize(36, 40);
    row->addWidget(mascot, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(int(Theme::Space::s));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("today.reentry.text"));
    text_->setWordWrap(true);
    ThemedText::apply(text_, TypeScale::Style::subheadline, Theme::text());
    column->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    continue_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Onboarding::Reentry::continue_(), this);
    continue_->setObjectName(QStringLiteral("today.reentry.continue"));
    continue_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    connect(continue_, &QPushButton::clicked, this, &ReentryCard::resume);
    buttons->addWidget(continue_);
    later_ = new QPushButton(L10n::Onboarding::Reentry::later(), this);
    later_->setObjectName(QStringLiteral("today.reentry.later"));
    // A bordered button of its own, its label muted in either appearance.
    later_->setFont(TypeScale::font(TypeScale::Style::subheadline));
    later_->setCursor(Qt::PointingHandCursor);
    ZazorStyle::setLabelColor(later_, Theme::textMuted());
    connect(later_, &QPushButton::clicked, this, &ReentryCard::later);
    buttons->addWidget(later_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Joining the row, whose layout belongs to content(), also moves the label and the buttons
    // from the card to content().
    row->addLayout(column, 1);

    connect(&data, &AppData::changed, this, &ReentryCard::refresh);
    refresh();
}

void ReentryCard::refresh()
{
    // Without its data the card hides rather than keep an old count.
    const bool open = data_ && !data_->reentrySteps().isEmpty() && !data_->reentryHidden();
    setVisible(open);
    if (open)
        text_->setText(L10n::Onboarding::Reentry::text(data_->reentrySteps().size()));
    continue_->setEnabled(!busy_);
}

// One request at a time: the button stays disabled until it returns.
void ReentryCard::resume()
{
    if (busy_)
        return;
    // Set before the request starts: a request that finishes without waiting calls back at once,
    // and setting the flag afterwards would leave the button disabled for good.
    busy_ = true;
    refresh();
    reentry_card::resume(this, data_, [this] {
        busy_ = false;
        refresh();
    });
}

void ReentryCard::later()
{
    // Nothing is hidden here; the card goes when AppData reports the change and refresh() reads
    // reentryHidden().
    reentry_card::hide(data_);
}
