#pragma once

#include "testing/LoopbackServer.h"

#include <QtCore/QString>

#include <optional>

// The service's provider sign-in as the browser meets it: the start address
// ("api/v1/auth/oauth/<provider>/start") answers with a redirect to the
// application's callback address, which carries a code or an error and the
// start's own "state" back (or the state this endpoint is told to send).
// Set it as the handler of a LoopbackServer, or ask it from one.
class FakeAuthorizeEndpoint {
public:
    std::optional<QString> code = QStringLiteral("oauth-code-1");
    std::optional<QString> error;
    std::optional<QString> linked;
    // Sent instead of the start's state when set (a forged or stale callback).
    std::optional<QString> state;
    QString callbackScheme = QStringLiteral("zazor");

    // The redirect for a start request; none for any other request.
    std::optional<LoopbackServer::Response> answer(const LoopbackServer::Request& request) const;
    LoopbackServer::Handler handler() const;
};
