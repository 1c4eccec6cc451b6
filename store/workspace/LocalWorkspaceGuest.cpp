/*
 * Answers a guest's requests for calendars, polls, assistant chats, the guide and daily quests
 * with fixed empty objects, and keeps the state of the hints. guestRoute() passes hint paths on to
 * hintsRoute() and then compares the remaining GET paths in full; a result of none means that the
 * request was not answered here. The only stored state is one object in meta, which hintsRoute()
 * reads, changes and writes back whole.
 */
#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"

#include <QtCore/QJsonArray>

// What a guest's screens ask that has no content without an account: the
// answers a new account with nothing connected would get, so that a guest's
// screens load their empty states instead of failing. The hints a guest has
// seen are kept on the device.

namespace local_workspace_guest {

const QString hintsKey = QStringLiteral("localHints");

QJsonObject emptyList()
{
    return {{QStringLiteral("items"), QJsonArray()}};
}

} // namespace local_workspace_guest

std::optional<QJsonObject> LocalWorkspace::guestRoute(const QString& method, const QStringList& path,
                                                      const Query& query)
{
    using local_workspace_guest::emptyList;
    const bool get = method == QLatin1String("GET");
    // Stands before the GET tests because hints also take POST requests. The size is checked
    // before the second part is read.
    if (!path.isEmpty() && path.first() == QLatin1String("me") && path.size() >= 2 &&
        path.at(1) == QLatin1String("hints"))
        return hintsRoute(method, path);
    // The whole path is compared here and below, so a longer path under the same name falls
    // through to none.
    if (get && path == QStringList{QStringLiteral("me"), QStringLiteral("calendars")})
        return emptyList();
    if (get && path == QStringList{QStringLiteral("polls")})
        return emptyList();
    if (get && path == QStringList{QStringLiteral("ai"), QStringLiteral("chats")})
        return QJsonObject{{QStringLiteral("items"), QJsonArray()}, {QStringLiteral("hasMore"), false}};
    if (get && path == QStringList{QStringLiteral("guide")})
        return QJsonObject{{QStringLiteral("enabled"), false}, {QStringLiteral("stories"), QJsonArray()}};
    if (get && path == QStringList{QStringLiteral("dailies")}) {
        const std::optional<QString> day = queryValue(query, QStringLiteral("day"));
        // The answer repeats the day, so a request without one is malformed.
        if (!day)
            throw invalidLocalOperation();
        return QJsonObject{{QStringLiteral("day"), *day}, {QStringLiteral("items"), QJsonArray()}};
    }
    return std::nullopt;
}

std::optional<QJsonObject> LocalWorkspace::hintsRoute(const QString& method, const QStringList& path)
{
    // The default lives only in the answer; a GET does not store it.
    QJsonObject state = storedObject(local_workspace_guest::hintsKey)
                            .value_or(QJsonObject{{QStringLiteral("seen"), QJsonArray()},
                                                  {QStringLiteral("disabled"), false}});
    if (method == QLatin1String("GET") && path.size() == 2)
        return state;
    if (method != QLatin1String("POST") || path.size() != 3)
        return std::nullopt;
    // The last part of the path is either this word or the name of a hint that was seen. Disabling
    // keeps the list of seen hints.
    if (path.at(2) == QLatin1String("disable")) {
        state.insert(QStringLiteral("disabled"), true);
    } else {
        QJsonArray seen = state.value(QLatin1String("seen")).toArray();
        // Keeps the list free of duplicates: reporting the same hint twice leaves one entry, at
        // its first position.
        if (!seen.contains(path.at(2)))
            seen.append(path.at(2));
        state.insert(QStringLiteral("seen"), seen);
    }
    storeObject(local_workspace_guest::hintsKey, state);
    return state;
}
