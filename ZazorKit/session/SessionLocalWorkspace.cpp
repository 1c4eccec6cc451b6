/*
 * Keeps a guest's workspace across runs and settles what becomes of it once an account is signed
 * in. startLocal saves the local user and the active flag and enters local mode; the later steps
 * read that saved user back, so the settings rather than the session state tell whether a
 * workspace exists. After sign-in the workspace can be postponed, discarded or moved. A move is
 * bound to one account by bindLocalTransfer and closed by finishLocalTransfer, which leaves the
 * guest's id for takeLocalBackup; while it is bound, the workspace can be neither opened nor
 * discarded.
 */
#include "ZazorKit/session/Session.h"

#include "api/client/APIError.h"
#include "api/records/ObjectID.h"
#include "platform/settings/SettingsWrite.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>

namespace session {

Q_DECLARE_LOGGING_CATEGORY(logSession)

}  // namespace session

// The guest's local workspace in the settings: the local user, whether to
// reopen it at start, the account a move into an account is bound to, moves
// postponed per account, and finished moves whose local data may go.

namespace session_local_workspace {

const QString activeKey = QStringLiteral("localWorkspaceActive");
const QString userKey = QStringLiteral("localWorkspaceUser");
const QString transferAccountKey = QStringLiteral("localTransferAccount");

// One entry per account: for account "a1" the key is "localTransferDeferred.a1", so one account's
// postponement does not count for another.
QString deferredKey(const QString& accountId)
{
    return QStringLiteral("localTransferDeferred.") + accountId;
}

QString backupKey(const QString& accountId)
{
    return QStringLiteral("localTransferBackup.") + accountId;
}

}  // namespace session_local_workspace

using namespace session_local_workspace;

void Session::startLocal()
{
    if (state_.kind() == State::Kind::signedIn)
        return;
    // The local data is being moved into an account; it stays closed.
    if (hasPendingLocalTransfer()) {
        setState(State::guest());
        return;
    }
    AuthUser user;
    // An entry that cannot be decoded counts as none here, so it falls through to the finder and
    // then to a new user, whose record replaces it.
    if (std::optional<AuthUser> saved = savedLocalUser()) {
        user = std::move(*saved);
    } else if (std::optional<AuthUser> earlier = earlierLocalUser_ ? earlierLocalUser_() : std::nullopt) {
        qCInfo(session::logSession) << "reopened a guest workspace the settings no longer named";
        user = std::move(*earlier);
    } else {
        user = AuthUser(ObjectID::make(clock_.now()), QString(), std::nullopt, std::nullopt, std::nullopt,
                        QStringLiteral("user"), QStringLiteral("active"));
    }
    // The user has to be serialized before it is moved into the state below.
    SettingsWrite::setIfChanged(*localDefaults_, userKey, JsonWriter::serialize(user));
    SettingsWrite::setIfChanged(*localDefaults_, activeKey, true);
    setState(State::local(std::move(user)));
}

void Session::setEarlierLocalUser(FindLocalUser find)
{
    earlierLocalUser_ = std::move(find);
}

void Session::useLocalClient(ZazorClient client)
{
    setLocalClient(std::move(client));
}

std::optional<AuthUser> Session::savedLocalUser() const
{
    return savedLocalUser(*localDefaults_);
}

std::optional<AuthUser> Session::savedLocalUser(const QSettings& defaults)
{
    const QVariant stored = defaults.value(userKey);
    if (!stored.isValid())
        return std::nullopt;
    // A damaged entry reads as no workspace, so callers take their ordinary "nothing saved" path
    // instead of facing a decoding error.
    try {
        return JsonReader::decode<AuthUser>(stored.toByteArray());
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

bool Session::hasPendingLocalTransfer() const
{
    // A missing entry and an empty one read alike, so binding an empty account id leaves nothing
    // pending.
    return !localDefaults_->value(transferAccountKey).toString().isEmpty();
}

void Session::bindLocalTransfer(const QString& accountId)
{
    localDefaults_->setValue(transferAccountKey, accountId);
}

bool Session::canDiscardLocalWorkspace() const
{
    if (state_.kind() != State::Kind::signedIn || hasPendingLocalTransfer())
        return false;
    const std::optional<AuthUser> local = savedLocalUser();
    return local && local->id != state_.user()->id;
}

bool Session::localTransferDeferred() const
{
    if (state_.kind() != State::Kind::signedIn)
        return false;
    const std::optional<AuthUser> local = savedLocalUser();
    // The entry holds the guest's id, not a flag: if "a1" postponed guest "g1" and the saved guest
    // is now "g2", the transfer no longer counts as deferred.
    return local && localDefaults_->value(deferredKey(state_.user()->id)).toString() == local->id;
}

void Session::deferLocalTransfer()
{
    if (state_.kind() != State::Kind::signedIn)
        return;
    if (const std::optional<AuthUser> local = savedLocalUser())
        localDefaults_->setValue(deferredKey(state_.user()->id), local->id);
}

void Session::discardLocalWorkspace(const QString& expectedId, const Erase& erase)
{
    const std::optional<AuthUser> local = savedLocalUser();
    if (!canDiscardLocalWorkspace() || !local || local->id != expectedId)
        throw ZazorClient::APIError(409, QStringLiteral("local_transfer_account_mismatch"),
                                    QStringLiteral("Local workspace cannot be removed"));
    // Erasing comes first because it may throw: the settings then still name the workspace, and
    // the call can be repeated.
    erase(expectedId);
    localDefaults_->remove(userKey);
    localDefaults_->remove(activeKey);
    setLocalClient(std::nullopt);
}

void Session::finishLocalTransfer()
{
    const std::optional<AuthUser> local = savedLocalUser();
    if (!local || state_.kind() != State::Kind::signedIn)
        return;
    const QString accountId = state_.user()->id;
    // Only the account the move was bound to may finish it. The test for an empty id matters
    // because an unset entry also reads as empty and would otherwise match.
    if (localDefaults_->value(transferAccountKey).toString() != accountId || accountId.isEmpty())
        return;
    // The guest's id is filed under the account before the entry that names the guest is removed.
    localDefaults_->setValue(backupKey(accountId), local->id);
    localDefaults_->remove(transferAccountKey);
    localDefaults_->remove(userKey);
    localDefaults_->remove(activeKey);
    setLocalClient(std::nullopt);
}

std::optional<QString> Session::takeLocalBackup(const QString& accountId)
{
    const QString key = backupKey(accountId);
    const QString backup = localDefaults_->value(key).toString();
    // Reading consumes the entry: the id is handed out once, and later calls give none until
    // another transfer finishes.
    localDefaults_->remove(key);
    if (backup.isEmpty())
        return std::nullopt;
    return backup;
}
