/*
 * Checks the requests and answers of sign-in, invitation, account merge, feedback, energy, media
 * and speech calls. One table covers the plain request shapes; separate tests cover strict
 * reading, file upload and download, and transcription, where the bytes or generated values need a
 * closer look. These share a recording fixture whose answers are set before a call and whose last
 * request is inspected after it. The final test uses a local server to see the headers that are
 * really sent.
 */
#include "api/tests/OperationCases.h"

#include "api/account/AccountMergeGrant.h"
#include "api/account/AccountMergePreview.h"
#include "api/account/AccountMergeProgress.h"
#include "api/client/TransportError.h"
#include "api/items/AiSpeechStatus.h"
#include "api/items/AiTranscript.h"
#include "api/records/AuthMethods.h"
#include "api/records/CircleInvite.h"
#include "api/records/LinkedProviders.h"
#include "api/schema/Schemas/Feedback.h"
#include "api/schema/Schemas/FeedbackList.h"
#include "api/schema/Schemas/MyEnergyEntryPage.h"
#include "api/schema/Schemas/ProductMediaResponse.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"

namespace account_requests_test {

using namespace zazor_client_test;
using namespace Components::Schemas;

namespace fixtures {
constexpr const char* progress = R"({"id":"g","state":"running","phase":"locking","moved":0})";
constexpr const char* preview = R"({"id":"p","proof":"x","expiresAt":"soon","primary":{"id":"a","email":"a@x"},
    "source":{"id":"b","email":"b@x"},"counts":{},"conflicts":[],"replacements":{}})";
// The id holds a slash, and the text "status":"new" is replaced in a later test, so it must keep
// this exact spelling, without a space.
constexpr const char* report = R"({"id":"f/1","kind":"bug","text":"t","status":"new","context":{"surface":"macos"},
    "files":[],"replies":[],"createdAt":"2025-01-01T00:00:00.000Z","updatedAt":"2025-01-01T00:00:00.000Z"})";
}  // namespace fixtures

class AccountRequests : public OperationTest {};

