#include "DozudOru/aisettings/AgentAccessModel.h"
#include "DozudOru/aisettings/AiChoiceRules.h"
#include "DozudOru/aisettings/AiKeysModel.h"
#include "DozudOru/aisettings/AiKeysView.h"
#include "DozudOru/aisettings/AiLimitsSection.h"
#include "DozudOru/aisettings/AiProviderSection.h"
#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/generated/Ai.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace ai_keys_test {

using namespace app_data_fixture;
using Problem = AiKeysModel::Problem;

const QByteArray config = R"({"enabled":true,"remoteSurfaces":["macos"],"features":[],
    "providers":[{"id":"openai","crossBorder":true},{"id":"anthropic","crossBorder":true,"acceptsKey":true},
                 {"id":"yandex","crossBorder":false,"acceptsKey":false}],
    "catalog":[{"provider":"openai","model":"gpt-4.1","note":"","recommendedFor":["chat"]}]})";

// Everything a test ever logged, to look for a secret in.
QStringList& logged()
{
    static QStringList lines;
    return lines;
}

void keepLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged().append(message);
}

class AiKeysTest : public AppDataTest {
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        service.answer("GET /api/v1/ai/config", 200, config);
        service.answer("GET /api/v1/me/ai/keys", 200,
                       R"({"items":[{"provider":"openai","hint":"sk-…9f","state":"ok"},
                                    {"provider":"anthropic","hint":"sk-ant-…1a","state":"invalid"}]})");
        service.answer("GET /api/v1/me/ai/prefs", 200, R"({"single":false,"all":{"kind":"device"},"features":{},"consents":{}})");
        service.answer("GET /api/v1/me/ai/usage", 200,
                       R"({"today":{"requests":50,"inputTokens":1,"outputTokens":1},
                           "month":{"requests":1200,"inputTokens":1,"outputTokens":1},
                           "limits":{"perDay":50,"perMonth":1000}})");
        service.answer("GET /api/v1/me/ai/keys/openai/models", 200, R"({"items":["gpt-4.1","gpt-image-1"]})");
    }

    AiSettingsEnvironment environmentOf(AppData& data) { return AiSettingsEnvironment::of(data, nullptr); }

    std::unique_ptr<AiKeysModel> loaded()
    {
        auto model = std::make_unique<AiKeysModel>();
        runTask(model->load(client()));
        return model;
    }
};

TEST_F(AiKeysTest, ALoadAsksModelsOnlyOfWorkingKeys)
{
    const std::unique_ptr<AiKeysModel> model = loaded();
    EXPECT_FALSE(model->isLoading());
    ASSERT_TRUE(model->config());
    QStringList providers;
    for (const AiConfig::Provider& provider : model->providers())
        providers.append(provider.id);
    EXPECT_EQ(providers, (QStringList{"openai", "anthropic"}));
    EXPECT_EQ(model->models(), (QMap<QString, QStringList>{{"openai", {"gpt-4.1", "gpt-image-1"}}}));
    EXPECT_EQ(service.count("GET /api/v1/me/ai/keys/anthropic/models"), 0);
    ASSERT_TRUE(model->usage());
    EXPECT_EQ(model->usage()->today.requests, 50);
    EXPECT_EQ(model->key("anthropic")->state, QStringLiteral("invalid"));
    EXPECT_EQ(AiKeysModel::offsetMinutes(QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone(-210 * 60))), -210);
    EXPECT_EQ(AiKeysModel::offsetMinutes(QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone(345 * 60))), 345);
}

TEST_F(AiKeysTest, BeforeALoadNothingAsksTheService)
{
    AiKeysModel model;
    EXPECT_FALSE(runTask(model.saveKey("openai", "sk-1", std::nullopt)));
    EXPECT_FALSE(runTask(model.saveLimits(1, 2)));
    runTask(model.removeKey("openai"));
    EXPECT_FALSE(model.problem());
    EXPECT_TRUE(service.requests.isEmpty());
    model.askModerationConsent();
    EXPECT_EQ(model.needsConsent(), AiKeysModel::moderationConsent());
}

