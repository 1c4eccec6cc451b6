/*
 * Builds the on-device model section and the offline block as widget trees from what the store
 * reports at that moment. Nothing here listens to the store, so a change becomes visible only when
 * the caller builds the widgets again. Data flows one way into labels and controls, and user
 * actions go back as calls on the store or on the handlers passed in. Callbacks that reach the
 * store hold a guarded pointer to it, since a control may outlive it.
 */
#include "DozudOru/aisettings/AiDeviceModelSection.h"

#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "ZazorKit/models/HuggingFaceModels.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace ai_device_model_section {

using Model = DeviceModelStore::DeviceModel;
using Style = TypeScale::Style;
using Status = AppleModel::Status;

// Adds an empty horizontal row to the column and returns it for filling. The column's layout takes
// ownership, so the caller must not delete it.
QHBoxLayout* line(QVBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::s));
    into->addLayout(row);
    return row;
}

// "In use" while the model answers, else "Use".
QWidget* useOrActive(const QString& name, bool active, std::function<void()> use)
{
    // An active model gets a plain label instead of a button, and the use callback is dropped.
    if (active)
        return AiSettingsWidgets::text(name + QStringLiteral(".active"), L10n::Ai::Device::active(), Style::footnote,
                                       Theme::success());
    return AiSettingsWidgets::borderlessButton(name + QStringLiteral(".use"), L10n::Ai::Device::use(), std::move(use));
}

// The text under the system model's title. The last two statuses give an empty string; section()
// leaves the whole block out for them, so no blank line appears.
QString statusText(Status status)
{
    switch (status) {
    case Status::ready:
        return L10n::Ai::Device::Apple::ready();
    case Status::notEnabled:
        return L10n::Ai::Device::Apple::notEnabled();
    case Status::notReady:
        return L10n::Ai::Device::Apple::notReady();
    case Status::language:
        return L10n::Ai::Device::Apple::language();
    case Status::unsupportedOS:
    case Status::notEligible:
        break;
    }
    return QString();
}

// Meant for a system model that this computer can have: section() calls it only when the status is
// neither unsupportedOS nor notEligible. When ready it offers the model for use, otherwise it
// explains the state and how to set it up.
QWidget* systemBlock(DeviceModelStore& store)
{
    const QPointer<DeviceModelStore> held(&store);
    const Status status = store.systemModelStatus();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("aiDevice.apple"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    QHBoxLayout* row = line(column);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.apple.title"), L10n::Ai::Device::Apple::title(),
                                             Style::body, Theme::text()));
    texts->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.apple.status"), statusText(status), Style::caption,
                                             status == Status::ready ? Theme::textMuted() : Theme::warning()));
    row->addLayout(texts, 1);
    if (status == Status::ready) {
        // Choosing the system model goes through the same selected id as a downloaded one, with a
        // reserved id in place of a model's own.
        row->addWidget(useOrActive(QStringLiteral("aiDevice.apple"), store.usesSystemModel(), [held] {
            if (held)
                held->setSelectedId(DeviceModelStore::systemModelId());
        }));
    } else {
        column->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.apple.setup"),
                                                  L10n::Ai::Device::Apple::setup(), Style::caption, Theme::textMuted()));
    }
    return block;
}

// Shows a running download, with fraction expected between 0 and 1. Both conversions cut off the
// decimals: 0.4567 puts the bar at 456 of 1000 and gives the caption 45, so 100 isn't shown before
// the fraction reaches 1.
QWidget* progressBlock(const DeviceModelStore& store, const Model& model, double fraction)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("aiDevice.progress"));
    bar->setRange(0, 1000);
    bar->setValue(int(fraction * 1000));
    bar->setTextVisible(false);
    column->addWidget(bar);
    // While the file is being verified the caption says so instead of giving a percentage; the bar
    // keeps showing the fraction.
    const QString caption = store.downloads().verifying.contains(model.id)
                                ? L10n::Ai::Device::verifying()
                                : L10n::Ai::Device::downloading(AiSettingsRules::count(qint64(fraction * 100)));
    column->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.progress.caption"), caption, Style::caption,
                                              Theme::textMuted()));
    // A stalled download keeps its bar and caption and gets this warning below them.
    if (store.downloads().stalled.contains(model.id))
        column->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.stalled"), L10n::Ai::Device::stalled(),
                                                  Style::caption, Theme::danger()));
    return block;
}