TEST_F(AccountRequests, EveryOperationSendsItsRequest)
{
    // Confirming a merge takes the whole preview, but its request carries only the id "p" and the
    // proof "x" from it.
    AccountMergePreview preview = AccountMergePreview::fromJson(JsonReader::parse(QByteArray(fixtures::preview)));
    // With only the surface set, the expected context holds that one key, which shows that unset
    // optional fields are left out and not sent as null.
    FeedbackContext bare;
    bare.surface = Surface::macos;
    // Each row gives a name, the call, the expected method, path, query and body, and the answer
    // to return. Ids are escaped within their segment, so "c/1" becomes c%2F1 and "i 1" becomes
    // i%201. The merge steps share one POST path and are told apart by "action"; resuming sends
    // "run". The snapshot is parsed and written again, so [1, 2] leaves as [1,2]. An answer that
    // could not be read would fail the row even if its request were right.
    expectEveryRequest({
        {"sign-in methods without a storefront",
         OPERATION(c.authMethods("Asia/Almaty", std::nullopt)),
         {"GET", "api/v1/auth/methods", {{"platform", "macos"}, {"tz", "Asia/Almaty"}}, {}},
         R"({"providers":["google"],"password":false})"},
        {"sign-in methods of a store region",
         OPERATION(c.authMethods("Asia/Almaty", "KZ")),
         {"GET", "api/v1/auth/methods", {{"platform", "macos"}, {"tz", "Asia/Almaty"}, {"storefront", "KZ"}}, {}},
         R"({"providers":[],"password":true})"},
        {"linked providers",
         OPERATION(c.linkedProviders()),
         {"GET", "api/v1/auth/oauth/accounts", {}, {}},
         R"({"accounts":[],"hasPassword":true,"linkProviders":["yandex"]})"},
        {"active invitations",
         OPERATION(c.activeInvites("c/1")),
         {"GET", "api/v1/circles/c%2F1/invites", {}, {}},
         "[]"},
        {"revoke an invitation",
         OPERATION(c.revokeInvite("c1", "i 1")),
         {"DELETE", "api/v1/circles/c1/invites/i%201", {}, {}},
         R"({"ok":true})"},
        {"merge grant", OPERATION(c.accountMergeGrant()), {"POST", "api/v1/account/merge", {}, R"({"action":"grant"})"},
         R"({"code":"c","email":"e","expiresAt":"t"})"},
        {"merge preview",
         OPERATION(c.previewAccountMerge("123")),
         {"POST", "api/v1/account/merge", {}, R"({"action":"preview","code":"123"})"},
         fixtures::preview},
        {"merge confirm",
         OPERATION(c.confirmAccountMerge(preview)),
         {"POST", "api/v1/account/merge", {}, R"({"action":"confirm","id":"p","proof":"x"})"},
         fixtures::progress},
        {"current merge",
         OPERATION(c.currentAccountMerge()),
         {"POST", "api/v1/account/merge", {}, R"({"action":"current"})"},
         "null"},
        {"resume a merge",
         OPERATION(c.resumeAccountMerge("g")),
         {"POST", "api/v1/account/merge", {}, R"({"action":"run","id":"g"})"},
         fixtures::progress},
        {"cancel a merge (its false ok still ends the call)",
         OPERATION(c.cancelAccountMerge("g")),
         {"POST", "api/v1/account/merge", {}, R"({"action":"cancel","id":"g"})"},
         R"({"ok":true})"},
        {"import a guest snapshot",
         OPERATION(c.importLocalSnapshot(R"({"items":[1, 2]})")),
         {"POST", "api/v1/me/local-import", {}, R"({"items":[1,2]})"},
         R"({"id":"imp-1"})"},
        {"new report with a bare context",
         OPERATION(c.createFeedback(FeedbackKind::idea, "more", bare)),
         {"POST", "api/v1/me/feedback", {}, R"({"kind":"idea","text":"more","context":{"surface":"macos"}})"},
         fixtures::report},
        {"my reports", OPERATION(c.myFeedbackList()), {"GET", "api/v1/me/feedback", {}, {}}, R"({"items":[]})"},
        {"one report", OPERATION(c.myFeedback("f/1")), {"GET", "api/v1/me/feedback/f%2F1", {}, {}}, fixtures::report},
        {"reply to a report",
         OPERATION(c.replyMyFeedback("f1", "thanks")),
         {"POST", "api/v1/me/feedback/f1/replies", {}, R"({"text":"thanks"})"},
         fixtures::report},
        {"energy history, first page",
         OPERATION(c.myEnergyHistory(std::nullopt, 30)),
         {"GET", "api/v1/me/energy/history", {{"limit", "30"}}, {}},
         R"({"items":[]})"},
        {"energy history, next page",
         OPERATION(c.myEnergyHistory("n2", 30)),
         {"GET", "api/v1/me/energy/history", {{"limit", "30"}, {"cursor", "n2"}}, {}},
         R"({"items":[],"nextCursor":"n3"})"},
        {"product media for this platform",
         OPERATION(c.productMedia("kk", std::nullopt)),
         {"GET", "api/v1/product/media", {{"platform", "macos"}, {"locale", "kk"}}, {}},
         R"({"items":[]})"},
        {"product media for another platform",
         OPERATION(c.productMedia("ru", "web")),
         {"GET", "api/v1/product/media", {{"platform", "web"}, {"locale", "ru"}}, {}},
         R"({"items":[]})"},
        {"speech status",
         OPERATION(c.speechStatus()),
         {"GET", "api/v1/me/ai/speech", {}, {}},
         R"({"state":"ready","providers":[],"maxSeconds":60})"},
    });
}

TEST_F(AccountRequests, AnswersAreReadStrictly)
{
    EXPECT_TRUE(answerOf("[]", [&] { return client.activeInvites("c1"); }).isEmpty());
    // A JSON null means that no merge is under way and gives an empty optional; the next check
    // shows the same call reading a record.
    EXPECT_FALSE(answerOf("null", [&] { return client.currentAccountMerge(); }).has_value());
    EXPECT_EQ(answerOf(fixtures::progress, [&] { return client.currentAccountMerge(); })->phase, u"locking");
    EXPECT_EQ(answerOf(R"({"id":"imp-1"})", [&] { return client.importLocalSnapshot("{}"); }), u"imp-1");

    // Tells whether a call fails because its answer cannot be decoded. The call is a generic
    // parameter because the lambdas passed in return tasks of different types. Each one answers
    // with status 200, so the failure can only come from the body.
    const auto decodingFailure = [&](const char* answer, auto call) {
        local.answers = {{200, QByteArray(answer)}};
        return failureOf<ZazorClient::TransportError>(call()).kind() == ZazorClient::TransportError::Kind::decoding;
    };
    // A revocation is confirmed by Booleans only.
    EXPECT_EQ(answerOf(R"({"ok":true,"revoked":true})", [&] { return completed(client.revokeInvite("c1", "i1")); }),
              0);
    // The "ok" is true, yet the string beside it spoils the confirmation.
    EXPECT_TRUE(decodingFailure(R"({"ok":true,"note":"x"})", [&] { return client.revokeInvite("c1", "i1"); }));
    // The invitations must come as a bare array; the same list wrapped in an object is refused.
    EXPECT_TRUE(decodingFailure(R"({"invites":[]})", [&] { return client.activeInvites("c1"); }));
    // The import needs the id from the answer, so a plain confirmation is not enough.
    EXPECT_TRUE(decodingFailure(R"({"ok":true})", [&] { return client.importLocalSnapshot("{}"); }));
    // Here maxSeconds is missing, and no default stands in for it.
    EXPECT_TRUE(decodingFailure(R"({"state":"ready","providers":[]})", [&] { return client.speechStatus(); }));
    // A status the service added later makes the whole report unreadable.
    QByteArray later(fixtures::report);
    // If the fixture's text changed, this would replace nothing and the report would decode, so
    // the check below would fail.
    later.replace(R"("status":"new")", R"("status":"later")");
    local.answers = {{200, later}};
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.myFeedback("f1")).kind(),
              ZazorClient::TransportError::Kind::decoding);
}

