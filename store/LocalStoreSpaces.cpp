#include "store/LocalStore.h"

#include "store/StoreChangeCounter.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <mutex>

namespace local_store_spaces {

// The islands decoded from stored payloads, by payload: the screens of a
// start each read every island as they open (the sidebar, Today, the
// workspace's seed), and a family's twenty would be decoded again for each.
// A decode depends on its payload alone, so a kept one is never stale; past
// a bound (edits leave old payloads behind) all are let go.
class DecodedSpaces {
public:
    Space take(const QByteArray& payload)
    {
        {
            std::lock_guard lock(mutex_);
            if (const auto found = spaces_.constFind(payload); found != spaces_.cend())
                return *found;
        }
        Space decoded = StorePayload::decodeSpace(payload);
        std::lock_guard lock(mutex_);
        if (spaces_.size() >= bound)
            spaces_.clear();
        spaces_.insert(payload, decoded);
        return decoded;
    }

private:
    static constexpr qsizetype bound = 128;
    std::mutex mutex_;
    QHash<QByteArray, Space> spaces_;
};

DecodedSpaces& decodedSpaces()
{
    static DecodedSpaces kept;
    return kept;
}

std::optional<Space> firstMatch(const QList<Space>& spaces, const LocalStore::SpaceLookup& lookup)
{
    for (const Space& space : spaces) {
        if (lookup.matches(space))
            return space;
    }
    return std::nullopt;
}

// Whether the table already holds these spaces in this order, byte for
// byte: a fetch that brings nothing new (every start of the guest workspace
// fetches its islands) then writes nothing, and its commit syncs nothing.
bool alreadyStored(const QList<Space>& spaces, SqliteTransaction& tx)
{
    SqliteQuery rows = tx.query("SELECT id, payload FROM space ORDER BY position");
    for (const Space& space : spaces) {
        if (!rows.next() || rows.text(0) != space.id || rows.blob(1) != StorePayload::encode(space))
            return false;
    }
    return !rows.next();
}

}  // namespace local_store_spaces

bool LocalStore::SpaceLookup::matches(const Space& space) const
{
    return spaceId_ ? space.id == *spaceId_ : space.kind == QLatin1String("personal");
}

void LocalStore::saveSpaces(const QList<Space>& spaces)
{
    database_->write([&](SqliteTransaction& tx) { saveSpaces(spaces, tx); });
}

void LocalStore::saveSpaces(const QList<Space>& spaces, SqliteTransaction& tx)
{
    if (local_store_spaces::alreadyStored(spaces, tx))
        return;
    tx.run("DELETE FROM space");
    tx.run("DELETE FROM search_index WHERE kind = 'space'");
    for (qsizetype position = 0; position < spaces.size(); ++position) {
        const Space& space = spaces.at(position);
        tx.run("INSERT INTO space (id, position, payload) VALUES (?, ?, ?)", space.id, position,
               StorePayload::encode(space));
        unindexSpace(space.id, tx);
        insertSpaceIndexRow(space, tx);
    }
}

QList<Space> LocalStore::spaces()
{
    return database_->read([](SqliteTransaction& tx) {
        QList<Space> result;
        for (SqliteQuery rows = tx.query("SELECT payload FROM space ORDER BY position"); rows.next();)
            result.append(local_store_spaces::decodedSpaces().take(rows.blob(0)));
        return result;
    });
}

QCoro::AsyncGenerator<QList<Space>> LocalStore::observeSpaces()
{
    StoreChangeCounter changes(this, {QStringLiteral("space")});
    co_yield spaces();
    while (co_await changes.next())
        co_yield spaces();
}

QCoro::Task<std::optional<Space>> LocalStore::findSpace(SpaceLookup lookup, FetchSpaces fetch)
{
    if (std::optional<Space> stored = local_store_spaces::firstMatch(spaces(), lookup))
        co_return stored;
    // The fetch runs outside any transaction; the store may be gone when it
    // ends, and then nothing is saved.
    QPointer<LocalStore> self(this);
    const QList<Space> fetched = co_await fetch();
    if (!self)
        throw Error(Error::Kind::cancelled, QStringLiteral("the store was closed during the fetch"));
    self->saveSpaces(fetched);
    co_return local_store_spaces::firstMatch(fetched, lookup);
}

QCoro::Task<std::optional<Space>> LocalStore::firstSpace(FetchSpaces fetch)
{
    const std::optional<QString> firstId = meta(QStringLiteral("onboarding.firstSpaceId"));
    // Built apart from the co_await: g++ 12 destroys a conditional's
    // temporary twice inside one.
    SpaceLookup lookup = SpaceLookup::personal();
    if (firstId)
        lookup = SpaceLookup::id(*firstId);
    std::optional<Space> found = co_await findSpace(lookup, std::move(fetch));
    co_return found;
}

void LocalStore::setFirstSpaceId(const std::optional<QString>& spaceId)
{
    setMeta(QStringLiteral("onboarding.firstSpaceId"), spaceId);
}
