#pragma once

#include "platform/network/NetworkFailure.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

// What an exchange tells the one who follows it, on the thread it lives on:
// from the event loop, and `finished` also within abort(). A follower that
// may delete the exchange resumes its waiter later, from the loop.
struct HttpExchangeEvents {
    std::function<void()> headers;   // an answer's status and headers arrived
    std::function<void()> data;      // body bytes arrived
    std::function<void()> finished;  // the exchange ended: answered, failed or aborted
    std::function<void(qint64 sent, qint64 total)> uploaded;
};

// One exchange under way, made by an HttpTransport. The transport may live
// in a module loaded at run time, so this is an interface only: no meta
// object, nothing the module would have to find in the program. Deleting
// an exchange aborts it when it is still running; it is its transport's
// child, so it also goes, with a `destroyed` signal, when the transport goes.
class HttpExchange : public QObject {
public:
    using QObject::QObject;

    HttpExchangeEvents events;

    // The address answered, after the redirects followed.
    virtual QUrl url() const = 0;
    // The answer's HTTP status; zero until one arrived.
    virtual int status() const = 0;
    // A header of the answer, by its name in any case.
    virtual std::optional<QByteArray> header(QByteArrayView name) const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray readAll() = 0;
    virtual bool isFinished() const = 0;
    // None while running and after an answer that succeeded; otherwise the
    // network layer's own report, number for number: a failing answer too
    // (see failedBelowHttp), and a transfer time-out reads as `cancelled`,
    // as an abort does, so only the one who aborted tells the two apart.
    virtual NetworkFailure failure() const = 0;
    virtual QString errorString() const = 0;
    // Ends a running exchange now, failing it as cancelled; `finished` follows.
    virtual void abort() = 0;
};
