/*
 * Reads absolute addresses from JSON texts and writes them back fully encoded.
 */
#include "api/records/WireUrl.h"

#include "api/client/Json.h"

namespace WireUrl {

QUrl read(const JsonReader& reader, const char* key)
{
    const QString text = reader.string(key);
    // Strict mode makes a malformed text invalid, where QUrl's default tolerant mode would try to
    // repair it.
    const QUrl url(text, QUrl::StrictMode);
    // A text such as "/start" is a valid URL but has no scheme, so it counts as relative and is
    // refused; an empty text is already invalid.
    if (url.isValid() && !url.isRelative())
        return url;
    JsonDecodingError error = JsonDecodingError::dataCorrupted(QStringLiteral("Invalid URL string."));
    // Puts the key on the error's path, so the failure names the field that held the text.
    error.prependPath(QString::fromLatin1(key));
    throw error;
}

QString write(const QUrl& url)
{
    // Full encoding writes a space in a path as %20, which the strict parse in read accepts.
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace WireUrl
