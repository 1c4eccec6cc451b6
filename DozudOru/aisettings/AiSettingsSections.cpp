/*
 * Builds the sections of the AI settings screen as widgets from one snapshot of the model's state.
 * Nothing here updates a widget later, so a section has to be built again to show a change. Input
 * goes the other way: clicks call the model, the preferences or a callback handed in, and the
 * model's changed() signal announces the result. Handlers hold the model and the preferences
 * through QPointer, because a widget may outlive them. Texts and decisions come from
 * AiSettingsRules, which keeps the sections in agreement with each other.
 */
#include "DozudOru/aisettings/AiSettingsSections.h"

#include "DozudOru/aisettings/AiSettingsModel.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/aisettings/AiWayRow.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/assistant/model/AiNames.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/assistant/RemoteDrafts.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace ai_settings_sections {

using Style = TypeScale::Style;
using Way = AiSettingsState::Way;
using DeviceState = AiDeviceStatus::State;

constexpr int mascotWidth = 44;
constexpr int mascotHeight = 48;

// Only ready, blocked and remote have colours of their own; states that wait for something, such
// as a permission or a model, share the muted one.
const DynamicColor& stateColour(DeviceState state)
{
    switch (state) {
    case DeviceState::ready:
        return Theme::success();
    case DeviceState::blocked:
        return Theme::danger();
    case DeviceState::remote:
        return Theme::primary();
    default:
        return Theme::textMuted();
    }
}

QWidget* packRow(AiSettingsModel& model, const AiSettingsState& state, const Components::Schemas::AiEnergyPack& pack)
{
    const QPointer<AiSettingsModel> held(&model);
    const QString size = AiSettingsRules::count(pack.size);
    auto* row = new QPushButton;
    // The size is part of the name, as in "aiEnergy.pack.100", so two packs of one size would
    // share a name.
    row->setObjectName(QStringLiteral("aiEnergy.pack.") + size);
    row->setAccessibleName(L10n::Ai::Energy::pack(size));
    row->setFlat(true);
    // Any purchase under way disables every pack row, matching the model, which refuses a second
    // purchase until the first ends.
    row->setEnabled(!state.buyingPack);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
    layout->addWidget(AiSettingsWidgets::text(row->objectName() + QStringLiteral(".size"), L10n::Ai::Energy::pack(size),
                                              Style::body, Theme::text()),
                      1);
    // An empty buyingPack equals no size. While a pack of 500 is being bought, only the 500 row
    // shows the spinner and the others keep their prices.
    if (state.buyingPack == pack.size) {
        layout->addWidget(new ProgressSpinner);
    } else {
        // The colour only hints at a short balance: the row stays enabled, and a refusal by the
        // service comes back as the energy notice. An unknown balance counts as 0, so any positive
        // price is then muted.
        QLabel* price = AiSettingsWidgets::text(row->objectName() + QStringLiteral(".price"),
                                                AiSettingsRules::count(pack.price) + QStringLiteral(" \u26A1"),
                                                Style::subheadline,
                                                state.energyBalance.value_or(0) < pack.price ? Theme::textMuted()
                                                                                             : Theme::primary());
        price->setFont(TypeScale::font(Style::subheadline, QFont::DemiBold));
        layout->addWidget(price);
    }
    // The labels cover the button, so they let the mouse through for the click to reach it. This
    // must come after all children have been added.
    for (QWidget* child : row->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button sizes itself by its own text and icon, of which this one has none, so the
    // height is taken from the layout inside it.
    row->setMinimumHeight(layout->sizeHint().height());
    // Size and price are copied because pack refers to a state that is gone once the section is
    // built. The returned task is not awaited; buyEnergyPack reports its outcome through the
    // model's state.
    QObject::connect(row, &QPushButton::clicked, row, [held, size = pack.size, price = pack.price] {
        if (held)
            held->buyEnergyPack(size, price);
    });
    return row;
}

QWidget* featureState(const QString& use, const AiSettingsState& state)
{
    const QString name = QStringLiteral("aiFeature.") + use;
    const AiSettingsRules::FeatureState computed = AiSettingsRules::featureState(use, state);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    column->setSpacing(int(Theme::Space::xs));
    column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".title"), AiNames::feature(use), Style::body,
                                              Theme::text()));
    // An unknown use has no description, and an empty label would still take up a row's spacing.
    const QString about = AiSettingsRules::featureAbout(use);
    if (!about.isEmpty())
        column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".about"), about, Style::footnote,
                                                  Theme::textMuted()));
    QWidget* line = AiSettingsWidgets::symbolLine(name + QStringLiteral(".state"), computed.symbol, computed.text,
                                                  Style::footnote, stateColour(computed.state));
    // Keeps the computed state readable on the widget as a number, since the line itself holds
    // only its symbol, text and colour.
    line->setProperty("state", int(computed.state));
    // Relies on symbolLine naming its label with ".text" after the line's own name; the result is
    // used without a test, so the two names have to change together.
    line->findChild<QLabel*>(name + QStringLiteral(".state.text"))
        ->setFont(TypeScale::font(Style::footnote, QFont::Medium));
    column->addWidget(line);
    // Set only where hasSystemSettings() is true, which is macOS, so the address below is never
    // opened on another platform.
    if (computed.opensSettings) {
        // The system's own settings, where its permissions and dictation live.
        QPushButton* settings = AiSettingsWidgets::borderlessButton(
            name + QStringLiteral(".settings"), L10n::Voice::openSettings(),
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("x-apple.systempreferences:"))); });
        settings->setFont(TypeScale::font(Style::footnote, QFont::DemiBold));
        column->addWidget(settings, 0, Qt::AlignLeft);
    }
    // The box is returned without a name or parent; features() names it or the row around it and
    // puts it in the column.
    return box;
}

}  // namespace ai_settings_sections