TEST_F(AiKeysTest, AFailedKeySaveBecomesOneProblem)
{
    struct Case {
        int status;
        const char* code;
        Problem problem;
    };
    const QList<Case> cases{{400, "invalid_key", Problem::invalidKey},   {400, "folder_required", Problem::folderRequired},
                            {502, "provider_unreachable", Problem::unreachable}, {403, "ai_disabled", Problem::notAllowed},
                            {403, "model_not_allowed", Problem::notAllowed}, {403, "key_required", Problem::notAllowed},
                            {500, "boom", Problem::other}};
    const std::unique_ptr<AiKeysModel> model = loaded();
    events.clear();
    for (const Case& c : cases) {
        service.answer("PUT /api/v1/me/ai/keys/openai", c.status,
                       QStringLiteral(R"({"error":{"code":"%1","message":"no"}})").arg(c.code).toUtf8());
        EXPECT_FALSE(runTask(model->saveKey("openai", "sk-new", std::nullopt))) << c.code;
        EXPECT_EQ(model->problem(), c.problem) << c.code;
    }
    EXPECT_EQ(model->models().value("openai"), (QStringList{"gpt-4.1", "gpt-image-1"}));
    EXPECT_EQ(eventOutcomes("ai:settings_change"), QStringList(cases.size(), QStringLiteral("failure")));
    for (const auto& [name, properties] : events)
        EXPECT_FALSE(properties.contains("provider") || properties.contains("model")) << name.toStdString();
}

TEST_F(AiKeysTest, ARefusedChoiceAsksTheConsentOfTheFirstCrossBorderProvider)
{
    const std::unique_ptr<AiKeysModel> model = loaded();
    const AiPrefs::Choice openai{"remote", QString("openai"), QString("gpt-4.1")};
    const AiPrefs::Choice anthropic{"remote", QString("anthropic"), QString("claude")};
    const AiPrefs::Choice yandex{"remote", QString("yandex"), QString("yandexgpt")};
    const AiPrefs::Choice onDevice{"device", std::nullopt, std::nullopt};
    // Catalogue order decides, not the order of the map.
    EXPECT_EQ(model->consentSearch(false, onDevice, {{"chat", openai}, {"drafts", anthropic}}), QString("anthropic"));
    EXPECT_EQ(model->consentSearch(true, openai, {{"drafts", anthropic}, {"speech", yandex}}), QString("openai"));
    EXPECT_EQ(model->consentSearch(false, onDevice, {{"drafts", yandex}}), std::nullopt);

    service.answer("PUT /api/v1/me/ai/prefs", 409, R"({"error":{"code":"consent_required","message":"no"}})");
    EXPECT_FALSE(runTask(model->savePrefs(false, onDevice, {{"chat", openai}})));
    EXPECT_EQ(model->needsConsent(), QString("openai"));
    EXPECT_FALSE(model->problem());
    service.answer("PUT /api/v1/me/ai/prefs", 409, R"({"error":{"code":"moderation_consent_required","message":"no"}})");
    EXPECT_FALSE(runTask(model->savePrefs(false, onDevice, {{"chat", openai}})));
    EXPECT_EQ(model->needsConsent(), AiKeysModel::moderationConsent());
    service.answer("POST /api/v1/me/ai/consent/openai-moderation-v1", 200,
                   R"({"single":false,"all":{"kind":"device"},"features":{},"consents":{"openai-moderation-v1":"now"}})");
    runTask(model->grantConsent(AiKeysModel::moderationConsent()));
    EXPECT_FALSE(model->needsConsent());
    EXPECT_TRUE(model->hasModerationConsent());
}

