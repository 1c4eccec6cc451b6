/*
 * Builds the wake card's content from the options and the device model store, and makes it all
 * anew whenever something changes. rebuild() picks one of three bodies: the progress of a running
 * download, the choice of models, or a message that there are none. The store's changed signal, a
 * click on a model row and setCatalogState() all lead there. Only the options and the picked id
 * outlive a rebuild, so anything that must last has to be kept in them or in the store. The
 * buttons call the store or the host's callbacks and don't touch the card's widgets themselves.
 */
#include "DozudOru/assistant/view/VovuvadoWakeCard.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/assistant/view/WakeModelRow.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/models/DeviceModels.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vovuvado_wake_card {

QString bytes(qint64 count)
{
    return L10n::Formatter().fileSize(count);
}

// The option goes into the event only when it is given, so "view", "cancel" and "cloud" carry the
// phase alone.
void wake(const QString& phase, const QString& option = {})
{
    QMap<QString, QString> properties{{QStringLiteral("phase"), phase}};
    if (!option.isEmpty())
        properties.insert(QStringLiteral("option"), option);
    AppAnalytics::event(QStringLiteral("ai:wake"), properties);
}

// The parent given here is only a first owner. Callers pass the card, and adding the label to a
// layout of content_ moves it under content_, so it is deleted with the rest of the old content at
// the next rebuild. The same holds for the other widgets the add methods create with the card as
// parent.
QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    QLabel* label = ThemedText::label(content, style, color);
    label->setParent(parent);
    return label;
}

}  // namespace vovuvado_wake_card

VovuvadoWakeCard::VovuvadoWakeCard(Options options, QWidget* parent) : QFrame(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("assistant.wake"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The store may be null. The outer layout has to exist before the first rebuild(), which adds
    // the content to it.
    if (options_.store)
        connect(options_.store, &DeviceModelStore::changed, this, &VovuvadoWakeCard::rebuild);
    rebuild();
}

void VovuvadoWakeCard::setCatalogState(bool loadingCatalog, bool showsTitle)
{
    // The same state again leaves the widgets alone, so a repeated call doesn't cost the user the
    // keyboard focus inside the card.
    if (loadingCatalog == options_.loadingCatalog && showsTitle == options_.showsTitle)
        return;
    options_.loadingCatalog = loadingCatalog;
    options_.showsTitle = showsTitle;
    rebuild();
}

void VovuvadoWakeCard::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Sent at each show event, so a card that is hidden and shown again reports "view" twice.
    vovuvado_wake_card::wake(QStringLiteral("view"));
}

void VovuvadoWakeCard::rebuild()
{
    // The content is made anew; the old goes once its signals are done (a
    // model row rebuilds the card from its own click).
    if (content_) {
        // deleteLater() takes effect only back in the event loop; hiding at once keeps the old
        // content from showing, or taking up room in the layout, beside the new.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    this->layout()->addWidget(content_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    // Both point into the content just discarded. They are cleared so that settingsButton() and
    // cloudButton() don't hand out dying widgets; cloud_ stays null when the body built below has
    // no cloud button.
    settings_ = nullptr;
    cloud_ = nullptr;
    if (const DeviceModelStore* store = options_.store) {
        // The first model in the store's order that has a progress entry takes over the whole
        // card, and the choice and the cloud button are left out. With two downloads running, only
        // the earlier in the list is shown.
        for (const AiConfig::DeviceModel& model : store->models()) {
            const auto progress = store->downloads().progress.constFind(model.id);
            if (progress != store->downloads().progress.cend()) {
                addWaking(layout, model, *progress);
                addSettingsLink(layout);
                return;
            }
        }
    }
    // This computer has no system model (see the README), so the options
    // never hold one.
    if (options_.store && !DeviceModels::wakeOptions(options_.store->verified(), false).isEmpty())
        addChoice(layout);
    else
        addNoOptions(layout);
    addSettingsLink(layout);
}

void VovuvadoWakeCard::addWaking(QVBoxLayout* layout, const AiConfig::DeviceModel& model, double fraction)
{
    using namespace vovuvado_wake_card;
    QLabel* title = text(L10n::Ai::Wake::waking(), TypeScale::Style::title3, Theme::text(), this);
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    layout->addWidget(title);
    layout->addWidget(text(model.id, TypeScale::Style::footnote, Theme::textMuted(), this));
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("assistant.wake.progress"));
    // A thousand steps move the bar by tenths of a percent: a fraction of 0.4567 becomes 456, the
    // rest being cut off.
    bar->setRange(0, 1000);
    bar->setValue(int(fraction * 1000));
    bar->setTextVisible(false);
    layout->addWidget(bar);
    // The bytes done are worked out from the fraction, not read from the store: 0.25 of a model of
    // 2,000,000,000 bytes is shown as 500,000,000, formatted as a file size.
    layout->addWidget(text(L10n::Ai::Wake::progress({bytes(qint64(fraction * double(model.sizeBytes))), bytes(model.sizeBytes)}),
                           TypeScale::Style::footnote, Theme::textMuted(), this));
    // A download here goes on only while the program runs and resumes at the
    // next start, so the note says that in place of finishing in the
    // background.
    const bool stalled = options_.store->downloads().stalled.contains(model.id);
    layout->addWidget(text(stalled ? L10n::Ai::Device::stalled() : L10n::Desktop::modelsResume(), TypeScale::Style::footnote,
                           stalled ? Theme::danger() : Theme::textMuted(), this));
    auto* cancel = new QPushButton(L10n::Common::cancel(), this);
    cancel->setObjectName(QStringLiteral("assistant.wake.cancel"));
    ZazorButtonRoles::set(cancel, ZazorButtonRole::destructive);
    // The connection lives as long as the card and its button, not the store, so the click checks
    // a guarded pointer. The model is captured by value because the reference passed in need not
    // outlast this call.
    const QPointer<DeviceModelStore> store(options_.store);
    connect(cancel, &QPushButton::clicked, this, [store, model] {
        vovuvado_wake_card::wake(QStringLiteral("cancel"));
        if (store)
            store->cancelDownload(model);
    });
    layout->addWidget(cancel, 0, Qt::AlignLeft);
}

