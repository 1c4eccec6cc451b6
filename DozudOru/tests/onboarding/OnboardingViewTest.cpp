/*
 * Walks a shown onboarding view through its steps against scripted service answers and a local
 * store, checking what is on screen, what is sent and what is stored. A test sets answers, stored
 * data and voice flags, calls open() with the step list, then clicks, types or drives the model,
 * and lets pending work run before it asserts. The view's inputs are callbacks into the fixture,
 * so a flag changed after open() counts from the next read. The last two tests show no view: they
 * call the step and country rules directly and check the guide's progress text.
 */
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/PreferencesFixture.h"

#include "DozudOru/app/AppPreferences.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/onboarding/OnboardingGuide.h"
#include "DozudOru/onboarding/OnboardingRules.h"
#include "DozudOru/onboarding/OnboardingView.h"
#include "DozudOru/root/motion/WordsIn.h"
#include "l10n/generated/Onboarding.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace onboarding_view_test {

using app_data_fixture::AppDataAccountTest;

// The view is built on the base fixture's `data` and `defaults`, and its callbacks capture this
// object, so it must never outlive a test.
class OnboardingViewTest : public AppDataAccountTest {
protected:
    std::unique_ptr<OnboardingView> view;
    // Counts the calls of onFinish instead of keeping a flag, so a test can tell one finish from
    // two.
    int finished = 0;
    // The voice permissions as the system would answer them now.
    bool voiceReady = false;
    // Three states: empty while the user has not decided, false after a refusal, true once
    // granted.
    std::optional<bool> voiceState;

    void SetUp() override
    {
        AppDataAccountTest::SetUp();
        // Empty lists are the starting point: no media replaces a step's texts and no space comes
        // from the service. A test that needs more answers the same route again.
        service.answer(QStringLiteral("GET /api/v1/product/media"), 200, R"({"items":[]})");
        service.answer(QStringLiteral("GET /api/v1/spaces"), 200, R"({"items":[]})");
    }
    void TearDown() override
    {
        // The view goes first, because it was given *data and *defaults and the base tears its own
        // state down next.
        view.reset();
        AppDataAccountTest::TearDown();
    }

    // Shows the given steps in their order. The region stands for the device's own and is KZ
    // unless a test passes another; an empty one means the device names no country.
    void open(const QStringList& steps, const QString& region = QStringLiteral("KZ"))
    {
        OnboardingModel::Inputs inputs;
        inputs.steps = steps;
        inputs.onFinish = [this] { ++finished; };
        // Captured by value: the parameter is a reference that ends with open(), while the view
        // may ask for the region later.
        inputs.region = [region] { return region; };
        // Both voice callbacks read the fixture's fields when called, not when the view is built,
        // which lets a test change the answer under an open view.
        inputs.voiceReady = [this] { return voiceReady; };
        inputs.voiceState = [this] { return voiceState; };
        view = std::make_unique<OnboardingView>(std::move(inputs), *data, nullptr, *defaults);
        view->resize(620, 700);
        view->show();
        settle();
    }
    // Searches the whole tree by object name and gives null when there is no such button. Hidden
    // buttons are found too, so being found does not mean being shown.
    QPushButton* button(const QString& name) const { return view->findChild<QPushButton*>(name); }
    // Identifies the current step by the object name of the view's body; an empty string means
    // there is no body.
    QString step() const { return view->body() ? view->body()->objectName() : QString(); }
    // Writes straight into the local store, so the personal space is known without any request.
    // Tests refer to it by its id "p1".
    void storePersonal()
    {
        Space personal;
        personal.id = QStringLiteral("p1");
        personal.kind = QStringLiteral("personal");
        personal.name = QStringLiteral("Mine");
        data->store().saveSpaces({personal});
    }
};

