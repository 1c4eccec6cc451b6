/*
 * Builds the links as the callback scheme plus a fixed suffix. The fixed ones are made at first
 * use and kept, so the references handed out stay valid; item links are made anew and checked.
 */
#include "DozudOruWidgets/art/WidgetLinks.h"

#include "api/account/NativeDistribution.h"

namespace {

QUrl link(const QString& suffix)
{
    return QUrl(NativeDistribution::callbackScheme() + suffix, QUrl::StrictMode);
}

}  // namespace

namespace WidgetLinks {

const QUrl& application()
{
    static const QUrl url = link(QStringLiteral("://"));
    return url;
}

const QUrl& today()
{
    static const QUrl url = link(QStringLiteral("://today"));
    return url;
}

const QUrl& voice()
{
    static const QUrl url = link(QStringLiteral("://voice"));
    return url;
}

const QUrl& newItem()
{
    static const QUrl url = link(QStringLiteral("://new"));
    return url;
}

const QUrl& habits()
{
    static const QUrl url = link(QStringLiteral("://habits"));
    return url;
}

std::optional<QUrl> item(const QString& id)
{
    if (id.isEmpty())
        return std::nullopt;
    const QUrl url = link(QStringLiteral("://items/") + id);
    // An identifier must come back unchanged as the path. With "a?b" the part after the question
    // mark becomes the query, the path is "/a", and no link is returned.
    if (!url.isValid() || url.path() != QLatin1Char('/') + id)
        return std::nullopt;
    return url;
}

}  // namespace WidgetLinks
