#pragma once

#include "api/records/Item.h"
#include "platform/memory/HeapReleaseHook.h"
#include "store/ItemChange.h"

#include <QtCore/QByteArray>
#include <QtCore/QCache>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <mutex>
#include <optional>

// The items a store decoded last from its rows, by id: reads and observers
// that take the same rows soon after one another (the lists of a start, the
// reminder plan, the widget snapshot, the rows a change names) decode each
// row once, and every copy handed out shares its texts and lists with the
// one kept here. Only the latest `capacity` are kept, so that the copies
// here add a bounded amount to a large store rather than a copy of every
// item: the lists that hold all items are their observers'. A row a commit
// changed is dropped (the store's change log names every one), so a kept
// item is always its row's current payload.
//
// Besides those, while bursts are switched on (the program does; a bench
// or test that reads in a loop without an event loop does not), every item
// decoded in one burst is kept until the burst ends, however many: the
// reads a screen makes as it opens (its list, its day) overlap by thousands
// of rows, more than the capacity. The first decode of a burst asks the
// hook whether one starts; the store's hook ends it at the next turn of its
// event loop (endBurst()).
//
// Once the program has settled and trims its heap (HeapReleaseHook), the
// latest are dropped: the lists that hold them then are the only decoded
// copy of their items, and the cache fills again as rows are read.
class DecodedItems {
public:
    static constexpr qsizetype capacity = 1024;

    DecodedItems();
    // For the whole process.
    static void setBursts(bool on);
    static bool bursts();
    // Asked (outside the lock) on a decode outside a burst: whether one
    // starts, its end arranged.
    void setBurstStarts(std::function<bool()> starts) { burstStarts_ = std::move(starts); }
    // The kept item of `id`, else `payload` decoded (and kept). Throws
    // JsonDecodingError for a payload that does not decode.
    Item take(const QString& id, const QByteArray& payload);
    // Counts the calls of forget(): a row read in a snapshot begun after
    // this returned `generation` is taken with takeRead().
    quint64 generation();
    // As take() for a row read elsewhere (on another connection, in a
    // snapshot begun after generation() returned `readAfter`): its decoded
    // item is kept only when nothing was forgotten since, for the row may
    // then be older than the commit that made forget() drop it.
    Item takeRead(const QString& id, const QByteArray& payload, quint64 readAfter);
    // The kept item of `id`, if any.
    std::optional<Item> find(const QString& id);
    void forget(const ItemChanges& changes);
    // Drops the burst's items (those among the latest stay), unless a hold
    // keeps them.
    void endBurst();
    // While any hold is on, the burst under way does not end.
    void hold();
    void release();
    // Drops the latest items kept (a burst under way keeps its own).
    void dropLatest();

private:
    Item take(const QString& id, const QByteArray& payload, std::optional<quint64> readAfter);

    std::mutex mutex_;
    quint64 forgets_ = 0;
    QCache<QString, Item> items_;
    QHash<QString, Item> burst_;
    int holds_ = 0;
    std::function<bool()> burstStarts_;
    HeapReleaseHook releaseHook_;
};
