/*
 * Reads, sends and attaches: windows of messages, new messages, and files going up and coming
 * down. Reading goes through LossyTalkMessagePage and may take several requests before it has
 * something to show, while callers see one ordinary TalkMessagePage. The longer methods are
 * coroutines that work on a copy of the client, since they go on after a suspension; the short
 * ones return the task of the request they start. Uploads come in two forms, one from bytes in
 * memory and one from a file path.
 */
#include "api/client/ZazorClient.h"

#include "api/client/FileError.h"
#include "api/client/Json.h"
#include "api/schema/Schemas/SendTalkMessageBody.h"
#include "api/schema/Schemas/TalkFile.h"
#include "api/schema/Schemas/TalkMediaCategory.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkMessagePage.h"
#include "api/talk/LossyTalkMessagePage.h"

#include <QtCore/QFile>

using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMediaCategory;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkMessagePage;

namespace zazor_client_talk_messages {

// `part` is read as Latin-1, so it is meant for plain ASCII literals such as "messages" or
// "files".
ZazorClient::Path threadPart(const QString& threadId, const char* part)
{
    return ZazorClient::Path("api/v1/talk/threads") / threadId / QString::fromLatin1(part);
}

// Builds the page callers see. The window's sequence bounds are dropped here, as only the loop in
// talkMessages needs them.
TalkMessagePage pageOf(QList<TalkMessage> items, bool hasMore)
{
    TalkMessagePage page;
    page.items = std::move(items);
    page.hasMore = hasMore;
    return page;
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ZazorClient::FileError(path, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got and reports no failure itself, so the error is checked
    // afterwards; without this a half-read file would be uploaded as whole. An empty file is no
    // error and gives empty bytes.
    if (file.error() != QFileDevice::NoError)
        throw ZazorClient::FileError(path, file.errorString());
    return bytes;
}

}  // namespace zazor_client_talk_messages

QCoro::Task<TalkMessagePage> ZazorClient::talkMessages(QString threadId, std::optional<qint64> before,
                                                       std::optional<qint64> after, qint64 limit,
                                                       std::optional<TalkMediaCategory> media) const
{
    using namespace zazor_client_talk_messages;
    // The loop suspends at each request, and the client it was called on may be gone when it
    // resumes.
    const ZazorClient client = *this;
    const Path path = threadPart(threadId, "messages");
    Query query{{QStringLiteral("limit"), QString::number(limit)}};
    if (before)
        query.insert(QStringLiteral("before"), QString::number(*before));
    if (after)
        query.insert(QStringLiteral("after"), QString::number(*after));
    if (media)
        query.insert(QStringLiteral("media"), toRaw(*media));

    // A window of entries this client cannot read is stepped over in the
    // direction asked: forward past its last entry for a read "after", else
    // backward past its first; it stops where the window would not move.
    const QString key = after ? QStringLiteral("after") : QStringLiteral("before");
    // Say `after` is 10 and the window holds entries 11 to 15, none readable, with more to come:
    // lastSequence is 15, so the next request asks for what follows 15.
    for (;;) {
        const auto window = co_await client.makeRequest<LossyTalkMessagePage>("GET", path, {}, query);
        // One readable message is enough to return. So is a window with nothing after it, which
        // may give the caller an empty page.
        if (!window.items.isEmpty() || !window.hasMore)
            co_return pageOf(window.items, window.hasMore);
        const std::optional<qint64> bound = after ? window.lastSequence : window.firstSequence;
        // With no seq to step from, the page says there is no more, so that a caller paging on
        // hasMore stops too.
        if (!bound)
            co_return pageOf({}, false);
        const QString text = QString::number(*bound);
        // Asking again with the same bound would bring the same window without end. On a first
        // read with neither bound given the key is missing, so there is nothing to compare and the
        // loop moves on.
        if (query.contains(key) && query.value(key) == text)
            co_return pageOf({}, false);
        // Only the bound moves; the limit and the media filter stay as they were for the next
        // request.
        query.insert(key, text);
    }
}

QCoro::Task<TalkMessage> ZazorClient::sendTalkMessage(QString threadId, SendTalkMessageBody body,
                                                       std::shared_ptr<Cancellation> cancellation) const
{
    // The task may outlive the value it was called on: keep a copy.
    const ZazorClient self = *this;
    Request request = self.buildRequest("POST", zazor_client_talk_messages::threadPart(threadId, "messages"), {},
                                        Body(body).bytes(), true);
    // Must be set before the request is moved into exchange, which is what runs it.
    request.cancellation = std::move(cancellation);
    const QByteArray answer = co_await self.exchange(std::move(request), true);
    co_return decodeAnswer<TalkMessage>(answer);
}

// Takes the file's bytes from memory. "videoNote" is sent as "1" or not at all, never as "0".
QCoro::Task<TalkFile> ZazorClient::uploadTalkFile(QString threadId, QString name, QString mime, QByteArray data,
                                                  bool videoNote) const
{
    Query query;
    if (videoNote)
        query.insert(QStringLiteral("videoNote"), QStringLiteral("1"));
    return uploadForm<TalkFile>("POST", zazor_client_talk_messages::threadPart(threadId, "files"),
                                QStringLiteral("file"), name, mime, data, query);
}

// Over the network the path itself is handed on, with `progress`. With a local transport the file
// is read whole into memory first and `progress` is not called; a file that cannot be read then
// throws FileError when the task is awaited.
QCoro::Task<TalkFile> ZazorClient::uploadTalkFile(QString threadId, QString name, QString mime, QString filePath,
                                                  std::function<void(double)> progress,
                                                  std::shared_ptr<Cancellation> cancellation) const
{
    using namespace zazor_client_talk_messages;
    const ZazorClient client = *this;
    const Path path = threadPart(threadId, "files");
    // The guest workspace answers on the device: the bytes go in one body.
    if (client.hasLocalTransport())
        co_return co_await client.uploadForm<TalkFile>("POST", path, QStringLiteral("file"), name, mime,
                                                       readWhole(filePath), {}, std::move(cancellation));

    // The strings are moved out here, so name, mime and filePath must not be used after this line.
    UploadPart part{QStringLiteral("file"), std::move(name), std::move(mime), std::move(filePath)};
    co_return co_await client.uploadFile<TalkFile>("POST", path, std::move(part), std::move(progress), {},
                                                   std::move(cancellation));
}

// Downloads on every call and keeps nothing. TalkFileStore::cachedTalkFile wraps it and comes here
// only when it has no stored copy.
QCoro::Task<QByteArray> ZazorClient::talkFile(QString messageId, QString fileId,
                                              std::shared_ptr<Cancellation> cancellation) const
{
    return requestData("GET", Path("api/v1/talk/messages") / messageId / QStringLiteral("files") / fileId, {},
                       std::move(cancellation));
}
