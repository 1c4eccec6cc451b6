#include "DozudOru/analytics/AnalyticsConsentView.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/AnalyticsConsent.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace analytics_consent_view {

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

QCoro::Task<> store(QPointer<AppPreferences> preferences, bool granted)
{
    if (preferences)
        co_await preferences->setAnalyticsChoice(granted);
}

}  // namespace analytics_consent_view

AnalyticsConsentView::AnalyticsConsentView(AppPreferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(preferences)
{
    namespace T = L10n::AnalyticsConsent;
    using analytics_consent_view::text;
    setObjectName(QStringLiteral("analyticsConsent"));
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::xl);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::m));
    QLabel* title = text(T::title(), TypeScale::Style::title3, Theme::text(), this);
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    layout->addWidget(title);
    layout->addWidget(text(T::intro(), TypeScale::Style::body, Theme::text(), this));
    layout->addWidget(text(T::compact(), TypeScale::Style::subheadline, Theme::textMuted(), this));
    layout->addWidget(text(T::choice(), TypeScale::Style::footnote, Theme::textMuted(), this));
    layout->addStretch(1);
    allow_ = new ZazorButton(ZazorButtonStyle::Kind::primary, T::allow(), this);
    allow_->setObjectName(QStringLiteral("analyticsConsent.allow"));
    connect(allow_, &QPushButton::clicked, this, [this] { choose(true); });
    layout->addWidget(allow_);
    decline_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, T::decline(), this);
    decline_->setObjectName(QStringLiteral("analyticsConsent.decline"));
    connect(decline_, &QPushButton::clicked, this, [this] { choose(false); });
    layout->addWidget(decline_);
}

// Both buttons wait while the choice is stored: a double click stores once.
void AnalyticsConsentView::choose(bool granted)
{
    allow_->setEnabled(false);
    decline_->setEnabled(false);
    analytics_consent_view::store(&preferences_, granted);
}