TEST_F(OnboardingViewTest, AFailedCountrySaveIsSwallowedAndTheStepMovesOn)
{
    int tries = 0;
    // Filled only after open(), yet read by the handler below through its reference capture. No
    // profile save may go out before it is set.
    QComboBox* picker = nullptr;
    bool pickerOnWhileSaving = false;
    service.routes.insert(QStringLiteral("PATCH /api/v1/me/profile"), [&](const ZazorClient::Request&) {
        ++tries;
        // Sampled inside the handler because that is the moment the save is under way; after the
        // answer the busy state is over and could no longer be seen.
        pickerOnWhileSaving = view->model().isBusy() && picker->isEnabled()
                              && !button(QStringLiteral("onboarding.next"))->isEnabled();
        return ZazorClient::Response{503, R"({"error":{"code":"unavailable","message":"down"}})"};
    });
    open({"country", "item"});
    EXPECT_EQ(step(), QStringLiteral("onboarding.step.country"));
    picker = view->findChild<QComboBox*>(QStringLiteral("onboarding.country"));
    // The region passed by default is already picked, so Next can be clicked without touching the
    // picker.
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("KZ"));

    QTest::mouseClick(button(QStringLiteral("onboarding.next")), Qt::LeftButton);
    // The answer arrives asynchronously, so the step is polled; on a timeout the message shows how
    // many saves were tried.
    ASSERT_TRUE(waitFor([&] { return step() == QLatin1String("onboarding.step.item"); })) << tries;
    EXPECT_EQ(tries, 1) << "a failure is not retried";
    EXPECT_TRUE(pickerOnWhileSaving) << "only Next waits for the save";
    EXPECT_FALSE(view->model().isBusy());
    // Relies on the profile save being the last request: moving on to the item step must send
    // nothing after it.
    const QJsonObject body = QJsonDocument::fromJson(*service.requests.last().body).object();
    EXPECT_EQ(body.value("country").toString(), QStringLiteral("KZ"));
    // The item step is still open, so the flow has not ended.
    EXPECT_EQ(finished, 0);
}

TEST_F(OnboardingViewTest, ACountryNeedsTwoLettersAndTheDeviceRegionComesFirstWhenItIsItsOwn)
{
    // FR is not among the nine base countries, so it is added in front of them: 9 + 1 = 10
    // entries.
    open({"country"}, QStringLiteral("FR"));
    auto* picker = view->findChild<QComboBox*>(QStringLiteral("onboarding.country"));
    ASSERT_EQ(picker->count(), 10);
    EXPECT_EQ(picker->itemData(0).toString(), QStringLiteral("FR"));
    EXPECT_TRUE(picker->itemText(0).startsWith(OnboardingRules::flag(QStringLiteral("FR"))));
    EXPECT_TRUE(picker->itemText(0).contains(QStringLiteral("France")));
    // Another pick leaves the device's own region at the head, to be picked again.
    Q_EMIT picker->activated(picker->findData(QStringLiteral("KZ")));
    settle();
    EXPECT_EQ(view->model().country(), QStringLiteral("KZ"));
    ASSERT_EQ(picker->count(), 10);
    // Choosing KZ must neither drop FR nor reorder the list, although FR is no longer the chosen
    // country.
    EXPECT_EQ(picker->itemData(0).toString(), QStringLiteral("FR"));
    // The signal is emitted by hand because Qt sends activated only for a user's choice;
    // setCurrentIndex would change the box without it.
    Q_EMIT picker->activated(0);
    settle();
    EXPECT_EQ(view->model().country(), QStringLiteral("FR"));
    // Drops the first view before the next is built. The assignment in open() would otherwise
    // construct the new view while the old one still exists.
    view.reset();
    open({"country"}, QString());
    // With no region nothing is preselected, index -1, and Next stays off until a country is
    // picked.
    EXPECT_EQ(view->findChild<QComboBox*>(QStringLiteral("onboarding.country"))->currentIndex(), -1);
    EXPECT_FALSE(button(QStringLiteral("onboarding.next"))->isEnabled());
}

// With the island step first, the country step's line still names the
// country's island, not the one picked there, and follows each new country.
TEST_F(OnboardingViewTest, TheIslandSuggestionFollowsTheCountryAfterAnIslandWasPicked)
{
    defaults->setValue(QStringLiteral("world.pixel.enabled"), true);
    open({"circle", "country"});
    // Picks an island that none of the countries below suggests, so a tip that wrongly followed
    // the pick would show up as "flat".
    view->model().pickStarter(QStringLiteral("flat"));
    view->model().advance();
    settle();
    ASSERT_EQ(step(), QStringLiteral("onboarding.step.country"));
    // Gives the text of the first visible tip, or an empty string. Hidden labels are passed over
    // because a replaced step's widgets can stay in the tree for a while.
    const auto tip = [this] {
        for (QLabel* line : view->findChildren<QLabel*>(QStringLiteral("onboarding.countryTip")))
            if (line->isVisible())
                return line->text();
        return QString();
    };
    // Builds the expected line from the catalogue rather than from fixed text. For "aul" it joins
    // the strings under onboarding.island.starters.aul.name and .sub.
    const auto line = [](const char* starter) {
        const QString key = QStringLiteral("onboarding.island.starters.") + QLatin1String(starter);
        return L10n::Onboarding::countryTip({L10n::string(key + QStringLiteral(".name")),
                                             L10n::string(key + QStringLiteral(".sub"))});
    };
    auto* picker = view->findChild<QComboBox*>(QStringLiteral("onboarding.country"));
    // One country for each suggested island, all run on the same open step, so each round also
    // proves that the previous tip was replaced.
    for (const auto& [country, starter] : QList<std::pair<QString, const char*>>{
             {"KZ", "aul"}, {"RU", "dacha"}, {"DE", "house"}}) {
        Q_EMIT picker->activated(picker->findData(country));
        settle();
        EXPECT_EQ(tip(), line(starter)) << country.toStdString();
    }
    view->model().setCountry(QString());
    settle();
    EXPECT_EQ(tip(), line("house")) << "no country suggests the house";
    // Suggestions changed four times above, and none of them may write into the picked starter.
    EXPECT_EQ(view->model().starter().id, u"flat") << "the island step keeps its pick";
}

