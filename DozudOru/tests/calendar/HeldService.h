#pragma once

#include "api/client/ZazorClient.h"
#include "platform/async/CopyOf.h"

#include <QtCore/QUrl>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

// A service on the device whose answers the test hands out one by one, so
// that a request can still be in flight while others start. An answer of
// status 0 stands for a failed connection.
namespace held_service {

struct Pending {
    ZazorClient::Request request;
    ZazorClient::Response response;
    std::coroutine_handle<> waiter;
    bool answered = false;
};

// Awaits the answer of one request; a copy (QCoro copies what it awaits)
// still points at the same request.
struct Answer {
    Pending* pending;

    bool await_ready() const { return pending->answered; }
    void await_suspend(std::coroutine_handle<> handle) { pending->waiter = handle; }
    void await_resume() const {}
};

struct HeldService {
    std::deque<std::shared_ptr<Pending>> pending;
    int requestCount = 0;

    ZazorClient::LocalTransport transport()
    {
        return [this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
            auto held = std::make_shared<Pending>();
            held->request = std::move(request);
            pending.push_back(held);
            ++requestCount;
            co_await Answer{held.get()};
            if (held->response.status == 0)
                throw std::runtime_error("offline");
            co_return copyOf(held->response);
        };
    }

    ZazorClient client()
    {
        ZazorClient::Config config;
        config.baseURL = QUrl("https://api.example.test/");
        config.appVersion = QStringLiteral("1.0");
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        return ZazorClient(config, nullptr).onDevice(transport());
    }

    // Answers the oldest request still waiting.
    void answer(int status, const QByteArray& body = "{}")
    {
        auto held = pending.front();
        pending.pop_front();
        held->response = {status, body};
        held->answered = true;
        if (held->waiter)
            held->waiter.resume();
    }
};

}  // namespace held_service
