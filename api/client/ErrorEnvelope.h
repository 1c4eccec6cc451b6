#pragma once

#include "api/client/ZazorClient.h"

// The service's error body: {"error": {"code": ..., "message": ...}}.
struct ZazorClient::ErrorEnvelope {
    struct Payload {
        QString code;
        QString message;
        static Payload fromJson(const QJsonValue& value);
    };
    Payload error;

    static ErrorEnvelope fromJson(const QJsonValue& value);
};
