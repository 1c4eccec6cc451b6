#include "ZazorKit/session/Session.h"

#include "platform/async/CopyOf.h"
#include "platform/async/SharedOutcome.h"
#include "platform/settings/SettingsWrite.h"
#include "api/client/APIError.h"
#include "api/records/AuthTokens.h"
#include "api/schema/Schemas/AiEnergyBuyResult.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QUuid>

namespace session {

Q_LOGGING_CATEGORY(logSession, "app.zazor.client.session")

const QString refreshTokenKey = QStringLiteral("refreshToken");
const QString userKey = QStringLiteral("user");

// Renewal sooner than this before expiry, so that a token does not run out
// on its way to the service.
constexpr qint64 expiryMarginMs = 60 * 1000;

QCoro::Task<ZazorClient::Response> refuseWithoutAccount(ZazorClient::Request)
{
    throw ZazorClient::APIError(403, QStringLiteral("account_required"),
                                QStringLiteral("An account is required for this feature"));
    co_return {};
}

// The service's answers that mean the account behind the refresh token is gone.
bool isRefusal(const ZazorClient::APIError& error)
{
    if (error.status == 401)
        return error.message == QLatin1String("Invalid refresh token")
            || error.message == QLatin1String("Refresh token expired");
    return error.status == 404 && error.message == QLatin1String("User not found or inactive");
}

// Logging from inside a coroutine frame trips g++'s linkage check; coroutines
// log through these.
void logFailure(const char* what, const std::exception& error)
{
    qCInfo(logSession) << what << error.what();
}

}  // namespace session

using session::logSession;

struct Session::RefreshFlight {
    // Its outcome is applied only while this is still the session's token.
    QString sentToken;
    // The new access token, or none.
    SharedOutcome<std::optional<QString>> outcome;
};

Session::Session(KeychainStore keychain, QSettings* localDefaults, MakeClient makeClient, Clock& clock,
                 QObject* parent)
    : QObject(parent),
      keychain_(std::move(keychain)),
      localDefaults_(localDefaults),
      makeClient_(std::move(makeClient)),
      clock_(clock)
{
}

Session::~Session() = default;

void Session::setShowsSignIn(bool shows)
{
    if (showsSignIn_ == shows)
        return;
    showsSignIn_ = shows;
    Q_EMIT showsSignInChanged();
}

void Session::setShowsLocalTransfer(bool shows)
{
    if (showsLocalTransfer_ == shows)
        return;
    showsLocalTransfer_ = shows;
    Q_EMIT showsLocalTransferChanged();
}

