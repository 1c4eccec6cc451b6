/*
 * Answers the guest client's requests from the local store instead of a service. The transport
 * passes a request to `handle`, which calls `answer`; there the lock is taken, the address and
 * body are checked, and `route` picks the method that builds the JSON result. A request with no
 * local answer ends in an `account_required` error, which `handle` also announces through
 * `needsAccount` if the request was meant to change something. The constructor seeds the store, so
 * a user and a space exist before the first request.
 */
#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"
#include "api/client/JsonReader.h"
#include "api/client/TransportError.h"
#include "l10n/generated/Guest.h"
#include "platform/clock/SystemClock.h"
#include "store/LocalStore.h"
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>

#include <algorithm>

namespace local_workspace {

// The path of a request address as its decoded parts, empty parts dropped.
// Parts are split before decoding, so that an identifier holding "/" stays
// one part.
QStringList pathParts(const QUrl& url)
{
    QStringList parts;
    // "/api/v1/items/a%2Fb" gives the parts "api", "v1", "items" and "a/b"; decoded first, it
    // would give five.
    for (const QString& part : url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return parts;
}

LocalWorkspace::Query queryItems(const QUrl& url)
{
    LocalWorkspace::Query items;
    if (!url.hasQuery())
        return items;
    // A name without "=" has no value, while "=" with nothing after it gives an empty text:
    // "a&b=&c=1%2B2" yields a without a value, b empty and c as "1+2". A bare "+" stays a plus, as
    // only percent signs are decoded.
    for (const QString& piece : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        const QString name = QUrl::fromPercentEncoding(piece.left(equals < 0 ? piece.size() : equals).toUtf8());
        std::optional<QString> value;
        if (equals >= 0)
            value = QUrl::fromPercentEncoding(piece.mid(equals + 1).toUtf8());
        items.append({name, value});
    }
    return items;
}

QString methodOf(const ZazorClient::Request& request)
{
    return request.method.isEmpty() ? QStringLiteral("GET") : QString::fromLatin1(request.method);
}

bool isReading(const QString& method)
{
    return method == QLatin1String("GET") || method == QLatin1String("HEAD");
}

QJsonObject bodyOf(const ZazorClient::Request& request)
{
    // A missing body and an empty one both read as an empty object. JSON of another shape, such as
    // an array, is refused below, so the handlers can count on an object.
    if (!request.body || request.body->isEmpty())
        return {};
    const QJsonValue parsed = JsonReader::parse(*request.body);
    if (!parsed.isObject())
        throw LocalWorkspace::invalidLocalOperation();
    return parsed.toObject();
}

bool is(const QStringList& path, std::initializer_list<const char*> parts)
{
    // The whole path must match, so "spaces" does not take "spaces/s1". The test also keeps the
    // index below within the path.
    if (path.size() != qsizetype(parts.size()))
        return false;
    qsizetype index = 0;
    for (const char* part : parts) {
        if (path.at(index++) != QLatin1String(part))
            return false;
    }
    return true;
}

QCoro::Task<ZazorClient::Response> gone()
{
    throw ZazorClient::TransportError::invalidResponse();
    // Never reached, but it makes this function a coroutine: the error is then kept in the task
    // and thrown where the task is awaited, not at the call.
    co_return {};
}

}  // namespace local_workspace

const QString LocalWorkspace::needsAccountNotification = QStringLiteral("zazor.guest.needsAccount");

// The guest client's transport: it must not keep a closed workspace alive,
// nor reach one that is gone.
struct LocalWorkspace::Transport {
    QPointer<LocalWorkspace> workspace;

    QCoro::Task<ZazorClient::Response> operator()(ZazorClient::Request request) const
    {
        if (!workspace)
            return local_workspace::gone();
        return workspace->handle(std::move(request));
    }
};

LocalWorkspace::LocalWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName,
                               ActionCallback onAction, const Clock& clock, QObject* parent)
    : QObject(parent), store_(store), userId_(user.id), onAction_(std::move(onAction)), clock_(clock)
{
    seed(user, personalSpaceName);
}

LocalWorkspace::LocalWorkspace(LocalStore& store, const AuthUser& user, const QString& personalSpaceName,
                               ActionCallback onAction, QObject* parent)
    : LocalWorkspace(store, user, personalSpaceName, std::move(onAction), SystemClock::shared(), parent)
{
}

