/*
 * Drives a start view through an AssistantModel and checks which case, labels and named children
 * it shows. Each test opens an account or a guest, builds the view once, then changes only the
 * model, so later expectations rest on the view following those changes by itself. Lookups first
 * flush deferred deletions, because no event loop runs between the steps. Pointers found earlier
 * may go stale after a model change, so the tests look widgets up again.
 */
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/AssistantStartState.h"
#include "DozudOru/assistant/view/VovuvadoWakeCard.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace start_state_test {

using namespace app_data_fixture;
using Case = AssistantStartState::Case;
using State = Components::Schemas::AiAssistantStatus::StatePayload;

class StartStateTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<AssistantModel> model;
    int settingsOpened = 0;
    int consentCards = 0;

    // Must run before shown(), which dereferences the model and passes on the data pointer. The
    // data is moved into place first because the model is built from it.
    void open(std::unique_ptr<AppData> made)
    {
        data = std::move(made);
        model = std::make_unique<AssistantModel>(*data, client());
    }
    void TearDown() override
    {
        // The model goes before the data it was built from, and both go before the base fixture is
        // torn down.
        model.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    // The caller owns the view as a local, so it is destroyed when the test body ends, before
    // TearDown() drops the model. That also keeps the callbacks valid, as they capture the
    // fixture.
    std::unique_ptr<AssistantStartState> shown()
    {
        AssistantChatContext context;
        context.data = data.get();
        context.openSettings = [this] { ++settingsOpened; };
        context.consent = [this](std::function<QCoro::Task<bool>()>) -> QWidget* {
            ++consentCards;
            // The card has no parent here, so a lookup under the view finds it only once the view
            // has taken it in.
            auto* card = new QWidget;
            card->setObjectName(QStringLiteral("consentCard"));
            return card;
        };
        return std::make_unique<AssistantStartState>(*model, context);
    }
    // Stands in for a finished check; nullopt means it ended without a status. The status is set
    // before the flag, so a view reacting to the flag already sees the result. On later calls in a
    // test the flag is already true and only the status changes.
    void checked(std::optional<State> state)
    {
        if (state) {
            Components::Schemas::AiAssistantStatus status;
            status.state = *state;
            model->setStatus(status);
        } else {
            model->setStatus(std::nullopt);
        }
        model->setHasCheckedStatus(true);
    }
    // What a rebuild let go is gone first.
    static bool says(const QWidget& view, const QString& text)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The label's whole text must match. The view itself is never shown, so isVisible() would
        // be false for its children; isVisibleTo() asks whether they would appear if it were.
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(&view))
                return true;
        return false;
    }
    static bool shows(const QWidget& view, const char* name)
    {
        // False covers both a missing widget and a hidden one; use find() to tell them apart.
        const QWidget* found = find<QWidget>(view, QString::fromLatin1(name));
        return found && found->isVisibleTo(&view);
    }
    template <typename T>
    static T* find(const QWidget& view, const QString& name = {})
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return name.isEmpty() ? view.findChild<T*>() : view.findChild<T*>(name);
    }
};

