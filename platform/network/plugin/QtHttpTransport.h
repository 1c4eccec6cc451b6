#pragma once

#include "platform/network/HttpTransport.h"

#include <memory>

class QNetworkAccessManager;

// Exchanges made with Qt Network: one access manager, its connections and
// their TLS sessions shared by every exchange this transport starts.
class QtHttpTransport : public HttpTransport {
public:
    explicit QtHttpTransport(QObject* parent = nullptr);
    // Its exchanges go first, so that their followers see them go while the
    // manager is still whole; then the manager and its connections.
    ~QtHttpTransport() override;

    HttpExchange* start(HttpRequest request) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
};
