/*
 * Gives the session tests a complete Session to run without a real network, keychain or clock.
 * SessionWorld wires it to an in-memory secret store, a settings file, a ManualClock and a
 * FakeService, and requests of the online clients end in respond(), which takes the next scripted
 * step. Tests queue the steps, call the session, then read the recorded requests and the store.
 * The JSON builders supply the bodies for those steps.
 */
#pragma once

#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "api/tests/ZazorClientTestSupport.h"
#include "platform/async/SharedOutcome.h"
#include "testing/InMemorySecretStore.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>

#include <deque>
#include <memory>

namespace session_test {

using zazor_client_test::failureOf;
using zazor_client_test::run;

// SessionWorld passes this name to KeychainStore and also uses it for its own direct access. With
// two different names, stored() would miss what the session wrote.
inline const QString tokensService = QStringLiteral("app.zazor.client.tokens");

// The id fills both placeholders, so two users with different ids also differ in e-mail.
inline QByteArray userJson(const QString& id)
{
    return QStringLiteral(R"({"id":"%1","email":"%1@example.com","role":"user","status":"active"})").arg(id).toUtf8();
}

// expiresIn counts seconds. The texts are inserted unescaped, so a quote or backslash in a token
// would break the JSON. Both tokens go into one arg() call, so a percent sequence inside the first
// is not replaced by the second.
inline QByteArray tokensJson(const QString& userId, const QString& access, const QString& refresh,
                             qint64 expiresIn = 3600)
{
    return QStringLiteral(R"({"accessToken":"%1","refreshToken":"%2","expiresIn":%3,"refreshExpiresIn":86400,)"
                          R"("user":%4})")
        .arg(access, refresh)
        .arg(expiresIn)
        .arg(QString::fromUtf8(userJson(userId)))
        .toUtf8();
}

inline QByteArray errorJson(const QString& message)
{
    return QStringLiteral(R"({"error":{"code":"auth_failed","message":"%1"}})").arg(message).toUtf8();
}

// The service behind the session's clients: answers requests from a script,
// in order, and records them. An answer may be held until release().
class FakeService {
public:
    void answer(int status, QByteArray body) { steps_.push_back({status, std::move(body), false, false}); }
    void answerHeld(int status, QByteArray body) { steps_.push_back({status, std::move(body), false, true}); }
    void failNetwork() { steps_.push_back({0, {}, true, false}); }
    void failNetworkHeld() { steps_.push_back({0, {}, true, true}); }
    // Lets every held answer go.
    void release() { std::exchange(gate_, {}).resolve(true); }

    QList<ZazorClient::Request> requests;

    QStringList paths() const
    {
        QStringList list;
        for (const auto& request : requests)
            list.append(request.url.path());
        return list;
    }
    int count(const QString& path) const { return int(paths().count(path)); }
    // The index counts the requests of all paths from 0 and must exist. A body that is absent or
    // not a JSON object gives an empty object.
    QJsonObject body(int index) const { return QJsonDocument::fromJson(requests.at(index).body.value_or("")).object(); }

    // The returned function keeps a pointer to this object, which must stay in place and outlive
    // the clients using it.
    ZazorClient::LocalTransport transport()
    {
        return [this](ZazorClient::Request request) { return respond(this, std::move(request)); };
    }

private:
    // With networkFailure set, status and body are ignored, because respond() throws before it
    // builds a response.
    struct Step {
        int status;
        QByteArray body;
        bool networkFailure;
        bool held;
    };

    // As a static coroutine it has self and the request as parameters, which live in its own
    // frame. It can therefore resume after the lambda in transport() is gone.
    static QCoro::Task<ZazorClient::Response> respond(FakeService* self, ZazorClient::Request request)
    {
        // Recorded before anything can wait or fail, so count() includes held, failing and
        // unscripted requests.
        self->requests.append(request);
        if (self->steps_.empty())
            co_return ZazorClient::Response{500, "{\"message\":\"no scripted answer\"}"};
        // The step leaves the queue before any wait, so requests arriving while this one is held
        // get the steps after it.
        const Step step = self->steps_.front();
        self->steps_.pop_front();
        if (step.held) {
            // The copy stays with the gate that was current when the request came. release() puts
            // a fresh gate in place and resolves the old one, so an answer held afterwards needs a
            // release() of its own.
            const SharedOutcome<bool> gate = self->gate_;
            co_await gate;
        }
        if (step.networkFailure)
            throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("offline"));
        co_return ZazorClient::Response{step.status, step.body};
    }

    std::deque<Step> steps_;
    SharedOutcome<bool> gate_;
};

// A client whose requests go to `transport`, as the local workspace's does.
inline ZazorClient deviceClient(const ZazorClient::LocalTransport& transport)
{
    return ZazorClient(zazor_client_test::testConfig(QUrl(QStringLiteral("https://svc.test/"))), nullptr)
        .onDevice(transport);
}

// A session with an in-memory keychain, settings in a temporary file, a
// manual clock and a scripted service.
class SessionWorld {
public:
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    TempDir dir;
    // Declared after dir, so the settings are destroyed, writing out pending changes, while dir
    // still exists.
    QSettings defaults{dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    ManualClock clock;
    FakeService service;
    // Declared last, so it is built from the members above and destroyed before them. Its client
    // factory captures this, so a SessionWorld must not be moved.
    std::unique_ptr<Session> session = std::make_unique<Session>(
        KeychainStore(tokensService, false, secrets), &defaults,
        [this](ZazorClient::Auth auth) {
            return ZazorClient(zazor_client_test::testConfig(QUrl(QStringLiteral("https://svc.test/"))), nullptr,
                               std::move(auth), service.transport());
        },
        clock);

    // Reads the secret store directly, so tests see what was really written and not what the
    // session holds in memory.
    std::optional<QString> stored(const QString& key) const
    {
        const std::optional<QByteArray> bytes = secrets->read(tokensService, key);
        return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
    }
    void store(const QString& key, const QByteArray& value) { secrets->write(tokensService, key, value); }

    Session::State::Kind kind() const { return session->state().kind(); }
    QString userId() const { return session->user() ? session->user()->id : QStringLiteral("<none>"); }

    // Signs in by e-mail code with the given tokens (valid for an hour).
    void signIn(const QString& userId, const QString& access, const QString& refresh)
    {
        // Joins the end of the script: a step queued earlier and not yet consumed would answer
        // this sign-in instead.
        service.answer(200, tokensJson(userId, access, refresh));
        run(session->signIn(QStringLiteral("someone@example.com"), QStringLiteral("123456")));
    }

    // Asks for a token as a client does, which renews only when expiry is near; refresh() demands
    // a renewal whatever time is left.
    QCoro::Task<std::optional<QString>> token() const { return session->onlineClient().auth().token(); }
    QCoro::Task<std::optional<QString>> refresh() const { return session->onlineClient().auth().refresh(); }
};

}  // namespace session_test
