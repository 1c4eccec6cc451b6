/*
 * Models an analytics upload as plain data and converts it to and from JSON. Decoding reads the
 * batch's own fields and its list of nested event records; encoding writes the same keys, so a key
 * renamed on one side must be renamed on the other. Enumerated fields travel as words: the
 * wireWords tables pair the cases with their text, and the toRaw overloads give the JSON writer a
 * conversion it can find in this namespace.
 */
#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"
#include "api/records/schema-stand-ins/AnalyticsBatchResult.h"
#include "api/records/WireWords.h"
#include "api/records/schema-stand-ins/AnalyticsPlatform.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QList>

#include <optional>

namespace Components::Schemas {

// One upload of analytics events.
struct AnalyticsBatch {
    enum class AccessModePayload { anonymous, guest, account };
    // The text sent is the one in the wireWords table below, so a new case needs an entry there
    // and a larger array size.
    enum class AppChannelPayload {
        development,
        testflight,
        store,
        web,
        apk,
        google_play,
        rustore,
        appgallery,
        unknown
    };
    enum class LocalePayload { ru, en, kk };

    struct EventsPayloadPayload {
        // "area:action", or one of the tracker's own "$…" events.
        QString event;
        std::optional<QJsonObject> properties;
        std::optional<QDateTime> timestamp;
        std::optional<QString> uuid;

        bool operator==(const EventsPayloadPayload&) const = default;

        static EventsPayloadPayload fromJson(const QJsonValue& value)
        {
            const JsonReader r(value, QStringLiteral("EventsPayloadPayload"));
            // Braced values fill the members by position, so they must keep the declaration order
            // of the struct.
            return {r.string("event"), r.optObject("properties"), r.optDate("timestamp"), r.optString("uuid")};
        }
        QJsonValue toJson() const
        {
            return JsonWriter()
                .set("event", event)
                .set("properties", properties)
                .set("timestamp", timestamp)
                .set("uuid", uuid);
        }
    };

    QString anonId;
    // The default only serves a batch built in code; fromJson overwrites it with the platform it
    // reads.
    AnalyticsPlatform platform = AnalyticsPlatform::macos;
    std::optional<AccessModePayload> accessMode;
    std::optional<bool> linkIdentity;
    std::optional<QString> appVersion;
    std::optional<QString> appBuild;
    std::optional<AppChannelPayload> appChannel;
    std::optional<LocalePayload> locale;
    QList<EventsPayloadPayload> events;

    // Texts compare by code unit here, without the canonical equivalence of Support::textEqual,
    // and the same events in another order make the batches unequal.
    bool operator==(const AnalyticsBatch&) const = default;

    // Defined below the wireWords overloads, so that those of the nested enumerations are declared
    // before ::fromRaw is used with them.
    static AnalyticsBatch fromJson(const QJsonValue& value);
    QJsonValue toJson() const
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
};

constexpr std::array<std::pair<AnalyticsBatch::AccessModePayload, const char*>, 3>
wireWords(AnalyticsBatch::AccessModePayload)
{
    using E = AnalyticsBatch::AccessModePayload;
    return {{{E::anonymous, "anonymous"}, {E::guest, "guest"}, {E::account, "account"}}};
}

// The unnamed parameter only selects the overload by its type. The array size must equal the
// number of entries: with eight entries and a size of 9 it would still compile, and the ninth pair
// would be development with a null word.
constexpr std::array<std::pair<AnalyticsBatch::AppChannelPayload, const char*>, 9>
wireWords(AnalyticsBatch::AppChannelPayload)
{
    using E = AnalyticsBatch::AppChannelPayload;
    return {{{E::development, "development"},
             {E::testflight, "testflight"},
             {E::store, "store"},
             {E::web, "web"},
             {E::apk, "apk"},
             {E::google_play, "google_play"},
             {E::rustore, "rustore"},
             {E::appgallery, "appgallery"},
             {E::unknown, "unknown"}}};
}

constexpr std::array<std::pair<AnalyticsBatch::LocalePayload, const char*>, 3> wireWords(AnalyticsBatch::LocalePayload)
{
    using E = AnalyticsBatch::LocalePayload;
    return {{{E::ru, "ru"}, {E::en, "en"}, {E::kk, "kk"}}};
}

// The leading :: is needed, as an unqualified call would pick this overload again and recurse
// without end. A nested enumeration belongs, for argument lookup, to the namespace around its
// class, which is why the overloads stand here.
inline QString toRaw(AnalyticsBatch::AccessModePayload value)
{
    return ::toRaw(value);
}
inline QString toRaw(AnalyticsBatch::AppChannelPayload value)
{
    return ::toRaw(value);
}
inline QString toRaw(AnalyticsBatch::LocalePayload value)
{
    return ::toRaw(value);
}

inline AnalyticsBatch AnalyticsBatch::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AnalyticsBatch"));
    // Filled by name, so the statements need not follow the member order. In a braced list, a swap
    // of appVersion and appBuild, which share a type, would still compile.
    AnalyticsBatch batch;
    batch.anonId = r.string("anonId");
    batch.platform = r.word("platform", ::fromRaw<AnalyticsPlatform>);
    batch.accessMode = r.optWord("accessMode", ::fromRaw<AccessModePayload>);
    batch.linkIdentity = r.optBoolean("linkIdentity");
    batch.appVersion = r.optString("appVersion");
    batch.appBuild = r.optString("appBuild");
    batch.appChannel = r.optWord("appChannel", ::fromRaw<AppChannelPayload>);
    batch.locale = r.optWord("locale", ::fromRaw<LocalePayload>);
    batch.events = r.list<EventsPayloadPayload>("events");
    return batch;
}

}  // namespace Components::Schemas
