/*
 * Builds the settings block where consent to analytics is switched on or off, with the explanatory
 * lines and a policy link under the switch. The stored preference is the single source of truth: a
 * click only sends a request through the coroutine, and the preferences' signals lead back to the
 * refresh that sets the switch.
 */
#include "DozudOru/analytics/AnalyticsSettingsSection.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "l10n/generated/AnalyticsConsent.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace analytics_settings_section {

// Taking the pointer by value keeps a copy in the coroutine's frame, so it does not depend on the
// section that started it.
QCoro::Task<> store(QPointer<AppPreferences> preferences, bool granted)
{
    if (preferences)
        co_await preferences->setAnalyticsChoice(granted);
}

}  // namespace analytics_settings_section

AnalyticsSettingsSection::AnalyticsSettingsSection(AppPreferences& preferences, std::function<void()> openPolicy,
                                                   QWidget* parent)
    : QWidget(parent), preferences_(&preferences)
{
    namespace T = L10n::AnalyticsConsent;
    setObjectName(QStringLiteral("settings.analytics"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("settings.analytics.section"), T::settings(), T::withdrawal());
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    toggle_ = new QCheckBox(T::title());
    toggle_->setObjectName(QStringLiteral("analytics.toggle"));
    toggle_->setMinimumHeight(NativeLayout::rowMinHeight);
    ZazorStyle::setSwitch(toggle_);
    // A click asks; the switch shows what the preferences then hold.
    connect(toggle_, &QCheckBox::clicked, this, [this](bool on) {
        // Qt has already flipped the box when this runs, so it is first put back to the stored
        // choice. With nothing stored, a click gives on = true, the box returns to off, and true
        // is still what gets sent.
        refresh();
        analytics_settings_section::store(preferences_, on);
    });
    rows->addWidget(toggle_);
    for (const auto& [name, text] : {std::pair{QStringLiteral("data"), T::data()}, std::pair{QStringLiteral("recipient"), T::recipient()},
                                     std::pair{QStringLiteral("choice"), T::choice()}}) {
        QLabel* line = AiSettingsWidgets::text(QStringLiteral("analytics.") + name, text, TypeScale::Style::callout, Theme::text());
        line->setWordWrap(true);
        rows->addWidget(line);
    }
    auto* policy = new QPushButton(T::policy());
    policy->setObjectName(QStringLiteral("analytics.policy"));
    policy->setFlat(true);
    policy->setCursor(Qt::PointingHandCursor);
    connect(policy, &QPushButton::clicked, this, [openPolicy = std::move(openPolicy)] {
        // Calling an empty std::function would throw, so without a callback the click does
        // nothing.
        if (openPolicy)
            openPolicy();
    });
    rows->addWidget(policy, 0, Qt::AlignLeft);
    layout->addWidget(box);
    connect(&preferences, &AppPreferences::analyticsChoiceChanged, this, &AnalyticsSettingsSection::refresh);
    connect(&preferences, &AppPreferences::changed, this, &AnalyticsSettingsSection::refresh);
    // The signals report only later changes, so the starting state is read here, once toggle_
    // exists.
    refresh();
}

void AnalyticsSettingsSection::refresh()
{
    if (!preferences_)
        return;
    // No answer yet looks the same as a refusal: both show off. setChecked does not emit clicked,
    // so this cannot start another store.
    toggle_->setChecked(preferences_->analyticsChoice().value_or(false));
    toggle_->setEnabled(!preferences_->changingAnalytics());
}
