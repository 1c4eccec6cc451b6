#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Which redirects an exchange follows.
enum class HttpRedirects {
    // To the same host, scheme and port only: a bearer token never leaves
    // the service's host.
    sameOrigin,
    // Anywhere but from https to http: model files, the model hub, pages.
    noLessSafe,
};

// One part of a multipart/form-data body, sent as it is read.
struct HttpFormPart {
    HttpHeaders headers;  // raw, in order (Content-Disposition, Content-Type)
    QByteArray body;      // used when there is no device
    std::unique_ptr<QIODevice> device;  // opened for reading; the exchange keeps it
};

// What an exchange sends. Move-only: the bodies it streams go with it.
struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    HttpHeaders headers;  // raw, in order
    std::optional<QByteArray> body;
    // A body streamed from a device (in place of `body`); the exchange keeps it.
    std::unique_ptr<QIODevice> upload;
    // A multipart/form-data body (in place of the others) and its boundary,
    // which the caller also names in its Content-Type header.
    std::vector<HttpFormPart> form;
    QByteArray formBoundary;
    // How long the exchange may go without a byte either way; zero waits forever.
    std::chrono::milliseconds timeout{0};
    HttpRedirects redirects = HttpRedirects::noLessSafe;
    // How many answer bytes may wait unread in memory; zero bounds nothing.
    qint64 readBufferSize = 0;
};
