/*
 * Follows a brain dump from its ways in to its results: the today card and the sheet's buttons
 * change the router, which opens voice or typed capture, and a typed list ends up as separate
 * drafts for review. Other tests cover how dictated text joins typed text and which cloud offer
 * suits a given state of packs and points. The upgrade section is then run with stubbed services
 * that write into one shared log, so the order of buying, recording, allowing and sorting can be
 * compared as a whole. Recorders and platform stubs are global and must be cleared after use.
 */
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/dump/DumpCard.h"
#include "DozudOru/dump/DumpExampleChip.h"
#include "DozudOru/dump/DumpSheet.h"
#include "DozudOru/dump/DumpSpeakButton.h"
#include "DozudOru/dump/DumpUpgradeOffer.h"
#include "DozudOru/dump/DumpUpgradeSection.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Dump.h"
#include "testing/WaitFor.h"
#include "DozudOru/voice/DictateField.h"
#include "DozudOru/voice/VoiceButton.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/voice/VoiceDraftsSheet.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "testing/InMemoryAudioRecorder.h"
#include "testing/InMemorySpeechRecognizer.h"
#include "l10n/engine/L10n.h"
#include "store/LocalStore.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace dump_test {

using Components::Schemas::AiEnergy;
using app_data_fixture::AppDataTest;

// Pack sizes follow from position, 10 for the first, 20 for the second and so on: energy({30, 20})
// offers 10 requests for 30 points and 20 for 20.
AiEnergy energy(QList<qint64> prices, bool active = false, qint64 left = 0)
{
    AiEnergy energy;
    for (int i = 0; i < prices.size(); ++i)
        energy.packs.append({qint64(10 * (i + 1)), prices.at(i)});
    energy.active = active;
    energy.left = left;
    return energy;
}