void VovuvadoWakeCard::addTitle(QVBoxLayout* layout)
{
    QLabel* title = vovuvado_wake_card::text(L10n::Islands::Sheets::modelTitle(), TypeScale::Style::title3, Theme::text(), this);
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    layout->addWidget(title);
}

void VovuvadoWakeCard::addChoice(QVBoxLayout* layout)
{
    using namespace vovuvado_wake_card;
    // Dereferenced without a check: rebuild() comes here only after testing that the store is set.
    DeviceModelStore& store = *options_.store;
    const DeviceModels::WakeOptions options = DeviceModels::wakeOptions(store.verified(), false);
    if (options_.showsTitle) {
        auto* heading = new QVBoxLayout;
        heading->setSpacing(int(Theme::Space::xs));
        addTitle(heading);
        heading->addWidget(text(L10n::Islands::Sheets::modelHint(), TypeScale::Style::footnote, Theme::textMuted(), this));
        layout->addLayout(heading);
    }
    // The recommended model is the default, and the user's pick replaces it only while its id is
    // still among the verified models. A pick that has dropped out falls back to the recommended
    // one, yet picked_ keeps it, so it counts again if the model returns. With neither, no row is
    // checked and no download button is added. This must be settled before the rows are made,
    // since they read it.
    std::optional<AiConfig::DeviceModel> chosen = options.recommended;
    for (const AiConfig::DeviceModel& model : store.verified()) {
        if (model.id == picked_) {
            chosen = model;
            break;
        }
    }
    const auto header = [&](const QString& words) {
        QLabel* label = text(words.toUpper(), TypeScale::Style::caption, Theme::textMuted(), this);
        label->setFont(TypeScale::font(TypeScale::Style::caption, QFont::Bold));
        layout->addWidget(label);
    };
    const auto row = [&](const AiConfig::DeviceModel& model, bool recommended) {
        // A note "Fast" and a size of "2 GB" read "Fast · 2 GB"; without a note the size stands
        // alone.
        const QString details = model.note ? *model.note + QStringLiteral(" · ") + bytes(model.sizeBytes) : bytes(model.sizeBytes);
        auto* button = new WakeModelRow(model.id, details,
                                        recommended ? std::optional<QString>(L10n::Ai::Wake::fits()) : std::nullopt, this);
        button->setObjectName(QStringLiteral("assistant.wake.model.") + model.id);
        button->setChecked(chosen && chosen->id == model.id);
        // The rebuild is what keeps the rows exclusive: each is checkable by itself, and remaking
        // them checks just the one whose id was picked. Clicking the chosen row again would
        // uncheck it, but the new row comes back checked.
        connect(button, &QAbstractButton::clicked, this, [this, id = model.id] {
            picked_ = id;
            rebuild();
        });
        layout->addWidget(button);
    };
    if (options.recommended) {
        header(L10n::Ai::Wake::forPhone());
        row(*options.recommended, true);
    }
    if (!options.others.isEmpty()) {
        // The second heading sets the others apart from the recommended model; when there is none,
        // the list stands without a heading.
        if (options.recommended)
            header(L10n::Ai::Wake::other());
        for (const AiConfig::DeviceModel& model : options.others)
            row(model, false);
    }
    auto* wifi = new QCheckBox(L10n::Ai::Device::wifiOnly(), this);
    wifi->setObjectName(QStringLiteral("assistant.wake.wifiOnly"));
    ZazorStyle::setSwitch(wifi);
    // Set before the signal is connected, so showing the stored value doesn't write it back to the
    // store.
    wifi->setChecked(store.downloads().wifiOnly);
    const QPointer<DeviceModelStore> held(&store);
    connect(wifi, &QCheckBox::toggled, this, [held](bool on) {
        if (held)
            held->setWifiOnly(on);
    });
    layout->addWidget(wifi);
    if (chosen)
        addDownload(layout, *chosen, options.recommended && options.recommended->id == chosen->id);
    addCloud(layout, false);
}

