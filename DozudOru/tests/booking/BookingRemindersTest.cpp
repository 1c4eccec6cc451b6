/*
 * Drives the reminder rows and the reminder menu with a scripted service and a link opener that
 * records addresses. The service answers by path from fields of the fixture, which a test changes
 * before it acts. Switching the setting, asking for the link and opening it append to one events
 * list, so their order can be compared. Coroutines are run to their end with runTask before a
 * result is checked.
 */
#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/reminders/BookingReminderTime.h"
#include "DozudOru/booking/reminders/GoogleStuckRow.h"
#include "DozudOru/booking/reminders/TelegramRemindRow.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "l10n/engine/L10n.h"
#include "testing/RunTask.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace booking_reminders_test {

using main_tab_test_support::ScriptedService;
using main_tab_test_support::TestSession;

// The handler and the opener capture the fixture and read its fields at the moment of the call. A
// test can therefore change linkStatus, linkUrl or desktopTakes between two calls without
// installing anything again.
class Reminders : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        test.startLocal();
        BookingLinks::setOpener([this](const QUrl& url) {
            opened.append(url);
            events.append("open");
            return desktopTakes;
        });
        service.handler = [this](const ZazorClient::Request& request) -> ZazorClient::Response {
            const QString path = ScriptedService::pathOf(request);
            if (path == "api/v1/me/telegram")
                return {200, linkState};
            if (path == "api/v1/me/telegram/link") {
                events.append("link");
                // The same body goes out whatever linkStatus is, so a refusal has to be recognised
                // by its status. The address is pasted in unescaped, so linkUrl must not contain
                // quotes or backslashes.
                return {linkStatus, QByteArray(R"({"url":")") + linkUrl + R"(","expiresAt":"2026-03-10T10:00:00Z"})"};
            }
            if (path == "api/v1/integrations/google-calendar/retry")
                return {retryStatus, R"({"available":true,"connected":true,"stuck":0})"};
            return {404, "{}"};
        };
    }
    // The opener captures the fixture, which is about to be destroyed, so it is replaced by one
    // that holds nothing.
    void TearDown() override { BookingLinks::setOpener([](const QUrl&) { return false; }); }

    // Builds a row, makes it the owned widget and loads its state before returning it. The row
    // made earlier is deleted on the way, so a pointer from a previous call must not be used after
    // this.
    TelegramRemindRow* row(bool enabled = false)
    {
        auto* made = new TelegramRemindRow([this] { return test.session.client(); }, enabled, true,
                                           [this](bool on) -> QCoro::Task<> {
                                               // Records the switch instead of saving it, so that
                                               // it can be ordered against the link request and the
                                               // opening.
                                               events.append(on ? "on" : "off");
                                               co_return;
                                           });
        owned.reset(made);
        runTask(made->refresh());
        return made;
    }

    ScriptedService service;
    // Made from the service's transport, so the service has to be declared first.
    TestSession test{service.transport()};
    QByteArray linkState = R"({"enabled":true,"botUsername":"zazor_bot"})";
    int linkStatus = 200;
    QByteArray linkUrl = "tg://resolve?domain=zazor_bot&start=abc";
    int retryStatus = 200;
    bool desktopTakes = true;
    QList<QUrl> opened;
    QStringList events;
    // Declared last and so destroyed first: the row goes while the session it asks for a client
    // still exists.
    std::unique_ptr<QWidget> owned;
};

TEST_F(Reminders, LinkingTurnsTheSettingOnBeforeTheLinkStarts)
{
    TelegramRemindRow* prompt = row();
    EXPECT_EQ(TelegramRemindRow::face(prompt->state()), TelegramRemindRow::Face::prompt);
    runTask(prompt->startLink());
    // The order is the point here: the setting is switched before the link is requested, and the
    // address is opened last.
    EXPECT_EQ(events, QStringList({"on", "link", "open"}));
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QString::fromUtf8(linkUrl))}));
    EXPECT_TRUE(prompt->waiting());
    EXPECT_EQ(prompt->findChild<QLabel*>("meetingRemind.promptCaption")->text(),
              "The bot will open — tap “Start” and the reminder will come there.");
}