TEST(DumpUpgradeOfferTest, offersTurningOnOrTheCheapestPackWithWhatIsShort)
{
    using Offer = DumpUpgradeOffer;
    struct Case {
        std::optional<AiEnergy> energy;
        std::optional<qint64> balance;
        std::optional<Offer> offer;
    };
    // An offer lists kind, pack size, price and points short. No energy data or no packs give no
    // offer. Turning on needs both the active flag and requests left; if either is missing, a pack
    // is offered. The lowest price wins and the first pack wins a tie, so prices 30, 20, 20 pick
    // size 20. A balance of 5 against price 20 is short by 15, and an unknown balance counts as 0,
    // short by 20.
    const QList<Case> cases{
        {std::nullopt, 100, std::nullopt},
        {energy({}, false), 100, std::nullopt},
        {energy({20}, true, 3), std::nullopt, Offer{Offer::Kind::enable, 0, 0, 0}},
        {energy({20}, true, 0), 50, Offer{Offer::Kind::buy, 10, 20, 0}},
        {energy({20}, false, 5), 50, Offer{Offer::Kind::buy, 10, 20, 0}},
        {energy({30, 20, 20}), 50, Offer{Offer::Kind::buy, 20, 20, 0}},
        {energy({20}), 5, Offer{Offer::Kind::buy, 10, 20, 15}},
        {energy({20}), std::nullopt, Offer{Offer::Kind::buy, 10, 20, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Offer::of(c.energy, c.balance), c.offer);
    // An offer to turn cloud AI on costs nothing, so the balance need not be fetched; an offer to
    // buy does depend on it.
    EXPECT_FALSE(Offer::needsBalance(energy({20}, true, 3)));
    EXPECT_TRUE(Offer::needsBalance(energy({20})));
}

TEST(DictateFieldTest, dictationFollowsTheOwnersTextAfterOneSpace)
{
    struct Case {
        QString current, dictated, merged;
    };
    // Spaces and tabs around the typed text are dropped, but a line break is kept and still
    // followed by the one space. Text of blanks alone counts as empty, so no space leads the
    // result, and an empty dictation adds none at the end.
    const QList<Case> cases{
        {QString(), QStringLiteral("milk"), QStringLiteral("milk")},
        {QStringLiteral("  buy \t"), QStringLiteral("milk"), QStringLiteral("buy milk")},
        {QStringLiteral("buy\n"), QStringLiteral("milk"), QStringLiteral("buy\n milk")},
        {QStringLiteral(" \t "), QStringLiteral("milk"), QStringLiteral("milk")},
        {QStringLiteral("buy"), QString(), QStringLiteral("buy")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DictateField::merged(c.current, c.dictated), c.merged) << c.current.toStdString();
}

class DumpSheetTest : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    // Declared before the router, which is built on a reference to it: members are created in this
    // order and destroyed in reverse.
    std::unique_ptr<LocalStore> store = LocalStore::open();
    AppRouter router{*store};
    int dismissed = 0;
};

TEST_F(DumpSheetTest, eachWayInClosesTheSheetThenAsksForListCaptureOnToday)
{
    QStringList started;
    // The recorder is global and holds a reference to the local list, so it is cleared below
    // before that list goes out of scope.
    AppAnalytics::setRecorder([&started](const QString& name, const QJsonObject& properties) {
        if (name == QLatin1String("dump:start"))
            started.append(properties.value(QStringLiteral("how")).toString());
    });
    for (const bool typing : {false, true}) {
        router.setTab(AppTab::calendar);
        // Requests are told apart by a counter, so each round compares against the value it began
        // with.
        const qint64 before = router.voiceRequest();
        DumpSheet sheet(router, [this] { ++dismissed; });
        if (typing)
            sheet.typeButton()->click();
        else
            sheet.speakButton()->click();
        // A second press of a closing sheet does nothing more.
        sheet.typeButton()->click();
        // The click itself changes neither the request nor the tab. Both follow later, once the
        // sheet has had time to close.
        EXPECT_EQ(router.voiceRequest(), before);
        EXPECT_EQ(router.tab(), AppTab::calendar);
        ASSERT_TRUE(QTest::qWaitFor([&] { return router.voiceRequest() == before + 1; }, eventWaitMs));
        EXPECT_EQ(router.tab(), AppTab::today);
        EXPECT_TRUE(router.voiceIsList());
        EXPECT_EQ(router.voiceWaitsForInput(), typing);
    }
    AppAnalytics::setRecorder({});
    // One per round: the extra press did not dismiss the sheet a second time.
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(started, (QStringList{QStringLiteral("voice"), QStringLiteral("text")})) << "once per way in";
}

// A list typed into the brain dump ("Type") reaches the review one task a
// line: every comma and the blanks after it part two tasks.
TEST_F(AppDataTest, ATypedListFromTheBrainDumpIsReviewedOneTaskAPiece)
{
    auto recognizer = std::make_shared<InMemorySpeechRecognizer>();
    // The recognizer has to list the locale that dictation will ask for, or speech would not count
    // as available.
    recognizer->locales = {VoicePermission::speechLocale()};
    VoicePlatform::setShared({[]() -> std::unique_ptr<AudioRecorder> { return std::make_unique<InMemoryAudioRecorder>(); },
                              [] { return VoicePlatform::Microphone::granted; }, recognizer});
    // Runs on every way out, including an early return from a failed ASSERT, so the stubs don't
    // leak into other tests.
    const auto restore = qScopeGuard([] { VoicePlatform::setShared({}); });
    const auto data = account();
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("Home");
    home.kind = QStringLiteral("personal");
    data->store().saveSpaces({home});
    QWidget window;
    window.resize(700, 600);
    // Both the button and its parent live on the stack. The button is declared later and destroyed
    // first, which takes it off the window's child list before the window deletes its children.
    VoiceButton button(*data, true, true, &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, eventWaitMs));

    // The dump sheet and the voice button share nothing but the account's router: the click leaves
    // a request there and the button answers it by opening the capture sheet.
    DumpSheet dump(data->router(), [] {});
    dump.typeButton()->click();
    // Becomes null if the sheet is deleted. The wait below assigns it on each try and ends at the
    // first sheet found.
    QPointer<VoiceCaptureSheet> sheet;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(sheet = window.findChild<VoiceCaptureSheet*>()); }, eventWaitMs));
    // What the microphone heard (nothing) gives way to the typed list.
    QTest::mouseClick(sheet->pauseButton(), Qt::LeftButton);
    // One comma is followed by a space and the other is not, so both kinds of separator are
    // covered. The small first letters show that titles get a capital.
    sheet->editor()->setPlainText(QStringLiteral("Call mom, buy bread,milk"));
    ASSERT_TRUE(sheet->useButton()->isEnabled());
    QTest::mouseClick(sheet->useButton(), Qt::LeftButton);

    // The review may belong to another top-level window than the one built here, so all of them
    // are searched, and hidden sheets are passed over.
    const auto review = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (VoiceDraftsSheet* found : top->findChildren<VoiceDraftsSheet*>())
                if (found->isVisible())
                    return found;
        // The cast gives this return the same type as the one above, which a lambda without a
        // declared return type requires.
        return static_cast<VoiceDraftsSheet*>(nullptr);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return review() != nullptr; }, eventWaitMs));
    QStringList titles;
    for (const auto& row : review()->rows())
        titles.append(row.draft.title);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Call mom"), QStringLiteral("Buy bread"), QStringLiteral("Milk")}));
}