// A signed-in user: checking, then a failed check with "Check again" held
// while a check runs; the consent card alone while the consent is missing.
TEST_F(StartStateTest, ASignedInUserSeesTheCheckItsFailureAndTheConsentCard)
{
    open(account());
    auto state = shown();
    EXPECT_EQ(state->shownCase(), Case::checking);
    EXPECT_TRUE(says(*state, L10n::Ai::Start::checking()));

    checked(std::nullopt);
    EXPECT_EQ(state->shownCase(), Case::checkFailed);
    EXPECT_TRUE(says(*state, L10n::Ai::Start::failed()));
    auto* retry = find<ZazorButton>(*state, QStringLiteral("assistant.start.retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isEnabled());
    model->setCheckingStatus(true);
    // Looked up again, since the change may have replaced the button.
    retry = find<ZazorButton>(*state, QStringLiteral("assistant.start.retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(retry->isEnabled());
    model->setCheckingStatus(false);

    model->setModerationMissing(true);
    checked(State::noConsent);
    EXPECT_EQ(state->shownCase(), Case::wake);
    EXPECT_NE(find<QWidget>(*state, QStringLiteral("consentCard")), nullptr);
    EXPECT_EQ(find<VovuvadoWakeCard>(*state), nullptr);
    // Only the flag changes and the status stays noConsent, so the flag decides between the
    // consent card and the wake card.
    model->setModerationMissing(false);
    EXPECT_NE(find<VovuvadoWakeCard>(*state), nullptr);
}

// The cloud off or no model: why, the settings only for a missing model,
// and the device's models folded away with no cloud of their own.
TEST_F(StartStateTest, CloudOffOrNoModelExplainsAndFoldsTheDeviceAway)
{
    open(account());
    auto state = shown();
    checked(State::off);
    EXPECT_EQ(state->shownCase(), Case::explanation);
    EXPECT_TRUE(says(*state, L10n::Ai::Start::offIntro()));
    EXPECT_EQ(find<QWidget>(*state, QStringLiteral("assistant.start.settings")), nullptr);
    auto* card = find<VovuvadoWakeCard>(*state);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cloudButton(), nullptr);
    // The card exists but is hidden, which is why this asks for visibility and not for null.
    EXPECT_FALSE(card->isVisibleTo(state.get())) << "folded at first";

    checked(State::noModel);
    EXPECT_TRUE(says(*state, L10n::Assistant::pickModel()));
    auto* settings = find<ZazorButton>(*state, QStringLiteral("assistant.start.settings"));
    ASSERT_NE(settings, nullptr);
    settings->click();
    EXPECT_EQ(settingsOpened, 1);

    // Any other state wakes the mascot, titled under a chat with messages.
    checked(State::noKey);
    EXPECT_EQ(state->shownCase(), Case::wake);
    EXPECT_FALSE(says(*state, QStringLiteral("Vovuvado is asleep")));
    // The state stays noKey, so the message alone must bring the title that was absent just
    // before.
    model->setMessages({ChatMessage::make(QStringLiteral("m1"), QStringLiteral("c1"), QStringLiteral("user"),
                                          QStringLiteral("Hi"), QDateTime::currentDateTimeUtc())});
    EXPECT_TRUE(says(*state, QStringLiteral("Vovuvado is asleep")));
    ASSERT_NE(find<VovuvadoWakeCard>(*state), nullptr);
    ASSERT_NE(find<VovuvadoWakeCard>(*state)->cloudButton(), nullptr);
    EXPECT_EQ(find<VovuvadoWakeCard>(*state)->cloudButton()->text(), L10n::Ai::Wake::cloud());
}

// A guest never waits for a check: the wake card says the catalogue loads,
// and without a model after the check "Check again" stands under it.
TEST_F(StartStateTest, AGuestGetsTheWakeCardAndCheckAgainOnceTheCheckEnds)
{
    open(guest());
    auto state = shown();
    // An account with no finished check gets Case::checking; a guest in the same position must get
    // the wake card at once.
    model->setCheckingStatus(true);
    EXPECT_EQ(state->shownCase(), Case::wake);
    EXPECT_TRUE(says(*state, L10n::Ai::Start::checking()));
    EXPECT_FALSE(shows(*state, "assistant.start.retry"));
    ASSERT_NE(find<VovuvadoWakeCard>(*state)->cloudButton(), nullptr);
    EXPECT_EQ(find<VovuvadoWakeCard>(*state)->cloudButton()->text(), L10n::Ai::Start::signIn());

    // No status is ever set here: the ended check and the lack of a device model are enough for
    // the retry button.
    model->setCheckingStatus(false);
    model->setHasCheckedStatus(true);
    EXPECT_TRUE(says(*state, L10n::Ai::Start::noLocal()));
    EXPECT_TRUE(shows(*state, "assistant.start.retry"));
}

// The model picked on the wake card stays picked while status checks come
// and go, on the same card.
TEST_F(StartStateTest, TheWakeCardKeepsItsPickAcrossStatusChecks)
{
    open(guest());
    AiConfig config;
    // The digit is repeated 64 times, so '1' and '2' give the two models different strings of
    // equal length.
    const auto offered = [](const char* id, char digit) {
        return AiConfig::DeviceModel{QString::fromUtf8(id), QUrl(QStringLiteral("https://models.test/m.gguf")), 1000,
                                     QString(64, QLatin1Char(digit)), 0, std::nullopt};
    };
    config.deviceModels = QList<AiConfig::DeviceModel>{offered("small", '1'), offered("other", '2')};
    // Filled before the view is built, so the card has both models from the start.
    data->deviceModels().update(config);
    auto state = shown();
    model->setHasCheckedStatus(true);
    VovuvadoWakeCard* card = find<VovuvadoWakeCard>(*state);
    ASSERT_NE(card, nullptr);
    auto* other = find<QAbstractButton>(*state, QStringLiteral("assistant.wake.model.other"));
    ASSERT_NE(other, nullptr);
    other->click();
    // True then false plays one check starting and ending; the streamed value tells which half
    // failed.
    for (const bool checking : {true, false}) {
        model->setCheckingStatus(checking);
        // Comparing pointers proves the card was kept, not rebuilt with the pick restored.
        EXPECT_EQ(find<VovuvadoWakeCard>(*state), card) << checking;
        auto* picked = find<QAbstractButton>(*state, QStringLiteral("assistant.wake.model.other"));
        ASSERT_NE(picked, nullptr) << checking;
        EXPECT_TRUE(picked->isChecked()) << checking;
    }
    EXPECT_FALSE(shows(*state, "assistant.start.retry")) << "a model is offered";
}

}  // namespace start_state_test
