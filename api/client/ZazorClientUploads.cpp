/*
 * Sends files as multipart forms in two ways. exchangeFile reads the file from disk during
 * sending: it gives exchange a FileSender, which calls sendUpload for each attempt. exchangeForm
 * takes bytes already in memory, wraps them in the frame from multipartFrame and sends them as an
 * ordinary request body. Both ways share the boundary and the escaping of names and header values.
 */
#include "api/client/ZazorClient.h"

#include "api/client/ExchangeHold.h"
#include "api/client/FileError.h"
#include "api/client/NetworkExchange.h"
#include "api/client/TransportError.h"
#include "api/client/UploadProgress.h"
#include "platform/network/HttpExchange.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>

namespace zazor_client_uploads {

// A name inside a quoted multipart header parameter: a quote or a line break
// would end the parameter or the header, so they travel percent-encoded.
QByteArray quotedParameter(const QString& text)
{
    // Only these three characters change: a"b becomes a%22b, while a percent sign already in the
    // name stays as it is.
    QByteArray result = text.toUtf8();
    result.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return result;
}

// The name of a file sent from disk: a double quote becomes a single one,
// which reads the same to a person in the chat; line breaks are encoded.
QByteArray diskFileName(QString name)
{
    // The quotes are swapped first, so quotedParameter finds none left and %22 never comes from a
    // double quote here.
    return quotedParameter(name.replace(QLatin1Char('"'), QLatin1Char('\'')));
}

// Line breaks are removed rather than encoded, so the value stays on a single header line.
QByteArray headerValue(const QString& text)
{
    QByteArray result = text.toUtf8();
    result.replace('\r', "").replace('\n', "");
    return result;
}

// A fresh random UUID makes a clash with the file's content very unlikely; the bytes are not
// searched for it. The result has 42 characters, within the 70 that MIME allows for a boundary.
QByteArray newBoundary()
{
    return "zazor-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1();
}

// The one file part of a form, read from its source file while it is sent:
// nothing is copied. The file goes with the exchange.
HttpFormPart streamedPart(const ZazorClient::UploadPart& part)
{
    auto file = std::make_unique<QFile>(part.sourcePath);
    // A file that cannot be opened ends the upload here with a FileError carrying the path and the
    // system's reason.
    if (!file->open(QIODevice::ReadOnly))
        throw ZazorClient::FileError(part.sourcePath, file->errorString());
    HttpFormPart result;
    result.headers = {
        {"Content-Disposition", "form-data; name=\"" + quotedParameter(part.fieldName) + "\"; filename=\""
                                    + diskFileName(part.fileName) + "\""},
        {"Content-Type", headerValue(part.contentType)},
    };
    result.device = std::move(file);
    return result;
}

// Each send of an upload reopens the source file from its start.
struct FileSender {
    ZazorClient::UploadPart part;
    std::shared_ptr<ZazorClient::UploadProgress> progress;
    QCoro::Task<ZazorClient::Response> operator()(const ZazorClient& client, ZazorClient::Request request,
                                                  std::optional<QString> token) const
    {
        // part is copied, not moved, so the sender can be called again; progress is shared by all
        // attempts.
        return client.sendUpload(std::move(request), part, std::move(token), progress);
    }
};

}  // namespace zazor_client_uploads

// Makes one attempt at the upload. The file is opened before the wait in ExchangeHold::pass, so a
// FileError comes without waiting for the transport.
QCoro::Task<ZazorClient::Response> ZazorClient::sendUpload(Request request, UploadPart part,
                                                           std::optional<QString> token,
                                                           std::shared_ptr<UploadProgress> progress) const
{
    prepareNetworkOnly(request, token);
    HttpFormPart filePart = zazor_client_uploads::streamedPart(part);
    const QByteArray boundary = zazor_client_uploads::newBoundary();
    // Must come before serviceRequest builds the form from the request, and must name the same
    // boundary as formBoundary below.
    request.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    HttpTransport* const transport = co_await ExchangeHold::pass(transport_, request.cancellation);
    HttpRequest form = serviceRequest(request);
    form.formBoundary = boundary;
    form.form.push_back(std::move(filePart));
    NetworkExchange exchange(transport, std::move(form), request.cancellation);
    if (progress) {
        // The event reports running totals, while the reporter also wants the step: totals of 100
        // and then 250 give steps of 100 and 150. last belongs to this attempt, so a repeat counts
        // from 0 again. The captured pointer keeps the reporter alive as long as the callback.
        exchange.exchange()->events.uploaded = [progress, last = qint64(0)](qint64 sent, qint64 total) mutable {
            progress->didSendBodyData(sent - last, sent, total);
            last = sent;
        };
    }
    co_return co_await exchange.finish();
}

QCoro::Task<QByteArray> ZazorClient::exchangeFile(QByteArray method, Path path, UploadPart part, Query query,
                                                  std::function<void(double)> progress,
                                                  std::shared_ptr<Cancellation> cancellation) const
{
    refuseGuest();
    Request request = buildRequest(method, path, query, std::nullopt, true);
    request.cancellation = std::move(cancellation);
    const auto reporter = std::make_shared<UploadProgress>(std::move(progress));
    // The request itself carries no body; the file reaches the network only through this sender.
    Sender sender = zazor_client_uploads::FileSender{std::move(part), reporter};
    co_return co_await exchange(std::move(request), true, std::move(sender));
}

// Gives the bytes that go before and after the file content. Unlike diskFileName, a double quote
// in the file name becomes %22 here.
ZazorClient::MultipartFrame ZazorClient::multipartFrame(const QString& fieldName, const QString& fileName,
                                                        const QString& contentType)
{
    using namespace zazor_client_uploads;
    MultipartFrame frame;
    frame.boundary = newBoundary();
    // Inside the body the boundary is preceded by two dashes, and the closing one in the tail is
    // also followed by two. The header names it without them.
    frame.head = "--" + frame.boundary + "\r\n";
    frame.head += "Content-Disposition: form-data; name=\"" + quotedParameter(fieldName) + "\"; filename=\""
        + quotedParameter(fileName) + "\"\r\n";
    frame.head += "Content-Type: " + headerValue(contentType) + "\r\n\r\n";
    // The leading line break belongs to the delimiter, not to the file, so content without a final
    // newline arrives unchanged.
    frame.tail = "\r\n--" + frame.boundary + "--\r\n";
    return frame;
}

QCoro::Task<QByteArray> ZazorClient::exchangeForm(QByteArray method, Path path, QString fieldName, QString fileName,
                                                  QString contentType, QByteArray bytes, Query query,
                                                  std::shared_ptr<Cancellation> cancellation) const
{
    const MultipartFrame frame = multipartFrame(fieldName, fileName, contentType);
    Request request;
    request.url = address(path, query);
    request.method = method;
    request.setHeader("Content-Type", frame.contentType());
    request.setHeader("Accept", "application/json");
    request.setHeader("X-App-Version", config_.appVersion.toUtf8());
    request.setHeader("X-Platform", config_.platform.toUtf8());
    // The complete form is held in memory, so this body can be sent again as it stands, with no
    // file to reopen.
    request.body = frame.head + bytes + frame.tail;
    request.cancellation = std::move(cancellation);
    co_return co_await exchange(std::move(request), true);
}
