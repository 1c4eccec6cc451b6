#include "DozudOru/analytics/AnalyticsConsentView.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/mainwindow/LegalDocument.h"
#include "DozudOru/mainwindow/LegalSheet.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/AccessibleSilence.h"
#include "l10n/generated/AnalyticsConsent.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace analytics_consent_view {

// The words' and the choice's columns: at most this wide, padded and spaced so.
constexpr int columnWidth = 560;
constexpr int pad = 16;
constexpr int spacing = 12;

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
    using namespace analytics_consent_view;
    setObjectName(QStringLiteral("analyticsConsent"));
    PaintedFill::declare(this, Theme::surface());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("analytics.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(words());
    // The scroll area fills what it holds with the window colour: the view's
    // own surface shows through instead.
    scroll->widget()->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    layout->addWidget(choices());
    // The question can come up while the user is typing elsewhere: it opens
    // holding the keys itself, and no button of it is the dialog's default,
    // so a stray Space or Return chooses nothing. A click or Tab still does.
    setFocusPolicy(Qt::ClickFocus);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connect(&preferences, &AppPreferences::changed, this, &AnalyticsConsentView::refresh);
    refresh();
}

// The scrolled words: a leading column at most 560 wide.
QWidget* AnalyticsConsentView::words()
{
    namespace T = L10n::AnalyticsConsent;
    using analytics_consent_view::text;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(content);
    column->setObjectName(QStringLiteral("analytics.words"));
    column->setMaximumWidth(analytics_consent_view::columnWidth);
    auto* layout = new QVBoxLayout(column);
    const int pad = analytics_consent_view::pad;
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(analytics_consent_view::spacing);
    auto* icon = new QLabel(column);
    icon->setObjectName(QStringLiteral("analytics.icon"));
    AccessibleSilence::apply(icon);
    icon->setPixmap(analytics_consent_view::iconPlate(devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignLeft);
    QLabel* title = text(T::title(), TypeScale::Style::title2, Theme::text(), column);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    layout->addWidget(title);
    layout->addWidget(text(T::compact(), TypeScale::Style::body, Theme::textMuted(), column));
    auto* policy = new QPushButton(T::policy(), column);
    policy->setObjectName(QStringLiteral("analytics.policy"));
    policy->setFlat(true);
    ZazorButtonRoles::set(policy, ZazorButtonRole::link);
    policy->setCursor(Qt::PointingHandCursor);
    connect(policy, &QPushButton::clicked, this, [this] { legal_->setDocument(LegalDocument(LegalDocument::privacy)); });
    layout->addWidget(policy, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // Up to its width, from the leading edge.
    row->addWidget(column, 1);
    return content;
}

// The choice, pinned under the words across the whole width: a centred
// column at most 560 wide.
QWidget* AnalyticsConsentView::choices()
{
    namespace T = L10n::AnalyticsConsent;
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("analytics.choices"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(bar);
    column->setMaximumWidth(analytics_consent_view::columnWidth);
    auto* layout = new QVBoxLayout(column);
    const int pad = analytics_consent_view::pad;
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(analytics_consent_view::spacing);
    // An answer the disk did not take is said so above the choice.
    notKept_ = analytics_consent_view::text(QString(), TypeScale::Style::footnote, Theme::danger(), column);
    notKept_->setObjectName(QStringLiteral("analytics.notKept"));
    notKept_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(notKept_);
    allow_ = new ZazorButton(ZazorButtonStyle::Kind::primary, T::allow(), column);
    allow_->setObjectName(QStringLiteral("analytics.allow"));
    connect(allow_, &QPushButton::clicked, this, [this] { choose(true); });
    layout->addWidget(allow_);
    decline_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, T::decline(), column);
    decline_->setObjectName(QStringLiteral("analytics.decline"));
    connect(decline_, &QPushButton::clicked, this, [this] { choose(false); });
    layout->addWidget(decline_, 0, Qt::AlignHCenter);
    row->addWidget(column, 1);
    return bar;
}

void AnalyticsConsentView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::surface().current());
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
    const bool notKept = preferences_ && preferences_->analyticsNotKept();
    if (notKept)
        notKept_->setText(preferences_->notKeptText());
    notKept_->setVisible(notKept);
}

// Both buttons wait while the choice is stored: a double click stores once.
void AnalyticsConsentView::choose(bool granted)
{
    allow_->setEnabled(false);
    decline_->setEnabled(false);
    analytics_consent_view::store(preferences_, granted);
}
