/*
 * Checks that a sheet closed in the middle of its request does not take the work with it. Each
 * case builds a sheet, starts its work and names the request to hold back. The test closes the
 * sheet while that request is out, then lets the answer through and waits for the effect: a chat
 * opened, a counter raised, a revision moved on. The effects are seen through the app data and an
 * Outcome, both of which outlive the sheet.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "DozudOru/calls/chatai/TalkAiSettingsSheet.h"
#include "DozudOru/talk/TalkPersonPicker.h"
#include "DozudOru/talk/bubbles/TalkPersonSheet.h"
#include "DozudOru/talk/bubbles/TalkReportSheet.h"
#include "DozudOru/talk/info/TalkInfoSheet.h"
#include "DozudOru/talk/info/TalkInviteSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/ShownSheet.h"
#include "ZazorKit/routes/Route.h"
#include "testing/WaitFor.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <cctype>

namespace talk_sheets_closing_test {

using namespace app_data_fixture;
using Components::Schemas::TalkThread;

// The service's answer for chat t1, owned by the signed-in account. It serves both as the loaded
// chat and as the reply to requests that create or open one.
const QByteArray chat = R"({"id":"t1","kind":"group","title":"Team","ownerId":"acc1","canManage":true,
    "members":[{"id":"acc1","name":"Ann"},{"id":"u2","name":"Bob"}],"lastSeq":0,"readSeq":0,"unread":0,
    "muted":false,"canWrite":true,"canCall":true,"updatedAt":"2025-03-01T10:00:00Z"})";
const QByteArray circles = R"({"items":[{"id":"c1","kind":"family","name":"Home","ownerId":"acc1",
    "fundBalance":0,"seatsLimit":6,"members":[{"userId":"acc1","role":"owner","status":"active","name":"Me"},
    {"userId":"u2","role":"member","status":"active","name":"Ann"}]}]})";

// What a sheet leaves behind once its work ends without it.
struct Outcome {
    // Ids of the threads the picker handed to its callback, in order. Comparing the whole list
    // also catches a chat opened twice.
    QStringList opened;
    // Counts the calls of the settings sheet's saved callback; the case wants exactly one.
    int saved = 0;
    // The chats revision before the sheet opened.
    qint64 revision = 0;
};

// Passed by value to the builders, but it holds references: callbacks may keep the Outcome it
// points to, never the Sheet itself.
struct Sheet {
    AppData& data;
    Outcome& outcome;
};

// A sheet whose work the user starts and then walks away from: `close`
// names the button that closes it (none: Escape), `keptByEscape` says
// that Escape waits for the work while that button does not.
struct Case {
    const char* name;
    // Method and path of the request that is kept waiting. It is also the key for its answer and
    // for counting how often it was sent.
    QString held;
    QByteArray answer;
    std::function<QWidget*(Sheet)> build;
    std::function<void(const ShownSheet&)> start;
    QString close;
    bool keptByEscape;
    // Polled until it is true, so it must be free of side effects and may be false at first.
    std::function<bool(AppData&, const Outcome&)> after;
};

std::function<void(const ShownSheet&)> clicking(const QString& name)
{
    // The name is captured by value because the returned function is called long after this one
    // has ended. The lambda returns nothing, as ASSERT_TRUE needs.
    return [name](const ShownSheet& sheet) { ASSERT_TRUE(sheet.click(name)); };
}

bool opened(AppData& data, const QString& id)
{
    // Emptiness is tested first because last() must not be called on an empty list. What counts is
    // the topmost route, not whether the chat is somewhere below it.
    return !data.router().currentPath().isEmpty() && data.router().currentPath().last() == Route::talkThread(id);
}

TalkPersonPicker* picker(Sheet sheet)
{
    // The capture binds to the test's Outcome and not to the parameter, which is gone when this
    // function returns. The picker's own lifetime does not matter to it either.
    return new TalkPersonPicker(sheet.data.client(), QStringLiteral("acc1"),
                                [&outcome = sheet.outcome](const TalkThread& thread) { outcome.opened.append(thread.id); });
}

// Uses chat, so it has to stay below it: objects in one file are initialised in the order they are
// defined. The case that opens a person's chat alters a copy of that answer to the id d1, so its
// result cannot be mistaken for t1.
const Case cases[] = {
    {"a report on its way",
     QStringLiteral("POST /api/v1/talk/reports"), R"({"ok":true})",
     [](Sheet sheet) -> QWidget* {
         Components::Schemas::TalkMessage message;
         message.id = QStringLiteral("m1");
         return new TalkReportSheet(sheet.data.client(), message);
     },
     clicking(QStringLiteral("talk.report.send")), QStringLiteral("talk.report.done"), false,
     // Reached the service; nothing is left to show.
     [](AppData&, const Outcome&) { return true; }},
    {"a person's chat being opened from the picker",
     QStringLiteral("POST /api/v1/talk/threads"),
     QByteArray(chat).replace(R"("id":"t1","kind":"group")", R"("id":"d1","kind":"direct")"), picker,
     [](const ShownSheet& sheet) {
         // The person's button appears only after the list has loaded, so the search is repeated
         // until it finds one and the pointer is kept from the successful try.
         QAbstractButton* person = nullptr;
         ASSERT_TRUE(waitFor([&] { return (person = sheet.find<QAbstractButton>(QStringLiteral("talk.picker.person.u2"))); }));
         QTest::mouseClick(person, Qt::LeftButton);
     },
     QString(), false, [](AppData&, const Outcome& outcome) { return outcome.opened == QStringList{"d1"}; }},
    {"a group being made in the picker",
     QStringLiteral("POST /api/v1/talk/threads"), chat, picker,
     [](const ShownSheet& sheet) {
         sheet.find<QLineEdit>(QStringLiteral("talk.picker.title"))->setText(QStringLiteral("Trip"));
         ASSERT_TRUE(sheet.click(QStringLiteral("talk.picker.create")));
     },
     QString(), false, [](AppData&, const Outcome& outcome) { return outcome.opened == QStringList{"t1"}; }},
    {"a member's direct chat being opened",
     QStringLiteral("POST /api/v1/talk/threads"), chat,
     [](Sheet sheet) -> QWidget* {
         Components::Schemas::TalkPerson person;
         person.id = QStringLiteral("u2");
         person.name = QStringLiteral("Bob");
         return new TalkPersonSheet(sheet.data.client(), sheet.data.router(), person, true);
     },
     clicking(QStringLiteral("talk.person.write")), QString(), false,
     [](AppData& data, const Outcome&) { return opened(data, QStringLiteral("t1")); }},
    {"a chat being muted from its information",
     QStringLiteral("PUT /api/v1/talk/threads/t1/mute"), R"({"muted":true})",
     [](Sheet sheet) -> QWidget* { return TalkInfoSheet::inSheet(sheet.data, QStringLiteral("t1")); },
     [](const ShownSheet& sheet) {
         // The button is there before it can be used. A click while it is hidden or disabled would
         // send nothing, and the test would then wait in vain for the request.
         auto* mute = sheet.find<QAbstractButton>(QStringLiteral("talk.info.mute"));
         ASSERT_TRUE(mute);
         ASSERT_TRUE(waitFor([&] { return mute->isVisible() && mute->isEnabled(); }));
         QTest::mouseClick(mute, Qt::LeftButton);
     },
     QStringLiteral("talk.info.done"), false,
     [](AppData& data, const Outcome& outcome) {
         // Exactly one step past the revision noted before the sheet opened: the change is
         // announced, and announced once.
         return data.revision(AppData::Revision::talk) == outcome.revision + 1;
     }},
    {"an invitation being accepted",
     QStringLiteral("POST /api/v1/talk/invites/join"), chat,
     [](Sheet sheet) -> QWidget* {
         // Stored first so that the check afterwards can show it was cleared. Accepting must also
         // open the chat and turn talk on.
         sheet.data.router().setPendingTalkInvite(QStringLiteral("tok"));
         return new TalkInviteSheet(sheet.data, QStringLiteral("tok"), {});
     },
     clicking(QStringLiteral("talk.invite.join")), QString(), false,
     [](AppData& data, const Outcome&) {
         return opened(data, QStringLiteral("t1")) && data.talkEnabled() && !data.router().pendingTalkInvite();
     }},
    {"the chat's AI settings being saved",
     QStringLiteral("PATCH /api/v1/talk/threads/t1/ai"),
     R"({"enabled":true,"ready":true,"source":"platform","speech":false,"remainingUser":3,"remainingChat":0,
        "keyConfigured":false})",
     [](Sheet sheet) -> QWidget* {
         Components::Schemas::TalkAiSettings platform;
         platform.source = Components::Schemas::TalkAiSource::platform;
         return new TalkAiSettingsSheet(TalkAiSession::of(sheet.data), QStringLiteral("t1"), {}, platform,
                                        [&outcome = sheet.outcome] { ++outcome.saved; });
     },
     clicking(QStringLiteral("talk.ai.settings.save")), QStringLiteral("talk.ai.settings.cancel"), true,
     [](AppData&, const Outcome& outcome) { return outcome.saved == 1; }},
};

// Joins the app data fixture, which supplies the service and the account, with one Case per run.
class TalkSheetsClosing : public AppDataTest, public ::testing::WithParamInterface<Case> {};

// The user closes the sheet while its request is out; the request still
// ends and does what it was sent for, without the sheet.
TEST_P(TalkSheetsClosing, CloseWhileTheirWorkRunsAndTheWorkStillEnds)
{
    const Case& test = GetParam();
    const std::unique_ptr<AppData> data = account();
    // The answers are in place before the sheet is built, since a sheet may start loading as soon
    // as it exists.
    service.answer(QStringLiteral("GET /api/v1/talk/threads/t1"), 200, chat);
    service.answer(QStringLiteral("GET /api/v1/circles"), 200, circles);
    service.answer(test.held, 200, test.answer);
    // Shared with the service: the held request stays unanswered until resolve() is called on this
    // object below.
    SharedOutcome<bool> slow;
    service.held.insert(test.held, slow);
    Outcome outcome;
    outcome.revision = data->revision(AppData::Revision::talk);
    ShownSheet sheet([&] { return test.build({*data, outcome}); });
    ASSERT_TRUE(sheet.isPresented());

    test.start(sheet);
    // Waits until the request has really gone out. Closing earlier would test a sheet whose work
    // had not begun.
    ASSERT_TRUE(waitFor([&] { return service.count(test.held) == 1; }));
    if (test.keptByEscape) {
        // Just the AI settings case comes here: Escape must leave the sheet up while it saves, and
        // its cancel button then closes it.
        sheet.pressEscape();
        EXPECT_TRUE(sheet.isPresented());
    }
    if (test.close.isEmpty())
        sheet.pressEscape();
    else
        EXPECT_TRUE(sheet.click(test.close));
    EXPECT_TRUE(waitFor([&] { return !sheet.isPresented(); }));

    // Released only after the sheet has gone, so the effect awaited next cannot be the work of a
    // sheet still on screen.
    slow.resolve(true);
    EXPECT_TRUE(waitFor([&] { return test.after(*data, outcome); }));
    // Closing the sheet must not make the request go out a second time.
    EXPECT_EQ(service.count(test.held), 1);
}

// Test names may hold letters and digits but no blanks or apostrophes, so those are dropped: "a
// report on its way" becomes "areportonitsway". The results must stay different from one another.
INSTANTIATE_TEST_SUITE_P(Sheets, TalkSheetsClosing, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) {
        // The cast is needed because isalnum() is undefined for negative values, which a plain
        // char can have.
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
});

}  // namespace talk_sheets_closing_test
