/*
 * Turns the JSON profile of the codex tool into a CodexProfile, checking the shape strictly on the
 * way. A missing file gives no profile, while a file that is there but unreadable or malformed
 * throws, so callers can tell the two apart.
 */
#include "DozudOru/agents/CodexProfile.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <optional>
#include <stdexcept>

namespace codex_profile {

// A missing key reads as undefined, which is no array, so it throws like a wrong type. An empty
// list passes; ["a", 1] throws at its second entry and no partial list gets out.
QStringList texts(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        throw std::runtime_error(std::string("codex profile: no list ") + key);
    QStringList list;
    for (const QJsonValue entry : value.toArray()) {
        if (!entry.isString())
            throw std::runtime_error(std::string("codex profile: not a text in ") + key);
        list.append(entry.toString());
    }
    return list;
}

}  // namespace codex_profile

QString CodexProfile::resourcePath()
{
    return QStringLiteral(":/agents/codex-profile.json");
}

std::optional<CodexProfile> CodexProfile::read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("codex profile: cannot be read");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("codex profile: not a JSON object");
    // Keys other than the four read here are ignored.
    const QJsonObject object = document.object();
    if (!object.value(QLatin1String("versionFamily")).isString())
        throw std::runtime_error("codex profile: no versionFamily");
    CodexProfile profile;
    profile.versionFamily = object.value(QLatin1String("versionFamily")).toString();
    profile.disabledFeatures = codex_profile::texts(object, "disabledFeatures");
    profile.enabledFeatures = codex_profile::texts(object, "enabledFeatures");
    profile.config = codex_profile::texts(object, "config");
    return profile;
}
