/*
 * Runs the move of a guest workspace into an account and holds the state its screen shows. load()
 * opens the guest store and then asks for the account's islands; transfer() checks that a run may
 * start and hands the work to runSteps(), whose exceptions it sorts into a reason and a message.
 * busy_ is set for the whole run and makes setDestination(), later(), deleteLocal() and a second
 * transfer() do nothing. Code that resumes after a wait tests a QPointer first, because the model
 * may be deleted while a run is in flight.
 */
#include "DozudOru/guest/LocalTransferModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/history/DeviceChatHistory.h"
#include "ZazorKit/session/Session.h"
#include "api/client/APIError.h"
#include "api/client/JsonReader.h"
#include "api/client/NetworkError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Guest.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonDocument>

namespace local_transfer_model {

const QString event = QStringLiteral("guest:transfer");
const QString historyKey = QStringLiteral("assistant.deviceHistory");
const QString mismatchCode = QStringLiteral("local_transfer_account_mismatch");

// Made here, not received from the service, but given the same type and code so that one handler
// in transfer() deals with both.
ZazorClient::APIError mismatch()
{
    return ZazorClient::APIError(409, mismatchCode, L10n::Guest::importMismatch());
}

// The words stand in the order of the Reason enum: Reason::network is 2 and gives "network". A new
// reason needs its word at the same position.
QString reasonWord(int reason)
{
    static const char* const words[] = {"account", "rejected", "network", "other"};
    return QLatin1String(words[reason]);
}

// A coroutine with parameters by value: client and body live in its own frame, so it does not
// depend on the lambda that called it staying alive.
QCoro::Task<QString> upload(ZazorClient client, QByteArray body)
{
    co_return co_await client.importLocalSnapshot(std::move(body));
}

QCoro::Task<> progress(QPointer<LocalTransferModel> model, std::function<void(qint64, qint64)> apply, qint64 completed,
                       qint64 total)
{
    // apply dereferences its model pointer without a test, so this check has to come first.
    if (model)
        apply(completed, total);
    co_return;
}

// A stored history, or an empty one when there is none or it cannot be
// read: an unreadable copy must not hold up the move.
DeviceChatHistory storedHistory(LocalStore& store)
{
    const std::optional<QString> text = store.meta(historyKey);
    if (!text)
        return {};
    try {
        return DeviceChatHistory::fromJson(JsonReader::parse(text->toUtf8()));
    } catch (const std::exception&) {
        return {};
    }
}

// The guest's on-device assistant history joins the account's; the guest
// copy stays as it was.
void moveAssistantHistory(LocalStore& guest, LocalStore& account)
{
    // A guest without a history causes no write to the account's store.
    if (!guest.meta(historyKey))
        return;
    DeviceChatHistory accountHistory = storedHistory(account);
    accountHistory.merge(storedHistory(guest));
    account.setMeta(historyKey, QString::fromUtf8(QJsonDocument(accountHistory.toJson()).toJson(QJsonDocument::Compact)));
}

}  // namespace local_transfer_model

LocalTransferModel::LocalTransferModel(AuthUser localUser, AuthUser account, AppData& data, Session& session,
                                       QObject* parent)
    : QObject(parent), localUser_(std::move(localUser)), account_(std::move(account)), data_(&data), session_(&session)
{
}

// data_ and session_ stay null here, so transfer(), later(), deleteLocal() and
// loadAvailableSpaces() return without doing anything.
LocalTransferModel::LocalTransferModel(AuthUser localUser, AuthUser account, const Preview& preview, QObject* parent)
    : QObject(parent), localUser_(std::move(localUser)), account_(std::move(account)), spaces_(preview.spaces),
      items_(preview.items), busy_(preview.busy), completed_(preview.completed), total_(preview.total),
      failure_(preview.failure), finished_(preview.finished), report_(preview.report),
      availableSpaces_(preview.availableSpaces), previewDiscardable_(preview.discardable)
{
    // Shown as opened: the buttons that need the guest data are live.
    source_ = std::shared_ptr<LocalStore>(LocalStore::open());
}