void VovuvadoWakeCard::addDownload(QVBoxLayout* layout, const AiConfig::DeviceModel& chosen, bool recommended)
{
    using namespace vovuvado_wake_card;
    DeviceModelStore& store = *options_.store;
    // The free space of the disk the models go to, or of the program's own
    // data folder's before the models folder exists; nothing when neither tells.
    const QString folder = DeviceModels::folderPath().value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    if (const DeviceModels::Space space = DeviceModels::space(chosen, folder, 0); space.availableBytes)
        layout->addWidget(text(L10n::Ai::Wake::free(bytes(*space.availableBytes)), TypeScale::Style::caption, Theme::textMuted(),
                               this));
    // Failures are looked up by model id, so the text shows only while the model that failed is
    // the chosen one.
    if (const auto failure = store.downloadFailureTexts().constFind(chosen.id); failure != store.downloadFailureTexts().cend())
        layout->addWidget(text(*failure, TypeScale::Style::footnote, Theme::danger(), this));
    auto* download = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Ai::Wake::download(bytes(chosen.sizeBytes)), this);
    download->setObjectName(QStringLiteral("assistant.wake.download"));
    download->setEnabled(store.canDownload());
    const QPointer<DeviceModelStore> held(&store);
    // The model is copied because the reference leads to a local of addChoice(), gone by the time
    // of the click. The recommended flag serves only the analytics option. If the store is gone,
    // neither the event nor the download happens.
    connect(download, &QPushButton::clicked, this, [held, chosen, recommended] {
        if (!held)
            return;
        wake(QStringLiteral("download"), recommended ? QStringLiteral("recommended") : QStringLiteral("other"));
        held->download(chosen);
    });
    layout->addWidget(download);
}

// Reached without a store as well as with one that has nothing to offer, so the store must not be
// used here.
void VovuvadoWakeCard::addNoOptions(QVBoxLayout* layout)
{
    using namespace vovuvado_wake_card;
    if (options_.showsTitle)
        addTitle(layout);
    if (options_.loadingCatalog) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(Theme::Space::s));
        row->addWidget(new ProgressSpinner(16, this));
        // The stretch gives the text the spare width and keeps the spinner at the left edge.
        row->addWidget(text(L10n::Ai::Start::checking(), TypeScale::Style::footnote, Theme::textMuted(), this), 1);
        layout->addLayout(row);
    } else {
        layout->addWidget(text(L10n::Ai::Start::noLocal(), TypeScale::Style::footnote, Theme::textMuted(), this));
    }
    addCloud(layout, true);
}

void VovuvadoWakeCard::addCloud(QVBoxLayout* layout, bool prominent)
{
    if (!options_.allowsCloud)
        return;
    const bool isLocal = options_.isLocal;
    cloud_ = new ZazorButton(prominent ? ZazorButtonStyle::Kind::primary : ZazorButtonStyle::Kind::secondary,
                             isLocal ? L10n::Ai::Start::signIn() : L10n::Ai::Wake::cloud(), this);
    cloud_->setObjectName(QStringLiteral("assistant.cloud"));
    // A guest signs in for the cloud; everyone else sets their key (or a
    // pack) in the settings.
    const std::function<void()> open =
        isLocal && options_.openAccount ? *options_.openAccount : options_.openSettings;
    // The callback is copied into the handler, so the click doesn't depend on options_. A guest
    // for whom the host gave no account callback is sent to the settings. The check matters
    // because calling an empty std::function throws.
    connect(cloud_, &ZazorButton::clicked, this, [open] {
        vovuvado_wake_card::wake(QStringLiteral("cloud"));
        if (open)
            open();
    });
    // As the main action the button keeps its own width at the left; below the download button it
    // fills the card's width.
    if (prominent)
        layout->addWidget(cloud_, 0, Qt::AlignLeft);
    else
        layout->addWidget(cloud_);
    if (!isLocal)
        layout->addWidget(vovuvado_wake_card::text(L10n::Ai::Start::cloudConditions(), TypeScale::Style::footnote,
                                                   Theme::textMuted(), this));
}

void VovuvadoWakeCard::addSettingsLink(QVBoxLayout* layout)
{
    settings_ = new QPushButton(L10n::Assistant::settings(), this);
    settings_->setObjectName(QStringLiteral("assistant.openSettings"));
    settings_->setAccessibleName(L10n::Assistant::settings());
    settings_->setFont(TypeScale::font(TypeScale::Style::footnote));
    ZazorButtonRoles::set(settings_, ZazorButtonRole::link);
    // The host may leave the callback empty; the link still shows, and clicking it does nothing.
    connect(settings_, &QPushButton::clicked, this, [open = options_.openSettings] {
        if (open)
            open();
    });
    layout->addWidget(settings_, 0, Qt::AlignLeft);
}
