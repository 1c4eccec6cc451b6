/*
 * Runs the passes of a sync as coroutines and hands one shared outcome to every caller. sync()
 * joins the run under way or starts execute(), which drives runPasses() and settles the SyncRun; a
 * pass pushes the outbox, then pulls, then reconciles the spaces. Between steps the state lives in
 * the store's meta table, written after the work it records, so that a failed run repeats work
 * rather than skipping it. The engine or the store can go away during any wait, so members are
 * used again only after ensureAlive(), and the store is reached through store().
 */
#include "store/sync/SyncEngine.h"

#include "platform/clock/Clock.h"
#include "store/sync/ClientSyncApi.h"
#include "store/sync/SyncApi.h"
#include "store/sync/SyncRun.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

namespace sync_engine {

constexpr int pushBatch = 100;
constexpr qint64 pullPage = 500;
// "syncedAt" is set this far before the pull began, so that a change made
// elsewhere while it ran is never counted as seen.
constexpr double syncedAtMargin = 120;

// Every engine coroutine checks this after each wait: the engine may have
// been destroyed meanwhile, and then nothing of it may be touched.
void ensureAlive(const QPointer<SyncEngine>& self)
{
    // A QPointer turns null when its object is destroyed; the throw unwinds the coroutine before
    // it reads a member.
    if (!self)
        throw SyncEngine::Error(SyncEngine::Error::Kind::stopped);
}

// The shortest decimal text that reads back as the same double.
QString decimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Absent and unreadable text both give none, so a damaged meta value counts as one never written.
std::optional<double> number(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QSet<QString> mutationIds(const QList<LocalStore::QueuedMutation>& mutations)
{
    QSet<QString> ids;
    for (const LocalStore::QueuedMutation& mutation : mutations)
        ids.insert(mutation.mutationId);
    return ids;
}

}  // namespace sync_engine

using namespace sync_engine;

const char* SyncEngine::Error::what() const noexcept
{
    return kind_ == Kind::repeatedResync ? "the service ordered a second resync within one sync run"
                                         : "the sync engine or its store went away during a run";
}

SyncEngine::SyncEngine(LocalStore& store, std::shared_ptr<SyncApi> api, double guestReconcileEvery, Clock& clock,
                       QObject* parent)
    : QObject(parent), store_(&store), api_(std::move(api)), guestReconcileEvery_(guestReconcileEvery), clock_(clock)
{
}

// Wraps the client in a ClientSyncApi, so that the rest of the engine knows only the SyncApi
// interface.
SyncEngine::SyncEngine(LocalStore& store, const ZazorClient& client, double guestReconcileEvery, Clock& clock,
                       QObject* parent)
    : SyncEngine(store, std::make_shared<ClientSyncApi>(client), guestReconcileEvery, clock, parent)
{
}

SyncEngine::~SyncEngine() = default;

// The store is not owned and may be destroyed before the engine; that ends a run with
// Error::stopped instead of a null dereference.
LocalStore& SyncEngine::store()
{
    if (!store_)
        throw Error(Error::Kind::stopped);
    return *store_;
}

double SyncEngine::nowSeconds() const
{
    return double(clock_.now().toMSecsSinceEpoch()) / 1000.0;
}

QCoro::Task<QList<SyncNotice>> SyncEngine::sync()
{
    // The local pointer keeps the run alive for this caller: execute() resets running_, and may do
    // so before it even returns if nothing in the run had to wait.
    std::shared_ptr<SyncRun> run = running_;
    if (run) {
        runAgain_ = true;
    } else {
        run = std::make_shared<SyncRun>();
        running_ = run;
        // Runs on its own; every caller, this one included, waits for the
        // shared outcome.
        execute(run);
    }
    co_return co_await run->result();
}

QCoro::Task<QList<SyncNotice>> SyncEngine::resync()
{
    // Set before joining, so that a run already under way clears the cursor at the start of its
    // next pass. If that run fails first, the flag stays for the next one.
    fullResync_ = true;
    co_return co_await sync();
}

std::optional<QDateTime> SyncEngine::syncedAt()
{
    const std::optional<double> seconds = number(store().meta(QStringLiteral("syncedAt")));
    if (!seconds)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qRound64(*seconds * 1000.0), QTimeZone::utc());
}