// A typed key goes to the service in the request and nowhere else: not
// into a log line, a setting, the local store or any other file, whether
// the service takes it or refuses it; the field shows it masked.
// The consent question is answered from the keyboard as any question of two
// buttons: Return agrees and sends, Escape cancels and sends nothing.
TEST_F(AiKeysTest, ReturnAgreesToTheConsentAndEscapeCancels)
{
    const std::unique_ptr<AppData> data = account();
    AiKeysView view(environmentOf(*data), std::nullopt);
    view.show();
    ASSERT_TRUE(waitFor([&] { return !view.model().isLoading() && view.model().prefs(); }));
    const QString grant = QStringLiteral("POST /api/v1/me/ai/consent/openai-moderation-v1");
    service.answer(grant, 200,
                   R"({"single":false,"all":{"kind":"device"},"features":{},"consents":{"openai-moderation-v1":"now"}})");
    struct Case {
        Qt::Key key;
        int grants;
    };
    for (const Case& c : {Case{Qt::Key_Escape, 0}, Case{Qt::Key_Return, 1}}) {
        SCOPED_TRACE(c.key);
        view.model().askModerationConsent();
        QMessageBox* question = view.consentQuestion();
        ASSERT_NE(question, nullptr);
        QWidget* focused = question->focusWidget();
        QTest::keyClick(focused ? focused : question, c.key);
        ASSERT_TRUE(waitFor([&] { return !view.model().needsConsent(); }));
        settle();
        EXPECT_EQ(service.count(grant), c.grants);
    }
    EXPECT_TRUE(view.model().hasModerationConsent());
}

TEST_F(AiKeysTest, ATypedKeyReachesOnlyTheService)
{
    const QString secret = QStringLiteral("sk-test-SECRET-4242");
    const std::unique_ptr<AppData> data = account();
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    AiKeysView view(environmentOf(*data), std::nullopt);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.findChild<AiProviderSection*>("aiKeys.provider.openai") != nullptr; }));
    auto* section = view.findChild<AiProviderSection*>("aiKeys.provider.openai");
    EXPECT_EQ(section->keyField()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(section->saveButton()->isEnabled());

    service.answer("PUT /api/v1/me/ai/keys/openai", 400, R"({"error":{"code":"invalid_key","message":"bad"}})");
    QTest::keyClicks(section->keyField(), QStringLiteral("  ") + secret + QStringLiteral(" "));
    section->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return view.model().problem().has_value(); }));
    // A refused key stays in its field for a correction.
    EXPECT_EQ(section->keyField()->text().trimmed(), secret);

    service.answer("PUT /api/v1/me/ai/keys/openai", 200, R"({"key":{"provider":"openai","hint":"sk-…42","state":"ok"},
                                                             "models":["gpt-4.1"]})");
    section->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return section->keyField()->text().isEmpty(); }));
    settle();
    qInstallMessageHandler(previous);

    int sent = 0;
    for (const ZazorClient::Request& request : service.requests) {
        if (ScriptedService::key(request) == QLatin1String("PUT /api/v1/me/ai/keys/openai") && request.body) {
            EXPECT_EQ(QJsonDocument::fromJson(*request.body).object().value("key").toString(), secret);
            ++sent;
        }
    }
    EXPECT_EQ(sent, 2);
    for (const QString& line : logged())
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    defaults->sync();
    for (const QString& key : defaults->allKeys()) {
        EXPECT_FALSE(key.contains(secret));
        EXPECT_FALSE(defaults->value(key).toString().contains(secret)) << key.toStdString();
    }
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << file.fileName().toStdString();
        ++scanned;
    }
    EXPECT_GT(scanned, 0);
    for (const auto& [name, properties] : events)
        EXPECT_FALSE(QJsonDocument(properties).toJson().contains(secret.toUtf8())) << name.toStdString();
}