void LocalWorkspace::seed(const AuthUser& user, const QString& personalSpaceName)
{
    // Written on the first start only; later starts keep the stored user. EarlierGuestWorkspace
    // reads this key and checks its id against the file name.
    if (!store_.meta(QStringLiteral("localUser")))
        store_.setMeta(QStringLiteral("localUser"), WorkspaceJson::text(user.toJson()));
    // A store that holds a space already gets no further one, so a restart does not add islands.
    if (!store_.spaces().isEmpty())
        return;
    // Not of kind "personal": the guest's first space is an ordinary island
    // the guest may rename or archive.
    const QJsonObject personal{
        {QStringLiteral("id"), WorkspaceJson::newIdentifier()},
        {QStringLiteral("owner"), QJsonObject{{QStringLiteral("kind"), QStringLiteral("user")},
                                              {QStringLiteral("id"), userId_}}},
        {QStringLiteral("kind"), QStringLiteral("other")},
        {QStringLiteral("name"), personalSpaceName},
        {QStringLiteral("icon"), QStringLiteral("\U0001FAB4")},
        {QStringLiteral("favorite"), false},
        {QStringLiteral("modules"), QJsonArray{QStringLiteral("tasks")}},
        {QStringLiteral("encMode"), QStringLiteral("standard")},
        {QStringLiteral("keyEpoch"), 1},
        {QStringLiteral("memberScope"), QStringLiteral("inherit")},
    };
    store_.saveSpaces({WorkspaceJson::space(personal)});
}

ZazorClient::LocalTransport LocalWorkspace::transport()
{
    return Transport{QPointer<LocalWorkspace>(this)};
}

// The request is taken by value and lent to `answer`, so the catch block can still read its method
// and address.
QCoro::Task<ZazorClient::Response> LocalWorkspace::handle(ZazorClient::Request request)
{
    try {
        co_return answer(request);
    } catch (const ZazorClient::APIError& error) {
        // Only a refused change is announced. A read that needs an account just fails, so a screen
        // that loads something does not raise the signal.
        if (error.code != QLatin1String("account_required") || local_workspace::isReading(local_workspace::methodOf(request)))
            throw;
        QStringList route = local_workspace::pathParts(request.url);
        // Drops "api" and "v1", so "/api/v1/circles/7" is told as "circles/7". An address with
        // fewer than two parts is refused with the same code, hence the bound on the count.
        route.remove(0, std::min<qsizetype>(2, route.size()));
        // The lock taken in `answer` was released when the error left it, so a directly connected
        // slot may send another request without waiting for itself.
        Q_EMIT needsAccount({{QStringLiteral("route"), route.join(QLatin1Char('/'))}});
        throw;
    }
}

ZazorClient::Response LocalWorkspace::answer(const ZazorClient::Request& request)
{
    // Held until the result is built, so a handler's reads and writes of the store are not mixed
    // with those of another request.
    QMutexLocker locker(&lock_);
    if (request.url.isEmpty())
        throw ZazorClient::TransportError::invalidResponse();
    QStringList path = local_workspace::pathParts(request.url);
    if (path.size() < 2 || path.at(0) != QLatin1String("api") || path.at(1) != QLatin1String("v1"))
        throw accountRequired();
    path.remove(0, 2);
    const QString method = local_workspace::methodOf(request);
    // File uploads need the service.
    if (request.header("Content-Type").value_or(QByteArray()).toLower().startsWith("multipart/"))
        throw accountRequired();
    const QJsonObject body = local_workspace::bodyOf(request);
    // Reads are still answered while the store is bound to an account, but changes are not:
    // LocalTransfer::run builds its list once, and a later change would miss the upload. The body
    // is parsed before this, so a malformed one is reported as such even then.
    if (!local_workspace::isReading(method) && store_.meta(QStringLiteral("localTransferOwner")))
        throw accountRequired();
    const QJsonObject result = route(method, path, body, local_workspace::queryItems(request.url));
    return {200, WorkspaceJson::bytes(result)};
}