namespace AiSettingsSections {

using namespace ai_settings_sections;

// The section for a screen without an account: it says what works on this device and leads to
// signing in. signIn has to hold a function, since it is called without a test.
QWidget* start(std::function<void()> signIn)
{
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiSettings.start"));
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    QWidget* title = AiSettingsWidgets::symbolLine(QStringLiteral("aiSettings.start.onDevice"),
                                                   QStringLiteral("desktopcomputer"), L10n::Ai::Start::onDevice(),
                                                   Style::headline, Theme::text());
    rows->addWidget(title);
    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSettings.start.guest"), L10n::Ai::Start::guest(),
                                            Style::callout, Theme::text()));
    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSettings.start.cloud"), L10n::Ai::Start::cloudAfterLogin(),
                                            Style::footnote, Theme::textMuted()));
    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSettings.start.analytics"),
                                            L10n::Ai::Start::analyticsHint(), Style::footnote, Theme::textMuted()));
    auto* signInButton = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Ai::Start::signIn());
    signInButton->setObjectName(QStringLiteral("aiSettings.signIn"));
    QObject::connect(signInButton, &ZazorButton::clicked, signInButton, [signIn = std::move(signIn)] { signIn(); });
    rows->addWidget(signInButton, 0, Qt::AlignLeft);
    return box;
}

QWidget* header(const AiSettingsModel& model)
{
    // Taken once, so that the mascot, the title and the line all describe the same moment.
    const AiSettingsState state = model.state();
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiSettings.header"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    row->setSpacing(int(Theme::Space::m));
    // The mascot is told only whether any way answers now, not which one.
    auto* mascot = new VovuvadoView(AiSettingsRules::currentWay(state).has_value());
    mascot->setObjectName(QStringLiteral("aiSettings.mascot"));
    mascot->setFixedSize(mascotWidth, mascotHeight);
    row->addWidget(mascot, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSettings.now"), L10n::Ai::Settings::now(), Style::caption,
                                             Theme::textMuted()));
    texts->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSettings.nowTitle"), AiSettingsRules::nowTitle(state),
                                             Style::headline, Theme::text()));
    texts->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSettings.nowLine"), AiSettingsRules::nowLine(state),
                                             Style::footnote, Theme::textMuted()));
    // The texts take all the width left over, while the mascot keeps its fixed size.
    row->addLayout(texts, 1);
    AiSettingsWidgets::rows(box)->addLayout(row);
    return box;
}

QWidget* ways(AiSettingsModel& model, std::function<void()> openKeys)
{
    const AiSettingsState state = model.state();
    const QPointer<AiSettingsModel> held(&model);
    // Two separate marks: current is the way that answers now, shown is the one whose row is
    // checked. After a click on the phone row with a pack active, the cloud stays current while
    // the phone is checked.
    const std::optional<Way> current = AiSettingsRules::currentWay(state);
    const Way shown = AiSettingsRules::shownWay(state);
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiSettings.ways"), L10n::Ai::Settings::ways());
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    // The chip speaks of the pack alone. With an agent enabled and requests left it still shows
    // the pack, although the cloud is not marked as current.
    auto* cloud = new AiWayRow(QStringLiteral("aiSettings.cloud"), L10n::Ai::Settings::cloud(),
                               L10n::Ai::Settings::cloudHint(),
                               AiSettingsRules::packActive(state) ? L10n::Ai::Settings::chipPack()
                                                                  : L10n::Ai::Settings::chipOff(),
                               current == Way::cloud);
    cloud->setChecked(shown == Way::cloud);
    QObject::connect(cloud, &AiWayRow::clicked, cloud, [held] {
        if (held)
            held->openWay(Way::cloud);
    });
    rows->addWidget(cloud);
    // Own keys serve remote AI, so without the cloud the row is left out and openKeys is never
    // used.
    if (AiSettingsRules::cloudAllowed(state)) {
        auto* key = new AiWayRow(QStringLiteral("aiSettings.keys"), L10n::Ai::Settings::key(),
                                 AiSettingsRules::keyHint(state), std::nullopt, current == Way::key);
        // This row leads to another screen and opens no way here, so it must not take the checked
        // look of the other two.
        key->setCheckable(false);
        QObject::connect(key, &AiWayRow::clicked, key, [openKeys = std::move(openKeys)] { openKeys(); });
        rows->addWidget(key);
    }
    // The chip follows the selected model, while the current mark needs that model to be ready and
    // no earlier way to answer.
    auto* phone = new AiWayRow(QStringLiteral("aiSettings.phone"), L10n::Ai::Settings::phone(),
                               L10n::Ai::Settings::phoneHint(),
                               state.selectedModelTitle.value_or(L10n::Ai::Settings::chipOff()), current == Way::phone);
    phone->setChecked(shown == Way::phone);
    QObject::connect(phone, &AiWayRow::clicked, phone, [held] {
        if (held)
            held->openWay(Way::phone);
    });
    rows->addWidget(phone);
    return box;
}

