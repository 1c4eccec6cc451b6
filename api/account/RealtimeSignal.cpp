/*
 * Translates a server event into the signal that names the changed domain. The event name is tried
 * first, then the data is decoded as a notice and the variant inside it is visited to build the
 * signal. Failures while decoding end as an empty result, so one bad event does not throw into the
 * reader of the stream.
 */
#include "api/account/RealtimeSignal.h"

#include "api/client/Json.h"
#include "api/client/ServerEvent.h"
#include "api/schema/Schemas/RealtimeEvent.h"

namespace realtime_signal {

using Event = Components::Schemas::RealtimeEvent;
using Kind = RealtimeSignal::Kind;

// The signal of each alternative of the service's notice.
struct Mapping {
    // std::visit needs an overload for every alternative, so a new one in the schema stops the
    // build until it is mapped here.
    RealtimeSignal operator()(const Event::Case1Payload&) const { return RealtimeSignal::of(Kind::ready); }
    RealtimeSignal operator()(const Event::Case2Payload& p) const { return RealtimeSignal::items(p.spaceId); }
    RealtimeSignal operator()(const Event::Case3Payload&) const { return RealtimeSignal::of(Kind::presence); }
    RealtimeSignal operator()(const Event::Case4Payload&) const { return RealtimeSignal::of(Kind::circles); }
    RealtimeSignal operator()(const Event::Case5Payload&) const { return RealtimeSignal::of(Kind::spaces); }
    RealtimeSignal operator()(const Event::Case6Payload&) const { return RealtimeSignal::of(Kind::notifications); }
    RealtimeSignal operator()(const Event::Case7Payload& p) const { return RealtimeSignal::room(p.spaceId); }
    RealtimeSignal operator()(const Event::Case8Payload&) const { return RealtimeSignal::of(Kind::energy); }
    RealtimeSignal operator()(const Event::Case9Payload& p) const { return RealtimeSignal::talk(p.threadId); }
    // The call factory takes the call first and the thread second, the reverse of the field order;
    // both are texts, so a swap would go unnoticed.
    RealtimeSignal operator()(const Event::Case10Payload& p) const { return RealtimeSignal::call(p.callId, p.threadId); }
};

}  // namespace realtime_signal

std::optional<RealtimeSignal> RealtimeSignal::fromEvent(const ZazorClient::ServerEvent& event)
{
    // Tested before decoding, so the data of a "ready" event may be empty or no JSON.
    if (event.name == QLatin1String("ready"))
        return of(Kind::ready);
    try {
        const realtime_signal::Event notice = JsonReader::decode<realtime_signal::Event>(event.data.toUtf8());
        return std::visit(realtime_signal::Mapping{}, notice.value);
    } catch (const std::exception&) {
        // Data that is no notice gives no signal.
        return std::nullopt;
    }
}
