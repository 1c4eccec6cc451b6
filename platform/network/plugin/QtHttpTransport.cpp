#include "platform/network/plugin/QtHttpTransport.h"

#include "platform/network/plugin/QtNetworkFailure.h"

#include <QtCore/QVariant>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace qt_http_transport {

QNetworkRequest networkRequest(const HttpRequest& request)
{
    QNetworkRequest result(request.url);
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    result.setTransferTimeout(int(request.timeout.count()));
    // No less safe is the network layer's own default: left as it is.
    if (request.redirects == HttpRedirects::sameOrigin)
        result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return result;
}

// The form's parts read from their devices as they are sent; the form keeps
// the devices, and the reply keeps the form.
QHttpMultiPart* multipart(HttpRequest& request)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    if (!request.formBoundary.isEmpty())
        form->setBoundary(request.formBoundary);
    for (HttpFormPart& part : request.form) {
        QHttpPart piece;
        for (const auto& [name, value] : part.headers)
            piece.setRawHeader(name, value);
        if (part.device) {
            piece.setBodyDevice(part.device.get());
            part.device.release()->setParent(form);
        } else {
            piece.setBody(part.body);
        }
        form->append(piece);
    }
    return form;
}

// The reply of one exchange. The reply stays the manager's child (Qt deletes
// it with the manager) and goes later, from the loop, when the exchange
// goes: an exchange may be deleted from within one of the reply's signals.
class QtHttpExchange final : public HttpExchange {
public:
    QtHttpExchange(QNetworkReply* reply, QObject* parent) : HttpExchange(parent), reply_(reply)
    {
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
            if (events.headers)
                events.headers();
        });
        QObject::connect(reply_, &QNetworkReply::readyRead, this, [this] {
            if (events.data)
                events.data();
        });
        QObject::connect(reply_, &QNetworkReply::finished, this, [this] {
            if (events.finished)
                events.finished();
        });
        QObject::connect(reply_, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            if (events.uploaded)
                events.uploaded(sent, total);
        });
    }

    ~QtHttpExchange() override
    {
        // Nobody follows any more: no signal may reach this half-gone object.
        QObject::disconnect(reply_, nullptr, this, nullptr);
        if (!reply_->isFinished())
            reply_->abort();
        reply_->deleteLater();
    }

    QUrl url() const override { return reply_->url(); }

    int status() const override
    {
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? status.toInt() : 0;
    }

    std::optional<QByteArray> header(QByteArrayView name) const override
    {
        const QByteArray key = name.toByteArray();
        if (!reply_->hasRawHeader(key))
            return std::nullopt;
        return reply_->rawHeader(key);
    }

    // An aborted reply is closed: it has nothing left to read.
    qint64 bytesAvailable() const override { return reply_->isOpen() ? reply_->bytesAvailable() : 0; }
    QByteArray readAll() override { return reply_->isOpen() ? reply_->readAll() : QByteArray(); }
    bool isFinished() const override { return reply_->isFinished(); }
    NetworkFailure failure() const override { return networkFailure(reply_->error()); }
    QString errorString() const override { return reply_->errorString(); }

    void abort() override
    {
        if (!reply_->isFinished())
            reply_->abort();
    }

private:
    QNetworkReply* const reply_;
};

}  // namespace qt_http_transport

QtHttpTransport::QtHttpTransport(QObject* parent)
    : HttpTransport(parent), manager_(std::make_unique<QNetworkAccessManager>())
{
}

QtHttpTransport::~QtHttpTransport()
{
    // Every child is an exchange. Each tells its follower (destroyed) and
    // aborts its reply while the manager can still take it down in order.
    while (!children().isEmpty())
        delete children().constFirst();
    manager_.reset();
}

HttpExchange* QtHttpTransport::start(HttpRequest request)
{
    using namespace qt_http_transport;
    const QNetworkRequest sent = networkRequest(request);
    QNetworkReply* reply = nullptr;
    if (!request.form.empty()) {
        QHttpMultiPart* form = multipart(request);
        reply = manager_->sendCustomRequest(sent, request.method, form);
        form->setParent(reply);
    } else if (request.upload) {
        reply = manager_->sendCustomRequest(sent, request.method, request.upload.get());
        request.upload.release()->setParent(reply);
    } else if (request.body) {
        reply = manager_->sendCustomRequest(sent, request.method, *request.body);
    } else if (request.method == "GET") {
        // A plain GET as the manager's own operation, not a custom verb: so
        // it takes the manager's handling of a GET (its cache, its redirects).
        reply = manager_->get(sent);
    } else {
        reply = manager_->sendCustomRequest(sent, request.method);
    }
    if (request.readBufferSize > 0)
        reply->setReadBufferSize(request.readBufferSize);
    return new QtHttpExchange(reply, this);
}
