#include "DozudOru/app/StoreGuestWorkspace.h"

#include "api/client/APIError.h"
#include "api/records/ObjectID.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

StoreGuestWorkspace::StoreGuestWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName)
    : store_(store), user_(user)
{
    if (!store_.meta(QStringLiteral("localUser")))
        store_.setMeta(QStringLiteral("localUser"), QString::fromUtf8(QJsonDocument(user.toJson().toObject()).toJson(
                                                        QJsonDocument::Compact)));
    const QList<Space> spaces = store_.spaces();
    if (!spaces.isEmpty())
        return;
    Space personal;
    personal.id = ObjectID::make(QDateTime::currentDateTimeUtc());
    personal.owner.kind = QStringLiteral("user");
    personal.owner.id = user.id;
    personal.kind = QStringLiteral("personal");
    personal.name = personalSpaceName;
    personal.encMode = QStringLiteral("standard");
    personal.memberScope = QStringLiteral("inherit");
    store_.saveSpaces({personal});
}

void StoreGuestWorkspace::applyMutation(const QByteArray& body, const std::optional<Item>& after, bool deletes)
{
    const QJsonObject mutation = QJsonDocument::fromJson(body).object();
    const QString itemId = mutation.value(QStringLiteral("itemId")).toString();
    if (itemId.isEmpty())
        throw ZazorClient::APIError(400, QStringLiteral("invalid_local_operation"),
                                    QStringLiteral("The change could not be read"));
    if (deletes) {
        store_.deleteItem(itemId);
        return;
    }
    if (!after)
        throw ZazorClient::APIError(400, QStringLiteral("invalid_local_operation"),
                                    QStringLiteral("The change could not be read"));
    Item row = *after;
    // The guest's rows are the truth: each change is a new version of them.
    if (const std::optional<Item> stored = store_.item(itemId))
        row.version = stored->version + 1;
    row.updatedAt = QDateTime::currentDateTimeUtc();
    store_.upsertItem(row);
}

ZazorClient::LocalTransport StoreGuestWorkspace::transport()
{
    return [](ZazorClient::Request) -> QCoro::Task<ZazorClient::Response> {
        co_return ZazorClient::Response{
            403, R"({"error":{"code":"account_required","message":"An account is required for this feature"}})"};
    };
}
