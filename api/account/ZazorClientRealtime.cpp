/*
 * Creates a signal stream holding its own client copy, owned by the caller.
 */
#include "api/client/ZazorClient.h"

#include "api/account/RealtimeSignalStream.h"

std::unique_ptr<RealtimeSignalStream> ZazorClient::realtimeSignals() const
{
    return std::make_unique<RealtimeSignalStream>(*this);
}
