#include "DozudOru/analytics/AnalyticsConsentView.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/mainwindow/LegalDocument.h"
#include "DozudOru/mainwindow/LegalSheet.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/AnalyticsConsent.h"

#include <QtGui/QPainter>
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

// The chart symbol on its soft rounded plate.
QPixmap iconPlate(qreal ratio)
{
    constexpr int symbol = 28;
    constexpr int pad = 10;
    constexpr int side = symbol + 2 * pad;
    QPixmap plate(QSize(side, side) * ratio);
    plate.setDevicePixelRatio(ratio);
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface2().current());
    painter.drawRoundedRect(QRectF(0, 0, side, side), 16, 16);
    painter.drawPixmap(pad, pad, SymbolTable::icon(u"chart.bar.xaxis", Theme::primary()).pixmap(QSize(symbol, symbol), ratio));
    return plate;
}

QCoro::Task<> store(QPointer<AppPreferences> preferences, bool granted)
{
    if (preferences)
        co_await preferences->setAnalyticsChoice(granted);
}

}  // namespace analytics_consent_view

AnalyticsConsentView::AnalyticsConsentView(AppPreferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(&preferences), legal_(new LegalSheet(this))
{
    namespace T = L10n::AnalyticsConsent;
    using analytics_consent_view::text;
    setObjectName(QStringLiteral("analyticsConsent"));
    setMaximumWidth(560);
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::m));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("analytics.icon"));
    icon->setPixmap(analytics_consent_view::iconPlate(devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignLeft);
    QLabel* title = text(T::title(), TypeScale::Style::title2, Theme::text(), this);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    layout->addWidget(title);
    layout->addWidget(text(T::compact(), TypeScale::Style::body, Theme::textMuted(), this));
    auto* policy = new QPushButton(T::policy(), this);
    policy->setObjectName(QStringLiteral("analytics.policy"));
    policy->setFlat(true);
    ZazorButtonRoles::set(policy, ZazorButtonRole::link);
    policy->setCursor(Qt::PointingHandCursor);
    connect(policy, &QPushButton::clicked, this, [this] { legal_->setDocument(LegalDocument(LegalDocument::privacy)); });
    layout->addWidget(policy, 0, Qt::AlignLeft);
    // The choice follows the words; what room the sheet has to spare goes
    // below it, not between them.
    layout->addSpacing(int(Theme::Space::s));
    allow_ = new ZazorButton(ZazorButtonStyle::Kind::primary, T::allow(), this);
    allow_->setObjectName(QStringLiteral("analytics.allow"));
    connect(allow_, &QPushButton::clicked, this, [this] { choose(true); });
    layout->addWidget(allow_);
    decline_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, T::decline(), this);
    decline_->setObjectName(QStringLiteral("analytics.decline"));
    connect(decline_, &QPushButton::clicked, this, [this] { choose(false); });
    layout->addWidget(decline_);
    layout->addStretch(1);
    // The question can come up while the user is typing elsewhere: it opens
    // holding the keys itself, and no button of it is the dialog's default,
    // so a stray Space or Return chooses nothing. A click or Tab still does.
    setFocusPolicy(Qt::ClickFocus);
    for (QPushButton* button : {policy, static_cast<QPushButton*>(allow_), static_cast<QPushButton*>(decline_)})
        button->setAutoDefault(false);
    connect(&preferences, &AppPreferences::changed, this, &AnalyticsConsentView::refresh);
    refresh();
}

void AnalyticsConsentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void AnalyticsConsentView::refresh()
{
    const bool busy = !preferences_ || preferences_->changingAnalytics();
    allow_->setEnabled(!busy);
    decline_->setEnabled(!busy);
}

// Both buttons wait while the choice is stored: a double click stores once.
void AnalyticsConsentView::choose(bool granted)
{
    allow_->setEnabled(false);
    decline_->setEnabled(false);
    analytics_consent_view::store(preferences_, granted);
}