QJsonObject LocalWorkspace::route(const QString& method, const QStringList& path, const QJsonObject& body,
                                  const Query& query)
{
    using local_workspace::is;
    const bool get = method == QLatin1String("GET");
    const bool put = method == QLatin1String("PUT");
    if (get && is(path, {"ai", "config"}))
        return aiConfig();
    // A method other than these two falls through to the end: a DELETE on this path is refused as
    // needing an account.
    if (is(path, {"me", "ai", "prefs"}) && (get || put))
        return get ? aiPrefs() : putAiPrefs(body);
    if (is(path, {"me", "presence"}) && (get || put))
        return get ? presence() : putPresence(body);
    if (get && is(path, {"me", "presence", "around"}))
        return {{QStringLiteral("people"), QJsonArray()}};
    if (get && is(path, {"circles"}))
        return {{QStringLiteral("items"), QJsonArray()}};
    if (is(path, {"spaces"}) && (get || method == QLatin1String("POST")))
        return get ? spacesAnswer() : createSpace(body);
    if (!path.isEmpty() && path.first() == QLatin1String("spaces")) {
        if (get && path.size() == 3 && path.at(2) == QLatin1String("presence")) {
            requireOwnedSpace(path.at(1));
            return {{QStringLiteral("people"), QJsonArray()}};
        }
        if (path.size() == 4 && path.at(2) == QLatin1String("room") && path.at(3) == QLatin1String("positions")) {
            // An empty result means that the handler did not take the request, which then goes on
            // to the rules below. The space and item handlers work the same way.
            if (std::optional<QJsonObject> answer = roomPositions(method, path.at(1), body))
                return *answer;
        }
        if (path.size() >= 2) {
            if (std::optional<QJsonObject> answer = spaceRoute(method, path, body))
                return *answer;
        }
    }
    if (get && is(path, {"items"}))
        return itemsAnswer(query);
    if (path.size() >= 2 && path.first() == QLatin1String("items")) {
        if (std::optional<QJsonObject> answer = itemRoute(method, path, body))
            return *answer;
    }
    if (get && is(path, {"calendar"}))
        return calendarAnswer(query);
    if (method == QLatin1String("PATCH") && is(path, {"me", "profile"}))
        return updateProfile(body);
    if (put && path.size() == 3 && path.at(0) == QLatin1String("me") && path.at(1) == QLatin1String("settings"))
        return putSettings(path.at(2), body);
    if (get && is(path, {"presence"}))
        return {{QStringLiteral("items"), QJsonArray()}};
    if (is(path, {"me", "settings"}) && (get || method == QLatin1String("PATCH")))
        return get ? mySettings() : body;
    // Reached by requests that no rule took and by those whose handler gave nothing back. A new
    // local answer must be placed above this line.
    throw accountRequired();
}

ZazorClient::APIError LocalWorkspace::accountRequired()
{
    // `handle` recognises the refusal by this code, so the two texts have to stay the same.
    return ZazorClient::APIError(403, QStringLiteral("account_required"), L10n::Guest::needAccount());
}

ZazorClient::APIError LocalWorkspace::invalidLocalOperation()
{
    return ZazorClient::APIError(400, QStringLiteral("invalid_local_operation"), L10n::Guest::localFailure());
}

QString LocalWorkspace::now() const
{
    return ZazorClient::encodeDate(clock_.now());
}

void LocalWorkspace::reportAction(const QString& action)
{
    if (onAction_)
        onAction_(action);
}

std::optional<QString> LocalWorkspace::queryValue(const Query& query, const QString& name)
{
    // The first match wins: "a=1&a=2" gives "1". A name that is absent and one without "=" both
    // give no value, so callers cannot tell them apart.
    for (const auto& [key, value] : query) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

std::optional<QJsonObject> LocalWorkspace::storedObject(const QString& key)
{
    const std::optional<QString> text = store_.meta(key);
    if (!text)
        return std::nullopt;
    const QJsonValue parsed = JsonReader::parse(text->toUtf8());
    // A stored text that is not an object is an error and not a missing value, so a caller does
    // not take it for a key that was never written.
    if (!parsed.isObject())
        throw invalidLocalOperation();
    return parsed.toObject();
}

void LocalWorkspace::storeObject(const QString& key, const QJsonObject& object)
{
    // Writes the object whole and merges nothing, so a caller that changes one field has to start
    // from what `storedObject` gives.
    store_.setMeta(key, WorkspaceJson::text(object));
}
