/*
 * Converts the saved navigation to and from JSON text and cuts its stacks to routes that still
 * exist. Reading goes from fromStoredText() through fromJson() to the helpers, which throw on bad
 * data. On the way out the error's path gains the index and then the key in front, and
 * fromStoredText() turns the error into an empty snapshot.
 */
#include "ZazorKit/routes/NavigationSnapshot.h"

#include "api/client/Json.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace navigation_snapshot {

AppTab tabOf(const QJsonValue& value)
{
    QString word;
    JsonReader::decodePlain(value, word);
    const std::optional<AppTab> tab = AppTab::fromRaw(word);
    if (!tab)
        throw JsonDecodingError::dataCorrupted(QStringLiteral("unknown tab \"%1\"").arg(word));
    return *tab;
}

QMap<AppTab, QList<Route>> pathsOf(const QJsonArray& pairs)
{
    // Checked before the loop, which reads two elements at a time and relies on i + 1 being in
    // range.
    if (pairs.size() % 2 != 0)
        throw JsonDecodingError::dataCorrupted(QStringLiteral("paths must alternate a tab and its routes"));
    QMap<AppTab, QList<Route>> paths;
    for (qsizetype i = 0; i < pairs.size(); i += 2) {
        // The index of the element being decoded, for the error's path: with the pair at 2, a bad
        // tab reports 2 and bad routes report 3.
        qsizetype at = i;
        try {
            const AppTab tab = tabOf(pairs.at(i));
            at = i + 1;
            // insert() replaces, so a tab that occurs twice keeps its later stack.
            paths.insert(tab, JsonReader::decode<QList<Route>>(pairs.at(i + 1)));
        } catch (JsonDecodingError& error) {
            error.prependIndex(at);
            throw;
        }
    }
    return paths;
}

}  // namespace navigation_snapshot

QList<Route> NavigationSnapshot::path(AppTab tab) const
{
    return paths.value(tab);
}

NavigationSnapshot NavigationSnapshot::restored(const std::function<bool(const Route&)>& exists) const
{
    NavigationSnapshot result{tab, {}};
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        QList<Route> kept;
        for (const Route& route : it.value()) {
            // Stops instead of skipping, as later routes lie on top of the missing one: with
            // [space, item, goals] and the item gone, just [space] remains.
            if (!exists(route))
                break;
            kept.append(route);
        }
        result.paths.insert(it.key(), kept);
    }
    return result;
}

QJsonValue NavigationSnapshot::toJson() const
{
    QJsonArray pairs;
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        pairs.append(it.key().rawValue());
        pairs.append(JsonWriter::encode(it.value()));
    }
    return QJsonObject{{QStringLiteral("tab"), tab.rawValue()}, {QStringLiteral("paths"), pairs}};
}

NavigationSnapshot NavigationSnapshot::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("NavigationSnapshot"));
    NavigationSnapshot snapshot;
    try {
        snapshot.tab = navigation_snapshot::tabOf(r.raw("tab"));
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("tab"));
        throw;
    }
    const QJsonArray pairs = r.array("paths");
    try {
        snapshot.paths = navigation_snapshot::pathsOf(pairs);
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("paths"));
        throw;
    }
    return snapshot;
}

QString NavigationSnapshot::storedText() const
{
    return QString::fromUtf8(JsonWriter::serialize(toJson()));
}

NavigationSnapshot NavigationSnapshot::fromStoredText(const std::optional<QString>& text)
{
    if (!text)
        return {};
    try {
        // One route that does not decode discards the whole snapshot, not just its own stack.
        return JsonReader::decode<NavigationSnapshot>(text->toUtf8());
    } catch (const JsonDecodingError&) {
        return {};
    }
}