// Delete for a model on this computer (its download too, if one runs),
// else Cancel while it downloads; nothing otherwise.
QList<MenuAction> rowMenu(DeviceModelStore& store, const Model& model)
{
    const QPointer<DeviceModelStore> held(&store);
    const QString name = QStringLiteral("aiDevice.model.") + model.id;
    // Checked before the progress, so a model that is installed and also downloading gets Delete
    // and not Cancel. The callbacks copy the model because the menu is used long after the
    // caller's reference has ended.
    if (store.installed().contains(model.id))
        return {MenuAction(name + QStringLiteral(".menu.remove"), L10n::Ai::Device::remove(), [held, model] {
                    if (held)
                        held->remove(model);
                }).withSymbol(QStringLiteral("trash")).withDestructive()};
    if (store.downloads().progress.contains(model.id))
        return {MenuAction(name + QStringLiteral(".menu.cancel"), L10n::Common::cancel(), [held, model] {
                    if (held)
                        held->cancelDownload(model);
                }).withSymbol(QStringLiteral("xmark")).withDestructive()};
    return {};
}

// Builds one model's row from top to bottom: names with the use control, note, link to its page,
// then its download state and the last failure. The parts are judged separately, so an installed
// model being fetched again shows both the use control and the progress.
QWidget* modelRow(DeviceModelStore& store, const Model& model, const AiDeviceModelSection::Actions& actions)
{
    const QPointer<DeviceModelStore> held(&store);
    const QString name = QStringLiteral("aiDevice.model.") + model.id;
    const bool installed = store.installed().contains(model.id);
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    QHBoxLayout* top = line(column);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".name"), model.id, Style::body, Theme::text()));
    // Marks a model the user added, as opposed to one from the catalogue.
    if (store.isCustom(model))
        names->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".unverified"),
                                                 L10n::Ai::Device::Custom::unverified(), Style::caption2,
                                                 Theme::warning()));
    // The first verified model is the recommended one, so the order of that list matters. The
    // empty check must stay in front, as first() may not be called on an empty list.
    if (!store.verified().isEmpty() && store.verified().first().id == model.id)
        names->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".recommended"), L10n::Ai::Device::recommended(),
                                                 Style::caption2, Theme::accent()));
    top->addLayout(names, 1);
    if (installed) {
        // The system model is ruled out first, so that this row doesn't say "in use" beside the
        // system model whatever activeModel() returns.
        const bool active = !store.usesSystemModel() && store.activeModel() && store.activeModel()->id == model.id;
        // Copies just the id, which is all the selection needs and stays valid after the model
        // reference is gone.
        top->addWidget(useOrActive(name, active, [held, id = model.id] {
            if (held)
                held->setSelectedId(id);
        }));
    }
    if (model.note && !model.note->isEmpty())
        column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".note"), *model.note, Style::caption,
                                                  Theme::textMuted()));
    // The link appears only when a page can be derived from the download address.
    if (const std::optional<QUrl> page = HuggingFaceModels::sourceURL(model.url)) {
        QPushButton* browse = AiSettingsWidgets::borderlessButton(name + QStringLiteral(".browse"),
                                                                  L10n::Ai::Device::Custom::browse(),
                                                                  [open = actions.openUrl, page = *page] {
                                                                      // The handler is optional, and calling an empty
                                                                      // std::function throws.
                                                                      if (open)
                                                                          open(page);
                                                                  });
        browse->setFont(TypeScale::font(Style::caption));
        column->addWidget(browse, 0, Qt::AlignLeading);
    }
    // One of three states is drawn, with a running download first: progress, else size and
    // removal, else the download button. An installed model that is downloading therefore shows no
    // Remove button here, though its context menu still has Delete.
    const auto progress = store.downloads().progress.constFind(model.id);
    if (progress != store.downloads().progress.cend()) {
        column->addWidget(progressBlock(store, model, *progress));
    } else if (installed) {
        QHBoxLayout* done = line(column);
        done->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".installed"),
                                                L10n::Ai::Device::installed(AiSettingsRules::fileSize(model.sizeBytes)),
                                                Style::caption, Theme::textMuted()),
                        1);
        // Removes this one model at once, without asking; only the removal of all models goes
        // through the screen's confirmation.
        QPushButton* remove = AiSettingsWidgets::destructiveButton(name + QStringLiteral(".remove"),
                                                                   L10n::Ai::Device::remove(), [held, model] {
                                                                       if (held)
                                                                           held->remove(model);
                                                                   });
        remove->setFont(TypeScale::font(Style::caption));
        done->addWidget(remove);
    } else {
        QPushButton* download = AiSettingsWidgets::borderlessButton(
            name + QStringLiteral(".download"), L10n::Ai::Device::download(AiSettingsRules::fileSize(model.sizeBytes)),
            [held, model] {
                if (held)
                    held->download(model);
            });
        // Without a downloader in this build the file cannot be fetched.
        download->setEnabled(store.canDownload());
        column->addWidget(download, 0, Qt::AlignLeading);
    }
    // Stands outside the three states above, so the reason for a failed download appears next to
    // the button that can start it again.
    if (const auto failure = store.downloadFailureTexts().constFind(model.id);
        failure != store.downloadFailureTexts().cend())
        column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".failure"), *failure, Style::caption,
                                                  Theme::danger()));
    // For a model not yet installed this menu is the row's only way to cancel, since the progress
    // block has no button.
    ActionMenu::setContextActions(row, rowMenu(store, model));
    return row;
}

}  // namespace ai_device_model_section