// The AI step's voice row: the button while voice is undecided, then the
// line of a refusal or of voice working, read again each time the program
// comes back to the front (the permissions are changed in the system's
// settings).
TEST_F(OnboardingViewTest, TheAiStepShowsTheVoiceStateAndReadsItAgainOnActivation)
{
    open({"ai"});
    // Both widgets are looked up once and used through the whole loop, so the step has to update
    // them in place rather than be rebuilt on activation.
    auto* ask = button(QStringLiteral("onboarding.aiVoice"));
    auto* state = view->findChild<QLabel*>(QStringLiteral("onboarding.aiVoiceState"));
    ASSERT_NE(ask, nullptr);
    ASSERT_NE(state, nullptr);
    // An empty `line` means that the button is expected; any other text means that the label is
    // expected with exactly that text.
    struct Case {
        const char* name;
        bool ready;
        std::optional<bool> granted;
        QString line;
    };
    const Case cases[] = {{"undecided", false, std::nullopt, QString()},
                          {"refused", false, false, L10n::Onboarding::aiVoiceOff()},
                          {"working", true, true, L10n::Onboarding::aiVoiceOn()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        voiceReady = c.ready;
        voiceState = c.granted;
        // Stands in for the program coming back to the front. Changing the two fields alone tells
        // the view nothing; this signal is what makes it ask again.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        settle();
        // Button and label exclude each other: in the undecided case the line is empty, so the
        // button shows and the label is hidden.
        EXPECT_EQ(ask->isVisible(), c.line.isEmpty());
        EXPECT_EQ(state->isVisible(), !c.line.isEmpty());
        if (!c.line.isEmpty()) {
            EXPECT_EQ(state->text(), c.line);
        }
    }
}

// The device page opens over the AI step and goes back only through its
// own control or the Back key: Return does not leave it.
TEST_F(OnboardingViewTest, TheDevicePageGoesBackByItsControlNotByReturn)
{
    open({"ai"});
    QTest::mouseClick(button(QStringLiteral("onboarding.aiDetails")), Qt::LeftButton);
    settle();
    auto* done = button(QStringLiteral("onboarding.details.done"));
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(done->isVisible());
    // In a Qt dialog a default or auto-default button is pressed by Return, so both properties
    // have to be off for Return to leave the page open.
    EXPECT_FALSE(done->isDefault());
    EXPECT_FALSE(done->autoDefault());
    EXPECT_EQ(done->shortcut(), QKeySequence(QKeySequence::Back));
    // Sent to the view itself, not to the button, to cover Return wherever the focus is not on a
    // control of the page.
    QTest::keyClick(view.get(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(done->isVisible());
    QTest::mouseClick(done, Qt::LeftButton);
    settle();
    EXPECT_FALSE(done->isVisible());
    // Closing the page uncovers the same step: going back must not advance the flow.
    EXPECT_EQ(step(), QStringLiteral("onboarding.step.ai"));
}

TEST_F(OnboardingViewTest, TheFirstTaskGoesOnceIntoThePersonalSpaceAndOpensThere)
{
    storePersonal();
    // The avatar step is listed only so that the test can prove it is skipped once the task is
    // made.
    open({"item", "avatar"});
    auto* field = view->findChild<QLineEdit*>(QStringLiteral("onboarding.firstItem"));
    // An empty field offers nothing to create; the example clicked next fills it.
    EXPECT_FALSE(button(QStringLiteral("onboarding.itemCreate"))->isEnabled());
    QTest::mouseClick(button(QStringLiteral("onboarding.example.2")), Qt::LeftButton);
    EXPECT_EQ(field->text(), QStringLiteral("Buy milk tomorrow"));
    // The two Returns follow each other with no wait between them, so the second arrives before
    // the test has waited for the first to finish.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Return);
    // Both conditions are needed: finishing alone could be seen while the model is still at work.
    ASSERT_TRUE(waitFor([&] { return finished > 0 && !view->model().isBusy(); }));
    const QList<Item> items = data->store().items(LocalStore::Filter::all());
    ASSERT_EQ(items.size(), 1) << "two Returns make one task";
    // The typed "Buy milk tomorrow" is split: "tomorrow" leaves the title and becomes the due date
    // checked next.
    EXPECT_EQ(items.first().title, QStringLiteral("Buy milk"));
    EXPECT_TRUE(items.first().dueAt.has_value());
    EXPECT_EQ(items.first().spaceId, QStringLiteral("p1"));
    EXPECT_EQ(finished, 1) << "the steps after it are not shown";
    EXPECT_EQ(data->router().tab(), AppTab::spaces);
    // The space lies under the task in the path, so leaving the task leads to the space it was put
    // in.
    EXPECT_EQ(data->router().spacesPath(), (QList<Route>{Route::space("p1"), Route::item(items.first().id)}));
}

TEST_F(OnboardingViewTest, WithoutASpaceTheFirstTaskSaysSoAndCreatesNothing)
{
    // No personal space is stored here and the service lists none, so there is nowhere to put the
    // task.
    open({"item"});
    view->model().setFirstItem(QStringLiteral("Call mum"));
    // A notice standing from before does not hide that the space is gone.
    data->setNotice(QStringLiteral("Earlier"));
    QTest::mouseClick(button(QStringLiteral("onboarding.itemCreate")), Qt::LeftButton);
    // The old notice is still set at the click, so waiting for any notice would end too early; the
    // wait is for a different one.
    ASSERT_TRUE(waitFor([&] { return !view->model().isBusy() && data->notice() != QStringLiteral("Earlier"); }));
    EXPECT_EQ(*data->notice(), L10n::string(QStringLiteral("route.missing")));

    // An answer that cannot be read is a failure to keep it on the device.
    service.answer(QStringLiteral("GET /api/v1/spaces"), 200, R"({"items":[{"id":7}]})");
    // Cleared first, so that any notice seen from here on comes from the second try.
    data->setNotice(std::nullopt);
    QTest::mouseClick(button(QStringLiteral("onboarding.itemCreate")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return data->notice().has_value(); }));
    EXPECT_TRUE(data->notice()->startsWith(QStringLiteral("Couldn't save on the device"))) << data->notice()->toStdString();
    // After both failures the store is empty, the flow is still open and the typed text remains
    // for another try.
    EXPECT_TRUE(data->store().items(LocalStore::Filter::all()).isEmpty());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(view->model().firstItem(), QStringLiteral("Call mum"));
}

TEST_F(OnboardingViewTest, TheNameIsSentTrimmedAndSkipAdvancesWhateverTheServiceSays)
{
    // Set after open() and read by the handler during the save, so it has to be filled before Next
    // is clicked.
    QLineEdit* field = nullptr;
    bool fieldOnWhileSaving = false;
    service.routes.insert(QStringLiteral("PATCH /api/v1/me/profile"), [&](const ZazorClient::Request&) {
        fieldOnWhileSaving = view->model().isBusy() && field->isEnabled()
                             && !button(QStringLiteral("onboarding.next"))->isEnabled();
        return ZazorClient::Response{200, R"({"completed":[],"pending":[]})"};
    });
    // "mystery" is a kind the view has no page for; such a step is shown with the body named
    // onboarding.step.none.
    open({"name", "mystery"});
    field = view->findChild<QLineEdit*>(QStringLiteral("onboarding.name"));
    QTest::keyClicks(field, QStringLiteral("   "));
    // Blanks alone do not count as a name, although the field is not empty.
    EXPECT_FALSE(button(QStringLiteral("onboarding.next"))->isEnabled());
    // The field now holds "   Ann  ", blanks at both ends, while the request below must carry
    // "Ann".
    QTest::keyClicks(field, QStringLiteral("Ann  "));
    // Return in the field sends nothing: Next does.
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(service.count(QStringLiteral("PATCH /api/v1/me/profile")), 0);
    // Return must not advance either: the unknown step would already show here if it did.
    EXPECT_NE(step(), QLatin1String("onboarding.step.none"));
    QTest::mouseClick(button(QStringLiteral("onboarding.next")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return step() == QLatin1String("onboarding.step.none"); }));
    EXPECT_EQ(QJsonDocument::fromJson(*service.requests.last().body).object().value("name").toString(),
              QStringLiteral("Ann"));
    EXPECT_TRUE(fieldOnWhileSaving) << "only the buttons wait for the save";
    // A step this program does not know: only Skip, which names it to the service.
    QTest::mouseClick(button(QStringLiteral("onboarding.skip")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/me/onboarding/mystery/skip")), 1);
    // The view events show that each step was reported once and in order, the unknown one under
    // its own name.
    QStringList viewed;
    for (const auto& [name, properties] : events) {
        if (name == QLatin1String("onboarding:step_view"))
            viewed.append(properties.value("step").toString());
    }
    EXPECT_EQ(viewed, (QStringList{"name", "mystery"}));
}

TEST_F(OnboardingViewTest, AStepsProductMediaGivesItsTextsAndVideoToThatStepAlone)
{
    // Replaces the fixture's empty list before the view opens. The placement "country" ties the
    // item to the step of that name.
    service.answer(QStringLiteral("GET /api/v1/product/media"), 200,
                   R"({"items":[{"id":"m1","placement":"country","platform":"all","locale":"en","enabled":true,)"
                   R"("title":"Where you live","hint":"","videoUrl":"/cdn/0123456789abcdef01234567","posterUrl":""}]})");
    open({"country", "ai"});
    // The video appears only once the media list has arrived, after the step itself is already
    // shown.
    ASSERT_TRUE(waitFor([&] { return view->findChild<QWidget*>(QStringLiteral("onboarding.video")) != nullptr; }));
    EXPECT_EQ(view->findChild<WordsIn*>(QStringLiteral("onboarding.stepTitle"))->text(), QStringLiteral("Where you live"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("onboarding.stepHint"))->text(),
              L10n::string(QStringLiteral("onboarding.countryHint")))
        << "an empty hint of the media keeps the step's own";
    view->model().advance();
    settle();
    // Null means that the video widget is gone from the tree, not merely hidden, once the next
    // step is open.
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("onboarding.video")), nullptr);
}

TEST_F(OnboardingViewTest, ALanguagePickedOnTheCountryStepTakesEffectAtOnce)
{
    // Locals are destroyed in reverse order, so preferences goes first, then tracker, then
    // consent.
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AppPreferences> preferences;
    preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
    // Only a raw pointer is handed over; the local above keeps the ownership, so it has to be
    // taken back before the test returns.
    data->setPreferences(preferences.get());
    service.answer(QStringLiteral("PATCH /api/v1/me/settings"), 200, R"({"surfaces":[]})");
    defaults->setValue(QStringLiteral("world.pixel.enabled"), true);
    open({"country"});
    ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("onboarding.guide")), nullptr);
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("onboarding.title"))->text(), QString()) << "no title with the world";
    QTest::mouseClick(button(QStringLiteral("onboarding.language.ru")), Qt::LeftButton);
    settle();
    EXPECT_EQ(defaults->value(QStringLiteral("prefs.locale")).toString(), QStringLiteral("ru"));
    // The step is built again in the new language (the old one goes later).
    const auto shown = [this]() -> QStringList {
        // Collects only visible titles. Comparing the whole list with one entry proves both the
        // new language and that the old step no longer shows beside it.
        QStringList titles;
        for (WordsIn* title : view->findChildren<WordsIn*>(QStringLiteral("onboarding.stepTitle")))
            if (title->isVisible())
                titles.append(title->text());
        return titles;
    };
    ASSERT_TRUE(waitFor([&] { return shown() == QStringList{QStringLiteral("Ваша страна")}; }));
    EXPECT_EQ(button(QStringLiteral("onboarding.skip"))->text(), QStringLiteral("Пропустить"));
    QStringList tips;
    for (QLabel* tip : view->findChildren<QLabel*>(QStringLiteral("onboarding.countryTip")))
        if (tip->isVisible())
            tips.append(tip->text());
    // The region is KZ, so the tip names the same "aul" island as in the suggestion test, now from
    // the Russian catalogue.
    EXPECT_EQ(tips, QStringList{QStringLiteral("Предложу остров «Аул»: степь · юрта.")});
    QStringList pickers;
    for (QWidget* picker : view->findChildren<QWidget*>(QStringLiteral("onboarding.language")))
        if (picker->isVisible())
            pickers.append(picker->accessibleName());
    EXPECT_EQ(pickers, QStringList{QStringLiteral("Язык")}) << "the language picker is named by its caption";
    // Takes the pointer back before `preferences` goes out of scope; `data` lives on until
    // TearDown.
    data->setPreferences(nullptr);
    // The language is set for the whole process, so it is put back for the tests that run later.
    L10n::configure(QStringLiteral("en"), {});
}

