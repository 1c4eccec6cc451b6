/*
 * Reports no storefront country.
 */
#include "platform/storefront/StorefrontCountry.h"

QCoro::Task<std::optional<QString>> StorefrontCountry::current()
{
    // Nothing is awaited, so the task returns already finished.
    co_return std::nullopt;
}