void Session::setState(State state)
{
    if (state_ == state)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void Session::setLocalClient(std::optional<ZazorClient> client)
{
    const bool changed = localClient_.has_value() || client.has_value();
    localClient_ = std::move(client);
    if (changed)
        Q_EMIT clientChanged();
}

// ---- Clients ------------------------------------------------------------------

ZazorClient Session::client() const
{
    if (!isLocal())
        return onlineClient();
    if (localClient_)
        return *localClient_;
    return onlineClient().onDevice(session::refuseWithoutAccount);
}

ZazorClient Session::onlineClient() const
{
    return makeClient_(onlineAuth());
}

ZazorClient::Auth Session::onlineAuth() const
{
    const QPointer<Session> self(const_cast<Session*>(this));
    ZazorClient::Auth auth;
    auth.token = [self] { return tokenFor(self, false); };
    auth.refresh = [self] { return tokenFor(self, true); };
    return auth;
}

ZazorClient Session::client(const QString& accountId) const
{
    const QPointer<Session> self(const_cast<Session*>(this));
    ZazorClient::Auth auth;
    auth.token = [self, accountId] { return pinnedTokenFor(self, accountId, false); };
    auth.refresh = [self, accountId] { return pinnedTokenFor(self, accountId, true); };
    return makeClient_(std::move(auth));
}

QCoro::Task<std::optional<QString>> Session::tokenFor(QPointer<Session> self, bool refresh)
{
    if (!self)
        co_return std::nullopt;
    // Each task in a statement of its own: g++ 12 mishandles a co_await on a
    // conditional expression of two tasks.
    if (refresh)
        co_return co_await self->refreshTokens();
    co_return co_await self->validAccessToken();
}

QCoro::Task<std::optional<QString>> Session::pinnedTokenFor(QPointer<Session> self, QString accountId, bool refresh)
{
    if (!self)
        co_return std::nullopt;
    co_return co_await self->accessToken(std::move(accountId), refresh);
}

// ---- Tokens -------------------------------------------------------------------

QCoro::Task<std::optional<QString>> Session::validAccessToken()
{
    if (!refreshToken_)
        co_return std::nullopt;
    if (accessToken_ && accessExpiresAt_ && clock_.now().msecsTo(*accessExpiresAt_) >= session::expiryMarginMs)
        co_return copyOf(accessToken_);
    const QPointer<Session> self(this);
    const std::optional<QString> renewed = co_await refreshTokens();
    if (!self)
        co_return std::nullopt;
    co_return renewed ? renewed : accessToken_;
}

QCoro::Task<std::optional<QString>> Session::refreshTokens()
{
    if (refreshing_) {
        const SharedOutcome<std::optional<QString>> outcome = refreshing_->outcome;
        co_return co_await outcome;
    }
    if (!refreshToken_)
        co_return std::nullopt;
    auto flight = std::make_shared<RefreshFlight>();
    flight->sentToken = *refreshToken_;
    refreshing_ = flight;
    // A task of its own: it applies its outcome even when no caller waits.
    runRefresh(QPointer<Session>(this), flight, onlineClient());
    co_return co_await flight->outcome;
}

QCoro::Task<> Session::runRefresh(QPointer<Session> self, std::shared_ptr<RefreshFlight> flight, ZazorClient client)
{
    std::optional<QString> token;
    std::exception_ptr failure;
    try {
        const AuthTokens tokens = co_await client.refreshTokens(flight->sentToken);
        if (self)
            token = self->settleRefresh(*flight, tokens);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        if (failure)
            self->settleRefusal(*flight, failure);
        if (self->refreshing_ == flight)
            self->refreshing_.reset();
    }
    flight->outcome.resolve(token);
}

std::optional<QString> Session::settleRefresh(const RefreshFlight& flight, const AuthTokens& tokens)
{
    // Signed out, or signed in again, while the renewal was on its way: its
    // tokens belong to an account the session no longer holds.
    if (refreshToken_ != flight.sentToken) {
        qCInfo(logSession) << "dropped a token renewal that finished after the account changed";
        return std::nullopt;
    }
    apply(tokens);
    return tokens.accessToken;
}

void Session::settleRefusal(const RefreshFlight& flight, const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        if (!session::isRefusal(error)) {
            qCInfo(logSession) << "token renewal failed with status" << error.status;
            return;
        }
        if (refreshToken_ != flight.sentToken)
            return;
        qCInfo(logSession) << "the service refused the refresh token; signing out";
        forgetAccount();
        setState(State::guest());
    } catch (const std::exception& error) {
        qCInfo(logSession) << "token renewal failed:" << error.what();
    } catch (...) {
        qCInfo(logSession) << "token renewal failed";
    }
}

QCoro::Task<std::optional<QString>> Session::accessToken(QString accountId, bool refresh)
{
    if (!signedInAs(accountId))
        co_return std::nullopt;
    const QPointer<Session> self(this);
    std::optional<QString> token;
    if (refresh)
        token = co_await refreshTokens();
    else
        token = co_await validAccessToken();
    // The account may have changed while the token was on its way.
    if (!self || !self->signedInAs(accountId))
        co_return std::nullopt;
    co_return token;
}

bool Session::signedInAs(const QString& accountId) const
{
    return state_.kind() == State::Kind::signedIn && state_.user()->id == accountId;
}