// Needs state.aiEnergy to be set, because it is read without a test; the caller leaves this
// section out while no packs are loaded.
QWidget* energy(AiSettingsModel& model)
{
    const AiSettingsState state = model.state();
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiEnergy"),
                                              QStringLiteral("\u2601\uFE0F ") + L10n::Ai::Energy::title());
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    for (const Components::Schemas::AiEnergyPack& pack : state.aiEnergy->packs)
        rows->addWidget(packRow(model, state, pack));
    // Numbers the labels from 0, as in "aiEnergy.summary.0". The last one holds the purchase
    // notice when there is one and the daily limit otherwise.
    int line = 0;
    for (const QString& text : AiSettingsRules::energySummary(*state.aiEnergy, state.energyNotice))
        AiSettingsWidgets::footer(box)->addWidget(AiSettingsWidgets::text(
            QStringLiteral("aiEnergy.summary.%1").arg(line++), text, Style::footnote, Theme::textMuted()));
    return box;
}

QWidget* remoteModel(const AiSettingsModel& model)
{
    const AiSettingsState state = model.state();
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiRemote"), L10n::Ai::Remote::title(),
                                              L10n::Ai::Remote::about());
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    auto* on = new QCheckBox(L10n::Ai::Remote::on());
    on->setObjectName(QStringLiteral("aiRemote.on"));
    ZazorStyle::setSwitch(on);
    // Set before toggled is connected, so that showing the stored value does not write it back to
    // the preferences.
    on->setChecked(state.remoteDrafts);
    const auto choice = RemoteDrafts::draftsChoice(state.prefs);
    // Without a model chosen for drafts the switch cannot be moved, yet it still shows the stored
    // preference.
    on->setEnabled(choice.has_value());
    AppData* data = model.environment().data;
    const QPointer<AppPreferences> preferences(data ? data->preferences() : nullptr);
    QObject::connect(on, &QCheckBox::toggled, on, [preferences](bool checked) {
        // The model listens to the preferences' changed signal, so the new value comes back to the
        // screen through state().
        if (preferences)
            preferences->setAiRemoteDrafts(checked);
    });
    rows->addWidget(on);
    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiRemote.model"),
                                            choice ? L10n::Ai::Remote::model(
                                                         AiNames::providerModel(choice->first, choice->second))
                                                   : L10n::Ai::Remote::noneHere(),
                                            Style::footnote, Theme::textMuted()));
    return box;
}

// Makes one entry per use named by the configuration: a plain block, or a button around the same
// block where a model can be chosen for that use.
QWidget* features(const AiSettingsModel& model, std::function<void(const QString& use)> choose)
{
    const AiSettingsState state = model.state();
    const bool allowed = AiSettingsRules::cloudAllowed(state);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("aiFeatures"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    for (const QString& use : AiDeviceStatus::features(state.config)) {
        QWidget* content = featureState(use, state);
        // A use becomes a button only if the cloud is allowed and the keys screen handles that
        // use; otherwise a click would lead nowhere.
        if (!allowed || !AiSettingsRules::isChoosable(use)) {
            // The name goes to the block here and to the button below, so either way one outer
            // widget carries "aiFeature." with the use.
            content->setObjectName(QStringLiteral("aiFeature.") + use);
            column->addWidget(content);
            continue;
        }
        auto* row = new QPushButton;
        row->setObjectName(QStringLiteral("aiFeature.") + use);
        row->setAccessibleName(AiNames::feature(use));
        row->setFlat(true);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
        layout->addWidget(content, 1);
        // A symbol with no text, marking that the row leads to another screen.
        layout->addWidget(AiSettingsWidgets::symbolLine(QStringLiteral("aiFeature.chevron"), QStringLiteral("chevron.right"),
                                                        QString(), Style::footnote, Theme::textMuted()));
        for (QWidget* child : row->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // As with the pack rows, the button would not count its inner layout, and a tall
        // description would be cut off.
        row->setMinimumHeight(layout->sizeHint().height());
        // Each row keeps its own copy of choose, since several rows share the callback; moving it
        // would leave the later rows without one.
        QObject::connect(row, &QPushButton::clicked, row, [choose, use] { choose(use); });
        column->addWidget(row);
    }
    return box;
}

}  // namespace AiSettingsSections
