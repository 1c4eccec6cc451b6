/*
 * Checks how upload progress is computed and how the client streams a file from disk as a form.
 * The progress test calls the reporter directly, while the upload tests run a real transport
 * against a loopback server with queued answers and then read back the recorded requests. The
 * fixture points the temporary folder at an empty one for the length of a test, so a copy made
 * there during or after an upload can be seen.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/client/FileError.h"
#include "api/client/TransportError.h"
#include "api/client/UploadProgress.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace upload_progress_test {

using namespace zazor_client_test;

// A file that cannot be opened gives a marker text, so that a vanished source differs from an
// empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// On failure the assertions end only this helper, since ASSERT macros return from the function
// they stand in.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(UploadProgress, ReportsTheFractionSentCappedAtOne)
{
    struct Case {
        qint64 sent;
        qint64 expected;
        std::optional<double> report;
    };
    // An expected size of zero or less gives no report, as no fraction can be formed. 5 of 10
    // gives 0.5, and 15 of 10 would give 1.5 but is capped at 1.0.
    const Case cases[] = {
        {10, 0, std::nullopt}, {10, -1, std::nullopt}, {0, 10, 0.0}, {5, 10, 0.5}, {10, 10, 1.0}, {15, 10, 1.0},
    };
    for (const Case& c : cases) {
        // Starts empty in each round, so no call at all can be told from a reported 0.0.
        std::optional<double> reported;
        const ZazorClient::UploadProgress progress([&reported](double fraction) { reported = fraction; });
        progress.didSendBodyData(c.sent, c.sent, c.expected);
        EXPECT_EQ(reported, c.report) << c.sent << "/" << c.expected;
    }
}

// The shared temporary folder of the test: empty, so that any copy made
// there shows.
class ZazorClientUploadFile : public ::testing::Test {
protected:
    // The sources, made before the temporary folder moves.
    TempDir dir;
    TempDir temp;
    QByteArray savedTemp = qgetenv("TMPDIR");
    // Runs after the members are built, so both folders lie in the old place and savedTemp already
    // holds the old value.
    void SetUp() override { qputenv("TMPDIR", temp.path().toUtf8()); }
    void TearDown() override { qputenv("TMPDIR", savedTemp); }
    QStringList leftovers() const { return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST_F(ZazorClientUploadFile, StreamsTheSourceFileInAFormWithProgressAndAgainAfterARenewal)
{
    LoopbackServer server;
    QtHttpTransport manager;
    auto script = std::make_shared<AuthScript>();
    const ZazorClient client(testConfig(server.baseUrl()), &manager, scriptedAuth(script));
    // Larger than a socket buffer, so that it is sent in several rounds.
    QByteArray payload(3 * 1024 * 1024 + 17, '\0');
    // Seven is odd, so the bytes run through all 256 values before they repeat, and a shifted or
    // lost piece shows in the comparison.
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    const QString source = dir.filePath("source.bin");
    writeFile(source, payload);

    // The 401 makes the client renew its token and send the form again; the 201 answers that
    // second request.
    server.enqueue(LoopbackServer::Response::json(401, R"({"error":{"code":"expired","message":"m"}})"));
    server.enqueue(LoopbackServer::Response::json(201, R"({"name":"file.bin"})"));
    // What lies in the temporary folder while the upload is under way.
    QStringList during;
    // Returning nothing leaves the answer to the queue; the handler only looks into the temporary
    // folder while a request is being served.
    server.setHandler([&](const LoopbackServer::Request&) -> std::optional<LoopbackServer::Response> {
        during += leftovers();
        return std::nullopt;
    });
    QList<double> fractions;
    const Named answer = run(client.uploadFile<Named>(
        "POST", ZazorClient::Path("api/v1/talk/threads") / "t1" / "files",
        ZazorClient::UploadPart{"file", "say \"hi\"\r\n.bin", "application/octet-stream", source},
        [&fractions](double fraction) { fractions.append(fraction); }));

    EXPECT_EQ(answer.name, QStringLiteral("file.bin"));
    ASSERT_EQ(server.requestCount(), 2);
    for (const LoopbackServer::Request& sent : server.requests()) {
        const QByteArray type = sent.header("Content-Type").value_or("");
        ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=zazor-")) << type.toStdString();
        // The boundary is made at run time, so the expected body is built with the one the header
        // names.
        const QByteArray boundary = type.mid(type.indexOf('=') + 1);
        // Every attempt reads the whole file again from its start. A double
        // quote of the name is sent as a single one, a line break encoded.
        EXPECT_EQ(sent.body, "--" + boundary + "\r\n"
                                 "Content-Disposition: form-data; name=\"file\"; filename=\"say 'hi'%0D%0A.bin\"\r\n"
                                 "Content-Type: application/octet-stream\r\n\r\n" + payload + "\r\n--" + boundary
                                 + "--\r\n");
    }
    const LoopbackServer::Request resent = server.requests().at(1);
    EXPECT_EQ(resent.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(resent.header("Authorization"), QByteArray("Bearer second"));
    ASSERT_FALSE(fractions.isEmpty());
    EXPECT_EQ(fractions.last(), 1.0);
    // The source stays the caller's, and nothing was copied anywhere.
    EXPECT_EQ(contents(source), payload);
    EXPECT_EQ(during, QStringList());
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(ZazorClientUploadFile, ARefusalKeepsTheSourceAndAMissingSourceSendsNothing)
{
    LoopbackServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    const QString source = dir.filePath("a.txt");
    writeFile(source, "x");
    server.enqueue(LoopbackServer::Response::json(413, R"({"error":{"code":"too_large","message":"big"}})"));
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.uploadFile<Named>(
                  "POST", "api/v1/files", ZazorClient::UploadPart{"file", "a.txt", "text/plain", source})),
              ZazorClient::APIError(413, "too_large", "big"));
    EXPECT_EQ(contents(source), "x");

    // The file b was never written, so the call ends in a file error and the server's count stays
    // at the one earlier request.
    EXPECT_THROW(run(client.uploadFile<Named>("POST", "api/v1/files",
                                              ZazorClient::UploadPart{"file", "b", "text/plain", dir.filePath("b")})),
                 ZazorClient::FileError);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(leftovers(), QStringList());
}

}  // namespace upload_progress_test
