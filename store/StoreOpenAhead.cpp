/*
 * Keeps one slot for a database open running on another thread, together with the path it was
 * asked for. Beginning an open fills the slot; taking or dropping empties it, and both block until
 * that open ends.
 */
#include "store/StoreOpenAhead.h"

#include "store/StoreFileOpen.h"
#include "store/sqlite/SqliteDatabase.h"

#include <future>
#include <optional>

namespace store_open_ahead {

struct Ahead {
    QString path;
    std::future<std::unique_ptr<SqliteDatabase>> opened;
};

std::optional<Ahead>& pending()
{
    static std::optional<Ahead> ahead;
    return ahead;
}

// Waits for the open; what failed is met again by the caller's own open.
std::unique_ptr<SqliteDatabase> settle(Ahead& ahead)
{
    try {
        return ahead.opened.get();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace store_open_ahead

void StoreOpenAhead::begin(const QString& path)
{
    drop();
    // The async policy forces a thread of its own; the default could defer the open until `get`.
    store_open_ahead::pending() = store_open_ahead::Ahead{
        path, std::async(std::launch::async, &store_file_open::open, std::optional<QString>(path))};
}

std::unique_ptr<SqliteDatabase> StoreOpenAhead::take(const QString& path)
{
    std::optional<store_open_ahead::Ahead>& pending = store_open_ahead::pending();
    if (!pending)
        return nullptr;
    // Emptied whatever the path, so a second take gives null.
    store_open_ahead::Ahead ahead = std::move(*pending);
    pending.reset();
    std::unique_ptr<SqliteDatabase> database = store_open_ahead::settle(ahead);
    // On a mismatch `database` still owns the connection and closes it on return.
    return ahead.path == path ? std::move(database) : nullptr;
}

void StoreOpenAhead::drop()
{
    std::optional<store_open_ahead::Ahead>& pending = store_open_ahead::pending();
    if (!pending)
        return;
    store_open_ahead::settle(*pending);
    pending.reset();
}
