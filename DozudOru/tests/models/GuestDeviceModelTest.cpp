#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/aisettings/AiWayRow.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/models/DeviceModels.h"
#include "ZazorKit/assistant/LocalModel.h"
#include "llama-engine/LlamaEngine.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "store/LocalStore.h"
#include "testing/FakeModelHub.h"
#include "testing/LlamaTestModel.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace guest_device_model_test {

using namespace app_data_fixture;

// A guest whose service is a fake hub on 127.0.0.1: it answers the public
// device-model catalogue and serves the generated test model.
class GuestDeviceModelTest : public AppDataTest {
protected:
    FakeModelHub hub;
    QtHttpTransport manager;
    std::unique_ptr<AppData> data;

    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }

    std::unique_ptr<AppData> guestOfTheHub()
    {
        ZazorClient::Config config = testConfig();
        config.baseURL = hub.server().baseUrl();
        return std::make_unique<AppData>(QStringLiteral("guest1"), ZazorClient(config, &manager),
                                         localUser(QStringLiteral("guest1")), environment());
    }

    int catalogueRequests()
    {
        int count = 0;
        for (const LoopbackServer::Request& request : hub.server().requests())
            count += request.path() == QLatin1String("/api/v1/ai/device-catalog") ? 1 : 0;
        return count;
    }

    // For work on real sockets and the engine: the engine reads the long
    // instructions on the processor, which takes some minutes on a machine
    // under heavy load, so the bound is the test program's own time limit.
    static bool waitLong(const std::function<bool()>& done) { return waitFor(done, 600000); }
};

