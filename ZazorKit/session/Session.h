#pragma once

#include "ZazorKit/session/KeychainStore.h"
#include "api/client/ZazorClient.h"
#include "api/records/AuthUser.h"
#include "platform/clock/Clock.h"

#include <QCoro/QCoroTask>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class QSettings;
struct AuthTokens;
struct LoginCodeResult;

namespace Components::Schemas {
struct AiEnergyBuyResult;
}

// Who is using the application: nobody yet (loading), a signed-out visitor
// (guest), a signed-in account, or a guest working in the local workspace on
// the device. It owns the account's tokens (the refresh token and user in the
// keychain, the access token and its expiry in memory), hands every screen
// the client that fits the state, renews the access token with at most one
// renewal in flight, and forgets the account on sign-out or when the service
// refuses the refresh token.
//
// One instance lives as long as the application, on the main thread. Clients
// made from it hold it weakly and get no token once it is gone.
class Session : public QObject {
    Q_OBJECT
public:
    class State {
    public:
        enum class Kind { local, signedIn, loading, guest };

        static State local(AuthUser user) { return State(Kind::local, std::move(user)); }
        static State signedIn(AuthUser user) { return State(Kind::signedIn, std::move(user)); }
        static State loading() { return State(Kind::loading, std::nullopt); }
        static State guest() { return State(Kind::guest, std::nullopt); }

        Kind kind() const { return kind_; }
        // The user of local and signedIn.
        const std::optional<AuthUser>& user() const { return user_; }

        bool operator==(const State&) const = default;

    private:
        State(Kind kind, std::optional<AuthUser> user) : kind_(kind), user_(std::move(user)) {}
        Kind kind_;
        std::optional<AuthUser> user_;
    };

    // The outcome of a first sign-in step.
    class SignInStep {
    public:
        enum class Kind { mfa, done };

        // A second factor is due; nothing has been stored yet.
        static SignInStep mfa(QString challengeId) { return SignInStep(Kind::mfa, std::move(challengeId)); }
        // Signed in; the tokens have been accepted.
        static SignInStep done() { return SignInStep(Kind::done, {}); }

        Kind kind() const { return kind_; }
        const QString& challengeId() const { return challengeId_; }

        bool operator==(const SignInStep&) const = default;

    private:
        SignInStep(Kind kind, QString challengeId) : kind_(kind), challengeId_(std::move(challengeId)) {}
        Kind kind_;
        QString challengeId_;
    };

    // Builds a client for the configured service around the given
    // authorisation.
    using MakeClient = std::function<ZazorClient(ZazorClient::Auth)>;
    // Deletes the local data of the guest with that id; throws when it cannot.
    using Erase = std::function<void(const QString& localUserId)>;

    // `localDefaults` (not owned) holds the session's settings keys.
    Session(KeychainStore keychain, QSettings* localDefaults, MakeClient makeClient,
            Clock& clock, QObject* parent = nullptr);
    ~Session() override;

    const State& state() const { return state_; }
    bool isLocal() const { return state_.kind() == State::Kind::local; }
    std::optional<AuthUser> user() const { return state_.user(); }

    // Raised by the application to show the sign-in screen; every accepted
    // set of tokens lowers it.
    bool showsSignIn() const { return showsSignIn_; }
    void setShowsSignIn(bool shows);
    // Raised and lowered by the application around its transfer screen.
    bool showsLocalTransfer() const { return showsLocalTransfer_; }
    void setShowsLocalTransfer(bool shows);

    QSettings& localDefaults() const { return *localDefaults_; }
    const KeychainStore& keychain() const { return keychain_; }

    // The client every screen uses: the local workspace's in local mode (a
    // client that refuses everything with 403 "account_required" until the
    // application has handed it over), otherwise the online client.
    ZazorClient client() const;
    // A new client with the session's token and renewal.
    ZazorClient onlineClient() const;
    // An online client pinned to one account: no token unless that account
    // is the signed-in one, also after waiting for a renewal.
    ZazorClient client(const QString& accountId) const;

