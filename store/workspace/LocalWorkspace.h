#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/AuthUser.h"
#include "api/records/Item.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QRecursiveMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <functional>
#include <optional>

class Clock;
class LocalStore;

// The guest's service on the device. A guest client (ZazorClient::onDevice)
// hands every request to transport(); the workspace answers it from the
// guest's LocalStore with the JSON the service would send, so that every
// screen works the same without an account. Item changes do not travel as
// requests: the application hands each sync mutation to applyMutation(),
// which applies it at once and for good.
//
// Every other request (what needs the service, other people or files: the
// activity of others, connected calendars, polls, assistant chats, the guide,
// daily quests, hints) is refused with 403 "account_required" (a changing
// request also emits needsAccount, which offers the guest to connect an
// account; a refused read emits nothing, and each screen shows its own
// failure or empty state); a malformed or impossible change
// with 400 "invalid_local_operation". Both are ZazorClient::APIError thrown
// to the client's caller; an answer is always a 200.
//
// Requests and mutations are answered one at a time under a recursive lock.
// While the guest store is being moved into an account
// ("localTransferOwner" is set) reads are answered and every change refused.
//
// The workspace's own records live in the store's meta table: "localUser",
// "localAiPrefs", "localPresence", "localSettings", "localRoomPosition.<space
// id>" and "localCompletions" (completed occurrences of repeating items, read
// by the calendar); it reads
// "localDeviceCatalog" and "localTransferOwner".
class LocalWorkspace : public QObject {
    Q_OBJECT
public:
    // Query items in order; the value is none for an item given without "=".
    using Query = QList<QPair<QString, std::optional<QString>>>;
    // Told the name of a user action the workspace performed ("space_create",
    // "item_create", "item_complete").
    using ActionCallback = std::function<void(const QString& action)>;

    // The name under which the needs-account notice is known.
    static const QString needsAccountNotification;

    // Stores the guest user under "localUser" unless one is stored, and gives
    // an empty store one space of its own named `personalSpaceName`. The
    // store and the clock must outlive the workspace. Throws the store's
    // errors.
    LocalWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName,
                   ActionCallback onAction, const Clock& clock, QObject* parent = nullptr);
    LocalWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName,
                   ActionCallback onAction, QObject* parent = nullptr);

    LocalStore& store() const { return store_; }
    const QString& userId() const { return userId_; }

    // The local transport of a guest client; it calls handle() while this
    // workspace exists and fails with TransportError::invalidResponse after.
    ZazorClient::LocalTransport transport();
    // answer(), emitting needsAccount for a refused change.
    QCoro::Task<ZazorClient::Response> handle(ZazorClient::Request request);
    // Parses, refuses or routes one request under the lock.
    ZazorClient::Response answer(const ZazorClient::Request& request);
    // The answer object of one request; the path is the part after "api/v1".
    QJsonObject route(const QString& method, const QStringList& path, const QJsonObject& body, const Query& query);

    // Applies one sync mutation of the guest: `item` is the item as the
    // caller already changed it (given for creates, completions and step
    // changes), `deleting` whether the change deletes it. Raises the stored
    // version by one and stamps "updatedAt"; a completed occurrence of a
    // repeating item is recorded under "localCompletions".
    void applyMutation(const QByteArray& mutation, const std::optional<Item>& item, bool deleting);

    // 400 unless the store holds that space and it is the guest's own.
    void requireOwnedSpace(const QString& spaceId);
    // 400 when the item breaks a limit: a blank title or one over 300 UTF-16
    // units, notes over 4000, more than 50 steps, a blank step title or one
    // over 2000, a blank step id or one over 40 characters.
    static void validateItem(const Item& item);
    // A repetition without a start begins at the item's due time.
    static Item anchorRecurrence(const Item& item);
    // The stored completion records; 400 when they are not an array of objects.
    QList<QJsonObject> localCompletions();
    // Moves a single item, or adds one calendar edit to a repeating item, as
    // the calendar's drag asks (POST items/{id}/calendar); the changed item's
    // object.
    QJsonObject adjustCalendar(const Item& item, const QJsonObject& body);
    // ISO 8601 in UTC with or without the fraction; throws JsonDecodingError.
    static QDateTime parseDate(const QString& text);

    static ZazorClient::APIError accountRequired();
    static ZazorClient::APIError invalidLocalOperation();

Q_SIGNALS:
    // A guest tried a change that needs an account. `userInfo` holds "route":
    // the request's path after "api/v1". Emitted after the lock is released.
    void needsAccount(const QVariantMap& userInfo);

private:
    struct Transport;

    void seed(const AuthUser& user, const QString& personalSpaceName);
    QString now() const;
    void reportAction(const QString& action);
    static std::optional<QString> queryValue(const Query& query, const QString& name);

    // A stored JSON object: none without a value, the parser's error for a
    // value that is not JSON, 400 for one that is not an object.
    std::optional<QJsonObject> storedObject(const QString& key);
    void storeObject(const QString& key, const QJsonObject& object);

    // Account-level answers.
    QJsonObject aiConfig();
    QJsonObject aiPrefs();
    QJsonObject putAiPrefs(const QJsonObject& body);
    QJsonObject presence();
    QJsonObject putPresence(const QJsonObject& body);
    QJsonObject updateProfile(const QJsonObject& body);
    QJsonObject putSettings(const QString& surface, const QJsonObject& body);
    QJsonObject mySettings();

    // Spaces, items and the calendar; none where the request goes on to
    // the later routes.
    QJsonObject spacesAnswer();
    QJsonObject createSpace(const QJsonObject& body);
    std::optional<QJsonObject> roomPositions(const QString& method, const QString& spaceId, const QJsonObject& body);
    std::optional<QJsonObject> spaceRoute(const QString& method, const QStringList& path, const QJsonObject& body);
    QJsonObject archiveSpace(const QJsonObject& space, const QJsonObject& body);
    QJsonObject itemsAnswer(const Query& query);
    std::optional<QJsonObject> itemRoute(const QString& method, const QStringList& path, const QJsonObject& body);
    QJsonObject patchItem(const Item& item, const QJsonObject& body);
    QJsonObject calendarAnswer(const Query& query);

    // Steps of applyMutation.
    void createItem(const Item& item);
    void changeItem(const QJsonObject& mutation, const std::optional<Item>& given);
    void applyStepChange(const QString& op, const QJsonObject& fields, const std::optional<Item>& given,
                         QJsonObject& working);
    void storeChangedItem(const Item& stored, const Item& changed, bool completesOccurrence,
                          const QString& completedAt);

    LocalStore& store_;
    QString userId_;
    QRecursiveMutex lock_;
    ActionCallback onAction_;
    const Clock& clock_;
};