// Leaving the screen while the setting is being switched does not stop the
// link: the person asked for the bot, and it opens.
TEST_F(Reminders, TheLinkOpensAlsoWhenTheRowWentMeanwhile)
{
    // Made by hand rather than by row(), because the callback has to delete the row.
    auto* made = new TelegramRemindRow([this] { return test.session.client(); }, false, true,
                                       [this](bool on) -> QCoro::Task<> {
                                           events.append(on ? "on" : "off");
                                           // Deletes the row in the middle of its own startLink.
                                           // What startLink does after this await must not touch
                                           // the row, and the pointer made is dangling from here
                                           // on.
                                           owned.reset();
                                           co_return;
                                       });
    owned.reset(made);
    runTask(made->refresh());
    runTask(made->startLink());
    EXPECT_FALSE(owned);
    EXPECT_EQ(events, QStringList({"on", "link", "open"}));
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QString::fromUtf8(linkUrl))}));
}

// Whatever becomes of the link, the setting turned on stays on and the row
// says nothing of it; it waits for the messenger once the address went out.
TEST_F(Reminders, AFailedLinkLeavesTheSettingOnAndSaysNothing)
{
    struct Case {
        const char* name;
        int status;
        QByteArray url;
        bool desktopTakes;
        bool waiting;
    };
    // A refusal and an address of a foreign scheme both end before the address goes out, so the
    // row does not wait. In the third row the address did go out, and the row waits although the
    // opener answered false.
    const Case cases[] = {
        {"the service refuses", 503, "https://t.me/zazor_bot", true, false},
        {"an address of another scheme", 200, "javascript:alert(1)", true, false},
        {"the desktop opens nothing", 200, "https://t.me/zazor_bot?start=abc", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so the events of the previous row have to be
        // cleared.
        events.clear();
        linkStatus = c.status;
        linkUrl = c.url;
        desktopTakes = c.desktopTakes;
        TelegramRemindRow* prompt = row();
        const QString caption = prompt->findChild<QLabel*>("meetingRemind.promptCaption")->text();
        runTask(prompt->startLink());
        QStringList seen = events;
        // The third row also reaches the opener. Dropping that entry lets one expectation serve
        // all three.
        seen.removeAll("open");
        EXPECT_EQ(seen, QStringList({"on", "link"}));
        EXPECT_EQ(prompt->waiting(), c.waiting);
        if (!c.waiting) {
            EXPECT_EQ(prompt->findChild<QLabel*>("meetingRemind.promptCaption")->text(), caption);
        }
        // Visibility is asked relative to the row, so the answer does not depend on whether the
        // row itself is on screen.
        for (const QLabel* label : prompt->findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisibleTo(prompt) && label->text() == "Something went wrong");
    }
}

TEST_F(Reminders, TheRowShowsWhatTheLinkAllows)
{
    // The service not offering the messenger, or an unreadable answer, shows nothing. A blocked
    // link counts as no link and prompts again; a working one gives the toggle.
    const std::pair<QByteArray, TelegramRemindRow::Face> cases[] = {
        {R"({"enabled":false,"botUsername":"b"})", TelegramRemindRow::Face::nothing},
        {R"({"enabled":true,"botUsername":"b","link":{"linkedAt":"2026-01-01T00:00:00Z","blocked":true}})",
         TelegramRemindRow::Face::prompt},
        {R"({"enabled":true,"botUsername":"b","link":{"linkedAt":"2026-01-01T00:00:00Z","blocked":false}})",
         TelegramRemindRow::Face::toggle},
        {"not json", TelegramRemindRow::Face::nothing},
    };
    for (const auto& [state, face] : cases) {
        linkState = state;
        // The setting is on in each case, so the difference in faces comes from the link state
        // alone.
        TelegramRemindRow* shown = row(true);
        EXPECT_EQ(TelegramRemindRow::face(shown->state()), face) << state.constData();
        EXPECT_EQ(shown->isHidden(), face == TelegramRemindRow::Face::nothing);
    }
}

TEST_F(Reminders, ReminderTimeShowsTheChoiceAndItsFailure)
{
    bool fail = true;
    QList<qint64> saved;
    // The callback stands for the save: it notes the minutes first and then may throw, so a failed
    // attempt is listed too.
    BookingReminderTime menu(std::nullopt, [&](qint64 minutes) -> QCoro::Task<> {
        saved.append(minutes);
        if (fail)
            throw std::runtime_error("refused");
        co_return;
    });
    // With nothing chosen the menu stands at one hour: the label says so, and the 60 minute entry
    // carries the mark.
    EXPECT_EQ(BookingReminderTime::labelText(std::nullopt), "Meeting reminder · 1 hour before");
    EXPECT_FALSE(menu.findChild<QAction*>("meetingRemind.before60")->icon().isNull());
    EXPECT_TRUE(menu.findChild<QAction*>("meetingRemind.before15")->icon().isNull());
    // The exception from the callback ends up as the menu's failed state and its error label, not
    // in the caller. The next successful choice, 1440 minutes or one day, clears that state.
    runTask(menu.choose(60));
    EXPECT_TRUE(menu.failed());
    EXPECT_FALSE(menu.findChild<QLabel*>("meetingRemind.error")->isHidden());
    fail = false;
    runTask(menu.choose(1440));
    EXPECT_FALSE(menu.failed());
    EXPECT_EQ(saved, QList<qint64>({60, 1440}));
    EXPECT_FALSE(menu.saving());
}

TEST_F(Reminders, AStuckRetryAlwaysLetsTheCallerReload)
{
    for (const int status : {200, 500}) {
        retryStatus = status;
        int reloads = 0;
        bool busyDuringReload = false;
        // The callback needs the row and the row's constructor needs the callback, so the callback
        // goes through this pointer. It is set right after construction, before retry can run the
        // callback.
        GoogleStuckRow* stuck = nullptr;
        GoogleStuckRow row([this] { return test.session.client(); }, 3, true, [&]() -> QCoro::Task<> {
            ++reloads;
            // Looked at from inside the reload: the row has to stay busy, with its button off,
            // until the caller has finished reloading and not just until the service has answered.
            busyDuringReload = stuck->busy() && !stuck->findChild<QPushButton*>("google-stuck.retry")->isEnabled();
            co_return;
        });
        stuck = &row;
        EXPECT_EQ(row.findChild<QLabel*>("google-stuck.text")->text(), "3 cancelled meetings are still in Google Calendar");
        runTask(row.retry());
        // A failed retry reloads as well, exactly once, since the count may have changed on the
        // service's side.
        EXPECT_EQ(reloads, 1) << status;
        EXPECT_TRUE(busyDuringReload);
        EXPECT_FALSE(row.busy());
        // A count of zero leaves nothing to say, so the row hides itself.
        row.setStatus(0, true);
        EXPECT_TRUE(row.isHidden());
    }
}

// The stuck meetings are counted in the interface language, the calendar
// named as Russian and Kazakh readers name it.
TEST_F(Reminders, TheStuckRowCountsInTheInterfaceLanguage)
{
    // The counts 1, 3 and 5 reach the three Russian plural forms, in which the verb changes as
    // well. In Kazakh the calendar comes before the number, so the sentence cannot be put together
    // from fixed pieces.
    const struct {
        const char* language;
        int count;
        const char* text;
    } cases[] = {{"ru", 1, "1 отменённая встреча осталась в Google-календаре"},
                 {"ru", 3, "3 отменённые встречи остались в Google-календаре"},
                 {"ru", 5, "5 отменённых встреч осталось в Google-календаре"},
                 {"kk", 3, "Google күнтізбесінде 3 бас тартылған кездесу қалды"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        L10n::configure(QString::fromLatin1(c.language), {});
        GoogleStuckRow row([this] { return test.session.client(); }, c.count, true, []() -> QCoro::Task<> { co_return; });
        EXPECT_EQ(row.findChild<QLabel*>("google-stuck.text")->text(), QString::fromUtf8(c.text));
    }
    // English is put back, as the last row leaves Kazakh set.
    L10n::configure(QStringLiteral("en"), {});
}

}  // namespace booking_reminders_test
