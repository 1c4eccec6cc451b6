/*
 * Drives a client made by onDevice, whose requests go to an in-memory transport instead of the
 * network, and checks what that transport receives. The fixture derives the on-device client from
 * a signed-in one, so the token, refresh and consent counters they share show whether account
 * credentials were touched. Each test runs a task to completion and then inspects the captured
 * requests by index, in sending order. The last two tests need no fixture: one varies platform and
 * consent, the other looks at the empty authorisation.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/client/ByteStream.h"
#include "api/client/TransportError.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace zazor_client_on_device_test {

using namespace zazor_client_test;

struct LocalFailure : std::exception {};

class ZazorClientOnDevice : public ::testing::Test {
protected:
    // Held by shared pointer so that the callbacks given to the client and the test body see the
    // same counters. It must stand before the clients, because members are initialised in
    // declaration order.
    std::shared_ptr<AuthScript> script = std::make_shared<AuthScript>();
    std::shared_ptr<int> consentCalls = std::make_shared<int>(0);
    CapturingTransport local;
    // A signed-in client with no network manager: anything that reached the
    // network would fail.
    ZazorClient signedIn{testConfig(QUrl("https://api.example.test/base"), consentCalls), nullptr,
                         scriptedAuth(script)};
    // Derived from signedIn, so it must be declared after both signedIn and local. The original
    // client is left unchanged, which the hasLocalTransport checks confirm.
    ZazorClient guest = signedIn.onDevice(local.transport());
};

TEST_F(ZazorClientOnDevice, KeepsTheConfigurationAndSendsEveryHeaderButAuthorization)
{
    EXPECT_EQ(guest.baseURL(), signedIn.baseURL());
    EXPECT_EQ(guest.platform(), QStringLiteral("macos"));
    EXPECT_TRUE(guest.hasLocalTransport());
    EXPECT_FALSE(signedIn.hasLocalTransport());

    // No answer is queued, so the transport's default one is decoded, and its name is "local".
    EXPECT_EQ(run(guest.makeRequest<Named>("PATCH", ZazorClient::Path("api/v1/items") / "i 1", Named{"x"},
                                           {{"a", "1"}, {"b", "x y"}}))
                  .name,
              QStringLiteral("local"));
    ASSERT_EQ(local.requests.size(), 1);
    const ZazorClient::Request& request = local.requests.at(0);
    EXPECT_EQ(request.method, QByteArray("PATCH"));
    // The base's own path "/base" is kept in front, the segment "i 1" becomes "i%201", and the
    // space in the query value becomes "%20" rather than "+".
    EXPECT_EQ(request.url.toEncoded(), QByteArray("https://api.example.test/base/api/v1/items/i%201?a=1&b=x%20y"));
    // The list is compared whole and in order, so an extra header such as Authorization would fail
    // here.
    EXPECT_EQ(headerNames(request), (QList<QByteArray>{"Accept", "X-App-Version", "X-Platform", "Content-Type",
                                                       "X-Analytics-Consent"}));
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(request.header("X-App-Version"), QByteArray("1.2.3"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(request.body, QByteArray(R"({"name":"x"})"));
    EXPECT_EQ(request.timeout, std::chrono::seconds(60));
    // Zero token calls shows that the token is not even asked for, which is stronger than the
    // header being absent. Consent is read once for the single request.
    EXPECT_EQ(script->tokenCalls, 0);
    EXPECT_EQ(script->refreshCalls, 0);
    EXPECT_EQ(*consentCalls, 1);
}

TEST_F(ZazorClientOnDevice, RequestShapes)
{
    // Each run finishes before the next starts, so the indexes 0 to 4 below follow these five
    // lines.
    run(guest.makeRequest<Named>("DELETE", "api/v1/things/t1"));
    // The leading slash does not replace the base's path: the result is still under "/base".
    run(guest.makeRequest<Named>("GET", "/api/v1/things", {}, {}));
    // A QByteArray is sent as it stands, not encoded again as a JSON string.
    run(guest.makeRequest<Named>("POST", "api/v1/raw", QByteArray(R"({"ready":true})")));
    // An empty optional means no body at all, not a body of "null".
    run(guest.makeRequest<Named>("POST", "api/v1/none", std::optional<Named>()));
    run(guest.requestData("GET", "api/v1/export", {{"k", "v"}}));
    ASSERT_EQ(local.requests.size(), 5);

    EXPECT_EQ(local.requests[0].method, QByteArray("DELETE"));
    EXPECT_FALSE(local.requests[0].body.has_value());
    EXPECT_FALSE(local.requests[0].header("Content-Type").has_value());
    EXPECT_EQ(local.requests[1].url.toEncoded(), QByteArray("https://api.example.test/base/api/v1/things"));
    EXPECT_EQ(local.requests[2].body, QByteArray(R"({"ready":true})"));
    EXPECT_FALSE(local.requests[3].body.has_value());
    EXPECT_EQ(local.requests[4].url.query(), QStringLiteral("k=v"));
    EXPECT_FALSE(local.requests[4].header("Accept").has_value());
}

TEST_F(ZazorClientOnDevice, A401IsFinalAfterOneSendAndLocalFailuresPassThrough)
{
    // With the signed-in pipeline a first 401 leads to a renewal and a second send. Here the
    // answer goes straight to the caller, so one request and no refresh are expected.
    local.answers.append({401, R"({"error":{"code":"unauthorized","message":"no"}})"});
    const auto error = failureOf<ZazorClient::APIError>(guest.makeRequest<Named>("GET", "api/v1/me"));
    EXPECT_EQ(error.status, 401);
    EXPECT_EQ(local.requests.size(), 1);
    EXPECT_EQ(script->refreshCalls, 0);

    // The co_return after the throw is what makes this lambda a coroutine. Without it the
    // exception would leave the call itself instead of being stored in the returned task.
    const ZazorClient failing = signedIn.onDevice([](ZazorClient::Request) -> QCoro::Task<ZazorClient::Response> {
        throw LocalFailure();
        co_return ZazorClient::Response{};
    });
    EXPECT_THROW(run(failing.requestData("GET", "x")), LocalFailure);
}

TEST_F(ZazorClientOnDevice, StreamsAndFileUploadsAreRefused)
{
    const ZazorClient::APIError refusal(403, "account_required", "An account is required for this feature");
    EXPECT_EQ(failureOf<ZazorClient::APIError>(guest.openStream("api/v1/ai/stream", QByteArray("{}"))), refusal);
    // Calls the streaming step directly with a complete request, so the refusal is shown to hold
    // there too and not just in openStream.
    ZazorClient::Request direct;
    direct.url = QUrl("https://api.example.test/stream");
    EXPECT_EQ(failureOf<ZazorClient::APIError>(guest.sendStreaming(direct, std::nullopt)), refusal);

    // The source file really exists, so the refusal cannot be mistaken for a failure to open it.
    // It must still be there afterwards.
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(failureOf<ZazorClient::APIError>(guest.uploadFile<Named>(
                  "POST", "api/v1/files", ZazorClient::UploadPart{"file", "source", "text/plain", source})),
              refusal);
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_TRUE(local.requests.isEmpty());
    EXPECT_EQ(script->tokenCalls, 0);
}

TEST_F(ZazorClientOnDevice, AFormUploadGoesToTheLocalTransport)
{
    // The file name carries quotes and a line break, which would otherwise end the quoted value or
    // the header line. In the bytes, the space after "\xd8" ends the hex escape; a "b" directly
    // after it would be read as another hex digit.
    run(guest.uploadForm<Named>("POST", ZazorClient::Path("api/v1/items") / "i1" / "attachments", "file",
                                "my \"best\"\r\nphoto.jpg", "image/jpeg", QByteArray("\xff\xd8 bytes")));
    ASSERT_EQ(local.requests.size(), 1);
    const ZazorClient::Request& request = local.requests.at(0);
    EXPECT_EQ(headerNames(request), (QList<QByteArray>{"Content-Type", "Accept", "X-App-Version", "X-Platform",
                                                       "X-Analytics-Consent"}));
    const QByteArray contentType = *request.header("Content-Type");
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary=zazor-"));
    // The boundary is random, so it is cut from the header after the first "=" and used to build
    // the expected body.
    const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
    // "zazor-" makes up the first 6 characters and 36 more follow.
    EXPECT_EQ(boundary.size(), 6 + 36);
    // Each quote becomes %22 and the line break %0D%0A, while the spaces in the name stay. The
    // final delimiter has two extra dashes, which close the form.
    EXPECT_EQ(*request.body, "--" + boundary + "\r\n"
                                 "Content-Disposition: form-data; name=\"file\"; filename=\"my %22best%22%0D%0Aphoto.jpg\"\r\n"
                                 "Content-Type: image/jpeg\r\n\r\n"
                                 "\xff\xd8 bytes\r\n--" + boundary + "--\r\n");
}

TEST(ZazorClientConsent, OnlyIosAndMacosCarryTheConsentHeader)
{
    struct Case {
        const char* platform;
        bool allowed;
        std::optional<QByteArray> header;
    };
    // The platform is matched exactly: "MACOS" gets no header although "macos" does. A refusal on
    // a matching platform is still sent, as "denied", and is not the same as a missing header.
    const Case cases[] = {
        {"macos", true, QByteArray("granted-v1")},
        {"ios", false, QByteArray("denied")},
        {"", true, std::nullopt},
        {"linux", true, std::nullopt},
        {"MACOS", true, std::nullopt},
    };
    for (const Case& c : cases) {
        int asked = 0;
        ZazorClient::Config config = testConfig(QUrl("https://x.test/"));
        config.platform = QString::fromUtf8(c.platform);
        // Captures asked by reference, which holds because the request is finished before the
        // loop's turn ends.
        config.analyticsAllowed = [&asked, allowed = c.allowed] {
            ++asked;
            return allowed;
        };
        CapturingTransport local;
        const ZazorClient client = ZazorClient(config, nullptr).onDevice(local.transport());
        run(client.requestData("GET", "x"));
        ASSERT_EQ(local.requests.size(), 1);
        EXPECT_EQ(local.requests[0].header("X-Analytics-Consent"), c.header) << c.platform;
        EXPECT_EQ(local.requests[0].header("X-Platform"), QByteArray(c.platform));
        // Where no header is sent, the consent callback must not be called either.
        EXPECT_EQ(asked, c.header ? 1 : 0) << c.platform;
    }
}

TEST(ZazorClientAuth, NoneGivesNoTokenAtOnce)
{
    const ZazorClient::Auth none = ZazorClient::Auth::none();
    auto token = none.token();
    auto refresh = none.refresh();
    // Readiness is checked before anything runs the event loop, so both tasks must have completed
    // during the call itself. The checks also have to come before the tasks are moved into run.
    EXPECT_TRUE(token.isReady());
    EXPECT_TRUE(refresh.isReady());
    EXPECT_FALSE(run(std::move(token)).has_value());
    EXPECT_FALSE(run(std::move(refresh)).has_value());
}

}  // namespace zazor_client_on_device_test
