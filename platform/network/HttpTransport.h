#pragma once

#include "platform/network/HttpExchange.h"
#include "platform/network/HttpRequest.h"

#include <QtCore/QObject>

// Where exchanges are made. An interface only (see HttpExchange): the one
// that speaks to the network is built in a module loaded after the first
// frame, and the tests build it directly. Main thread only.
class HttpTransport : public QObject {
public:
    using QObject::QObject;

    // Starts `request`. The exchange is this transport's child; its owner
    // may delete it at any time, and it goes with the transport.
    virtual HttpExchange* start(HttpRequest request) = 0;
};
