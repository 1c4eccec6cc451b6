#include "DozudOru/aisettings/AiDeviceModelSection.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "ZazorKit/models/DeviceModels.h"
#include "ZazorKit/tests/ScriptedLocalModel.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

namespace ai_device_model_section_test {

AiConfig::DeviceModel model(const char* id, qint64 size = 1'000'000'000)
{
    AiConfig::DeviceModel model;
    model.id = QString::fromUtf8(id);
    model.url = QUrl(QStringLiteral("https://models.test/") + model.id);
    model.sizeBytes = size;
    // The catalogue keeps only models whose file is named by a whole digest.
    model.sha256 = QString::fromLatin1(QCryptographicHash::hash(model.id.toUtf8(), QCryptographicHash::Sha256).toHex());
    return model;
}

class AiDeviceModelSectionTest : public ::testing::Test {
protected:
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    DeviceModelStore store{defaults, nullptr, [this] { return std::optional<QString>(folder.path()); }};

    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        AiConfig config;
        config.deviceModels = QList<AiConfig::DeviceModel>{model("small"), model("large")};
        config.customDeviceModels = true;
        store.update(config);
    }
    // A model's file in the models folder, answered by a scripted engine.
    void install(const char* id)
    {
        QFile file(DeviceModels::file(model(id), folder.path()));
        file.open(QIODevice::WriteOnly);
        file.write("gguf");
        file.close();
        store.installEngine(model(id), std::make_shared<ScriptedLocalModel>());
    }

    static QString text(const QWidget& root, const QString& name)
    {
        const auto* label = root.findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    std::unique_ptr<QWidget> section() { return std::unique_ptr<QWidget>(AiDeviceModelSection::section(store, {})); }
};

// With nothing listed, the section says that no model is available yet,
// whether the service's list came empty or has not come at all.
TEST(AiDeviceModelSectionEmpty, SaysNoModelIsAvailableYetWhateverTheListsState)
{
    L10n::configure(QStringLiteral("en"), {});
    struct Case {
        const char* name;
        // The service's configuration this start, and whether an earlier
        // start kept one.
        std::optional<AiConfig> config;
        bool keptBefore;
        QString shown;
    };
    AiConfig nothingFits;
    nothingFits.deviceModels = QList<AiConfig::DeviceModel>{};
    const QList<Case> cases{
        {"never fetched", std::nullopt, false, L10n::Ai::Device::none()},
        {"fetched, nothing fits", nothingFits, false, L10n::Ai::Device::none()},
        {"answered without a list", AiConfig{}, false, L10n::Ai::Device::none()},
        {"offline, kept from before", std::nullopt, true, L10n::Ai::Device::none()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
        const auto place = [&folder] { return std::optional<QString>(folder.path()); };
        if (c.keptBefore)
            DeviceModelStore(defaults, nullptr, place).update(nothingFits);
        DeviceModelStore store(defaults, nullptr, place);
        store.update(c.config);
        const std::unique_ptr<QWidget> section(AiDeviceModelSection::section(store, {}));
        const auto* line = section->findChild<QLabel*>(QStringLiteral("aiDevice.none"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), c.shown);
    }
}

// The line under the Wi-Fi switch says what the switch does: a download
// waits without Wi-Fi while it is on, and the models' sizes are told off.
TEST_F(AiDeviceModelSectionTest, TheWifiLineFollowsTheSwitch)
{
    for (const auto& [wifiOnly, shown] : QList<std::pair<bool, QString>>{
             {true, L10n::Ai::Device::waitsForWifi()}, {false, L10n::Ai::Device::mobileDataHint()}}) {
        store.setWifiOnly(wifiOnly);
        EXPECT_EQ(text(*section(), QStringLiteral("aiDevice.wifiHint")), shown) << wifiOnly;
    }
}

// A model on its way down shows its progress (even with its file here), a
// whole percent, and its context menu removes or cancels.
TEST_F(AiDeviceModelSectionTest, DownloadsShowTheirProgressAndTheMenuRemovesOrCancels)
{
    install("small");
    DeviceModelStore::Downloads downloads;
    downloads.progress = {{QStringLiteral("small"), 0.5}, {QStringLiteral("large"), 0.999}};
    downloads.verifying = {QStringLiteral("small")};
    store.setDownloadState(downloads, {});
    std::unique_ptr<QWidget> box = section();
    QWidget* small = box->findChild<QWidget*>(QStringLiteral("aiDevice.model.small"));
    QWidget* large = box->findChild<QWidget*>(QStringLiteral("aiDevice.model.large"));
    EXPECT_EQ(text(*small, "aiDevice.progress.caption"), L10n::Ai::Device::verifying());
    EXPECT_EQ(small->findChild<QLabel*>(QStringLiteral("aiDevice.model.small.installed")), nullptr);
    EXPECT_EQ(text(*large, "aiDevice.progress.caption"), L10n::Ai::Device::downloading("99"));
    // Cancelling is the row's menu's; the row itself has no button for it.
    EXPECT_EQ(large->findChild<QPushButton*>(QStringLiteral("aiDevice.model.large.cancel")), nullptr);
    EXPECT_NE(ActionMenu::find(small, QStringLiteral("aiDevice.model.small.menu.remove")), nullptr);
    EXPECT_EQ(ActionMenu::find(small, QStringLiteral("aiDevice.model.small.menu.cancel")), nullptr);
    EXPECT_TRUE(ActionMenu::trigger(large, QStringLiteral("aiDevice.model.large.menu.cancel")));
    EXPECT_TRUE(ActionMenu::trigger(small, QStringLiteral("aiDevice.model.small.menu.remove")));
    EXPECT_FALSE(store.installed().contains(QStringLiteral("small")));

    // Nothing to remove or cancel: no menu.
    store.setDownloadState({}, {});
    std::unique_ptr<QWidget> plain = section();
    EXPECT_TRUE(plain->findChild<QWidget*>(QStringLiteral("aiDevice.model.large"))->actions().isEmpty());
}

// A choice of a model that is no longer here falls to the first installed
// one; with no bytes in use there is nothing to remove all of.
TEST_F(AiDeviceModelSectionTest, TheModelInEffectAndTheSpaceTaken)
{
    std::unique_ptr<QWidget> empty = section();
    EXPECT_EQ(empty->findChild<QWidget*>(QStringLiteral("aiDevice.removeAll")), nullptr);
    EXPECT_NE(empty->findChild<QPushButton*>(QStringLiteral("aiDevice.model.small.download")), nullptr);

    install("large");
    install("small");
    store.setSelectedId(QStringLiteral("gone"));
    std::unique_ptr<QWidget> box = section();
    EXPECT_NE(box->findChild<QLabel*>(QStringLiteral("aiDevice.model.small.active")), nullptr);
    EXPECT_NE(box->findChild<QPushButton*>(QStringLiteral("aiDevice.model.large.use")), nullptr);
    // The rows' buttons are borderless, and what deletes reads as deleting.
    struct Case {
        const char* name;
        ZazorButtonRole role;
    };
    for (const Case& c : {Case{"aiDevice.removeAll", ZazorButtonRole::plainDestructive},
                          Case{"aiDevice.model.small.remove", ZazorButtonRole::plainDestructive},
                          Case{"aiDevice.model.large.use", ZazorButtonRole::link}}) {
        const auto* button = box->findChild<QPushButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(ZazorButtonRoles::of(button), c.role) << c.name;
    }
    // Sizes read in the interface language's own units.
    L10n::configure(QStringLiteral("ru"), {});
    std::unique_ptr<QWidget> russian = section();
    EXPECT_EQ(text(*russian, "aiDevice.model.small.installed"), L10n::Ai::Device::installed(QStringLiteral("1 ГБ")));
    L10n::configure(QStringLiteral("en"), {});
    // Each catalogue model is listed once although installed here.
    EXPECT_EQ(box->findChildren<QLabel*>(QStringLiteral("aiDevice.model.small.name")).size(), 1);
}

// An offline model chosen and later removed stays in the picker, named
// unavailable, and the block says a model is needed.
TEST_F(AiDeviceModelSectionTest, ARemovedOfflineModelStaysNamedUnavailable)
{
    install("small");
    store.setOfflineModelId(QStringLiteral("small"));
    store.remove(model("small"));
    std::unique_ptr<QWidget> block(AiDeviceModelSection::offlineBlock(store));
    auto* picker = block->findChild<QComboBox*>(QStringLiteral("aiOffline.model"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentText(), L10n::Ai::Offline::unavailable("small"));
    EXPECT_NE(block->findChild<QLabel*>(QStringLiteral("aiOffline.needModel")), nullptr);
}

}  // namespace ai_device_model_section_test
