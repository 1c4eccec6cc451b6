/*
 * Keeps each secret in a hash under service and account joined by a slash, so a read finds only
 * what was written for the same pair; a pair without an entry reads as nullopt.
 */
#include "tools/gallery/GallerySecrets.h"

std::optional<QByteArray> GallerySecrets::read(const QString& service, const QString& account, Interaction)
{
    const auto found = items_.constFind(service + u'/' + account);
    return found == items_.cend() ? std::nullopt : std::optional<QByteArray>(*found);
}

void GallerySecrets::write(const QString& service, const QString& account, const QByteArray& secret)
{
    items_.insert(service + u'/' + account, secret);
}

void GallerySecrets::remove(const QString& service, const QString& account)
{
    items_.remove(service + u'/' + account);
}

void GallerySecrets::removeAll(const QString&)
{
    items_.clear();
}
