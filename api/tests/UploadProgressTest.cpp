#include "api/tests/ZazorClientTestSupport.h"

#include "api/client/FileError.h"
#include "api/client/TransportError.h"
#include "api/client/UploadProgress.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

#include <QtCore/QFile>
#include <QtNetwork/QNetworkAccessManager>

namespace upload_progress_test {

using namespace zazor_client_test;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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
    const Case cases[] = {
        {10, 0, std::nullopt}, {10, -1, std::nullopt}, {0, 10, 0.0}, {5, 10, 0.5}, {10, 10, 1.0}, {15, 10, 1.0},
    };
    for (const Case& c : cases) {
        std::optional<double> reported;
        const ZazorClient::UploadProgress progress([&reported](double fraction) { reported = fraction; });
        progress.didSendBodyData(c.sent, c.sent, c.expected);
        EXPECT_EQ(reported, c.report) << c.sent << "/" << c.expected;
    }
}

TEST(ZazorClientUploadBody, WritesHeadSourceAndTail)
{
    TempDir dir;
    const QString empty = dir.filePath("empty");
    writeFile(empty, {});
    ZazorClient::writeUploadBody(dir.filePath("body1"), empty, QStringLiteral("héad\r\n"), QStringLiteral("\r\ntail"));
    EXPECT_EQ(contents(dir.filePath("body1")), QStringLiteral("héad\r\n\r\ntail").toUtf8());

    // Larger than one copy chunk, so the copy runs several rounds.
    QByteArray big(2 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    writeFile(dir.filePath("big"), big);
    writeFile(dir.filePath("body2"), "stale content that must go");
    ZazorClient::writeUploadBody(dir.filePath("body2"), dir.filePath("big"), "H", "T");
    EXPECT_EQ(contents(dir.filePath("body2")), "H" + big + "T");
}

TEST(ZazorClientUploadBody, Failures)
{
    TempDir dir;
    const auto missingSource = [&] {
        ZazorClient::writeUploadBody(dir.filePath("body"), dir.filePath("nothing"), "h", "t");
    };
    EXPECT_THROW(missingSource(), ZazorClient::FileError);
    EXPECT_EQ(contents(dir.filePath("body")), "h");  // left for the caller to remove

    try {
        ZazorClient::writeUploadBody(dir.path() + "/no/such/folder/body", dir.filePath("body"), "h", "t");
        ADD_FAILURE() << "an uncreatable body file was written";
    } catch (const ZazorClient::TransportError& error) {
        EXPECT_EQ(error.kind(), ZazorClient::TransportError::Kind::invalidResponse);
    }

    ZazorClient::removeUploadFile(dir.filePath("body"));
    EXPECT_FALSE(QFile::exists(dir.filePath("body")));
    EXPECT_THROW(ZazorClient::removeUploadFile(dir.filePath("body")), ZazorClient::FileError);
}

TEST(ZazorClientUploadFile, SendsTheBodyFileWithProgressAndRemovesIt)
{
    LoopbackServer server;
    QNetworkAccessManager manager;
    auto script = std::make_shared<AuthScript>();
    const ZazorClient client(testConfig(server.baseUrl()), &manager, scriptedAuth(script));
    TempDir dir;
    const QByteArray payload(300 * 1024, 'p');
    writeFile(dir.filePath("source"), payload);
    const QString bodyPath = dir.filePath("upload.body");
    ZazorClient::writeUploadBody(bodyPath, dir.filePath("source"), "--b\r\n", "\r\n--b--\r\n");

    server.enqueue(LoopbackServer::Response::json(401, R"({"error":{"code":"expired","message":"m"}})"));
    server.enqueue(LoopbackServer::Response::json(201, R"({"name":"file.bin"})"));
    QList<double> fractions;
    const Named answer = run(client.uploadFile<Named>(
        "POST", ZazorClient::Path("api/v1/talk/threads") / "t1" / "files", "multipart/form-data; boundary=b", bodyPath,
        [&fractions](double fraction) { fractions.append(fraction); }));

    EXPECT_EQ(answer.name, QStringLiteral("file.bin"));
    ASSERT_EQ(server.requestCount(), 2);
    const LoopbackServer::Request& resent = server.requests().at(1);
    EXPECT_EQ(resent.body, "--b\r\n" + payload + "\r\n--b--\r\n");
    EXPECT_EQ(resent.header("Content-Type"), QByteArray("multipart/form-data; boundary=b"));
    EXPECT_EQ(resent.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(resent.header("Authorization"), QByteArray("Bearer second"));
    ASSERT_FALSE(fractions.isEmpty());
    EXPECT_EQ(fractions.last(), 1.0);
    EXPECT_FALSE(QFile::exists(bodyPath));

    writeFile(bodyPath, "x");
    server.enqueue(LoopbackServer::Response::json(413, R"({"error":{"code":"too_large","message":"big"}})"));
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.uploadFile<Named>("POST", "api/v1/files", "text/plain", bodyPath)),
              ZazorClient::APIError(413, "too_large", "big"));
    EXPECT_FALSE(QFile::exists(bodyPath));
}

}  // namespace upload_progress_test
