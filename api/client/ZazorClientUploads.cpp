#include "api/client/ZazorClient.h"

#include "api/client/FileError.h"
#include "api/client/NetworkExchange.h"
#include "api/client/TransportError.h"
#include "api/client/UploadProgress.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkReply>

namespace zazor_client_uploads {

constexpr qint64 copyChunk = 1024 * 1024;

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

// Removes the body file when the upload has ended, however it ended.
struct BodyFileRemoval {
    QString path;
    ~BodyFileRemoval()
    {
        try {
            ZazorClient::removeUploadFile(path);
        } catch (const ZazorClient::FileError&) {
            // Left in the temporary folder; the system clears it.
        }
    }
};

// Each send of an upload reopens the body file from its start.
struct FileSender {
    QString bodyPath;
    std::shared_ptr<ZazorClient::UploadProgress> progress;
    QCoro::Task<ZazorClient::Response> operator()(const ZazorClient& client, ZazorClient::Request request,
                                                  std::optional<QString> token) const
    {
        return client.sendUpload(std::move(request), bodyPath, std::move(token), progress);
    }
};

}  // namespace zazor_client_uploads

void ZazorClient::writeUploadBody(const QString& bodyPath, const QString& sourcePath, const QString& head,
                                  const QString& tail)
{
    QFile body(bodyPath);
    const QByteArray headBytes = head.toUtf8();
    // Unbuffered, so that a failed write shows at once rather than at close.
    if (!body.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
        || body.write(headBytes) != headBytes.size())
        throw TransportError::invalidResponse();
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw FileError(sourcePath, source.errorString());
    for (;;) {
        const QByteArray chunk = source.read(zazor_client_uploads::copyChunk);
        if (chunk.isEmpty()) {
            if (source.error() != QFileDevice::NoError)
                throw FileError(sourcePath, source.errorString());
            break;
        }
        if (body.write(chunk) != chunk.size())
            throw FileError(bodyPath, body.errorString());
    }
    const QByteArray tailBytes = tail.toUtf8();
    if (body.write(tailBytes) != tailBytes.size())
        throw FileError(bodyPath, body.errorString());
}

void ZazorClient::removeUploadFile(const QString& path)
{
    QFile file(path);
    if (!file.remove())
        throw FileError(path, file.errorString());
}

QCoro::Task<ZazorClient::Response> ZazorClient::sendUpload(Request request, QString bodyPath,
                                                           std::optional<QString> token,
                                                           std::shared_ptr<UploadProgress> progress) const
{
    prepareNetworkOnly(request, token);
    auto file = std::make_unique<QFile>(bodyPath);
    if (!file->open(QIODevice::ReadOnly))
        throw FileError(bodyPath, file->errorString());
    NetworkExchange exchange(session_, request, std::move(file));
    if (progress) {
        QObject::connect(exchange.reply(), &QNetworkReply::uploadProgress, &exchange,
                         [progress, last = qint64(0)](qint64 sent, qint64 total) mutable {
                             progress->didSendBodyData(sent - last, sent, total);
                             last = sent;
                         });
    }
    co_return co_await exchange.finish();
}

QCoro::Task<QByteArray> ZazorClient::exchangeFile(QByteArray method, Path path, QByteArray contentType,
                                                  QString bodyPath, std::function<void(double)> progress) const
{
    const zazor_client_uploads::BodyFileRemoval removal{bodyPath};
    refuseGuest();
    Request request = buildRequest(method, path, {}, std::nullopt, true);
    request.setHeader("Content-Type", contentType);
    const auto reporter = std::make_shared<UploadProgress>(std::move(progress));
    Sender sender = zazor_client_uploads::FileSender{bodyPath, reporter};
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