void Session::apply(const AuthTokens& tokens)
{
    accessToken_ = tokens.accessToken;
    refreshToken_ = tokens.refreshToken;
    accessExpiresAt_ = clock_.now().addSecs(tokens.expiresIn);
    // A renewal still on its way sent the previous token; later callers
    // must not wait for it.
    if (refreshing_ && refreshing_->sentToken != tokens.refreshToken)
        refreshing_.reset();
    keychain_.set(tokens.refreshToken, session::refreshTokenKey);
    keychain_.set(QString::fromUtf8(JsonWriter::serialize(tokens.user)), session::userKey);
    setState(State::signedIn(tokens.user));
    // A renewal changes nothing here.
    SettingsWrite::setIfChanged(*localDefaults_, QStringLiteral("localWorkspaceActive"), false);
    setShowsSignIn(false);
}

void Session::forgetAccount()
{
    accessToken_.reset();
    refreshToken_.reset();
    accessExpiresAt_.reset();
    refreshing_.reset();
    keychain_.removeAll();
}

std::optional<AuthUser> Session::storedUser() const
{
    const std::optional<QString> text = keychain_.string(session::userKey, true);
    if (!text)
        return std::nullopt;
    try {
        return JsonReader::decode<AuthUser>(text->toUtf8());
    } catch (const JsonDecodingError&) {
        qCInfo(logSession) << "the stored user does not decode";
        return std::nullopt;
    }
}

// ---- Start-up, sign-out, user -------------------------------------------------

QCoro::Task<> Session::restore()
{
    // A token left in the keychain (a sign-out that failed to remove it)
    // decides the start before the local workspace may: the secret store is
    // set up on a worker first and the state stays loading meanwhile.
    const QPointer<Session> self(this);
    co_await keychain_.prepared();
    if (!self)
        co_return;
    const std::optional<QString> stored = keychain_.string(session::refreshTokenKey, true);
    if (!stored) {
        if (localDefaults_->value(QStringLiteral("localWorkspaceActive")).toBool() && savedLocalUser())
            startLocal();
        else
            setState(State::guest());
        co_return;
    }
    refreshToken_ = stored;
    // The stored user lets the application start without the network.
    if (const std::optional<AuthUser> user = storedUser())
        setState(State::signedIn(*user));
    const std::optional<QString> token = co_await refreshTokens();
    if (!self || token || state_.kind() != State::Kind::loading)
        co_return;
    const std::optional<AuthUser> user = storedUser();
    setState(user ? State::signedIn(*user) : State::guest());
}

QCoro::Task<> Session::signOut()
{
    if (refreshToken_) {
        const QPointer<Session> self(this);
        try {
            co_await client().logout(*refreshToken_);
        } catch (const std::exception& error) {
            session::logFailure("logout at the service failed:", error);
        }
        if (!self)
            co_return;
    }
    forgetAccount();
    setState(State::guest());
}

void Session::update(const AuthUser& user)
{
    const std::optional<AuthUser>& current = state_.user();
    if (!current)
        return;
    // Another account's record (from an answer that arrived late) must not
    // take this account's place.
    if (current->id != user.id) {
        qCInfo(logSession) << "ignored an update for another user";
        return;
    }
    if (isLocal()) {
        localDefaults_->setValue(QStringLiteral("localWorkspaceUser"), JsonWriter::serialize(user));
        setState(State::local(user));
    } else {
        keychain_.set(QString::fromUtf8(JsonWriter::serialize(user)), session::userKey);
        setState(State::signedIn(user));
    }
}

QCoro::Task<Components::Schemas::AiEnergyBuyResult> Session::buyAiEnergy(qint64 size, bool enable)
{
    if (state_.kind() != State::Kind::signedIn)
        throw ZazorClient::APIError(401, QStringLiteral("account_required"),
                                    QStringLiteral("An account is required"));
    const QString key = QStringLiteral("aiEnergy.pending.%1.%2").arg(state_.user()->id).arg(size);
    QString requestId = localDefaults_->value(key).toString();
    if (requestId.isEmpty()) {
        requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        localDefaults_->setValue(key, requestId);
    }
    const QPointer<Session> self(this);
    Components::Schemas::AiEnergyBuyResult result = co_await client().buyAiEnergy(size, requestId, enable);
    if (self && localDefaults_->value(key).toString() == requestId)
        localDefaults_->remove(key);
    co_return result;
}
