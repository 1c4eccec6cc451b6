/*
 * Shows a consent question with one button and runs the callback it was given when that button is
 * pressed. A click goes through press(), which awaits the callback and keeps the outcome in the
 * busy and agreed flags. After each change of the flags, refresh() derives from them which widgets
 * show and whether the button takes clicks.
 */
#include "DozudOru/assistant/cards/ModerationConsentCard.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Ai.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ModerationConsentCard::ModerationConsentCard(Agree agree, QWidget* parent)
    : QWidget(parent), agree_(std::move(agree))
{
    setObjectName(QStringLiteral("assistant.moderationConsent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    QLabel* title = CardStyle::label(this, TypeScale::Style::callout, Theme::text(), L10n::Ai::Moderation::title());
    title->setFont(TypeScale::font(TypeScale::Style::callout, QFont::DemiBold));
    column->addWidget(title);
    column->addWidget(CardStyle::label(this, TypeScale::Style::caption, Theme::textMuted(), L10n::Ai::Moderation::body()));
    accepted_ = CardStyle::label(this, TypeScale::Style::footnote, Theme::text(), L10n::Ai::Moderation::accepted());
    accepted_->setObjectName(QStringLiteral("assistant.moderationConsent.accepted"));
    column->addWidget(accepted_);
    button_ = new QPushButton(L10n::Ai::Moderation::agree(), this);
    button_->setObjectName(QStringLiteral("assistant.moderationConsent.agree"));
    ZazorButtonRoles::set(button_, ZazorButtonRole::primary);
    column->addWidget(button_, 0, Qt::AlignLeft);
    connect(button_, &QPushButton::clicked, this, [this] { press(); });
    refresh();
}

QCoro::Task<> ModerationConsentCard::press()
{
    // A callback that was never set ends here too, as calling an empty std::function would throw.
    if (busy_ || agreed_ || !agree_)
        co_return;
    // The card can be destroyed while the coroutine waits, so no member may be touched after the
    // await until this pointer is checked.
    const QPointer<ModerationConsentCard> self(this);
    busy_ = true;
    refresh();
    bool recorded = false;
    try {
        recorded = co_await agree_();
    } catch (const std::exception&) {
        // An exception counts as "not recorded", so the button returns for another try.
        recorded = false;
    }
    if (!self)
        co_return;
    agreed_ = recorded;
    busy_ = false;
    refresh();
}

void ModerationConsentCard::refresh()
{
    accepted_->setVisible(agreed_);
    button_->setVisible(!agreed_);
    button_->setEnabled(!busy_);
}