TEST_F(AccountRequests, FeedbackFilesGoAsOneScreenshotAndComeBackRaw)
{
    // An empty file is uploaded so that the expected body shows the framing alone.
    answerOf(fixtures::report, [&] { return client.addFeedbackFile("f1", ""); });
    // This refers to an element of the recorded list, so it is used up before the next call adds
    // another request.
    const ZazorClient::Request& sent = local.requests.last();
    EXPECT_EQ(sent.url.path(), u"/base/api/v1/me/feedback/f1/files");
    const QByteArray type = sent.header("Content-Type").value_or("");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=zazor-"));
    // The boundary is taken from the header, as its ending is not known in advance; the body must
    // then repeat exactly the same one.
    const QByteArray boundary = type.mid(type.indexOf('=') + 1);
    // The first blank line ends the part's headers. The line break after it belongs to the closing
    // boundary, with zero file bytes between them.
    EXPECT_EQ(*sent.body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; "
                              "filename=\"screenshot.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n\r\n--" + boundary +
                              "--\r\n");

    // The file comes back as raw bytes, so an empty body is an empty file and not a decoding
    // failure.
    EXPECT_EQ(answerOf("", [&] { return client.myFeedbackFile("f1", "x/y"); }), QByteArray());
    // QUrl::path() decodes by default and would show %2F as a plain slash, hiding whether the file
    // id was escaped.
    EXPECT_EQ(local.requests.last().url.path(QUrl::FullyEncoded), u"/base/api/v1/me/feedback/f1/files/x%2Fy");
    EXPECT_FALSE(local.requests.last().header("Accept").has_value());
}

TEST_F(AccountRequests, TranscriptionSendsTheClipOnce)
{
    const AiTranscript heard =
        answerOf(R"({"text":"hello","model":"m"})", [&] { return client.transcribe("WAV", "kk"); });
    EXPECT_EQ(heard.text, u"hello");
    const QJsonObject body = JsonReader::parse(*local.requests.last().body).toObject();
    // The audio travels as Base64 text inside the JSON: the bytes WAV become "V0FW".
    EXPECT_EQ(body.value("audio").toString(), QString::fromLatin1(QByteArray("WAV").toBase64()));
    EXPECT_EQ(body.value("locale").toString(), u"kk");
    // The fallback is true, so a missing or non-Boolean "keep" fails too; it has to be sent as an
    // explicit false.
    EXPECT_FALSE(body.value("keep").toBool(true));
    // The caller passes no request id, so its value cannot be predicted and only its length is
    // compared.
    EXPECT_EQ(body.value("requestId").toString().size(), 36);
    // An empty clip is still sent, and an empty transcript is accepted as an answer.
    answerOf(R"({"text":"","model":"m"})", [&] { return client.transcribe("", "kk"); });
    EXPECT_EQ(JsonReader::parse(*local.requests.last().body).toObject().value("audio").toString(), QString());
}

TEST(AccountRequestsOnline, AnonymousOnesSendNoTokenAndNeverRenew)
{
    LoopbackServer server;
    QtHttpTransport manager;
    // The script is shared with the client's token source, so its counters can be read here after
    // the calls.
    auto script = std::make_shared<AuthScript>();
    const ZazorClient online(testConfig(server.baseUrl()), &manager, scriptedAuth(script));
    server.enqueue(LoopbackServer::Response::json(200, R"({"providers":[],"password":true})"));
    // A 401 is what would normally invite a token renewal and a second try.
    server.enqueue(LoopbackServer::Response::json(401, R"({"code":"unauthorized","message":"no"})"));
    EXPECT_TRUE(run(online.authMethods("UTC", std::nullopt)).password);
    EXPECT_EQ(failureOf<ZazorClient::APIError>(online.productMedia("en", std::nullopt)).status, 401);
    // Exactly two requests also shows that the refused call was not repeated.
    ASSERT_EQ(server.requestCount(), 2);
    for (const LoopbackServer::Request& request : server.requests())
        EXPECT_FALSE(request.header("Authorization").has_value());
    EXPECT_EQ(script->tokenCalls, 0);
    EXPECT_EQ(script->refreshCalls, 0);
}

}  // namespace account_requests_test