// Opened on one use, the screen goes to that use's row once loaded: speech
// and pictures have their own rows, other uses sit under "all" while one
// model serves everything.
TEST_F(AiKeysTest, OpenedOnAUseItGoesToThatUsesRow)
{
    struct Case {
        const char* focus;
        bool single;
        const char* row;
    };
    for (const Case& c : {Case{"chat", true, "all"}, Case{"chat", false, "chat"}, Case{"drafts", true, "all"},
                          Case{"speech", true, "speech"}, Case{"images", false, "images"}})
        EXPECT_EQ(AiChoiceRules::focusedRow(QString::fromLatin1(c.focus), c.single), QString::fromLatin1(c.row))
            << c.focus;

    const std::unique_ptr<AppData> data = account();
    AiKeysView view(environmentOf(*data), QStringLiteral("chat"));
    view.resize(420, 240);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.findChild<QWidget*>("aiKeys.choice.chat") != nullptr; }));
    settle();
    auto* form = view.findChild<QScrollArea*>("adaptiveForm");
    EXPECT_EQ(form->verticalScrollBar()->value(), 0);
    clock.advance(std::chrono::milliseconds(300));
    settle();
    QWidget* row = view.findChild<QWidget*>("aiKeys.choice.chat");
    const QPoint at = row->mapTo(form->viewport(), QPoint(0, 0));
    EXPECT_GT(form->verticalScrollBar()->value(), 0);
    EXPECT_GE(at.y(), 0);
    EXPECT_LE(at.y() + row->height(), form->viewport()->height());
}

// A chooser page is titled with its use's own name, pictures included,
// whose row has a longer title of its own.
TEST_F(AiKeysTest, AChooserIsTitledWithItsUsesName)
{
    const std::unique_ptr<AppData> data = account();
    AiKeysView view(environmentOf(*data), std::nullopt);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.findChild<QPushButton*>("aiKeys.choice.images") != nullptr; }));
    struct Case {
        const char* use;
        QString row;
        QString page;
    };
    for (const Case& c : {Case{"images", L10n::Ai::Choice::images(), L10n::Ai::Features::images()},
                          Case{"speech", L10n::Ai::Features::speech(), L10n::Ai::Features::speech()}}) {
        const QString name = QStringLiteral("aiKeys.choice.") + QLatin1String(c.use);
        EXPECT_EQ(view.findChild<QLabel*>(name + QStringLiteral(".title"))->text(), c.row) << c.use;
        view.findChild<QPushButton*>(name)->click();
        ASSERT_NE(view.chooser(), nullptr) << c.use;
        EXPECT_EQ(view.chooser()->findChild<QLabel*>("aiChooser.title")->text(), c.page) << c.use;
    }
    // The chosen option ("As the platform recommends" for speech) carries
    // the check mark after its text; the others carry none.
    settle();
    QWidget* chooser = view.chooser();
    auto* mark = chooser->findChild<QWidget*>("aiChooser.auto.checkmark");
    ASSERT_NE(mark, nullptr);
    auto* label = chooser->findChild<QLabel*>("aiChooser.auto.title");
    EXPECT_GE(mark->geometry().left(), label->geometry().right());
    EXPECT_EQ(chooser->findChild<QWidget*>("aiChooser.device.checkmark"), nullptr);
}

// A saved cloud model that is no longer offered names itself on its row,
// while its chooser lists only what can be picked, with no check mark.
TEST_F(AiKeysTest, AChoiceNoLongerOfferedGetsNoRowInItsChooser)
{
    service.answer("GET /api/v1/me/ai/prefs", 200,
                   R"({"single":false,"all":{"kind":"device"},
                       "features":{"chat":{"kind":"remote","provider":"openai","model":"gpt-5"}},"consents":{}})");
    const std::unique_ptr<AppData> data = account();
    AiKeysView view(environmentOf(*data), std::nullopt);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.findChild<QPushButton*>("aiKeys.choice.chat") != nullptr; }));
    settle();
    auto* row = view.findChild<QPushButton*>("aiKeys.choice.chat");
    EXPECT_TRUE(row->accessibleName().endsWith(L10n::Ai::Offline::unavailable("OpenAI (ChatGPT) \u00B7 gpt-5")))
        << row->accessibleName().toStdString();
    row->click();
    ASSERT_NE(view.chooser(), nullptr);
    settle();
    QWidget* chooser = view.chooser();
    EXPECT_EQ(chooser->findChild<QWidget*>("aiChooser.openai|gpt-5"), nullptr);
    EXPECT_NE(chooser->findChild<QWidget*>("aiChooser.openai|gpt-4.1"), nullptr);
    for (QWidget* widget : chooser->findChildren<QWidget*>())
        EXPECT_FALSE(widget->objectName().endsWith(QLatin1String(".checkmark"))) << widget->objectName().toStdString();
}

