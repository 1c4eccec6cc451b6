/*
 * Follows a quest reward from the bar that announces it, through the sheet that claims it, to the
 * screen that shows the new list. The bar and the sheet's texts are tested on hand-made lists; the
 * claims run against a scripted service. A gate on that service holds an answer back, which makes
 * the time between the press and the answer observable. A successful claim replaces the whole
 * list, so the tests compare entire lists before and after.
 */
#include "DozudOru/sheets/DailiesBar.h"
#include "DozudOru/sheets/DailiesSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "design-system/ui/SheetHost.h"
#include "testing/WaitFor.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace dailies_test {

using namespace app_data_fixture;

// done and claimed are set independently of progress and goal, so a test can also build
// combinations in which they disagree.
Daily quest(const QString& id, qint64 progress, qint64 goal, qint64 reward, bool done, bool claimed)
{
    return Daily{id, QStringLiteral("personal"), progress, goal, reward, done, claimed, std::nullopt};
}

Dailies day(QList<Daily> items)
{
    return Dailies{QStringLiteral("2026-03-10"), std::move(items)};
}

TEST(DailiesBar, CountsDoneAndWaitingRewards)
{
    L10n::configure(QStringLiteral("en"), {});
    DailiesBar bar({});
    // An unknown list and an empty one both hide the bar.
    bar.setDailies(std::nullopt);
    EXPECT_TRUE(bar.isHidden());
    bar.setDailies(day({}));
    EXPECT_TRUE(bar.isHidden());

    // Three of the four are done, which gives "3/4". The waiting reward adds up 10 and 5: the 20
    // is already claimed and the 7 is not yet earned.
    bar.setDailies(day({quest("a", 3, 3, 10, true, false), quest("b", 1, 1, 5, true, false),
                        quest("c", 1, 1, 20, true, true), quest("d", 0, 3, 7, false, false)}));
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.countText(), "3/4");
    EXPECT_EQ(bar.claimableText(), "+15");
    bar.setDailies(day({quest("a", 3, 3, 10, true, true), quest("b", 1, 1, 5, true, true)}));
    EXPECT_EQ(bar.countText(), "2/2");
    // With nothing left to claim the text is empty and not "+0".
    EXPECT_EQ(bar.claimableText(), "");
}

TEST(DailiesSheet, ProgressAndTitles)
{
    L10n::configure(QStringLiteral("en"), {});
    // Progress is capped at the goal, so 5 of 3 reads "3 / 3".
    EXPECT_EQ(DailiesSheet::progressText(quest("a", 5, 3, 1, true, false)), "3 / 3");
    EXPECT_EQ(DailiesSheet::progressText(quest("a", 1, 3, 1, false, false)), "1 / 3");
    // A goal of 0 gives a word in place of a fraction, whatever the progress is.
    EXPECT_EQ(DailiesSheet::progressText(quest("a", 9, 0, 1, false, false)), "Yours");
    EXPECT_EQ(DailiesSheet::builtInTitle("close_three"), "Close three tasks");
    // An id without a built-in title gives nothing, which leaves the choice of a text to the
    // caller.
    EXPECT_FALSE(DailiesSheet::builtInTitle("mystery").has_value());
}

class DailiesClaim : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account(QStringLiteral("me"));
    }
    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }
};

TEST_F(DailiesClaim, AClaimHandsBackTheNewListAndAFailureChangesNothing)
{
    // The two lists differ in the claimed flag alone, so comparing them tells whether the claim
    // was taken over.
    const Dailies before = day({quest("close_three", 3, 3, 10, true, false)});
    const Dailies after = day({quest("close_three", 3, 3, 10, true, true)});
    service.answer("POST /api/v1/dailies/close_three/claim", 200, QJsonDocument(after.toJson().toObject()).toJson());
    QList<Dailies> handed;
    int unlockLines = 0;
    DailiesSheet sheet(data->client(), before, [&](const Dailies& d) { handed.append(d); },
                       [&] {
                           // Counts how often the sheet asks for the line about the next unlock,
                           // which one successful claim should do once.
                           ++unlockLines;
                           return new QLabel("next unlock");
                       });
    SharedOutcome<bool> gate;
    // Set before the claim starts, so the request is still waiting when busy() is read.
    service.gate = gate;
    auto claim = sheet.claim("close_three");
    EXPECT_EQ(sheet.busy(), "close_three");
    gate.resolve(true);
    runTask(std::move(claim));
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.at(0), after);
    EXPECT_TRUE(sheet.claimedNow());
    EXPECT_FALSE(sheet.busy().has_value());
    EXPECT_EQ(unlockLines, 1);
    // A missing body becomes an empty object, so it shows as a failed expectation below and not as
    // a crash.
    const QJsonObject body = QJsonDocument::fromJson(service.requests.last().body.value_or(QByteArray())).object();
    EXPECT_TRUE(body.contains("day"));
    EXPECT_FALSE(body.contains("circleId"));

    // Without the gate the second claim runs through to its answer in one go.
    service.gate.reset();
    service.answer("POST /api/v1/dailies/close_three/claim", 503, R"({"error":{"code":"down","message":"Down"}})");
    DailiesSheet failing(data->client(), before, [&](const Dailies& d) { handed.append(d); });
    runTask(failing.claim("close_three"));
    // Both sheets append to the same list, so the size of 1 is the earlier success and the failure
    // added nothing.
    EXPECT_EQ(handed.size(), 1);
    EXPECT_FALSE(failing.claimedNow());
    EXPECT_FALSE(failing.busy().has_value());
}