QCoro::Task<> SyncEngine::execute(std::shared_ptr<SyncRun> run)
{
    // This task is awaited by nobody, so every exception is caught here and handed to the waiters
    // through the run.
    QPointer<SyncEngine> self(this);
    resyncFollowed_ = false;
    QList<SyncNotice> notices;
    std::exception_ptr failure;
    try {
        notices = co_await runPasses();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the run is settled, since settling resumes the waiters, and one that calls
    // sync() at once must start a new run, not join this finished one. The run is settled even
    // when the engine is gone, or its callers would wait forever.
    if (self)
        self->running_.reset();
    if (failure)
        run->fail(failure);
    else
        run->finish(std::move(notices));
}

QCoro::Task<QList<SyncNotice>> SyncEngine::runPasses()
{
    QPointer<SyncEngine> self(this);
    QList<SyncNotice> notices;
    while (true) {
        // Cleared before the pass does anything, so that a sync() arriving during any of its waits
        // still brings another pass.
        runAgain_ = false;
        if (fullResync_) {
            // The cursor goes before the flag: if the store throws here, the order to start over
            // is still pending.
            store().setMeta(QStringLiteral("cursor"), std::nullopt);
            fullResync_ = false;
        }
        notices += co_await push();
        ensureAlive(self);
        // Notes what the push left queued, such as a mutation answered "in_progress", so that it
        // alone does not repeat the pass: m1 before and m1 after asks for nothing, m1 and m2 after
        // asks for another.
        const QSet<QString> before = mutationIds(store().pending(pushBatch));
        co_await pull();
        ensureAlive(self);
        // A change queued while the run was pulling is pushed by another pass.
        if (!before.contains(mutationIds(store().pending(pushBatch))))
            runAgain_ = true;
        if (!runAgain_)
            co_return notices;
    }
}

QString SyncEngine::deviceId()
{
    const QString key = QStringLiteral("deviceId");
    // Made once and then kept in the store, so that later runs on this store push under the same
    // id.
    if (std::optional<QString> stored = store().meta(key))
        return *stored;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    store().setMeta(key, made);
    return made;
}

QCoro::Task<QList<SyncNotice>> SyncEngine::push()
{
    QPointer<SyncEngine> self(this);
    // A copy of the pointer, which keeps the API object alive through the wait even if the engine
    // is destroyed.
    const std::shared_ptr<SyncApi> api = api_;
    const QString device = deviceId();
    QList<LocalStore::QueuedMutation> batch = store().pending(pushBatch);
    QList<SyncNotice> notices;
    while (!batch.isEmpty()) {
        QList<QByteArray> bodies;
        for (const LocalStore::QueuedMutation& mutation : batch)
            bodies.append(mutation.body);
        const QList<SyncMutationResult> results = co_await api->push(device, bodies);
        ensureAlive(self);

        int handled = 0;
        // Results pair with the mutations sent by position; one past the last
        // sent mutation has no partner and is left alone.
        for (qsizetype i = 0; i < results.size() && i < batch.size(); ++i) {
            const SyncMutationResult& result = results.at(i);
            // An answer naming another mutation settles nothing, and is not counted as handled.
            if (!result.answers(batch.at(i).mutationId))
                continue;  // stays queued
            if (std::optional<SyncNotice> notice = apply(store(), result, batch.at(i)))
                notices.append(*notice);
            const QString code = result.code.value_or(QString());
            if (result.status == SyncMutationResult::Status::rejected
                && (code == QLatin1String("in_progress") || code == QLatin1String("server_error")))
                co_return notices;  // it and everything after it stay queued
            ++handled;
        }
        // Without progress the same batch would be read and sent again without end. A short answer
        // also stops the push: with 100 sent and 60 answered, the other 40 wait for a later pass.
        if (handled == 0 || results.size() < batch.size())
            co_return notices;
        batch = store().pending(pushBatch);
    }
    co_return notices;
}

QCoro::Task<> SyncEngine::pull()
{
    QPointer<SyncEngine> self(this);
    const std::shared_ptr<SyncApi> api = api_;
    // Taken before the first request, because changes made while the pages arrive may be missing
    // from them.
    const double start = nowSeconds();
    std::optional<QString> cursor = store().meta(QStringLiteral("cursor"));
    // A pull from the beginning already covers every space, so reconcileSpaces() then skips its
    // fetches of single spaces.
    bool fresh = !cursor;
    while (true) {
        const SyncPull page = co_await api->pull(cursor, std::nullopt, pullPage);
        ensureAlive(self);
        if (page.resync.value_or(false)) {
            // Followed once per run: a service that keeps ordering it would
            // otherwise have the run erase and pull forever.
            if (resyncFollowed_)
                throw Error(Error::Kind::repeatedResync);
            resyncFollowed_ = true;
            store().resetForResync();
            fresh = true;
            cursor.reset();
            continue;
        }
        store().applyServerItems(page.items, page.deleted);
        // Saved only after the page's items are applied: a failure between the two has the page
        // pulled again, while the reverse order would lose it.
        store().setMeta(QStringLiteral("cursor"), page.cursor);
        if (page.more) {
            cursor = page.cursor;
            continue;
        }
        co_await reconcileSpaces(page.spaces, fresh);
        ensureAlive(self);
        // Reached only once the spaces are reconciled too. A pull begun at second 1000 stores
        // "880".
        store().setMeta(QStringLiteral("syncedAt"), decimal(start - syncedAtMargin));
        co_return;
    }
}

// A missing or unreadable list gives an empty one: no space then counts as gone, and every space
// of the service counts as new.
QList<SyncSpace> SyncEngine::savedSpaces()
{
    const std::optional<QString> saved = store().meta(QStringLiteral("spaces"));
    if (!saved)
        return {};
    try {
        return JsonReader::decode<QList<SyncSpace>>(saved->toUtf8());
    } catch (const JsonDecodingError&) {
        return {};
    }
}

QCoro::Task<> SyncEngine::reconcileSpaces(QList<SyncSpace> serverSpaces, bool fresh)
{
    QPointer<SyncEngine> self(this);
    QSet<QString> serverIds;
    QList<SyncSpace> ownOnly;
    for (const SyncSpace& space : serverSpaces) {
        serverIds.insert(space.id);
        if (space.ownOnly)
            ownOnly.append(space);
    }
    QHash<QString, bool> savedOwnOnly;
    QStringList gone;
    for (const SyncSpace& space : savedSpaces()) {
        savedOwnOnly.insert(space.id, space.ownOnly);
        if (!serverIds.contains(space.id))
            gone.append(space.id);
    }
    store().deleteItemsOfSpaces(gone);

    // A pull from a cursor brings only what changed after it, so the older items of a space that
    // is new, or was own-only and is now shared, are fetched in full.
    if (!fresh) {
        for (const SyncSpace& space : serverSpaces) {
            const auto saved = savedOwnOnly.constFind(space.id);
            const bool isNew = saved == savedOwnOnly.constEnd();
            // isNew is tested first because the end iterator must not be dereferenced.
            const bool turnedShared = !isNew && *saved && !space.ownOnly;
            if (!isNew && !turnedShared)
                continue;
            const QList<Item> items = co_await fetchSpaceItems(space.id);
            ensureAlive(self);
            store().applyServerItems(items, {});
        }
    }
    co_await reconcileGuestSpaces(ownOnly);
    ensureAlive(self);

    QJsonArray list;
    for (const SyncSpace& space : serverSpaces)
        list.append(space.toJson());
    // Written last, so that after a failure above the next run compares with the old list and
    // fetches the same spaces again.
    store().setMeta(QStringLiteral("spaces"), QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

QCoro::Task<QList<Item>> SyncEngine::fetchSpaceItems(QString spaceId)
{
    // Nothing of the engine is used after a wait here, only locals, so the check for its life is
    // left to the callers. The cursor is this read's own; the stored one does not move.
    const std::shared_ptr<SyncApi> api = api_;
    QList<Item> items;
    std::optional<QString> cursor;
    while (true) {
        const SyncPull page = co_await api->pull(cursor, spaceId, pullPage);
        items += page.items;
        if (!page.more)
            co_return items;
        cursor = page.cursor;
    }
}

QCoro::Task<> SyncEngine::reconcileGuestSpaces(QList<SyncSpace> ownOnly)
{
    if (ownOnly.isEmpty())
        co_return;
    QPointer<SyncEngine> self(this);
    const double last = number(store().meta(QStringLiteral("guestReconciledAt"))).value_or(0);
    // A time never stored counts as 0, so the first re-read is due at once. With 86,400 and a last
    // time of 1,000,000, second 1,086,400 is still too early and 1,086,401 is due.
    if (!(nowSeconds() - last > guestReconcileEvery_))
        co_return;
    for (const SyncSpace& space : ownOnly) {
        const QList<Item> items = co_await fetchSpaceItems(space.id);
        ensureAlive(self);
        store().replaceItemsOfSpace(items, space.id);
    }
    // Stored after the last space, so a re-read that fails midway is due again on the next run.
    store().setMeta(QStringLiteral("guestReconciledAt"), decimal(nowSeconds()));
}