// The limits show only while usage is known: a usage read that fails after
// a save takes the section away, and the next usage builds it afresh.
TEST_F(AiKeysTest, TheLimitsGoWithTheirUsage)
{
    const std::unique_ptr<AppData> data = account();
    AiKeysView view(environmentOf(*data), std::nullopt);
    view.show();
    // The section present, once a removed one is deleted.
    const auto limitsShown = [&view] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findChild<AiLimitsSection*>() != nullptr;
    };
    ASSERT_TRUE(waitFor(limitsShown));
    auto* limits = view.findChild<AiLimitsSection*>();
    limits->perDayField()->setText(QStringLiteral("7"));
    service.answer("PUT /api/v1/me/ai/limits", 200, R"({"perDay":7,"perMonth":1000})");
    service.answer("GET /api/v1/me/ai/usage", 500, R"({"error":"down"})");
    limits->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return !limitsShown(); }));

    service.answer("GET /api/v1/me/ai/usage", 200,
                   R"({"today":{"requests":1,"inputTokens":1,"outputTokens":1},
                       "month":{"requests":2,"inputTokens":1,"outputTokens":1},
                       "limits":{"perDay":7,"perMonth":1000}})");
    EXPECT_TRUE(runTask(view.model().saveLimits(7, 1000)));
    ASSERT_TRUE(waitFor(limitsShown));
    limits = view.findChild<AiLimitsSection*>();
    EXPECT_EQ(limits->findChild<QLabel*>("aiKeys.today")->text(), QStringLiteral("1 / 7"));
    EXPECT_FALSE(limits->findChild<QLabel*>("aiKeys.limits.saved")->isVisibleTo(limits));
}

// The model choice shows only while there is something to choose from: a
// reload that reads no choices and no models takes it away, picks not yet
// saved with it, and the next one that reads them builds it afresh.
TEST_F(AiKeysTest, TheChoiceGoesWithWhatItChoosesFrom)
{
    const std::unique_ptr<AppData> data = account();
    ASSERT_FALSE(data->deviceModels().modelReady());
    AiKeysView view(environmentOf(*data), std::nullopt);
    view.show();
    const auto choiceShown = [&view] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findChild<AiChoiceSection*>() != nullptr;
    };
    ASSERT_TRUE(waitFor(choiceShown));
    auto* single = view.findChild<QCheckBox*>("aiKeys.single");
    ASSERT_FALSE(single->isChecked());
    single->click();

    service.answer("GET /api/v1/me/ai/prefs", 500, R"({"error":"down"})");
    service.answer("GET /api/v1/me/ai/keys", 200, R"({"items":[]})");
    runTask(view.model().load(client()));
    EXPECT_FALSE(choiceShown());

    service.answer("GET /api/v1/me/ai/prefs", 200, R"({"single":false,"all":{"kind":"device"},"features":{},"consents":{}})");
    runTask(view.model().load(client()));
    ASSERT_TRUE(choiceShown()) << "the choices came back";
    EXPECT_FALSE(view.findChild<QCheckBox*>("aiKeys.single")->isChecked()) << "the pick before went with the section";
    EXPECT_EQ(view.choiceSection(), view.findChild<AiChoiceSection*>());
}

