#include "DozudOru/assistant/view/VovuvadoWakeCard.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/models/DeviceModels.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"

#include <QtCore/QLocale>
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
    return QLocale(L10n::locale()).formattedDataSize(count, 1, QLocale::DataSizeSIFormat);
}

void wake(const QString& phase, const QString& option = {})
{
    QMap<QString, QString> properties{{QStringLiteral("phase"), phase}};
    if (!option.isEmpty())
        properties.insert(QStringLiteral("option"), option);
    AppAnalytics::event(QStringLiteral("ai:wake"), properties);
}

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
    if (options_.store)
        connect(options_.store, &DeviceModelStore::changed, this, &VovuvadoWakeCard::rebuild);
    rebuild();
}

void VovuvadoWakeCard::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    vovuvado_wake_card::wake(QStringLiteral("view"));
}

void VovuvadoWakeCard::rebuild()
{
    // The content is made anew; the old goes once its signals are done (a
    // model row rebuilds the card from its own click).
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    this->layout()->addWidget(content_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    settings_ = nullptr;
    account_ = nullptr;
    DeviceModelStore* store = options_.store;
    if (store) {
        for (const AiConfig::DeviceModel& model : store->models()) {
            const auto progress = store->downloads().progress.constFind(model.id);
            if (progress != store->downloads().progress.cend()) {
                addWaking(layout, model, *progress);
                addLinks(layout);
                return;
            }
        }
    }
    if (store && !DeviceModels::wakeOptions(store->verified(), false).isEmpty())
        addChoice(layout);
    else
        addNoOptions(layout);
    addLinks(layout);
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
    bar->setRange(0, 1000);
    bar->setValue(int(fraction * 1000));
    bar->setTextVisible(false);
    layout->addWidget(bar);
    layout->addWidget(text(L10n::Ai::Wake::progress({bytes(qint64(fraction * double(model.sizeBytes))), bytes(model.sizeBytes)}),
                           TypeScale::Style::footnote, Theme::textMuted(), this));
    const bool stalled = options_.store->downloads().stalled.contains(model.id);
    layout->addWidget(text(stalled ? L10n::Ai::Device::stalled() : L10n::Desktop::modelsResume(), TypeScale::Style::footnote,
                           stalled ? Theme::danger() : Theme::textMuted(), this));
    auto* cancel = new QPushButton(L10n::Common::cancel(), this);
    cancel->setObjectName(QStringLiteral("assistant.wake.cancel"));
    ZazorButtonRoles::set(cancel, ZazorButtonRole::destructive);
    const QPointer<DeviceModelStore> store(options_.store);
    connect(cancel, &QPushButton::clicked, this, [store, model] {
        if (store)
            store->cancelDownload(model);
    });
    layout->addWidget(cancel, 0, Qt::AlignLeft);
}

void VovuvadoWakeCard::addChoice(QVBoxLayout* layout)
{
    using namespace vovuvado_wake_card;
    DeviceModelStore& store = *options_.store;
    const DeviceModels::WakeOptions options = DeviceModels::wakeOptions(store.verified(), false);
    if (options_.showsTitle) {
        QLabel* title = text(L10n::Ai::Start::title(), TypeScale::Style::title3, Theme::text(), this);
        title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
        layout->addWidget(title);
    }
    std::optional<AiConfig::DeviceModel> chosen = options.recommended;
    for (const AiConfig::DeviceModel& model : store.verified()) {
        if (model.id == picked_)
            chosen = model;
    }
    const auto header = [&](const QString& words) {
        QLabel* label = text(words.toUpper(), TypeScale::Style::caption, Theme::textMuted(), this);
        label->setFont(TypeScale::font(TypeScale::Style::caption, QFont::Bold));
        layout->addWidget(label);
    };
    const auto row = [&](const AiConfig::DeviceModel& model, bool recommended) {
        const QString details = model.note ? *model.note + QStringLiteral(" · ") + bytes(model.sizeBytes) : bytes(model.sizeBytes);
        auto* button = new QPushButton(model.id + (recommended ? QStringLiteral(" · ") + L10n::Ai::Wake::fits() : QString())
                                           + QLatin1Char('\n') + details,
                                       this);
        ZazorButtonRoles::set(button, ZazorButtonRole::secondary);
        button->setMinimumHeight(56);
        button->setObjectName(QStringLiteral("assistant.wake.model.") + model.id);
        button->setCheckable(true);
        button->setChecked(chosen && chosen->id == model.id);
        ZazorStyle::setLeadingAligned(button);
        connect(button, &QPushButton::clicked, this, [this, id = model.id] {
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
        header(L10n::Ai::Wake::other());
        for (const AiConfig::DeviceModel& model : options.others)
            row(model, false);
    }
    auto* wifi = new QCheckBox(L10n::Ai::Device::wifiOnly(), this);
    wifi->setObjectName(QStringLiteral("assistant.wake.wifiOnly"));
    ZazorStyle::setSwitch(wifi);
    wifi->setChecked(store.downloads().wifiOnly);
    const QPointer<DeviceModelStore> held(&store);
    connect(wifi, &QCheckBox::toggled, this, [held](bool on) {
        if (held)
            held->setWifiOnly(on);
    });
    layout->addWidget(wifi);
    if (!chosen)
        return;
    // The free space of the disk the models go to; none to tell without a
    // data folder.
    if (const std::optional<QString> folder = DeviceModels::folderPath()) {
        const DeviceModels::Space space = DeviceModels::space(*chosen, *folder, 0);
        if (space.availableBytes)
            layout->addWidget(text(L10n::Ai::Wake::free(bytes(*space.availableBytes)), TypeScale::Style::caption,
                                   Theme::textMuted(), this));
    }
    if (const auto failure = store.downloadFailureTexts().constFind(chosen->id);
        failure != store.downloadFailureTexts().cend())
        layout->addWidget(text(*failure, TypeScale::Style::footnote, Theme::danger(), this));
    auto* download = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Ai::Wake::download(bytes(chosen->sizeBytes)), this);
    download->setObjectName(QStringLiteral("assistant.wake.download"));
    download->setEnabled(store.canDownload());
    const bool recommended = options.recommended && options.recommended->id == chosen->id;
    connect(download, &QPushButton::clicked, this, [held, model = *chosen, recommended] {
        if (!held)
            return;
        vovuvado_wake_card::wake(QStringLiteral("download"),
                                 recommended ? QStringLiteral("recommended") : QStringLiteral("other"));
        held->download(model);
    });
    layout->addWidget(download);
}

void VovuvadoWakeCard::addNoOptions(QVBoxLayout* layout)
{
    using namespace vovuvado_wake_card;
    if (options_.showsTitle) {
        QLabel* title = text(L10n::Ai::Start::title(), TypeScale::Style::headline, Theme::text(), this);
        layout->addWidget(title);
    }
    if (options_.loadingCatalog) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(Theme::Space::s));
        row->addWidget(new ProgressSpinner(16, this));
        row->addWidget(text(L10n::Ai::Start::checking(), TypeScale::Style::body, Theme::textMuted(), this), 1);
        layout->addLayout(row);
    } else {
        layout->addWidget(text(L10n::Ai::Start::noLocal(), TypeScale::Style::body, Theme::textMuted(), this));
    }
}

void VovuvadoWakeCard::addLinks(QVBoxLayout* layout)
{
    // Below a download offer the settings are the second way.
    const bool offers = options_.store && !DeviceModels::wakeOptions(options_.store->verified(), false).isEmpty();
    settings_ = new ZazorButton(offers ? ZazorButtonStyle::Kind::secondary : ZazorButtonStyle::Kind::primary,
                                L10n::Assistant::setup(), this);
    settings_->setObjectName(QStringLiteral("assistant.wake.settings"));
    connect(settings_, &ZazorButton::clicked, this, [open = options_.openSettings] {
        if (open)
            open();
    });
    layout->addWidget(settings_, 0, Qt::AlignLeft);
    if (options_.allowsCloud && options_.openAccount) {
        account_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Ai::Start::signIn(), this);
        account_->setObjectName(QStringLiteral("assistant.wake.account"));
        connect(account_, &ZazorButton::clicked, this, [open = *options_.openAccount] { open(); });
        layout->addWidget(account_, 0, Qt::AlignLeft);
    }
}
