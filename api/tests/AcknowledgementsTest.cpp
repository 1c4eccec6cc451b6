#include "api/tests/FinanceFixtures.h"
#include "api/tests/OperationCases.h"

#include "api/account/DeviceRegistration.h"
#include "api/client/APIError.h"
#include "api/client/TransportError.h"
#include "api/finance/FinanceShareAction.h"
#include "api/schema/Schemas/ReadTalkThreadBody.h"
#include "api/schema/Schemas/SetAiChatFileLookBody.h"
#include "api/schema/Schemas/TalkReadResult.h"
#include "api/schema/Schemas/TalkReportBody.h"
#include "api/schema/Schemas/TalkReportReason.h"

#include <functional>
#include <string>

namespace acknowledgements_test {

using namespace zazor_client_test;

// What a confirmation of false does: the service saying the work was not
// done fails the operation (a revoked circle invitation), but signing out,
// unlinking a provider, the chat's reports and blocks, withdrawing a chat's
// invitation, the removals and leavings (where a false says that nothing was
// left to do), and the answers only read to check them (an onboarding
// decision, a cancelled merge, a chat file's look, a place in the room) go on
// whatever their Boolean says.
enum class OnFalse { fails, completes };

struct Acknowledged {
    const char* name;
    std::function<QCoro::Task<void>(const ZazorClient&)> call;
    // An answer that confirms the work.
    const char* good;
    // The same with false; none where the answer is a record.
    const char* refused = nullptr;
    OnFalse onFalse = OnFalse::fails;
    // Whether an empty object completes it: an answer that is only an object
    // of Booleans, which an empty one is.
    bool emptyCompletes = false;
};

QList<Acknowledged> acknowledgedOperations()
{
    namespace f = finance_fixtures;
    using Components::Schemas::SetAiChatFileLookBody;
    const SetAiChatFileLookBody look{SetAiChatFileLookBody::TargetPayload::circle, "k1",
                                     SetAiChatFileLookBody::SlotPayload::thumb};
    Components::Schemas::TalkReportBody report;
    report.reason = Components::Schemas::TalkReportReason::spam;
    return {
        {"cancelAccountDeletion", [](const ZazorClient& c) { return c.cancelAccountDeletion(); }, R"({"ok":true})",
         R"({"ok":false})", OnFalse::completes},
        {"deleteItem", [](const ZazorClient& c) { return c.deleteItem("a1"); }, R"({"deleted":true})",
         R"({"deleted":false})", OnFalse::completes},
        {"deletePerson", [](const ZazorClient& c) { return c.deletePerson("c1", "p1"); }, R"({"removed":true})",
         R"({"removed":false})", OnFalse::completes},
        {"standInRoom", [](const ZazorClient& c) { return c.standInRoom("s1", 1, 2); }, R"({"ok":true})",
         R"({"ok":false})", OnFalse::completes},
        {"leaveRoom", [](const ZazorClient& c) { return c.leaveRoom("s1"); }, R"({"ok":true})", R"({"ok":false})",
         OnFalse::completes},
        {"stopEditing", [](const ZazorClient& c) { return c.stopEditing("a1"); }, R"({"editors":[]})"},
        {"logout", [](const ZazorClient& c) { return c.logout("refresh"); }, R"({"success":true})",
         R"({"success":false})", OnFalse::completes},
        {"unlinkProvider", [](const ZazorClient& c) { return c.unlinkProvider("google"); }, R"({"success":true})",
         R"({"success":false})", OnFalse::completes},
        {"revokeInvite", [](const ZazorClient& c) { return c.revokeInvite("c1", "i1"); }, R"({"ok":true})",
         R"({"ok":true,"revoked":false})", OnFalse::fails, true},
        {"decideLoginApproval", [](const ZazorClient& c) { return c.decideLoginApproval("r1", QString("12"), true); },
         R"({"ok":true})", R"({"ok":false})", OnFalse::completes},
        {"answerOnboardingFlow", [](const ZazorClient& c) { return c.answerOnboardingFlow("s1", "done", "r1"); },
         R"({"saved":true})", R"({"saved":false})", OnFalse::completes},
        {"registerDevice", [](const ZazorClient& c) { return c.registerDevice("d1", DeviceRegistration()); },
         R"({"deviceId":"d1"})"},
        {"unregisterDevice", [](const ZazorClient& c) { return c.unregisterDevice("d1"); }, R"({"deleted":true})",
         R"({"deleted":false})", OnFalse::completes},
        {"cancelAccountMerge", [](const ZazorClient& c) { return c.cancelAccountMerge("g"); }, R"({"ok":true})",
         R"({"ok":false})", OnFalse::completes},
        {"revokeCalendarFeed", [](const ZazorClient& c) { return c.revokeCalendarFeed("f1"); }, R"({"deleted":true})",
         R"({"deleted":false})", OnFalse::completes},
        {"deleteExternalCalendar", [](const ZazorClient& c) { return c.deleteExternalCalendar("e1"); },
         R"({"deleted":true})", R"({"deleted":false})", OnFalse::completes},
        {"deleteAiChat", [](const ZazorClient& c) { return c.deleteAiChat("c1"); }, R"({"deleted":true})",
         R"({"deleted":false})", OnFalse::completes},
        {"setAiChatFileLook", [look](const ZazorClient& c) { return c.setAiChatFileLook("c1", "f1", look); },
         R"({"ok":true})", R"({"ok":false})", OnFalse::completes},
        {"deleteFinanceOperation", [](const ZazorClient& c) { return c.deleteFinanceOperation("op1", 3); }, f::ok,
         R"({"ok":false})", OnFalse::completes},
        {"deleteFinanceDebt", [](const ZazorClient& c) { return c.deleteFinanceDebt("d1", 1); }, f::ok,
         R"({"ok":false})", OnFalse::completes},
        {"dissolveFinanceShare", [](const ZazorClient& c) { return c.dissolveFinanceShare("sh1", 7); }, f::ok,
         R"({"ok":false})", OnFalse::completes},
        {"accept", [](const ZazorClient& c) { return c.financeShareAction("sh1", FinanceShareAction::accept); },
         f::share},
        {"decline", [](const ZazorClient& c) { return c.financeShareAction("sh1", FinanceShareAction::decline); },
         f::ok, R"({"ok":false})", OnFalse::completes},
        {"leave", [](const ZazorClient& c) { return c.financeShareAction("sh1", FinanceShareAction::leave); }, f::ok,
         R"({"ok":false})", OnFalse::completes},
        {"reportTalk", [report](const ZazorClient& c) { return c.reportTalk(report); }, R"({"ok":true})",
         R"({"ok":false})", OnFalse::completes},
        {"blockTalkUser", [](const ZazorClient& c) { return c.blockTalkUser("u2"); }, R"({"ok":true})",
         R"({"ok":false})", OnFalse::completes},
        {"unblockTalkUser", [](const ZazorClient& c) { return c.unblockTalkUser("u2"); }, R"({"ok":true})",
         R"({"ok":false})", OnFalse::completes},
        {"revokeTalkInvite", [](const ZazorClient& c) { return c.revokeTalkInvite("t1"); }, R"({"ok":true})",
         R"({"ok":false})", OnFalse::completes},
        {"readTalkThread",
         [](const ZazorClient& c) -> QCoro::Task<void> {
             co_await c.readTalkThread("t1", Components::Schemas::ReadTalkThreadBody());
         },
         R"({"readSeq":12,"readRanges":null,"unread":0})"},
    };
}

class Acknowledgements : public OperationTest {
protected:
    QCoro::Task<void> answered(const Acknowledged& operation, ZazorClient::Response answer)
    {
        local.answers = {std::move(answer)};
        return operation.call(client);
    }
};

// An operation that only confirms the work completes on its confirmation. An
// answer without it (an empty object, a proxy's or a captive portal's page, an
// empty 204) is no success: it fails to decode like any answer without its
// record, except the empty object where the answer is any object of Booleans.
// A confirmation of false is the service saying it did not do the work.
TEST_F(Acknowledgements, EachOperationDecodesItsConfirmation)
{
    using Kind = ZazorClient::TransportError::Kind;
    const QList<ZazorClient::Response> unreadable{
        {200, "{}"},
        {200, "<!DOCTYPE html><html><body>Sign in to the network</body></html>"},
        {204, ""},
        {200, R"({"ok":"yes","success":1,"deleted":null,"removed":"true","saved":[],"editors":{}})"},
    };
    for (const Acknowledged& operation : acknowledgedOperations()) {
        SCOPED_TRACE(operation.name);
        EXPECT_NO_THROW(run(answered(operation, {200, operation.good})));
        for (const ZazorClient::Response& answer : unreadable) {
            SCOPED_TRACE(answer.body.toStdString());
            if (operation.emptyCompletes && answer.body == "{}") {
                EXPECT_NO_THROW(run(answered(operation, answer)));
                continue;
            }
            EXPECT_EQ(failureOf<ZazorClient::TransportError>(answered(operation, answer)).kind(), Kind::decoding);
        }
        if (!operation.refused)
            continue;
        if (operation.onFalse == OnFalse::completes) {
            EXPECT_NO_THROW(run(answered(operation, {200, operation.refused})));
        } else {
            const auto error = failureOf<ZazorClient::APIError>(answered(operation, {200, operation.refused}));
            EXPECT_EQ(error.code, QStringLiteral("not_acknowledged"));
        }
    }
}

}  // namespace acknowledgements_test