LocalTransferModel::~LocalTransferModel() = default;

bool LocalTransferModel::canDiscard() const
{
    // A preview has no session to ask, so its fixed answer comes first.
    if (previewDiscardable_)
        return *previewDiscardable_;
    return session_ && session_->canDiscardLocalWorkspace();
}

bool LocalTransferModel::signedInAsAccount() const
{
    if (!session_ || session_->isLocal())
        return false;
    // Compared by id: being signed in is not enough, it must be the account this transfer was
    // opened for.
    const std::optional<AuthUser> user = session_->user();
    return user && user->id == account_.id;
}

QList<Space> LocalTransferModel::guestSpaces() const
{
    if (!source_)
        return {};
    try {
        return source_->spaces();
    } catch (const std::exception&) {
        return {};
    }
}

QCoro::Task<> LocalTransferModel::load()
{
    try {
        // If the first open throws, source_ stays null, hasSource() is false and transfer()
        // refuses to run.
        source_ = std::shared_ptr<LocalStore>(LocalStore::open(LocalStore::databaseURL(localUser_.id)));
        spaces_ = source_->spaces().size();
        items_ = source_->items(LocalStore::Filter::all()).size();
        for (const Space& space : source_->spaces()) {
            // For account "a1" and island "s1" the key is "localTransferDestination.a1.s1", so a
            // choice remembered for one account is not applied to another.
            const QString key = QStringLiteral("localTransferDestination.") + account_.id + QLatin1Char('.') + space.id;
            // A stored empty value is kept as an entry, since it means "a new island"; no entry
            // means no choice yet, which a default may fill.
            if (const std::optional<QString> destination = source_->meta(key))
                destinations_.insert(space.id, *destination);
            else
                destinations_.remove(space.id);
        }
    } catch (const std::exception&) {
        failure_ = L10n::Guest::importFailure();
        Q_EMIT changed();
        co_return;
    }
    // Sent before the request for the islands, so the counts appear without waiting for the
    // network.
    Q_EMIT changed();
    co_await loadAvailableSpaces();
}

QCoro::Task<> LocalTransferModel::loadAvailableSpaces()
{
    if (!session_)
        co_return;
    // The model can be deleted during the request; the client and the answer live in the
    // coroutine, and members are used again only after self is tested.
    const QPointer<LocalTransferModel> self(this);
    const ZazorClient client = session_->client(account_.id);
    QList<Space> answer;
    try {
        answer = co_await client.spaces();
    } catch (const std::exception&) {
        // No islands to offer: every guest island becomes a new one.
    }
    if (!self)
        co_return;
    QList<Space> available;
    for (const Space& space : answer) {
        // Only islands owned by this user with the "standard" mode are offered; one owned by
        // another user or with another mode is left out.
        if (space.owner.kind == QLatin1String("user") && space.owner.id == account_.id
            && space.encMode == QLatin1String("standard"))
            available.append(space);
    }
    availableSpaces_ = available;
    // Must follow the new list. After a failed request the list is empty and the destinations pass
    // through unchanged.
    destinations_ = applyDefaultDestinations(guestSpaces(), availableSpaces_, destinations_);
    Q_EMIT changed();
}

QHash<QString, QString> LocalTransferModel::applyDefaultDestinations(const QList<Space>& guestSpaces,
                                                                     const QList<Space>& available,
                                                                     QHash<QString, QString> destinations)
{
    const auto personal = std::find_if(available.cbegin(), available.cend(),
                                       [](const Space& space) { return space.kind == QLatin1String("personal"); });
    if (personal == available.cend())
        return destinations;
    // With guest island g1 and account island a1, both personal, {} becomes {g1: a1}, while {g1:
    // empty} stays, as contains() looks for the entry and not for its value.
    for (const Space& space : guestSpaces) {
        if (space.kind == QLatin1String("personal") && !destinations.contains(space.id))
            destinations.insert(space.id, personal->id);
    }
    return destinations;
}