TEST_F(DumpSheetTest, laterOnlyClosesAndTwoExamplesShow)
{
    router.setTab(AppTab::calendar);
    const qint64 before = router.voiceRequest();
    {
        // The inner block destroys the sheet before the waiting starts, so the checks after it
        // don't depend on the sheet being alive.
        DumpSheet sheet(router, [this] { ++dismissed; });
        EXPECT_EQ(sheet.findChildren<DumpExampleChip*>().size(), 2);
        sheet.laterButton()->click();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissed == 1; }, eventWaitMs));
    // Waiting past the hand-over delay gives a wrongly scheduled request time to appear; checking
    // at once would prove nothing.
    QTest::qWait(DumpSheet::handOverMs + 100);
    EXPECT_EQ(router.voiceRequest(), before);
    EXPECT_EQ(router.tab(), AppTab::calendar);
}

TEST_F(DumpSheetTest, theTodayCardOpensTheSheetAtOnce)
{
    // The card comes without a parent, so the test takes ownership of it.
    std::unique_ptr<QWidget> card(DumpCard::make(router));
    auto* open = card->findChild<QPushButton*>(QStringLiteral("today.dump"));
    ASSERT_NE(open, nullptr);
    open->click();
    // Checked without a wait, because the flag has to be set within the click.
    EXPECT_TRUE(router.showsDump());
}

// The cloud choices under a brain dump sorted by rules: a guest and a
// limited day only hear why, asking nothing; an account is offered turning
// cloud AI on or the cheapest pack, held back while points are short. A
// choice that works records a purchase, allows cloud drafts and only then
// sorts again; one that fails says so and can be tried again.
class DumpUpgradeSectionTest : public app_data_fixture::AppDataTest {
protected:
    // One log for purchases, analytics, permission and sorting, so a single comparison checks both
    // what happened and in which order.
    QStringList order;
    bool buyFails = false;

    // The recorder set in a test may capture the fixture, so it is cleared before the fixture is
    // destroyed, even if the test stopped early.
    void TearDown() override
    {
        AppAnalytics::setRecorder({});
        AppDataTest::TearDown();
    }
    // Starts from the services of the real client and replaces only the account kind, the purchase
    // and the draft permission. Turning cloud AI on still goes out as a request, which the fake
    // service counts.
    DumpUpgradeSection::Services services(bool local)
    {
        DumpUpgradeSection::Services made(client());
        made.isLocal = local;
        made.buy = [this](qint64 size) -> QCoro::Task<> {
            // Logged before the failure, so a declined attempt is visible too.
            order << QStringLiteral("buy %1").arg(size);
            if (buyFails)
                throw std::runtime_error("declined");
            co_return;
        };
        made.allowRemoteDrafts = [this] { order << QStringLiteral("drafts allowed"); };
        return made;
    }
    std::function<QCoro::Task<>()> onReady()
    {
        return [this]() -> QCoro::Task<> {
            order << QStringLiteral("sorted again");
            co_return;
        };
    }
    // Sets the answer for the packs and, if a balance is given, the one for points; without a
    // balance that second route is left as it was. The packs text is inserted first, so it must
    // not contain a marker such as %2, which the following calls would fill.
    void answerEnergy(const char* packs, bool active, int left, std::optional<int> balance)
    {
        service.answer("GET /api/v1/me/ai/energy", 200,
                       QStringLiteral(R"({"energy":{"packs":[%1],"left":%2,"total":10,"today":0,"dailyLimit":5,"active":%3}})")
                           .arg(QLatin1String(packs))
                           .arg(left)
                           .arg(active ? "true" : "false")
                           .toUtf8());
        if (balance)
            service.answer("GET /api/v1/me/energy", 200, QStringLiteral(R"({"balance":%1})").arg(*balance).toUtf8());
    }
    static QString headline(const DumpUpgradeSection& section)
    {
        return section.findChild<QLabel*>(QStringLiteral("dump.upgrade.headline"))->text();
    }
};