TEST(OnboardingRules, TheFlowStepOfAPhase)
{
    OnboardingFlowState flow;
    // The arguments are id, kind, phase and state in that order; all are strings, so a swap would
    // compile unnoticed.
    const auto step = [](QString id, QString kind, QString phase, QString state) {
        OnboardingFlowStep s;
        s.id = id;
        s.kind = kind;
        s.phase = phase;
        s.state = state;
        return s;
    };
    // At "start", a is deferred, b is of an unknown kind, so c is the first that fits. At "later",
    // d fits although deferred, and e is done, so nothing is left once d is handled.
    flow.screens = {step("a", "info", "start", "deferred"), step("b", "mystery", "start", "pending"),
                    step("c", "ai_offer", "start", "pending"), step("d", "country", "later", "deferred"),
                    step("e", "circle", "later", "done")};
    // `handled` holds ids already dealt with, which are skipped whatever their state; an empty
    // `id` means that no step is expected.
    struct Case {
        QString phase;
        QSet<QString> handled;
        std::optional<QString> id;
    };
    const QList<Case> cases{
        {"start", {}, "c"},  // deferred and unknown kinds are passed over at the start
        {"start", {"c"}, std::nullopt},
        {"later", {}, "d"},  // later shows a deferred step again
        {"later", {"d"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<OnboardingFlowStep> found = OnboardingRules::flowStep(flow, c.phase, c.handled);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.id) << c.phase.toStdString();
    }
    // A flow kind can stand for steps of the view: "profile_name" opens the "name" step, while
    // "info" has none.
    EXPECT_EQ(OnboardingRules::embeddedSteps("profile_name"), QStringList{"name"});
    EXPECT_TRUE(OnboardingRules::embeddedSteps("info").isEmpty());
}

TEST(OnboardingRules, CountriesTextsAndTheGuide)
{
    // KZ is already a base country, so it is not added a second time.
    EXPECT_EQ(OnboardingRules::offeredCountries("KZ"), OnboardingRules::baseCountries());
    EXPECT_EQ(OnboardingRules::offeredCountries("").size(), 9);
    // Each letter becomes a regional indicator, counted from U+1F1E6 for A: K is 10 further,
    // U+1F1F0, and Z is 25 further, U+1F1FF.
    EXPECT_EQ(OnboardingRules::flag("KZ"), QString::fromUtf8("\U0001F1F0\U0001F1FF"));
    // Region codes can also be three-digit areas, such as 419, and those are not countries.
    EXPECT_FALSE(OnboardingRules::isCountry("419"));
    // A code without a known name is shown as the code itself after its flag.
    EXPECT_EQ(OnboardingRules::countryLabel("ZZ", "en"), OnboardingRules::flag("ZZ") + " ZZ");
    // The texts are tried in the order flow, media, own. An empty string counts as missing just
    // like an absent value, so an empty flow text gives way to the media.
    EXPECT_EQ(OnboardingRules::stepText(QString(), QStringLiteral("from media"), "own"), QStringLiteral("from media"));
    EXPECT_EQ(OnboardingRules::stepText(QStringLiteral("flow"), QStringLiteral("media"), "own"), QStringLiteral("flow"));
    EXPECT_EQ(OnboardingRules::stepText(std::nullopt, QString(), "own"), QStringLiteral("own"));

    OnboardingGuide guide(0, 0);
    // Even a guide with no steps keeps one marker.
    EXPECT_EQ(guide.markers(), 1);
    // The position counts from zero and the text from one: 2 of 5 reads "3 / 5". A position past
    // the end, 7 of 5, is held at "5 / 5".
    guide.setProgress(2, 5);
    EXPECT_EQ(guide.progressText(), QStringLiteral("3 / 5"));
    guide.setProgress(7, 5);
    EXPECT_EQ(guide.progressText(), QStringLiteral("5 / 5"));
}

}  // namespace onboarding_view_test