namespace AiDeviceModelSection {

// Puts together the whole on-device section: the Wi-Fi switch, the system model, the model rows,
// adding an own model, and the space used. The caller gets the finished box and has to place it.
QWidget* section(DeviceModelStore& store, const Actions& actions)
{
    using namespace ai_device_model_section;
    const QPointer<DeviceModelStore> held(&store);
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiDevice"), L10n::Ai::Device::title());
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    auto* wifi = new QCheckBox(L10n::Ai::Device::wifiOnly());
    wifi->setObjectName(QStringLiteral("aiDevice.wifiOnly"));
    ZazorStyle::setSwitch(wifi);
    // Set before the signal is connected, so showing the stored value doesn't write it back to the
    // store.
    wifi->setChecked(store.downloads().wifiOnly);
    QObject::connect(wifi, &QCheckBox::toggled, wifi, [held](bool on) {
        if (held)
            held->setWifiOnly(on);
    });
    rows->addWidget(wifi);
    // The hint follows the setting as it was when the section was built; toggling the switch
    // doesn't change this label by itself.
    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.wifiHint"),
                                            store.downloads().wifiOnly ? L10n::Ai::Device::waitsForWifi()
                                                                       : L10n::Ai::Device::mobileDataHint(),
                                            Style::caption, Theme::textMuted()));
    const Status status = store.systemModelStatus();
    // Two statuses mean that this computer can't offer the system model at all. The others, such
    // as notEnabled, still show the block so the user can learn what to do.
    const bool systemShown = status != Status::unsupportedOS && status != Status::notEligible;
    const QList<Model> models = store.models();
    // Own models don't count here. With a single own model and no system model, the "none" line is
    // shown and the own model's row still follows below it.
    const bool catalogueListed = std::any_of(models.cbegin(), models.cend(),
                                             [&](const Model& model) { return !store.isCustom(model); });
    if (!catalogueListed && !systemShown)
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.none"), L10n::Ai::Device::none(), Style::body,
                                                Theme::textMuted()));
    if (systemShown)
        rows->addWidget(systemBlock(store));
    // Only the demo preview explains an empty list of verified models this way.
    if (AppEnvironment::isDemoPreview() && store.verified().isEmpty())
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.demo"), L10n::Desktop::demoModelCatalog(),
                                                Style::footnote, Theme::textMuted()));
    // Keeps the store's order. The actions are passed on because a row needs openUrl for its page
    // link.
    for (const Model& model : models)
        rows->addWidget(modelRow(store, model, actions));
    // Both are needed: the store has to permit own models, and the screen has to supply a way to
    // add them.
    if (store.allowsCustom() && actions.addCustom)
        rows->addWidget(AiSettingsWidgets::rowButton(QStringLiteral("aiDevice.custom.add"),
                                                     L10n::Ai::Device::Custom::add(), QStringLiteral("plus"), false,
                                                     actions.addCustom));
    // With nothing on disk, both the total and the button to remove everything are left out.
    if (store.usedBytes() >= 1) {
        QHBoxLayout* used = line(rows);
        used->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.used"),
                                                L10n::Ai::Device::used(AiSettingsRules::fileSize(store.usedBytes())),
                                                Style::footnote, Theme::textMuted()),
                        1);
        // The button calls the screen's handler and removes nothing itself, so the removal depends
        // on what the screen does after asking.
        QPushButton* removeAll = AiSettingsWidgets::destructiveButton(
            QStringLiteral("aiDevice.removeAll"), L10n::Ai::Device::removeAll(), actions.confirmRemoveAll);
        removeAll->setFont(TypeScale::font(Style::footnote));
        used->addWidget(removeAll);
    }
    QVBoxLayout* footer = AiSettingsWidgets::footer(box);
    footer->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.hint"), L10n::Ai::Device::hint(),
                                              Style::footnote, Theme::textMuted()));
    footer->addWidget(AiSettingsWidgets::text(QStringLiteral("aiDevice.textOnly"),
                                              L10n::Ai::Device::Custom::textOnly(), Style::footnote,
                                              Theme::textMuted()));
    return box;
}

