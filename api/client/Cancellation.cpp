#include "api/client/Cancellation.h"

#include <algorithm>

void ZazorClient::Cancellation::cancel()
{
    if (cancelled_)
        return;
    cancelled_ = true;
    // An abort may start or end other exchanges: the list is taken first.
    for (const auto& [context, abort] : std::exchange(aborts_, {})) {
        if (context)
            abort();
    }
}

void ZazorClient::Cancellation::onCancel(QObject* context, std::function<void()> abort)
{
    if (cancelled_) {
        abort();
        return;
    }
    std::erase_if(aborts_, [](const auto& entry) { return entry.first.isNull(); });
    aborts_.emplace_back(context, std::move(abort));
}
