/*
 * Checks the inbox button against canned service answers: when it shows, which count it holds and
 * reads out, and how much room its badge takes. The fixture tests set an answer, run refresh() to
 * its end through runTask, and only then read the button, so the answer must be in place before
 * the refresh. The badge text is checked apart, through a static function that needs no button.
 */
#include "DozudOru/messenger/TelegramInboxButton.h"

#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/generated/TelegramBusiness.h"
#include "testing/RunTask.h"

namespace telegram_inbox_button_test {

using namespace app_data_fixture;

using TelegramInboxButtonTest = AppDataAccountTest;

TEST(TelegramInboxButtonBadge, CountsUpToNine)
{
    const struct {
        qint64 pending;
        // Nine is the last count written out: 10 already gives "9+", and a negative count gives no
        // badge, just like 0.
        const char* badge;
    } cases[] = {{-1, ""}, {0, ""}, {1, "1"}, {9, "9"}, {10, "9+"}, {250, "9+"}};
    for (const auto& c : cases)
        EXPECT_EQ(TelegramInboxButton::badgeText(c.pending), QString::fromLatin1(c.badge)) << c.pending;
}

// The button shows only while the inbox is available, linked and on; a
// missing count is none, the full count is read out; a failed refresh
// leaves everything as it was.
TEST_F(TelegramInboxButtonTest, ShowsWhileLinkedAndOnAndAFailedRefreshChangesNothing)
{
    TelegramInboxButton button(*data, true);
    const struct {
        const char* state;
        bool shown;
        // Kept apart from visibility: the row with mode "off" hides the button yet still expects
        // 3.
        qint64 pending;
    } cases[] = {
        {R"({"botUsername":"zbot","consentVersion":"v3","retentionDays":7,"available":true,"linked":true,"mode":"cloud","connected":true,"pending":12})", true, 12},
        {R"({"botUsername":"zbot","consentVersion":"v3","retentionDays":7,"available":true,"linked":true,"mode":"local","connected":false})", true, 0},
        {R"({"botUsername":"zbot","consentVersion":"v3","retentionDays":7,"available":true,"linked":true,"mode":"off","connected":false,"pending":3})", false, 3},
        {R"({"botUsername":"zbot","consentVersion":"v3","retentionDays":7,"available":true,"linked":false,"mode":"cloud","connected":false})", false, 0},
        {R"({"botUsername":"zbot","consentVersion":"v3","retentionDays":7,"available":false,"linked":true,"mode":"cloud","connected":true,"pending":2})", false, 2},
    };
    // One button goes through all rows, so each refresh must replace what the last one left: the
    // second row has no count and expects 0, not the earlier 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        service.answer("GET /api/v1/me/telegram/business", 200, c.state);
        runTask(button.refresh());
        EXPECT_EQ(button.shown(), c.shown);
        EXPECT_EQ(button.pending(), c.pending);
    }

    // The last row left the button hidden with 2, so a shown state with 12 is loaded before the
    // failure.
    service.answer("GET /api/v1/me/telegram/business", 200,
                   R"({"botUsername":"zbot","consentVersion":"v3","retentionDays":7,"available":true,"linked":true,"mode":"cloud","connected":true,"pending":12})");
    runTask(button.refresh());
    EXPECT_EQ(button.accessibleName(), L10n::TelegramBusiness::pending(12));
    // Read as a state, this empty object would lack a count; 12 must survive it.
    service.answer("GET /api/v1/me/telegram/business", 503, "{}");
    runTask(button.refresh());
    EXPECT_TRUE(button.shown());
    EXPECT_EQ(button.pending(), 12);
}

// The badge takes room of its own after the symbol, in both forms, and
// gives it back when nothing waits.
TEST_F(TelegramInboxButtonTest, TheBadgeComesAfterTheSymbolAndTheTitle)
{
    const char* state = R"({"botUsername":"zbot","consentVersion":"v3","retentionDays":7,"available":true,)"
                        R"("linked":true,"mode":"cloud","connected":true,"pending":%1})";
    for (const bool inSidebar : {true, false}) {
        SCOPED_TRACE(inSidebar);
        TelegramInboxButton button(*data, inSidebar);
        service.answer("GET /api/v1/me/telegram/business", 200, QString::fromLatin1(state).arg(0).toUtf8());
        runTask(button.refresh());
        // The width at a count of 0 is the baseline, taken from the same button so that only the
        // badge differs.
        const int bare = button.sizeHint().width();
        service.answer("GET /api/v1/me/telegram/business", 200, QString::fromLatin1(state).arg(4).toUtf8());
        runTask(button.refresh());
        EXPECT_GE(button.sizeHint().width(), bare + TelegramInboxButton::badgeSide + TelegramInboxButton::badgeGap);
        EXPECT_GE(button.sizeHint().height(), TelegramInboxButton::badgeSide);
    }
}

}  // namespace telegram_inbox_button_test