void LocalTransferModel::setDestination(const QString& guestSpaceId, const QString& accountSpaceId)
{
    // Looked up as an entry because value() would return an empty string for both "no choice" and
    // "a new island". Choosing a new island for the first time is thus stored, and later defaults
    // leave it alone.
    const auto entry = destinations_.constFind(guestSpaceId);
    if (busy_ || (entry != destinations_.cend() && *entry == accountSpaceId))
        return;
    destinations_.insert(guestSpaceId, accountSpaceId);
    Q_EMIT changed();
}

void LocalTransferModel::fail(Reason reason, const QString& failure)
{
    // reasonWord() takes the number because Reason is private to the class.
    AppAnalytics::track(local_transfer_model::event, {{QStringLiteral("phase"), QStringLiteral("failure")},
                                                      {QStringLiteral("reason"), local_transfer_model::reasonWord(int(reason))}});
    failure_ = failure;
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> LocalTransferModel::transfer()
{
    if (!source_ || busy_ || !signedInAsAccount())
        co_return;
    // Set before anything can suspend, so a second press finds the run already going.
    busy_ = true;
    failure_.reset();
    // One non-empty destination is enough: {g1: empty, g2: a2} counts as mapped, {g1: empty} does
    // not.
    bool mapped = false;
    for (const QString& destination : std::as_const(destinations_))
        mapped = mapped || !destination.isEmpty();
    AppAnalytics::track(local_transfer_model::event, {{QStringLiteral("phase"), QStringLiteral("start")},
                                                      {QStringLiteral("retry"), attempts_ > 0},
                                                      {QStringLiteral("mapped"), mapped}});
    // Raised after the event is tracked: the first run reports retry as 0 > 0, false, and the
    // second as 1 > 0, true.
    ++attempts_;
    Q_EMIT changed();

    const QPointer<LocalTransferModel> self(this);
    // The steps keep their own frame: no value of theirs lives in a try block.
    std::exception_ptr error;
    try {
        // The run gets its own share of the store, so the store stays open even if the model is
        // deleted meanwhile.
        co_await runSteps(self, source_, data_, session_);
    } catch (...) {
        error = std::current_exception();
    }
    // Without an error runSteps() has already cleared busy_ and emitted changed(); without a model
    // there is nothing left to show it on.
    if (!self || !error)
        co_return;
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& refused) {
        // A mismatch message stands alone; other refusals put the general failure text first and
        // the service's message on a second line.
        if (refused.code == local_transfer_model::mismatchCode)
            fail(Reason::account, refused.message);
        else
            fail(Reason::rejected, L10n::Guest::importFailure() + QLatin1Char('\n') + refused.message);
    } catch (const ZazorClient::NetworkError&) {
        fail(Reason::network, L10n::Guest::importFailure());
    } catch (...) {
        fail(Reason::other, L10n::Guest::importFailure());
    }
}