TEST_F(DailiesClaim, TheTodayBarOpensTheQuestsAndTheOpenSheetFollowsTheScreen)
{
    TodayModel model(*data, Calendar::utc());
    TodayView view(model);
    view.show();
    settle();
    auto* bar = view.findChild<DailiesBar*>(QStringLiteral("today.dailies"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden()) << "no quests, no room taken";

    const Dailies before = day({quest("close_three", 3, 3, 10, true, false)});
    // The list is put into the model directly; the bar has to appear through the model's change,
    // without a request.
    model.setDailies(before);
    EXPECT_FALSE(bar->isHidden());
    bar->click();
    settle();
    EXPECT_TRUE(model.showsDailies());
    auto* host = view.findChild<SheetHost*>(QStringLiteral("today.sheet.dailies"));
    ASSERT_TRUE(host && host->dialog());
    auto* sheet = host->dialog()->findChild<DailiesSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->dailies(), before);

    const Dailies after = day({quest("close_three", 3, 3, 10, true, true)});
    model.setDailies(after);
    // The same sheet object is asked again, so the open sheet has to update in place and not just
    // when it is next opened.
    EXPECT_EQ(sheet->dailies(), after) << "a claim handed back shows in the open sheet";
    EXPECT_EQ(bar->claimableText(), "");
}

// Done closes the sheet while a claim runs; the claim's answer still
// reaches the screen.
TEST_F(DailiesClaim, DoneClosesDuringAClaimAndItsAnswerStillReachesTheScreen)
{
    TodayModel model(*data, Calendar::utc());
    TodayView view(model);
    view.show();
    settle();
    const Dailies before = day({quest("close_three", 3, 3, 10, true, false)});
    const Dailies after = day({quest("close_three", 3, 3, 10, true, true)});
    model.setDailies(before);
    model.setShowsDailies(true);
    settle();
    auto* host = view.findChild<SheetHost*>(QStringLiteral("today.sheet.dailies"));
    ASSERT_TRUE(host && host->dialog());
    // A guarded pointer, because closing deletes the sheet and the test waits for exactly that.
    QPointer<DailiesSheet> sheet = host->dialog()->findChild<DailiesSheet*>();
    ASSERT_NE(sheet, nullptr);
    service.answer("POST /api/v1/dailies/close_three/claim", 200, QJsonDocument(after.toJson().toObject()).toJson());
    SharedOutcome<bool> gate;
    service.gate = gate;
    auto* claim = sheet->findChild<QWidget*>(QStringLiteral("dailies.row.close_three"))->findChild<QPushButton*>();
    ASSERT_NE(claim, nullptr);
    QTest::mouseClick(claim, Qt::LeftButton);
    // Proves that the claim is under way before Done is pressed; the gate keeps it there.
    ASSERT_EQ(sheet->busy(), "close_three");
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("dailies.done")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(host->isPresented()) << "Done closes the sheet during the claim";
    EXPECT_FALSE(model.showsDailies());
    // The sheet has to be gone before the gate opens, so the answer arrives when only the screen
    // is left to receive it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, eventWaitMs));
    gate.resolve(true);
    service.gate.reset();
    // Waited for with a limit, since the answer now travels through the event loop with no task at
    // hand to run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.dailies() == after; }, eventWaitMs));
    // Closing the sheet must not send the claim a second time.
    EXPECT_EQ(service.count("POST /api/v1/dailies/close_three/claim"), 1);
}

} // namespace dailies_test
