#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <list>
#include <memory>

// A process-wide cache of shared, immutable values with a count limit and a
// cost limit. When either is exceeded the least recently used entries go
// first; a lookup counts as a use. Safe to use from any thread.
template <class Key, class Value> class TalkLruCache {
public:
    TalkLruCache(int maxCount, qint64 maxCost) : maxCount_(maxCount), maxCost_(maxCost) {}

    std::shared_ptr<const Value> find(const Key& key)
    {
        const QMutexLocker lock(&mutex_);
        const auto found = index_.constFind(key);
        if (found == index_.constEnd())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, *found);
        return (*found)->value;
    }

    // Replaces an entry stored under the same key.
    void insert(const Key& key, std::shared_ptr<const Value> value, qint64 cost = 1)
    {
        const QMutexLocker lock(&mutex_);
        if (const auto found = index_.constFind(key); found != index_.constEnd())
            eraseLocked(*found);
        if (cost > maxCost_)
            return;
        entries_.push_front(Entry{key, std::move(value), cost});
        index_.insert(key, entries_.begin());
        cost_ += cost;
        while (int(entries_.size()) > maxCount_ || cost_ > maxCost_)
            eraseLocked(std::prev(entries_.end()));
    }

    // Keys from the most to the least recently used.
    QList<Key> keys() const
    {
        const QMutexLocker lock(&mutex_);
        QList<Key> result;
        for (const Entry& entry : entries_)
            result.append(entry.key);
        return result;
    }

    qint64 cost() const
    {
        const QMutexLocker lock(&mutex_);
        return cost_;
    }

private:
    struct Entry {
        Key key;
        std::shared_ptr<const Value> value;
        qint64 cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void eraseLocked(Iterator entry)
    {
        cost_ -= entry->cost;
        index_.remove(entry->key);
        entries_.erase(entry);
    }

    const int maxCount_;
    const qint64 maxCost_;
    mutable QMutex mutex_;
    std::list<Entry> entries_;
    QHash<Key, Iterator> index_;
    qint64 cost_ = 0;
};
