/*
 * Builds the requests for the files configuration, item attachments and the look of a space or
 * circle. Address helpers are shared, so that reading and deleting one attachment, or setting,
 * clearing and reading one look image, agree on the path. Changes to a look decode a WithLook and
 * hand on only the optional look inside it, while file contents come back as bytes through
 * requestData.
 */
#include "api/client/ZazorClient.h"

#include "api/items/FilesConfig.h"
#include "api/records/Item.h"
#include "api/records/Look.h"
#include "api/records/LookOwner.h"
#include "api/records/LookSlot.h"

namespace zazor_client_files {

ZazorClient::Path attachment(const QString& itemId, const QString& attachmentId)
{
    return ZazorClient::Path("api/v1/items") / itemId / "attachments" / attachmentId;
}

// The owner's address, its identifier kept as one segment.
ZazorClient::Path ownerPath(const LookOwner& owner)
{
    // Whatever is not a space is addressed as a circle, so a further kind of owner would need its
    // own branch here.
    return ZazorClient::Path(owner.kind() == LookOwner::Kind::space ? "api/v1/spaces" : "api/v1/circles") / owner.id();
}

// A circle "c1" gives api/v1/circles/c1/look/ and then the slot's raw value. Only lookImage adds
// "file" to it.
ZazorClient::Path slotPath(const LookOwner& owner, LookSlot slot)
{
    return ownerPath(owner) / "look" / toRaw(slot);
}

// The answer of a look change: the look, absent or null when there is none.
struct WithLook {
    std::optional<Look> look;

    static WithLook fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("WithLook"));
        return {r.optRecord<Look>("look")};
    }
};

}  // namespace zazor_client_files

using zazor_client_files::WithLook;

QCoro::Task<FilesConfig> ZazorClient::filesConfig() const
{
    return makeRequest<FilesConfig>("GET", "api/v1/files/config");
}

QCoro::Task<Item> ZazorClient::addAttachment(QString itemId, QString fileName, QString mime, QByteArray data) const
{
    return uploadForm<Item>("POST", Path("api/v1/items") / itemId / "attachments", "file", fileName, mime, data);
}

QCoro::Task<Item> ZazorClient::removeAttachment(QString itemId, QString attachmentId) const
{
    return makeRequest<Item>("DELETE", zazor_client_files::attachment(itemId, attachmentId));
}

QCoro::Task<QByteArray> ZazorClient::attachmentFile(QString itemId, QString attachmentId, bool original) const
{
    // With original false the query stays empty: the parameter is left out, not sent as "0".
    Query query;
    if (original)
        query.insert("original", "1");
    return requestData("GET", zazor_client_files::attachment(itemId, attachmentId) / "file", query);
}

QCoro::Task<std::optional<Look>> ZazorClient::setLookPreset(LookOwner owner, std::optional<QString> preset) const
{
    // The key is always sent: null takes the preset away.
    JsonWriter body;
    if (preset)
        body.set("lookPreset", *preset);
    else
        body.setNull("lookPreset");
    // Awaited here because the task promises the bare look, not the record around it.
    const WithLook answer =
        co_await makeRequest<WithLook>("PATCH", zazor_client_files::ownerPath(owner), body.object());
    co_return answer.look;
}

QCoro::Task<std::optional<Look>> ZazorClient::setLookImage(LookOwner owner, LookSlot slot, QByteArray jpeg) const
{
    // The name's ending and the type are fixed, so the caller must pass bytes that are already
    // JPEG.
    const WithLook answer = co_await uploadForm<WithLook>("PUT", zazor_client_files::slotPath(owner, slot), "file",
                                                          toRaw(slot) + QStringLiteral(".jpg"), "image/jpeg", jpeg);
    co_return answer.look;
}

QCoro::Task<std::optional<Look>> ZazorClient::clearLookImage(LookOwner owner, LookSlot slot) const
{
    const WithLook answer = co_await makeRequest<WithLook>("DELETE", zazor_client_files::slotPath(owner, slot));
    co_return answer.look;
}

QCoro::Task<QByteArray> ZazorClient::lookImage(LookOwner owner, LookSlot slot) const
{
    return requestData("GET", zazor_client_files::slotPath(owner, slot) / "file");
}
