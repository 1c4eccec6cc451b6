#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated records take their place and this file goes. Only what the
// analytics upload uses is here.

#include "api/client/Json.h"
#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace Components::Schemas {

// Lets the shared JSON writer find the wire words of the enumerations below.
using ::toRaw;

enum class AnalyticsPlatform { web, ios, android, macos };

constexpr std::array<std::pair<AnalyticsPlatform, const char*>, 4> wireWords(AnalyticsPlatform)
{
    using P = AnalyticsPlatform;
    return {{{P::web, "web"}, {P::ios, "ios"}, {P::android, "android"}, {P::macos, "macos"}}};
}

// One upload of analytics events, all of one identity.
struct AnalyticsBatch {
    enum class AccessModePayload { anonymous, guest, account };
    enum class AppChannelPayload { development, testflight, store, web, apk, google_play, rustore, appgallery, unknown };
    enum class LocalePayload { ru, en, kk };

    // One event: its name ("area:action"), free-form properties, when it
    // happened and its identifier.
    struct EventsPayloadPayload {
        QString event;
        std::optional<QJsonObject> properties;
        std::optional<QDateTime> timestamp;
        std::optional<QString> uuid;

        bool operator==(const EventsPayloadPayload&) const = default;

        static EventsPayloadPayload fromJson(const QJsonValue& value)
        {
            const JsonReader r(value, QStringLiteral("EventsPayloadPayload"));
            return {r.string("event"), r.optObject("properties"), r.optDate("timestamp"), r.optString("uuid")};
        }
        QJsonValue toJson() const
        {
            return JsonWriter().set("event", event).set("properties", properties).set("timestamp", timestamp).set("uuid", uuid);
        }
    };

    QString anonId;
    AnalyticsPlatform platform = AnalyticsPlatform::macos;
    std::optional<AccessModePayload> accessMode;
    std::optional<bool> linkIdentity;
    std::optional<QString> appVersion;
    std::optional<QString> appBuild;
    std::optional<AppChannelPayload> appChannel;
    std::optional<LocalePayload> locale;
    QList<EventsPayloadPayload> events;

    bool operator==(const AnalyticsBatch&) const = default;

    static AnalyticsBatch fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

constexpr std::array<std::pair<AnalyticsBatch::AccessModePayload, const char*>, 3> wireWords(AnalyticsBatch::AccessModePayload)
{
    using M = AnalyticsBatch::AccessModePayload;
    return {{{M::anonymous, "anonymous"}, {M::guest, "guest"}, {M::account, "account"}}};
}

constexpr std::array<std::pair<AnalyticsBatch::AppChannelPayload, const char*>, 9> wireWords(AnalyticsBatch::AppChannelPayload)
{
    using C = AnalyticsBatch::AppChannelPayload;
    return {{{C::development, "development"},
             {C::testflight, "testflight"},
             {C::store, "store"},
             {C::web, "web"},
             {C::apk, "apk"},
             {C::google_play, "google_play"},
             {C::rustore, "rustore"},
             {C::appgallery, "appgallery"},
             {C::unknown, "unknown"}}};
}

constexpr std::array<std::pair<AnalyticsBatch::LocalePayload, const char*>, 3> wireWords(AnalyticsBatch::LocalePayload)
{
    using L = AnalyticsBatch::LocalePayload;
    return {{{L::ru, "ru"}, {L::en, "en"}, {L::kk, "kk"}}};
}

inline AnalyticsBatch AnalyticsBatch::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AnalyticsBatch"));
    return {r.string("anonId"),
            r.word("platform", ::fromRaw<AnalyticsPlatform>),
            r.optWord("accessMode", ::fromRaw<AccessModePayload>),
            r.optBoolean("linkIdentity"),
            r.optString("appVersion"),
            r.optString("appBuild"),
            r.optWord("appChannel", ::fromRaw<AppChannelPayload>),
            r.optWord("locale", ::fromRaw<LocalePayload>),
            r.list<EventsPayloadPayload>("events")};
}

inline QJsonValue AnalyticsBatch::toJson() const
{
    return JsonWriter()
        .set("anonId", anonId)
        .set("platform", platform)
        .set("accessMode", accessMode)
        .set("linkIdentity", linkIdentity)
        .set("appVersion", appVersion)
        .set("appBuild", appBuild)
        .set("appChannel", appChannel)
        .set("locale", locale)
        .set("events", events);
}

// The service's answer to a batch: how many events it took.
struct AnalyticsBatchResult {
    qint64 accepted = 0;

    bool operator==(const AnalyticsBatchResult&) const = default;

    static AnalyticsBatchResult fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("AnalyticsBatchResult"));
        return {r.integer("accepted")};
    }
    QJsonValue toJson() const { return JsonWriter().set("accepted", accepted); }
};

}  // namespace Components::Schemas
