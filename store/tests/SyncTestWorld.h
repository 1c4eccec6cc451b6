#pragma once

#include "api/items/SyncMutations.h"
#include "store/LocalStore.h"
#include "store/sync/SyncEngine.h"
#include "store/tests/FakeSyncService.h"
#include "store/tests/StoreFixtures.h"
#include "testing/ManualClock.h"

#include <memory>

// A device (store, engine, clock) and the service it syncs with.
namespace sync_test_world {

struct World {
    // The store's file; none keeps it in memory.
    std::optional<QString> path;
    std::shared_ptr<FakeSyncService> service;
    std::unique_ptr<LocalStore> store;
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::utc())};
    std::unique_ptr<SyncEngine> engine;
    int mutations = 0;

    explicit World(std::optional<QString> file = std::nullopt,
                   std::shared_ptr<FakeSyncService> remote = std::make_shared<FakeSyncService>())
        : path(std::move(file)), service(std::move(remote))
    {
        start();
    }

    // The program starts: it opens the store and makes its engine.
    void start()
    {
        store = LocalStore::open(path);
        // Closing and opening the file is what tests want of it, not its
        // survival of a power cut: no waiting for the disk.
        if (path)
            store->database().executeOutside("PRAGMA synchronous = OFF");
        engine = std::make_unique<SyncEngine>(*store, service, 86400, clock);
    }
    // The program stops: the engine goes and the store is closed.
    void stop()
    {
        engine.reset();
        store->close();
        store.reset();
    }
    bool running() const { return engine != nullptr; }

    // One run, however it ends.
    QList<SyncNotice> sync()
    {
        struct RunEnd {
            FakeSyncService& service;
            ~RunEnd() { service.endRun(); }
        } end{*service};
        return runTask(engine->sync());
    }

    // Local edits, queued as the application queues them.
    QString create(const QString& itemId, const QString& title, const QString& spaceId = QStringLiteral("s1"))
    {
        const QString id = nextId();
        store->enqueue(id, itemId, SyncMutations::create(id, itemId, SyncMutations::NewItem(spaceId, title, {}, {})),
                       store_fixtures::item(itemId, title, 0, spaceId), false);
        return id;
    }
    QString rename(const QString& itemId, const QString& title)
    {
        Item changed = store->item(itemId).value_or(store_fixtures::item(itemId));
        changed.title = title;
        SyncMutations::Fields fields;
        fields.title = title;
        const QString id = nextId();
        store->enqueue(id, itemId, SyncMutations::patch(id, itemId, changed.version, fields), changed, false);
        return id;
    }
    QString remove(const QString& itemId)
    {
        const QString id = nextId();
        store->enqueue(id, itemId, SyncMutations::_delete(id, itemId), std::nullopt, true);
        return id;
    }

    // Titles by item id, on the device and at the service.
    QMap<QString, QString> localTitles()
    {
        QMap<QString, QString> titles;
        for (const Item& item : store->items(LocalStore::Filter::all()))
            titles.insert(item.id, item.title);
        return titles;
    }
    QMap<QString, QString> serviceTitles() const
    {
        QMap<QString, QString> titles;
        for (const Item& item : service->items)
            titles.insert(item.id, item.title);
        return titles;
    }

private:
    QString nextId() { return QStringLiteral("m%1").arg(++mutations, 3, 10, QLatin1Char('0')); }
};

}  // namespace sync_test_world
