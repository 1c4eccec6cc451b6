#include "api/account/ProductMediaAddress.h"

#include <QtCore/QRegularExpression>

namespace Components::Schemas {

namespace product_media_address {

std::optional<QUrl> storePath(const QString& text, const QUrl& baseURL)
{
    // This also begins with a slash, but resolving it would take the host from the text instead of
    // from `baseURL`.
    if (text.startsWith(QLatin1String("//")))
        return std::nullopt;
    const QUrl reference(text, QUrl::StrictMode);
    if (!reference.isValid())
        return std::nullopt;
    static const QRegularExpression path(
        QRegularExpression::anchoredPattern(QStringLiteral("/cdn/[a-f0-9]{24}(/(original|inline|thumb|seo))?")));
    // Matched in encoded form, so an escaped slash stays "%2F" and does not count as a separator.
    if (!path.match(reference.path(QUrl::FullyEncoded)).hasMatch())
        return std::nullopt;
    const QUrl resolved = baseURL.resolved(reference);
    // A `baseURL` without a scheme leaves the result relative, which is no usable address.
    if (!resolved.isValid() || resolved.isRelative())
        return std::nullopt;
    return resolved;
}

std::optional<QUrl> secureAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    // Any user part at all is refused, empty ones too ("https://@host",
    // "https://:@host"): QUrl drops or hides those, so the written authority
    // (the text between "//" and the path, query or fragment) is looked at.
    const qsizetype start = text.indexOf(QLatin1String("//")) + 2;
    qsizetype end = start;
    while (end < text.size() && !QStringView(u"/?#").contains(text.at(end)))
        ++end;
    if (QStringView(text).sliced(start, end - start).contains(u'@') || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace product_media_address

std::optional<QUrl> mediaURL(const QString& text, const QUrl& baseURL)
{
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(u'/'))
        return product_media_address::storePath(text, baseURL);
    if (text.startsWith(QLatin1String("https://")))
        return product_media_address::secureAddress(text);
    return std::nullopt;
}

std::optional<QUrl> videoURL(const ProductMediaItem& item, const QUrl& baseURL)
{
    return mediaURL(item.videoUrl, baseURL);
}

std::optional<QUrl> posterURL(const ProductMediaItem& item, const QUrl& baseURL)
{
    return mediaURL(item.posterUrl, baseURL);
}

}  // namespace Components::Schemas