// A guest opens the AI settings, finds the service's model there, downloads
// it (its digest, given in upper case, proven), has it chosen, and the
// assistant answers with it through llama.cpp.
TEST_F(GuestDeviceModelTest, AGuestDownloadsTheCataloguesModelAndTheAssistantAnswersWithIt)
{
    const std::optional<QString> file = LlamaTestModel::path();
    if (!file)
        GTEST_SKIP() << "this build has no llama.cpp or cannot write the test model";
    QFile gguf(*file);
    ASSERT_TRUE(gguf.open(QIODevice::ReadOnly));
    const QByteArray bytes = gguf.readAll();
    const QJsonObject model{
        {"id", "tiny"},
        {"url", hub.addFile(QStringLiteral("tiny.gguf"), *file).toString()},
        {"sizeBytes", qint64(bytes.size())},
        {"sha256", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper())},
        {"minRamGb", 1},
        {"note", "A tiny model"},
    };
    hub.answerJson(QStringLiteral("/api/v1/ai/device-catalog"),
                   QJsonDocument(QJsonObject{{"models", QJsonArray{model}}, {"custom", false}}).toJson());

    data = guestOfTheHub();
    settle();
    EXPECT_EQ(catalogueRequests(), 0) << "the catalogue is not fetched at start";

    AiSettingsView view(*data, nullptr);
    view.show();
    ASSERT_TRUE(waitLong([&] { return catalogueRequests() == 1 && !data->deviceModels().verified().isEmpty(); }));
    // On this computer: the catalogue's models and their downloads.
    AiWayRow* phone = view.findChild<AiWayRow*>(QStringLiteral("aiSettings.phone"));
    ASSERT_NE(phone, nullptr);
    phone->click();
    QPushButton* download = nullptr;
    ASSERT_TRUE(waitLong([&] {
        download = view.findChild<QPushButton*>(QStringLiteral("aiDevice.model.tiny.download"));
        return download != nullptr && download->isEnabled();
    }));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("aiDevice.model.tiny.name"))->text(), QStringLiteral("tiny"));
    EXPECT_TRUE(data->store().meta(QStringLiteral("localDeviceCatalog")).has_value());
    download->click();

    DeviceModelStore& models = data->deviceModels();
    ASSERT_TRUE(waitLong([&] { return models.installed().contains(QStringLiteral("tiny")); }));
    EXPECT_TRUE(DeviceModels::isInstalled(models.verified().first(), DeviceModels::folder()));
    // The first model installed becomes the choice, and the row says so.
    EXPECT_EQ(models.selectedId(), QStringLiteral("tiny"));
    ASSERT_TRUE(waitLong([&] { return view.findChild<QLabel*>(QStringLiteral("aiDevice.model.tiny.active")); }));

    // The test model spells the assistant's long instructions almost byte by
    // byte: it gets room for them.
    models.setLoader([](QString path) -> QCoro::Task<std::shared_ptr<LocalModel>> {
        co_return co_await LlamaEngine::load(std::move(path), 32768);
    });
    AssistantModel assistant(*data, data->client());
    // A question is answered in free text: a request for tasks would ask the
    // random weights for a JSON answer, which they may not close in time.
    ASSERT_TRUE(assistant.send(QStringLiteral("Why is the sky blue?"), {}, std::nullopt, std::nullopt,
                               QStringLiteral("r1")));
    ASSERT_TRUE(waitLong([&] { return !assistant.sending() && !assistant.live(); }));
    EXPECT_FALSE(assistant.failure().has_value()) << assistant.failure().value_or(QString()).toStdString();
    ASSERT_EQ(assistant.messages().size(), 2);
    EXPECT_EQ(assistant.messages().last().role, QStringLiteral("assistant"));
    EXPECT_EQ(models.loadedId(), QStringLiteral("tiny"));
    EXPECT_NE(std::dynamic_pointer_cast<LlamaEngine>(
                  runTask(models.localModel(false, QStringLiteral("tiny")))),
              nullptr);

    // A stop ends the generation under way and records nothing; the engine
    // stays and answers the next question.
    ASSERT_TRUE(assistant.send(QStringLiteral("Why is the grass green?"), {}, std::nullopt, std::nullopt,
                               QStringLiteral("r2")));
    EXPECT_EQ(models.thinking(), 1);
    assistant.stopLocalWork();
    assistant.stopLocalWork();
    EXPECT_FALSE(assistant.sending());
    ASSERT_TRUE(waitLong([&] { return models.thinking() == 0; }));
    EXPECT_EQ(assistant.messages().size(), 3) << "the question stays, with no answer";
    EXPECT_FALSE(assistant.failure().has_value());
    EXPECT_EQ(models.loadedId(), QStringLiteral("tiny"));
    ASSERT_TRUE(assistant.send(QStringLiteral("Why is the sea salty?"), {}, std::nullopt, std::nullopt,
                               QStringLiteral("r3")));
    ASSERT_TRUE(waitLong([&] { return !assistant.sending() && !assistant.live(); }));
    EXPECT_FALSE(assistant.failure().has_value()) << assistant.failure().value_or(QString()).toStdString();
    EXPECT_EQ(assistant.messages().size(), 5);
}

// An account never fetches the guest's catalogue; a guest whose service
// cannot be reached keeps the copy it has.
TEST_F(GuestDeviceModelTest, OnlyAGuestKeepsACopyAndAFailureKeepsTheLastOne)
{
    {
        ZazorClient::Config config = testConfig();
        config.baseURL = hub.server().baseUrl();
        const auto member = std::make_unique<AppData>(QStringLiteral("acc1"), ZazorClient(config, &manager),
                                                      std::nullopt, environment());
        runTask(member->refreshDeviceCatalog());
        EXPECT_EQ(catalogueRequests(), 0);
    }
    data = guestOfTheHub();
    hub.answerJson(QStringLiteral("/api/v1/ai/device-catalog"), R"({"models":[],"custom":true})");
    runTask(data->refreshDeviceCatalog());
    const std::optional<QString> kept = data->store().meta(QStringLiteral("localDeviceCatalog"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(QJsonDocument::fromJson(kept->toUtf8()).object().value("custom"), true);
    hub.answerJson(QStringLiteral("/api/v1/ai/device-catalog"), R"({"error":{"code":"down","message":"Down"}})", 503);
    runTask(data->refreshDeviceCatalog());
    EXPECT_EQ(catalogueRequests(), 2);
    EXPECT_EQ(data->store().meta(QStringLiteral("localDeviceCatalog")), kept);
}

}  // namespace guest_device_model_test
