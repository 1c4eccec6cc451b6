#include "api/client/ZazorClient.h"

#include "api/client/ExchangeHold.h"
#include "api/client/FileError.h"
#include "api/client/NetworkExchange.h"
#include "api/client/TransportError.h"
#include "api/client/UploadProgress.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkReply>

namespace zazor_client_uploads {

// A name inside a quoted multipart header parameter: a quote or a line break
// would end the parameter or the header, so they travel percent-encoded.
QByteArray quotedParameter(const QString& text)
{
    QByteArray result = text.toUtf8();
    result.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return result;
}

QByteArray headerValue(const QString& text)
{
    QByteArray result = text.toUtf8();
    result.replace('\r', "").replace('\n', "");
    return result;
}

// The form of one file part, read from its source file while it is sent:
// nothing is copied. The form and the file go with the reply.
std::unique_ptr<QHttpMultiPart> streamedForm(const ZazorClient::UploadPart& part)
{
    auto file = std::make_unique<QFile>(part.sourcePath);
    if (!file->open(QIODevice::ReadOnly))
        throw ZazorClient::FileError(part.sourcePath, file->errorString());
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    form->setBoundary("zazor-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1());
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition", "form-data; name=\"" + quotedParameter(part.fieldName)
                                                     + "\"; filename=\"" + quotedParameter(part.fileName) + "\"");
    filePart.setRawHeader("Content-Type", headerValue(part.contentType));
    filePart.setBodyDevice(file.get());
    file.release()->setParent(form.get());
    form->append(filePart);
    return form;
}

// Each send of an upload reopens the source file from its start.
struct FileSender {
    ZazorClient::UploadPart part;
    std::shared_ptr<ZazorClient::UploadProgress> progress;
    QCoro::Task<ZazorClient::Response> operator()(const ZazorClient& client, ZazorClient::Request request,
                                                  std::optional<QString> token) const
    {
        return client.sendUpload(std::move(request), part, std::move(token), progress);
    }
};

}  // namespace zazor_client_uploads

QCoro::Task<ZazorClient::Response> ZazorClient::sendUpload(Request request, UploadPart part,
                                                           std::optional<QString> token,
                                                           std::shared_ptr<UploadProgress> progress) const
{
    prepareNetworkOnly(request, token);
    std::unique_ptr<QHttpMultiPart> form = zazor_client_uploads::streamedForm(part);
    request.setHeader("Content-Type", "multipart/form-data; boundary=" + form->boundary());
    NetworkExchange exchange(co_await ExchangeHold::pass(session_, request.cancellation), request, std::move(form));
    if (progress) {
        QObject::connect(exchange.reply(), &QNetworkReply::uploadProgress, &exchange,
                         [progress, last = qint64(0)](qint64 sent, qint64 total) mutable {
                             progress->didSendBodyData(sent - last, sent, total);
                             last = sent;
                         });
    }
    co_return co_await exchange.finish();
}

QCoro::Task<QByteArray> ZazorClient::exchangeFile(QByteArray method, Path path, UploadPart part, Query query,
                                                  std::function<void(double)> progress) const
{
    refuseGuest();
    Request request = buildRequest(method, path, query, std::nullopt, true);
    const auto reporter = std::make_shared<UploadProgress>(std::move(progress));
    Sender sender = zazor_client_uploads::FileSender{std::move(part), reporter};
    co_return co_await exchange(std::move(request), true, std::move(sender));
}

ZazorClient::MultipartFrame ZazorClient::multipartFrame(const QString& fieldName, const QString& fileName,
                                                        const QString& contentType)
{
    using namespace zazor_client_uploads;
    MultipartFrame frame;
    frame.boundary = "zazor-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1();
    frame.head = "--" + frame.boundary + "\r\n";
    frame.head += "Content-Disposition: form-data; name=\"" + quotedParameter(fieldName) + "\"; filename=\""
        + quotedParameter(fileName) + "\"\r\n";
    frame.head += "Content-Type: " + headerValue(contentType) + "\r\n\r\n";
    frame.tail = "\r\n--" + frame.boundary + "--\r\n";
    return frame;
}

QCoro::Task<QByteArray> ZazorClient::exchangeForm(QByteArray method, Path path, QString fieldName, QString fileName,
                                                  QString contentType, QByteArray bytes, Query query) const
{
    const MultipartFrame frame = multipartFrame(fieldName, fileName, contentType);
    Request request;
    request.url = address(path, query);
    request.method = method;
    request.setHeader("Content-Type", frame.contentType());
    request.setHeader("Accept", "application/json");
    request.setHeader("X-App-Version", config_.appVersion.toUtf8());
    request.setHeader("X-Platform", config_.platform.toUtf8());
    request.body = frame.head + bytes + frame.tail;
    co_return co_await exchange(std::move(request), true);
}
