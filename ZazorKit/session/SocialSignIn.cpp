/*
 * Prepares a browser sign-in and reads its result. The PKCE pair and the nonce both start from
 * randomText and pair a raw value with its SHA-256 hash; startURL carries the challenge to the
 * service, and parse sorts the URL that comes back into a code, a completed link or a failure.
 */
#include "ZazorKit/session/SocialSignIn.h"

#include "api/account/NativeDistribution.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QUrlQuery>

#include <array>

namespace social_sign_in {

QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray sha256(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

// Every character but the unreserved ones is encoded, "+" included, so that
// a time zone such as "Etc/GMT+5" reaches the service as written.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The value of the first item of that name, as sent (decoded).
std::optional<QString> firstValue(const QList<std::pair<QString, QString>>& items, const QString& name)
{
    for (const auto& [key, value] : items) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

}  // namespace social_sign_in

QString SocialSignIn::randomText()
{
    // Twelve 32-bit words are the 48 bytes passed below, so the two numbers must change together.
    // As 48 divides by three, the text is 64 characters with no padding to drop.
    std::array<quint32, 12> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return social_sign_in::base64Url(QByteArray(reinterpret_cast<const char*>(words.data()), 48));
}

SocialSignIn::PKCE SocialSignIn::PKCE::make()
{
    const QString verifier = randomText();
    return {verifier, challengeFor(verifier)};
}

QString SocialSignIn::PKCE::challengeFor(const QString& verifier)
{
    // The hash covers the verifier's text as sent, not the random bytes behind it. Its 32 bytes
    // become 43 characters once the padding is omitted.
    return social_sign_in::base64Url(social_sign_in::sha256(verifier));
}

SocialSignIn::AppleNonce SocialSignIn::appleNonce()
{
    const QString raw = randomText();
    // Unlike the PKCE challenge, this hash is written as hex, giving 64 lowercase digits.
    return {raw, QString::fromLatin1(social_sign_in::sha256(raw).toHex())};
}

QString SocialSignIn::callbackScheme()
{
    return NativeDistribution::callbackScheme();
}

QUrl SocialSignIn::startURL(const QUrl& base, const QString& provider, const QString& challenge,
                            const QString& timeZone, const std::optional<QString>& storefront, const QString& platform,
                            const std::optional<QString>& linkTicket, const QString& callbackScheme)
{
    using social_sign_in::encoded;
    QUrl url = base;
    // The base may have a path of its own, with or without a final slash: "/app" and "/app/" both
    // lead to "/app/api/v1/auth/oauth/" plus the provider and "/start". The path is read fully
    // encoded because it is set again in strict mode, which keeps existing escapes; the default
    // mode would encode their percent signs a second time.
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("api/v1/auth/oauth/") + encoded(provider) + QStringLiteral("/start"),
                QUrl::StrictMode);

    // The query is joined by hand from encoded values, so "Etc/GMT+5" goes out as
    // "tz=Etc%2FGMT%2B5". A link ticket both switches the flow to "link" and is appended below.
    QStringList items{QStringLiteral("platform=") + encoded(platform),
                      QStringLiteral("flow=") + (linkTicket ? QStringLiteral("link") : QStringLiteral("signIn")),
                      QStringLiteral("challenge=") + encoded(challenge), QStringLiteral("tz=") + encoded(timeZone)};
    // The scheme is named for this one pairing only; any other platform or scheme sends no
    // nativeScheme item.
    if (platform == QLatin1String("macos") && callbackScheme == QLatin1String("zazor-direct"))
        items.append(QStringLiteral("nativeScheme=zazor-direct"));
    if (storefront)
        items.append(QStringLiteral("storefront=") + encoded(*storefront));
    if (linkTicket)
        items.append(QStringLiteral("ticket=") + encoded(*linkTicket));
    url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

SocialSignIn::Callback SocialSignIn::parse(const QUrl& url)
{
    using social_sign_in::firstValue;
    const auto items = url.hasQuery() ? QUrlQuery(url).queryItems(QUrl::FullyDecoded)
                                      : QList<std::pair<QString, QString>>();
    // The order decides when several items are present: a code wins over linked, and linked over
    // error. Empty values count as absent, so "code=&error=denied" fails with "denied", while a
    // URL with no usable item fails with "oauth_unknown".
    if (const auto code = firstValue(items, QStringLiteral("code")); code && !code->isEmpty())
        return Callback::code(*code);
    if (const auto linked = firstValue(items, QStringLiteral("linked")); linked && !linked->isEmpty())
        return Callback::linked(*linked);
    const auto error = firstValue(items, QStringLiteral("error"));
    return Callback::failed(error && !error->isEmpty() ? *error : QStringLiteral("oauth_unknown"));
}
