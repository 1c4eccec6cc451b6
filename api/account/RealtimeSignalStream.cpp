/*
 * Binds the generic event stream to the signal path, decoder and line limit.
 */
#include "api/account/RealtimeSignalStream.h"

RealtimeSignalStream::RealtimeSignalStream(ZazorClient client)
    : EventStream(std::move(client), ZazorClient::Path("api/v1/me/events"), std::nullopt, &RealtimeSignal::fromEvent,
                   maxLineLength)
{
}
