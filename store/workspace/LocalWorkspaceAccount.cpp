// The guest's account-level answers: AI configuration and preferences,
// presence, profile and settings. A guest has no cloud AI, no circle and no
// other people, so these are fixed objects or objects kept in meta.

#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QJsonArray>

#include <algorithm>

namespace local_workspace_account {

// Used by aiConfig() for its three fixed features. The id goes out as it is given here, so it has
// to be plain Latin-1 text.
QJsonObject feature(const char* id)
{
    return {{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("onDevice"), true}};
}

// Only the assistant on the device, or none, works without an account.
bool isLocalChoice(const QJsonObject& choice)
{
    // An object without a "kind", or with one that is not a string, does not count as local. An
    // empty object is therefore refused by putAiPrefs() just like a cloud choice.
    const QJsonValue kind = choice.value(QLatin1String("kind"));
    return kind.isString() && (kind.toString() == QLatin1String("device") || kind.toString() == QLatin1String("none"));
}

// The settings of a guest who has changed nothing yet: putSettings() merges the first change into
// them, and mySettings() answers them without storing them.
QJsonObject emptySettings(const QString& surface)
{
    return {{QStringLiteral("surface"), surface},
            {QStringLiteral("notifications"), QJsonObject()},
            {QStringLiteral("behavior"), QJsonObject()}};
}

}  // namespace local_workspace_account

QJsonObject LocalWorkspace::aiConfig()
{
    // A stored catalog that is not a JSON object makes storedObject() throw, so the request fails
    // instead of falling back to the defaults below.
    const std::optional<QJsonObject> catalog = storedObject(QStringLiteral("localDeviceCatalog"));
    QJsonObject answer{
        {QStringLiteral("enabled"), true},
        {QStringLiteral("features"),
         QJsonArray{local_workspace_account::feature("drafts"), local_workspace_account::feature("chat"),
                    local_workspace_account::feature("speech")}},
        {QStringLiteral("providers"), QJsonArray()},
        {QStringLiteral("remoteSurfaces"), QJsonArray()},
        {QStringLiteral("customDeviceModels"), true},
        {QStringLiteral("catalog"), QJsonArray()},
    };
    // A stored catalog overrides the defaults. The `true` for "customDeviceModels" stands only
    // while there is no catalog: with {"models": [...]} alone the answer gains "deviceModels" and
    // loses "customDeviceModels", while "catalog" stays an empty array in either case.
    if (catalog) {
        if (catalog->contains(QLatin1String("models")))
            answer.insert(QStringLiteral("deviceModels"), catalog->value(QLatin1String("models")));
        if (catalog->contains(QLatin1String("custom")))
            answer.insert(QStringLiteral("customDeviceModels"), catalog->value(QLatin1String("custom")));
        else
            answer.remove(QStringLiteral("customDeviceModels"));
    }
    return answer;
}

QJsonObject LocalWorkspace::aiPrefs()
{
    // The stored object is answered whole; members it lacks are not filled in from the defaults
    // below.
    if (std::optional<QJsonObject> stored = storedObject(QStringLiteral("localAiPrefs")))
        return *stored;
    return {{QStringLiteral("single"), false},
            {QStringLiteral("all"), QJsonObject{{QStringLiteral("kind"), QStringLiteral("device")}}},
            {QStringLiteral("features"), QJsonObject()},
            {QStringLiteral("consents"), QJsonObject()}};
}

