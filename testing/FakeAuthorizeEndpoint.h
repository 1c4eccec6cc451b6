#pragma once

#include "testing/LoopbackServer.h"

#include <QtCore/QString>

#include <optional>

// The service's provider sign-in as the browser meets it: the start address
// ("api/v1/auth/oauth/<provider>/start") answers with a redirect to the
// application's callback address, which carries a code, a linked provider or
// an error, and nothing else unless told to.
// Set it as the handler of a LoopbackServer, or ask it from one.
class FakeAuthorizeEndpoint {
public:
    std::optional<QString> code = QStringLiteral("oauth-code-1");
    std::optional<QString> error;
    std::optional<QString> linked;
    // A "state" item added to the callback when set (one that answers
    // another start).
    std::optional<QString> state;
    QString callbackScheme = QStringLiteral("zazor");

    // The redirect for a start request; none for any other request.
    std::optional<LoopbackServer::Response> answer(const LoopbackServer::Request& request) const;
    LoopbackServer::Handler handler() const;
};
