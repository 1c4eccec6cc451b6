#pragma once

#include "api/tests/ZazorClientTestSupport.h"

#include <QtCore/QUrlQuery>

#include <functional>
#include <string>

// Tables of client operations: each case runs one operation against a
// scripted answer and names the exact request it must send.
namespace zazor_client_test {

// Runs one operation to its end; the operations that give a value are checked
// on their answers elsewhere.
using Call = std::function<QCoro::Task<int>(const ZazorClient&)>;
#define OPERATION(expression)                                                                                          \
    [=](const ZazorClient& c) -> QCoro::Task<int> {                                                                    \
        co_await expression;                                                                                           \
        co_return 0;                                                                                                   \
    }

struct Sent {
    QByteArray method;
    // After the base address.
    QString path;
    QMap<QString, QString> query;
    // JSON text; none for a request without a body.
    std::optional<QByteArray> body;
};

struct OperationCase {
    const char* name;
    Call call;
    Sent sent;
    const char* answer;
};

// A task that completes with nothing, as one that gives a value.
inline QCoro::Task<int> completed(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return 0;
}

inline QDateTime at(const char* text)
{
    return *ZazorClient::decodeDate(QString::fromLatin1(text));
}

// JSON text in one canonical form (keys sorted), so that texts compare by content.
inline std::string canonical(const QByteArray& json)
{
    return JsonWriter::serialize(JsonReader::parse(json)).toStdString();
}

inline QMap<QString, QString> queryOf(const QUrl& url)
{
    QMap<QString, QString> items;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        items.insert(key, value);
    return items;
}

// A client on the device under "https://api.example.test/base", without
// authorisation, whose requests the test captures and answers.
class OperationTest : public ::testing::Test {
protected:
    CapturingTransport local;
    ZazorClient client =
        ZazorClient(testConfig(QUrl("https://api.example.test/base")), nullptr).onDevice(local.transport());

    // Runs the operation against `answer` and gives the one request it sent.
    ZazorClient::Request sentBy(const Call& call, const char* answer)
    {
        local.requests.clear();
        local.answers = {{200, QByteArray(answer)}};
        run(call(client));
        EXPECT_EQ(local.requests.size(), 1);
        return local.requests.value(0);
    }

    // Tasks start at once: the answer is scripted before `call` makes one.
    template <class F> auto answerOf(const char* answer, F call)
    {
        local.answers = {{200, QByteArray(answer)}};
        return run(call());
    }

    // Each case sends exactly its request: method, path, query items, and
    // the JSON body with its content type, or neither.
    void expectEveryRequest(const QList<OperationCase>& cases)
    {
        for (const OperationCase& c : cases) {
            SCOPED_TRACE(c.name);
            const ZazorClient::Request request = sentBy(c.call, c.answer);
            EXPECT_EQ(request.method, c.sent.method);
            EXPECT_EQ(request.url.path(QUrl::FullyEncoded), QStringLiteral("/base/") + c.sent.path);
            EXPECT_EQ(queryOf(request.url), c.sent.query);
            EXPECT_EQ(request.url.hasQuery(), !c.sent.query.isEmpty());
            ASSERT_EQ(request.body.has_value(), c.sent.body.has_value());
            EXPECT_EQ(request.header("Content-Type").has_value(), c.sent.body.has_value());
            if (c.sent.body) {
                EXPECT_EQ(canonical(*request.body), canonical(*c.sent.body));
            }
        }
    }
};

}  // namespace zazor_client_test
