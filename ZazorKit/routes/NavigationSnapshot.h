#pragma once

#include "ZazorKit/routes/AppTab.h"
#include "ZazorKit/routes/Route.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <optional>

// The main window's saved navigation: the selected tab and each tab's stack
// of routes (first route at the bottom). A tab missing from `paths` has an
// empty stack.
struct NavigationSnapshot {
    AppTab tab = AppTab::today;
    QMap<AppTab, QList<Route>> paths;

    bool operator==(const NavigationSnapshot&) const = default;

    // The tab's routes, empty when it has none.
    QList<Route> path(AppTab tab) const;

    // A copy whose stacks are cut just before the first route that `exists`
    // rejects; every tab keeps its entry, even when its stack becomes empty.
    NavigationSnapshot restored(const std::function<bool(const Route&)>& exists) const;

    // Stored form: {"tab": word, "paths": [word, [route...], word, [route...]...]}.
    QJsonValue toJson() const;
    // Throws JsonDecodingError for a missing or unknown tab, missing "paths",
    // an array that does not alternate tab words and route arrays, or a route
    // that does not decode.
    static NavigationSnapshot fromJson(const QJsonValue& value);

    // The text kept in the local store under "navigation".
    QString storedText() const;
    // The snapshot of a stored text; none or a text that does not decode
    // gives the empty snapshot on the today tab.
    static NavigationSnapshot fromStoredText(const std::optional<QString>& text);
};
