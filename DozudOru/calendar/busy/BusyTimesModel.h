#pragma once

#include "api/client/ZazorClient.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class Clock;

// What the two busy-time models share: one answer of the service for one
// key (a circle and a range, or a range), fresh for 60 seconds and retired
// 300 seconds after it arrived. The latest load wins: an answer or error
// that comes back after another load or a reset changed the key or the
// request identity is dropped. Loads never throw and show nothing; views
// read the answer and `unknown`.
class BusyTimesModel : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds freshFor{60};
    static constexpr std::chrono::seconds retiredAfter{300};

    // No valid busy times at hand: the service refused, or the answer grew
    // too old.
    bool unknown() const { return unknown_; }
    const std::optional<QDateTime>& fetchedAt() const { return fetchedAt_; }

    // Seconds since 1970 in the shortest decimal that reads back the same,
    // always with a fractional part ("1768467600.0").
    static QString keyPart(const QDateTime& moment);

Q_SIGNALS:
    // The answer or `unknown` changed.
    void changed();

protected:
    BusyTimesModel(ZazorClient client, Clock& clock, QObject* parent);

    // Asks the service with `client` and gives what stores the answer
    // (true when it differed from the one shown).
    using Fetch = std::function<QCoro::Task<std::function<bool()>>(const ZazorClient& client)>;
    // One load for `key`: skipped while fresh, applied only while current.
    QCoro::Task<> loadKey(QString key, bool force, Fetch fetch);

    // Retires a stale answer, then decides whether a request goes out for
    // `key`; gives the request's identity, or none when the answer on
    // screen is still fresh. A new key empties the model at once.
    std::optional<QUuid> begin(const QString& key, bool force);
    // Whether a request begun with `id` for `key` still counts.
    bool isCurrent(const QString& key, const QUuid& id) const { return key_ == key && requestId_ == id; }
    // The answer was stored by the subclass; `replaced` says whether it differed.
    void succeeded(bool replaced);
    // A refusal of the service drops the answer; any other failure keeps
    // one that is at most 300 seconds old.
    void failed(const std::exception_ptr& error);
    // Drops the answer (when too old) and marks the model unknown.
    void retireIfStale();
    // Empty again; a request in flight will count for nothing.
    void resetState();

    QDateTime now() const;
    // Drops the answer; true when there was one.
    virtual bool clearAnswer() = 0;
    // A new answer arrived (the circle model starts its expiry here).
    virtual void answered() {}

    ZazorClient client_;
    Clock& clock_;

private:
    void drop(bool unknown);

    std::optional<QDateTime> fetchedAt_;
    bool unknown_ = false;
    std::optional<QString> key_;
    QUuid requestId_ = QUuid::createUuid();
};