// Replaces the stored preferences as a whole, with no merge: a member left out of `body` is gone
// afterwards.
QJsonObject LocalWorkspace::putAiPrefs(const QJsonObject& body)
{
    const QJsonValue all = body.value(QLatin1String("all"));
    // A missing "all" enters the list as an empty object, which isLocalChoice() refuses, so a body
    // without "all" cannot be stored.
    QList<QJsonObject> choices{all.isObject() ? all.toObject() : QJsonObject()};
    const QJsonValue features = body.value(QLatin1String("features"));
    if (features.isObject()) {
        const QJsonObject byFeature = features.toObject();
        const bool allObjects =
            std::all_of(byFeature.begin(), byFeature.end(), [](const QJsonValue& value) { return value.isObject(); });
        if (allObjects) {
            for (const QJsonValue& value : byFeature)
                choices.append(value.toObject());
        }
    }
    // Runs before anything is written, so a refusal leaves the earlier preferences as they were.
    // With "all" of kind "device" and one feature of kind "cloud", the second pass throws.
    for (const QJsonObject& choice : choices) {
        // A cloud model or an own provider key needs an account.
        if (!local_workspace_account::isLocalChoice(choice))
            throw accountRequired();
    }
    QJsonObject stored = body;
    // Whatever consents the caller sent are replaced by an empty object, in the store and in the
    // answer alike.
    stored.insert(QStringLiteral("consents"), QJsonObject());
    storeObject(QStringLiteral("localAiPrefs"), stored);
    return stored;
}

QJsonObject LocalWorkspace::presence()
{
    if (std::optional<QJsonObject> stored = storedObject(QStringLiteral("localPresence")))
        return *stored;
    // Nothing is stored here, so until the first putPresence() "updatedAt" is the time of the read
    // and moves on with each one.
    return {{QStringLiteral("mode"), QStringLiteral("none")},
            {QStringLiteral("spaceIds"), QJsonArray()},
            {QStringLiteral("updatedAt"), now()}};
}

QJsonObject LocalWorkspace::putPresence(const QJsonObject& body)
{
    QJsonObject stored = body;
    // Set after the copy, so that the device's clock wins over an "updatedAt" in the body. The
    // rest of the body replaces the old presence whole.
    stored.insert(QStringLiteral("updatedAt"), now());
    storeObject(QStringLiteral("localPresence"), stored);
    return stored;
}

QJsonObject LocalWorkspace::updateProfile(const QJsonObject& body)
{
    QJsonObject user = storedObject(QStringLiteral("localUser")).value_or(QJsonObject());
    // Starts from the stored user and names the members a body may change; others, such as an
    // identifier, are not in the list.
    WorkspaceJson::copyMembers(user, body, {"name", "country", "avatar", "worldMap"});
    storeObject(QStringLiteral("localUser"), user);
    return {{QStringLiteral("completed"), QJsonArray()}, {QStringLiteral("pending"), QJsonArray()}};
}

// `surface` matters only for the first change, when no settings are stored. Later calls keep the
// stored "surface" unless the body itself carries that member.
QJsonObject LocalWorkspace::putSettings(const QString& surface, const QJsonObject& body)
{
    // One object serves every surface; switch maps merge key by key.
    QJsonObject settings = storedObject(QStringLiteral("localSettings"))
                               .value_or(local_workspace_account::emptySettings(surface));
    for (auto entry = body.begin(); entry != body.end(); ++entry) {
        // Plain values and arrays replace the stored ones. A null is stored as null and does not
        // remove the key.
        if (!entry.value().isObject()) {
            settings.insert(entry.key(), entry.value());
            continue;
        }
        const QJsonValue current = settings.value(entry.key());
        // Starts from the current map, so that switches the body does not name survive: stored
        // {"a": true, "b": false} with the change {"b": true} gives {"a": true, "b": true}. The
        // merge goes one level deep; an object inside the map is replaced whole.
        QJsonObject merged = current.isObject() ? current.toObject() : QJsonObject();
        const QJsonObject changes = entry.value().toObject();
        for (auto change = changes.begin(); change != changes.end(); ++change)
            merged.insert(change.key(), change.value());
        settings.insert(entry.key(), merged);
    }
    storeObject(QStringLiteral("localSettings"), settings);
    return settings;
}

QJsonObject LocalWorkspace::mySettings()
{
    // The surface named here shows only while nothing is stored; afterwards the list holds the one
    // stored object, whichever surface created it.
    const QJsonObject settings = storedObject(QStringLiteral("localSettings"))
                                     .value_or(local_workspace_account::emptySettings(QStringLiteral("ios")));
    return {{QStringLiteral("surfaces"), QJsonArray{settings}}};
}