// One run: bind, move the pieces, then either show what is left or move the
// assistant history and finish on the session. Throws what ends the run.
QCoro::Task<> LocalTransferModel::runSteps(QPointer<LocalTransferModel> self, std::shared_ptr<LocalStore> source,
                                           QPointer<AppData> data, QPointer<Session> session)
{
    using local_transfer_model::mismatch;
    // self needs no test yet: transfer() calls this with a live model and nothing has suspended.
    if (!session || !data)
        throw mismatch();
    const AuthUser account = self->account_;
    const ZazorClient client = session->client(account.id);
    const std::optional<QString> owner = source->meta(QStringLiteral("localTransferOwner"));
    // A store tied to account a1 is refused for a2 only if it holds acknowledgements, that is, if
    // pieces already went to a1. Without them it may be bound anew.
    if (owner && *owner != account.id && source->hasLocalTransferAcks())
        throw mismatch();
    // Bound before the first upload, so that no piece is sent for an unbound account.
    session->bindLocalTransfer(account.id);
    // Holds a bare pointer to the store; the source parameter keeps it valid until this coroutine
    // ends.
    const LocalTransfer transfer{source.get(), self->localUser_.id};
    const auto apply = [self](qint64 completed, qint64 total) {
        self->completed_ = completed;
        self->total_ = total;
        Q_EMIT self->changed();
    };
    // Named, not temporaries of the awaited call: g++ 12 destroys those twice.
    const LocalTransfer::Upload upload = [client](QByteArray body) {
        return local_transfer_model::upload(client, std::move(body));
    };
    const LocalTransfer::Progress progress = [self, apply](qint64 completed, qint64 total) {
        return local_transfer_model::progress(self, apply, completed, total);
    };
    // Becomes true once the model is deleted, which is how closing the screen reaches the run.
    const LocalTransfer::Cancelled cancelled = [self] { return !self; };
    // A copy, so the run works from one fixed set of choices even if the model's own are replaced
    // or vanish.
    const QHash<QString, QString> destinations = self->destinations_;
    const LocalTransfer::Report report = co_await transfer.run(account.id, destinations, upload, progress, cancelled);
    if (!self)
        co_return;
    // Published before the account check below, so the pieces that did move are shown even when
    // the run ends in a mismatch.
    self->report_ = report;
    Q_EMIT self->changed();
    // The user may have signed out or changed accounts during the upload, so what was checked at
    // the start is checked again.
    if (!self->signedInAsAccount() || !data)
        throw mismatch();
    // A partial result is no exception: the report is shown instead of a failure, and busy_ holds
    // until the account is synced and its islands are read again.
    if (!report.isComplete()) {
        AppAnalytics::track(local_transfer_model::event,
                            {{QStringLiteral("phase"), QStringLiteral("partial")}, {QStringLiteral("reason"), QStringLiteral("rejected")}});
        self->failure_.reset();
        co_await data->sync();
        if (!self)
            co_return;
        co_await self->loadAvailableSpaces();
        if (!self)
            co_return;
        self->busy_ = false;
        Q_EMIT self->changed();
        co_return;
    }
    // Reached only with a complete report. data was tested above with no wait in between, so it is
    // still valid here.
    local_transfer_model::moveAssistantHistory(*source, data->store());
    co_await data->sync();
    if (!self)
        co_return;
    // The sync was another wait, so the account and the session are checked once more before the
    // session is told to finish.
    if (!self->signedInAsAccount() || !session)
        throw mismatch();
    session->finishLocalTransfer();
    self->finished_ = true;
    AppAnalytics::track(local_transfer_model::event, {{QStringLiteral("phase"), QStringLiteral("complete")}});
    // Cleared after finished_ is set, so listeners to changed() never see an idle, unfinished
    // state in between.
    self->busy_ = false;
    Q_EMIT self->changed();
}

void LocalTransferModel::later()
{
    if (busy_ || !session_)
        return;
    // The session records the delay before the screen is asked to close.
    session_->deferLocalTransfer();
    AppAnalytics::track(local_transfer_model::event, {{QStringLiteral("phase"), QStringLiteral("later")}});
    Q_EMIT closeRequested();
}

void LocalTransferModel::deleteLocal()
{
    if (busy_ || finished_ || !session_)
        return;
    try {
        const std::shared_ptr<LocalStore> source = source_;
        // The callback holds its own share of the store. With no store it throws, so a deletion
        // that removed nothing is not taken for a success.
        session_->discardLocalWorkspace(localUser_.id, [source](const QString&) {
            if (!source)
                throw LocalStore::Error(LocalStore::Error::Kind::invalidValue, QStringLiteral("The guest database is not open"));
            source->removeGuestData();
        });
    } catch (const std::exception&) {
        failure_ = L10n::string(QStringLiteral("guest.deleteLocalFailure"));
        Q_EMIT changed();
        return;
    }
    // Released only after success; on failure the store stays open and the user can try again.
    source_.reset();
    Q_EMIT changed();
    Q_EMIT closeRequested();
}
