#pragma once

#include "platform/network/HttpTransport.h"

#include <QtCore/QUrl>

// An exchange the tests start and what its events told, in order of arrival.
struct FollowedExchange {
    HttpExchange* exchange = nullptr;
    bool headers = false;
    QByteArray body;
    int finished = 0;
    // The furthest the upload's progress went, and its total then.
    qint64 uploaded = -1;
    qint64 uploadTotal = -1;

    FollowedExchange(HttpTransport& transport, HttpRequest request) : exchange(transport.start(std::move(request)))
    {
        exchange->events.headers = [this] { headers = true; };
        exchange->events.data = [this] { body += exchange->readAll(); };
        exchange->events.finished = [this] {
            body += exchange->readAll();
            ++finished;
        };
        exchange->events.uploaded = [this](qint64 sent, qint64 total) {
            if (sent < uploaded)
                return;
            uploaded = sent;
            uploadTotal = total;
        };
    }
};

inline HttpRequest getRequest(const QUrl& url)
{
    HttpRequest request;
    request.url = url;
    return request;
}