// Builds the choice of what happens without a connection. The model picker and its status line
// exist only under the device policy, so after the policy changes the block has to be built again
// to gain or lose them.
QWidget* offlineBlock(DeviceModelStore& store)
{
    using namespace ai_device_model_section;
    const QPointer<DeviceModelStore> held(&store);
    // Created without a parent, so the caller must place the returned block in a layout or delete
    // it.
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("aiOffline"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* policy = new QComboBox;
    policy->setObjectName(QStringLiteral("aiOffline.behavior"));
    policy->setAccessibleName(L10n::Ai::Offline::behavior());
    // The policy travels as item data, so the entries can be reordered without changing what is
    // stored.
    policy->addItem(L10n::Ai::Offline::device(), int(AiOfflinePolicy::device));
    policy->addItem(L10n::Ai::Offline::waitForConnection(), int(AiOfflinePolicy::waitForConnection));
    policy->setCurrentIndex(policy->findData(int(store.offlinePolicy())));
    // activated comes only from the user's own choice, not from setCurrentIndex, so restoring the
    // stored policy above doesn't write it back.
    QObject::connect(policy, &QComboBox::activated, policy, [held, policy](int index) {
        if (held)
            held->setOfflinePolicy(AiOfflinePolicy(policy->itemData(index).toInt()));
    });
    QHBoxLayout* behaviour = line(column);
    behaviour->addWidget(AiSettingsWidgets::text(QStringLiteral("aiOffline.behavior.label"),
                                                 L10n::Ai::Offline::behavior(), Style::body, Theme::text()),
                         1);
    behaviour->addWidget(policy);
    if (store.offlinePolicy() == AiOfflinePolicy::device) {
        auto* model = new QComboBox;
        model->setObjectName(QStringLiteral("aiOffline.model"));
        model->setAccessibleName(L10n::Ai::Offline::model());
        // An empty id stands for "the same model as usual" and has to stay the first entry,
        // because the fallback below picks index 0.
        model->addItem(L10n::Ai::Offline::sameModel(), QString());
        // The system model is offered only when it can answer now; a downloaded model has to be
        // installed to be listed.
        if (store.systemModelStatus() == Status::ready)
            model->addItem(L10n::Ai::Device::Apple::title(), DeviceModelStore::systemModelId());
        for (const Model& m : store.models()) {
            if (store.installed().contains(m.id))
                model->addItem(m.id, m.id);
        }
        const std::optional<QString> chosen = store.offlineModelId();
        // Keeps a chosen model visible when the store has no active model to name. Without this
        // entry the picker would fall back to "same model" and hide that the choice still stands.
        if (chosen && !store.activeModelName())
            model->addItem(L10n::Ai::Offline::unavailable(*chosen), *chosen);
        // findData gives -1 for an id not in the list, and max turns that into 0, the "same model"
        // entry. With no model chosen, the empty id leads to that entry as well.
        model->setCurrentIndex(std::max(0, model->findData(chosen.value_or(QString()))));
        QObject::connect(model, &QComboBox::activated, model, [held, model](int index) {
            const QString id = model->itemData(index).toString();
            // Turns the empty id of the first entry back into no value, so the store doesn't take
            // it for the id of a model.
            if (held)
                held->setOfflineModelId(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
        });
        QHBoxLayout* choice = line(column);
        choice->addWidget(AiSettingsWidgets::text(QStringLiteral("aiOffline.model.label"), L10n::Ai::Offline::model(),
                                                  Style::body, Theme::text()),
                          1);
        choice->addWidget(model);
        // Names the model that will answer offline, or warns that one is still needed.
        if (const std::optional<QString> name = store.activeModelName())
            column->addWidget(AiSettingsWidgets::symbolLine(QStringLiteral("aiOffline.active"),
                                                            QStringLiteral("checkmark.circle"), *name, Style::footnote,
                                                            Theme::success()));
        else
            column->addWidget(AiSettingsWidgets::text(QStringLiteral("aiOffline.needModel"),
                                                      L10n::Ai::Offline::needModel(), Style::footnote,
                                                      Theme::warning()));
    }
    // Drawn under both policies, with wording that fits the stored one.
    column->addWidget(AiSettingsWidgets::text(QStringLiteral("aiOffline.hint"),
                                              store.offlinePolicy() == AiOfflinePolicy::waitForConnection
                                                  ? L10n::Ai::Offline::waitHint()
                                                  : L10n::Ai::Offline::deviceHint(),
                                              Style::footnote, Theme::textMuted()));
    return block;
}

}  // namespace AiDeviceModelSection
