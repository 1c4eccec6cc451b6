#include "api/account/RealtimeSignal.h"

#include "api/client/ServerEvent.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace realtime_signal {

struct Notice {
    const char* type;
    RealtimeSignal::Kind kind;
};

// In the order the service's notice record lists its alternatives.
constexpr Notice notices[] = {
    {"ready", RealtimeSignal::Kind::ready},       {"items", RealtimeSignal::Kind::items},
    {"presence", RealtimeSignal::Kind::presence}, {"circles", RealtimeSignal::Kind::circles},
    {"spaces", RealtimeSignal::Kind::spaces},     {"notifications", RealtimeSignal::Kind::notifications},
    {"room", RealtimeSignal::Kind::room},         {"energy", RealtimeSignal::Kind::energy},
    {"talk", RealtimeSignal::Kind::talk},         {"call", RealtimeSignal::Kind::call},
};

// A member that must be a JSON string.
std::optional<QString> text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

}  // namespace realtime_signal

std::optional<RealtimeSignal> RealtimeSignal::fromEvent(const ZazorClient::ServerEvent& event)
{
    using namespace realtime_signal;
    if (event.name == QLatin1String("ready"))
        return of(Kind::ready);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(event.data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const std::optional<QString> type = text(object, "type");
    if (!type)
        return std::nullopt;
    for (const Notice& notice : notices) {
        if (*type != QLatin1String(notice.type))
            continue;
        switch (notice.kind) {
        case Kind::items:
        case Kind::room:
            if (const auto space = text(object, "spaceId"))
                return RealtimeSignal{notice.kind, *space, {}, {}};
            return std::nullopt;
        case Kind::talk:
            if (const auto thread = text(object, "threadId"))
                return talk(*thread);
            return std::nullopt;
        case Kind::call: {
            const auto callId = text(object, "callId");
            const auto thread = text(object, "threadId");
            if (callId && thread)
                return call(*callId, *thread);
            return std::nullopt;
        }
        default:
            return of(notice.kind);
        }
    }
    return std::nullopt;
}