TEST_F(AiKeysTest, LimitsOpenWithTheStoredOnesAndTakeOnlyWholeNumbers)
{
    struct Case {
        const char* text;
        std::optional<qint64> value;
    };
    const QList<Case> cases{{"20", 20}, {"+20", 20}, {"-3", -3}, {"0", 0}, {"", std::nullopt}, {"+", std::nullopt},
                            {"1 000", std::nullopt}, {"1.5", std::nullopt}, {"20\n", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(AiLimitsSection::wholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;

    const std::unique_ptr<AiKeysModel> model = loaded();
    AiLimitsSection limits(*model);
    EXPECT_EQ(limits.perDayField()->text(), QStringLiteral("50"));
    EXPECT_EQ(limits.perMonthField()->text(), QStringLiteral("1000"));
    EXPECT_EQ(limits.findChild<QLabel*>("aiKeys.today")->text(), QStringLiteral("50 / 50"));
    EXPECT_EQ(limits.findChild<QLabel*>("aiKeys.month")->text(), QStringLiteral("1200 / 1000"));
    limits.perDayField()->clear();
    EXPECT_FALSE(limits.saveButton()->isEnabled());
    // A cleared field is the user's: it is not filled again.
    Q_EMIT model->changed();
    EXPECT_TRUE(limits.perDayField()->text().isEmpty());
    limits.perDayField()->setText(QStringLiteral("0"));
    // A save reads usage again: the rows show the stored limits with the
    // new counts, and the fields keep what was typed.
    service.answer("PUT /api/v1/me/ai/limits", 200, R"({"perDay":5,"perMonth":900})");
    service.answer("GET /api/v1/me/ai/usage", 200,
                   R"({"today":{"requests":7,"inputTokens":1,"outputTokens":1},
                       "month":{"requests":300,"inputTokens":1,"outputTokens":1},
                       "limits":{"perDay":5,"perMonth":900}})");
    const int usageReads = service.count("GET /api/v1/me/ai/usage");
    limits.saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return limits.findChild<QLabel*>("aiKeys.limits.saved")->isVisibleTo(&limits); }));
    EXPECT_EQ(service.count("GET /api/v1/me/ai/usage"), usageReads + 1);
    EXPECT_EQ(limits.perDayField()->text(), QStringLiteral("0"));
    EXPECT_EQ(limits.perMonthField()->text(), QStringLiteral("1000"));
    EXPECT_EQ(limits.findChild<QLabel*>("aiKeys.today")->text(), QStringLiteral("7 / 5"));
    EXPECT_EQ(limits.findChild<QLabel*>("aiKeys.month")->text(), QStringLiteral("300 / 900"));

    // Usage that cannot be read again is left out; the save still holds.
    service.answer("GET /api/v1/me/ai/usage", 500, R"({"error":"down"})");
    EXPECT_TRUE(runTask(model->saveLimits(0, 1000)));
    EXPECT_EQ(service.count("GET /api/v1/me/ai/usage"), usageReads + 2);
    EXPECT_FALSE(model->usage().has_value());
}

TEST_F(AiKeysTest, OnlyTheNewestAgentAccessLoadApplies)
{
    int asked = 0;
    service.routes.insert("GET /api/v1/api-token/permissions", [&asked](const ZazorClient::Request&) {
        ++asked;
        const bool enabled = asked == 2;
        return ZazorClient::Response{200, QStringLiteral(R"({"enabled":%1,"mcpOauthEnabled":false,"allowed":true,
            "isAdmin":false,"role":"member","allowedScopes":["tasks"],"allowedKinds":["pat"],"maxExpiresDays":30})")
                                              .arg(enabled ? "true" : "false")
                                              .toUtf8()};
    });
    AgentAccessModel model([this] { return client(); }, {});
    EXPECT_EQ(model.status(), QStringLiteral("disabled"));
    service.gate = SharedOutcome<bool>();
    auto first = model.loadAccess();
    auto second = model.loadAccess();
    EXPECT_EQ(model.status(), QStringLiteral("loading"));
    service.gate->resolve(true);
    ASSERT_TRUE(waitFor([&] { return !model.loading(); }));
    settle();
    EXPECT_EQ(model.status(), QStringLiteral("allowed"));
    EXPECT_TRUE(model.canManage());

    // A failed load clears the record and says so until the next one.
    service.gate.reset();
    service.routes.remove("GET /api/v1/api-token/permissions");
    runTask(model.loadAccess());
    EXPECT_EQ(model.status(), QStringLiteral("failed"));
    EXPECT_FALSE(model.canManage());
    EXPECT_FALSE(model.loading());
}

}  // namespace ai_keys_test
