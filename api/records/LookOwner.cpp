/*
 * Builds an owner's API path and hashes the owner over the same two fields that equality compares.
 */
#include "api/records/LookOwner.h"

#include "api/records/HashFeed.h"

QString LookOwner::path() const
{
    return (kind_ == Kind::space ? QStringLiteral("api/v1/spaces/") : QStringLiteral("api/v1/circles/")) + id_;
}

size_t qHash(const LookOwner& owner, size_t seed)
{
    return HashFeed(seed).add(int(owner.kind())).add(owner.id()).value();
}