TEST_F(DumpUpgradeSectionTest, GuestsAndLimitedDaysOnlyHearWhyAndAsksNothing)
{
    // The first case is a guest on an ordinary day, the second an account on a limited one, so
    // each reason is tested alone.
    const struct {
        bool local;
        bool limited;
        QString headline;
    } cases[] = {{true, false, L10n::Dump::Upgrade::guest()}, {false, true, L10n::Dump::Upgrade::limited()}};
    for (const auto& c : cases) {
        DumpUpgradeSection section(services(c.local), c.limited, onReady());
        // Ready right after construction, with no wait, because there is nothing to fetch.
        EXPECT_TRUE(section.loaded());
        EXPECT_EQ(headline(section), c.headline);
        // The section is never shown, so isVisible would be false for every child. isVisibleTo
        // asks whether the button would appear if the section did.
        EXPECT_FALSE(section.button()->isVisibleTo(&section));
        EXPECT_FALSE(section.footnote()->isVisibleTo(&section));
    }
    // Gives a request that was started late the chance to show up before the count is checked.
    settle();
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(DumpUpgradeSectionTest, AChoiceThatWorksIsRecordedAllowsCloudDraftsThenSortsAgain)
{
    // Only purchases go into the log, with the size after the name; other events would disturb the
    // exact comparisons below.
    AppAnalytics::setRecorder([this](const QString& name, const QJsonObject& properties) {
        if (name == u"ai:energy_buy")
            order << name + u' ' + properties.value("size").toString();
    });
    service.answer("POST /api/v1/me/ai/cloud", 200, R"({"single":false,"all":{"kind":"device"},"features":{},"consents":{}})");

    // A pack with requests left: cloud AI is turned on.
    answerEnergy(R"({"size":10,"price":20})", true, 3, std::nullopt);
    {
        DumpUpgradeSection section(services(false), false, onReady());
        ASSERT_TRUE(waitFor([&] { return section.loaded(); }));
        EXPECT_EQ(headline(section), L10n::Dump::Upgrade::rules());
        EXPECT_EQ(section.button()->text(), L10n::Dump::Upgrade::ai());
        EXPECT_EQ(section.footnote()->text(), L10n::Dump::Upgrade::note());
        section.button()->click();
        ASSERT_TRUE(waitFor([&] { return order.contains(QStringLiteral("sorted again")); }));
        EXPECT_EQ(service.count("POST /api/v1/me/ai/cloud"), 1);
        // No purchase appears in the log, and drafts are allowed before the sorting that depends
        // on it.
        EXPECT_EQ(order, (QStringList{"drafts allowed", "sorted again"}));
        EXPECT_EQ(service.count("GET /api/v1/me/energy"), 0) << "no balance is needed to turn it on";
    }

    // Points short of the cheapest pack: the button waits, the footnote says how many.
    order.clear();
    // The lowest price is 20, and with 5 points 15 are missing. The footnote names this
    // difference, not the price.
    answerEnergy(R"({"size":10,"price":30},{"size":20,"price":20},{"size":30,"price":20})", false, 0, 5);
    {
        DumpUpgradeSection section(services(false), false, onReady());
        ASSERT_TRUE(waitFor([&] { return section.loaded(); }));
        EXPECT_EQ(section.button()->text(), L10n::Dump::Upgrade::energy(QStringLiteral("20")));
        EXPECT_FALSE(section.button()->isEnabled());
        EXPECT_EQ(section.footnote()->text(), L10n::Dump::Upgrade::short_(QStringLiteral("15")));
    }

    // Enough points: the first of the cheapest packs is bought.
    answerEnergy(R"({"size":10,"price":30},{"size":20,"price":20},{"size":30,"price":20})", false, 0, 50);
    // Built only after the answers have changed, since a section takes its offer from what it
    // loads at its start.
    DumpUpgradeSection section(services(false), false, onReady());
    ASSERT_TRUE(waitFor([&] { return section.loaded(); }));
    ASSERT_TRUE(section.button()->isEnabled());
    EXPECT_EQ(section.footnote()->text(), L10n::Dump::Upgrade::note());
    buyFails = true;
    section.button()->click();
    // The failure arrives through a task, so the footnote is awaited; the log is then known to be
    // complete for this attempt.
    ASSERT_TRUE(waitFor([&] { return section.footnote()->text() == L10n::Dump::Upgrade::failed(); }));
    EXPECT_EQ(order, QStringList{"buy 20"}) << "a failed purchase allows nothing and sorts nothing";
    EXPECT_TRUE(section.button()->isEnabled());

    order.clear();
    buyFails = false;
    // The same section is used again: its offer survived the failure, so a second click repeats
    // the purchase without a reload.
    section.button()->click();
    ASSERT_TRUE(waitFor([&] { return order.contains(QStringLiteral("sorted again")); }));
    // The number after "buy" is the pack's size. Sizes 20 and 30 cost the same, and the one listed
    // first is taken. The purchase is recorded only once it has succeeded.
    EXPECT_EQ(order, (QStringList{"buy 20", "ai:energy_buy 20", "drafts allowed", "sorted again"}));
    // The usual note is back, so a success also clears the earlier failure message.
    EXPECT_EQ(section.footnote()->text(), L10n::Dump::Upgrade::note());
}

}  // namespace dump_test