    // Start-up: the keychain's account, else the saved local workspace, else guest.
    QCoro::Task<> restore();
    // Logs out at the service (a failure is ignored) and forgets the account.
    QCoro::Task<> signOut();
    // Replaces the current user with a newer copy of the same user.
    void update(const AuthUser& user);
    // Buys an AI energy pack, repeating the request id of an earlier failed
    // purchase of the same size. Signed in only, else 401 "account_required".
    QCoro::Task<Components::Schemas::AiEnergyBuyResult> buyAiEnergy(qint64 size, bool enable);

    // ---- Sign-in (SessionSignIn.cpp) ------------------------------------------
    // Errors of the service reach the caller unchanged and change nothing.
    QCoro::Task<SignInStep> signIn(QString email, QString code);
    QCoro::Task<SignInStep> signInWithOAuthCode(QString oauthCode, QString verifier);
    QCoro::Task<SignInStep> signInWithApple(QString identityToken, QString nonce, std::optional<QString> givenName,
                                            std::optional<QString> familyName);
    QCoro::Task<> completeMfa(QString challengeId, QString code);

    // ---- Local workspace (SessionLocalWorkspace.cpp) ----------------------------
    // Enters local mode with the saved local user, else the user of a
    // workspace left on the device that the settings no longer name (see
    // setEarlierLocalUser), else a new one.
    void startLocal();
    // How startLocal finds a guest's workspace kept on the device when the
    // settings name none: a new guest is never begun beside it.
    using FindLocalUser = std::function<std::optional<AuthUser>()>;
    void setEarlierLocalUser(FindLocalUser find);
    void useLocalClient(ZazorClient client);
    std::optional<AuthUser> savedLocalUser() const;
    // The same read from `defaults` by a program that holds no session (the
    // command line's intents).
    static std::optional<AuthUser> savedLocalUser(const QSettings& defaults);
    bool hasPendingLocalTransfer() const;
    void bindLocalTransfer(const QString& accountId);
    bool canDiscardLocalWorkspace() const;
    bool localTransferDeferred() const;
    void deferLocalTransfer();
    // Throws 409 "local_transfer_account_mismatch" when it may not run, or
    // the erase function's error; changes nothing then.
    void discardLocalWorkspace(const QString& expectedId, const Erase& erase);
    void finishLocalTransfer();
    std::optional<QString> takeLocalBackup(const QString& accountId);

Q_SIGNALS:
    void stateChanged();
    void showsSignInChanged();
    void showsLocalTransferChanged();
    // The local client was handed over or dropped.
    void clientChanged();

private:
    struct RefreshFlight;

    ZazorClient::Auth onlineAuth() const;
    static QCoro::Task<std::optional<QString>> tokenFor(QPointer<Session> self, bool refresh);
    static QCoro::Task<std::optional<QString>> pinnedTokenFor(QPointer<Session> self, QString accountId, bool refresh);
    QCoro::Task<std::optional<QString>> validAccessToken();
    QCoro::Task<std::optional<QString>> refreshTokens();
    QCoro::Task<std::optional<QString>> accessToken(QString accountId, bool refresh);
    static QCoro::Task<> runRefresh(QPointer<Session> self, std::shared_ptr<RefreshFlight> flight, ZazorClient client);
    std::optional<QString> settleRefresh(const RefreshFlight& flight, const AuthTokens& tokens);
    void settleRefusal(const RefreshFlight& flight, const std::exception_ptr& failure);

    SignInStep accept(const LoginCodeResult& result);
    void apply(const AuthTokens& tokens);
    void forgetAccount();
    std::optional<AuthUser> storedUser() const;
    bool signedInAs(const QString& accountId) const;

    void setState(State state);
    void setLocalClient(std::optional<ZazorClient> client);

    KeychainStore keychain_;
    QSettings* localDefaults_;
    MakeClient makeClient_;
    Clock& clock_;
    FindLocalUser earlierLocalUser_;

    State state_ = State::loading();
    bool showsSignIn_ = false;
    bool showsLocalTransfer_ = false;
    std::optional<ZazorClient> localClient_;
    std::optional<QString> accessToken_;
    std::optional<QString> refreshToken_;
    std::optional<QDateTime> accessExpiresAt_;
    // The renewal in flight, tagged with the refresh token it sent.
    std::shared_ptr<RefreshFlight> refreshing_;
};
