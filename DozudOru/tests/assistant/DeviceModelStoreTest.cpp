#include "DozudOru/models/DeviceModelStore.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/tests/ScriptedLocalModel.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Assistant.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"
#include "ZazorKit/models/DeviceModels.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace device_model_store_test {

AiConfig::DeviceModel model(const char* id, qint64 minRamGb = 0)
{
    AiConfig::DeviceModel model;
    model.id = QString::fromUtf8(id);
    model.url = QUrl(QStringLiteral("https://models.test/") + model.id);
    model.minRamGb = minRamGb;
    model.sizeBytes = 100;
    model.sha256 = QString::fromLatin1(QCryptographicHash::hash(model.id.toUtf8(), QCryptographicHash::Sha256).toHex());
    return model;
}

AiConfig config(std::optional<bool> systemModels, QList<AiConfig::DeviceModel> models)
{
    AiConfig config;
    config.systemModels = systemModels;
    config.deviceModels = models;
    config.customDeviceModels = true;
    return config;
}

class DeviceModelStoreTest : public ::testing::Test {
protected:
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    DeviceModelStore::Folder models = [this] { return std::optional<QString>(folder.filePath(QStringLiteral("Models"))); };

    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

TEST_F(DeviceModelStoreTest, WithoutAnInstalledModelNothingAnswers)
{
    DeviceModelStore store(defaults, nullptr, models);
    store.update(config(std::nullopt, {model("small"), model("huge", 1 << 20)}));
    // The catalogue keeps what fits this computer, and is kept for the next start.
    ASSERT_EQ(store.verified().size(), 1);
    EXPECT_EQ(store.verified().first().id, QStringLiteral("small"));
    EXPECT_EQ(DeviceModelStore(defaults, nullptr, models).verified(), store.verified());
    EXPECT_TRUE(store.allowsCustom());

    EXPECT_FALSE(store.modelReady());
    EXPECT_FALSE(store.hasActiveModel());
    EXPECT_EQ(store.systemModelStatus(), AppleModel::Status::notEligible);
    EXPECT_EQ(store.selectedModelTitle(), std::nullopt);
    EXPECT_EQ(runTask(store.answer("Hi", {}, {}, {}, LocalAssistant::Context(), std::nullopt, false)), std::nullopt);
    EXPECT_EQ(runTask(store.edit("rename it", LocalEdits::Action::rename, {}, false, QStringLiteral("apple"))),
              std::nullopt);
    EXPECT_EQ(store.thinking(), 0);

    store.update(config(false, {}));
    EXPECT_EQ(store.systemModelStatus(), AppleModel::Status::notEligible);
    EXPECT_EQ(defaults.value("ai.device.system"), false);
    store.update(std::nullopt);
    EXPECT_FALSE(store.allowsSystem());
}

TEST_F(DeviceModelStoreTest, AnInstalledEngineAnswersByTheOfflinePolicy)
{
    DeviceModelStore store(defaults, nullptr, models);
    auto engine = std::make_shared<ScriptedLocalModel>(QStringList{"fine", "{}", "fine"});
    store.installEngine(model("mini"), engine);
    EXPECT_TRUE(store.modelReady());
    EXPECT_EQ(store.selectedModelTitle(), QStringLiteral("mini"));
    EXPECT_EQ(store.activeModelName(), QStringLiteral("mini"));

    QList<int> thinking;
    QObject::connect(&store, &DeviceModelStore::thinkingChanged, [&] { thinking.append(store.thinking()); });
    EXPECT_TRUE(runTask(store.answer("What is left in the report?", {}, {}, {}, LocalAssistant::Context(), std::nullopt, false)));
    EXPECT_EQ(thinking, (QList<int>{1, 0}));
    runTask(store.edit("rename the report to plan", LocalEdits::Action::rename, {}, true, std::nullopt));
    ASSERT_EQ(engine->calls().size(), 2);
    EXPECT_EQ(engine->calls().last().format, LocalFormat::edit);
    EXPECT_EQ(engine->calls().last().maxTokens, 120);

    // Offline with the policy to wait, or a model that is not installed: no answer, no call.
    store.setOfflinePolicy(AiOfflinePolicy::waitForConnection);
    EXPECT_EQ(defaults.value("ai.device.offlinePolicy"), QStringLiteral("waitForConnection"));
    EXPECT_EQ(store.activeModelName(), std::nullopt);
    EXPECT_FALSE(runTask(store.answer("How?", {}, {}, {}, LocalAssistant::Context(), std::nullopt, true)));
    EXPECT_FALSE(runTask(store.answer("How?", {}, {}, {}, LocalAssistant::Context(), QStringLiteral("other"), false)));
    // A model named by the caller answers offline whatever the policy.
    EXPECT_TRUE(runTask(store.answer("What is left in the report?", {}, {}, {}, LocalAssistant::Context(), QStringLiteral("mini"), true)));
    EXPECT_EQ(engine->calls().size(), 3);
}

// A catalogue model installed here stays the catalogue's; an own model the
// catalogue takes up later is listed twice, the catalogue's entry first, and
// its removal drops the own entry while the catalogue's stays.
TEST_F(DeviceModelStoreTest, AnOwnModelTheCatalogueTakesUpIsListedTwice)
{
    DeviceModelStore store(defaults);
    store.update(config(std::nullopt, {model("small")}));
    store.installEngine(model("small"), std::make_shared<ScriptedLocalModel>());
    store.installEngine(model("mine"), std::make_shared<ScriptedLocalModel>());
    const auto ids = [&store] {
        QStringList listed;
        for (const AiConfig::DeviceModel& entry : store.models())
            listed.append(entry.id);
        return listed;
    };
    EXPECT_EQ(ids(), (QStringList{"small", "mine"}));
    EXPECT_FALSE(store.isCustom(model("small")));
    EXPECT_TRUE(store.isCustom(model("mine")));
    EXPECT_TRUE(store.installed().contains(QStringLiteral("small")));

    AiConfig::DeviceModel catalogued = model("mine");
    catalogued.minRamGb = 2;
    store.update(config(std::nullopt, {model("small"), catalogued}));
    EXPECT_EQ(ids(), (QStringList{"small", "mine", "mine"}));
    EXPECT_EQ(store.models().at(1).minRamGb, 2) << "the catalogue's entry comes first";
    EXPECT_TRUE(store.isCustom(model("mine")));
    store.remove(model("mine"));
    EXPECT_EQ(ids(), (QStringList{"small", "mine"}));
    EXPECT_FALSE(store.isCustom(model("mine")));
    // Removing a catalogue model's file keeps the catalogue's entry.
    store.remove(model("small"));
    EXPECT_EQ(ids(), (QStringList{"small", "mine"}));
    EXPECT_FALSE(store.installed().contains(QStringLiteral("small")));
}

TEST_F(DeviceModelStoreTest, AnEngineFailureReachesTheCallerAndEndsTheJob)
{
    DeviceModelStore store(defaults, nullptr, models);
    auto engine = std::make_shared<ScriptedLocalModel>();
    store.installEngine(model("mini"), engine);
    engine->failNext();
    try {
        runTask(store.answer("What is left in the report?", {}, {}, {}, LocalAssistant::Context(), std::nullopt, false));
        ADD_FAILURE() << "answered";
    } catch (const std::exception& error) {
        EXPECT_EQ(DeviceModelStore::failureText(error), L10n::Assistant::failed());
    }
    EXPECT_EQ(store.thinking(), 0);
}

// A new choice of model or of offline policy is recorded once, as a
// change of the on-device settings.
TEST_F(DeviceModelStoreTest, ChangedChoicesAreRecorded)
{
    QStringList events;
    AppAnalytics::setRecorder([&](const QString& name, const QJsonObject& properties) {
        events.append(name + u' ' + properties.value("action").toString() + u' ' + properties.value("outcome").toString()
                      + u' ' + properties.value("mode").toString());
    });
    DeviceModelStore store(defaults, nullptr, models);
    store.installEngine(model("a"), std::make_shared<ScriptedLocalModel>());
    store.setSelectedId(QStringLiteral("a"));
    store.setSelectedId(QStringLiteral("a"));
    store.setOfflinePolicy(AiOfflinePolicy::waitForConnection);
    store.setOfflinePolicy(AiOfflinePolicy::waitForConnection);
    store.setOfflinePolicy(AiOfflinePolicy::device);
    // Removing the chosen model clears the choice, which is a change too.
    store.remove(model("a"));
    AppAnalytics::setRecorder({});
    EXPECT_EQ(events, (QStringList{"ai:settings_change model success local", "ai:settings_change offline success ",
                                   "ai:settings_change offline success ", "ai:settings_change model success local"}));
}

// The model preferred offline answers while its file is here; once it is
// gone no other model answers in its place until the user chooses again,
// and the choice itself is kept.
TEST_F(DeviceModelStoreTest, AGoneOfflineModelLeavesNoneActive)
{
    DeviceModelStore store(defaults, nullptr, models);
    auto kept = std::make_shared<ScriptedLocalModel>(QStringList{"fine", "fine"});
    store.installEngine(model("kept"), kept);
    store.installEngine(model("offline"), std::make_shared<ScriptedLocalModel>(QStringList{"fine"}));
    store.setSelectedId(QStringLiteral("kept"));
    store.setOfflineModelId(QStringLiteral("offline"));
    EXPECT_EQ(store.activeModelId(), QStringLiteral("offline"));

    store.remove(model("offline"));
    EXPECT_EQ(store.offlineModelId(), QStringLiteral("offline"));
    EXPECT_EQ(store.activeModelId(), std::nullopt);
    EXPECT_FALSE(store.hasActiveModel());
    EXPECT_FALSE(runTask(store.answer("What is left in the report?", {}, {}, {}, LocalAssistant::Context(), std::nullopt, true)));
    EXPECT_TRUE(kept->calls().isEmpty());

    store.setOfflineModelId(std::nullopt);
    EXPECT_EQ(store.activeModelId(), QStringLiteral("kept"));
    EXPECT_TRUE(runTask(store.answer("How?", {}, {}, {}, LocalAssistant::Context(), std::nullopt, true)));
    EXPECT_EQ(kept->calls().size(), 1);
}

// A model file kept under the earlier, shorter name stays installed: the
// store proves it by its digest and renames it.
TEST_F(DeviceModelStoreTest, AFileOfTheEarlierNamingStaysInstalled)
{
    const QByteArray body(100, 'm');
    AiConfig::DeviceModel kept = model("kept");
    kept.sha256 = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    folder.writeFile(QStringLiteral("Models/") + kept.sha256.left(16) + QStringLiteral(".gguf"), body);
    DeviceModelStore store(defaults, nullptr, models);
    store.update(config(std::nullopt, {kept}));
    ASSERT_TRUE(waitFor([&] { return store.installed().contains(kept.id); }));
    EXPECT_TRUE(QFileInfo::exists(DeviceModels::file(kept, *models())));
}

// Two records of one digest (the same file under two repositories) share
// one file: removing either leaves it to the other, removing both deletes it,
// also while the catalogue still lists both.
TEST_F(DeviceModelStoreTest, AFileSharedByTwoRecordsGoesOnlyWithTheLast)
{
    AiConfig::DeviceModel first = model("hub/first");
    AiConfig::DeviceModel second = model("mirror/second");
    second.sha256 = first.sha256;
    folder.writeFile(QStringLiteral("Models/") + first.sha256 + QStringLiteral(".gguf"), QByteArray(100, 'm'));
    folder.writeFile(QStringLiteral("Models/") + first.sha256 + QStringLiteral(".part"), QByteArray(10, 'm'));
    DeviceModelStore store(defaults, nullptr, models);
    store.update(config(std::nullopt, {first, second}));
    ASSERT_TRUE(store.installed().contains(second.id));

    store.remove(first);
    EXPECT_TRUE(QFileInfo::exists(DeviceModels::file(second, *models())));
    EXPECT_TRUE(QFileInfo::exists(DeviceModels::partFile(second, *models())));
    EXPECT_TRUE(store.installed().contains(second.id));

    store.update(config(std::nullopt, {first, second}));
    EXPECT_FALSE(store.installed().contains(first.id)) << "a removed record came back with the other's file";
    EXPECT_TRUE(store.installed().contains(second.id));

    // Downloading the removed record again takes the file back as it is.
    store.download(first);
    EXPECT_TRUE(store.installed().contains(first.id));
    store.remove(first);

    store.remove(second);
    EXPECT_FALSE(QFileInfo::exists(DeviceModels::file(second, *models())));
    EXPECT_FALSE(QFileInfo::exists(DeviceModels::partFile(second, *models())));
    EXPECT_FALSE(store.installed().contains(second.id));
    store.update(config(std::nullopt, {first, second}));
    EXPECT_TRUE(store.installed().isEmpty());
}

}  // namespace device_model_store_test
